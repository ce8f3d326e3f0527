/*
 * Tests the readers that turn fetched Yupoo and Picasa pages into album and photo records. The
 * helpers build page text in each service's markup, and each test feeds it to a reader and checks
 * the fields it fills. Each reader call appends to the list or album it is given. The photo
 * readers stop at the album's stated count on every call. Every scan ends when a marker is
 * missing, rather than falling back to the page start and reading the first entry again.
 */
#include "sites/PageReaders.h"
#include "tests/testlib/TestUtils.h"

#include <gtest/gtest.h>

namespace {

// --- page fixtures in each service's shape --------------------------------------------------------

std::string YupooBlock(const std::string& key, const std::string& cover, const std::string& title,
                       const std::string& count) {
    // Builds one album block. The reader appends the part of the link after the albums path to the
    // gallery address, so key "101/" gives gallery + "101/?style=detail". The count sits in the
    // bold element, and text without digits, such as "none", reads as 0.
    return "<div class=\"SetCase\"><a href=\"/photos/demo/albums/" + key + "\" title=\"x\"><img src=\"" + cover +
           "\" alt=\"" + title + "\" /></a><p><b>" + count + "</b> photos</p></div>\r\n";
}

// Builds one photo as a script assignment followed by its preview image. The reader derives the
// thumbnail and large addresses by replacing "small" in the preview address, in the host as well
// as the file name.
std::string YupooPhoto(int i, const std::string& title, const std::string& key, const std::string& preview) {
    return "<script>photos[" + std::to_string(i) + "] = { title:'" + title + "', file_key:'" + key +
           "' };</script><div><img src=\"" + preview + "\" /></div>\r\n";
}

// Builds one Picasa album description as an object literal. The count is unquoted, and the address
// and cover may carry \x2F escapes.
std::string PicasaAlbum(const std::string& access, const std::string& title, const std::string& url,
                        const std::string& cover, const std::string& count, const std::string& date) {
    return "{access:'" + access + "',title:'" + title + "',url:'" + url + "',src:'" + cover + "',count:" + count +
           ",date:'" + date + "'},\r\n";
}

// Builds one feed entry. The reader reports its size as width×height, so h "1200" and w "1600"
// give "1600×1200".
std::string PicasaEntry(const std::string& url, const std::string& h, const std::string& w, const std::string& title) {
    return "{\"media\":{\"content\":[{\"url\":\"" + url + "\",\"height\":" + h + ",\"width\":" + w +
           ",\"type\":\"image/jpeg\"}],\"title\":\"" + title + "\"}},\r\n";
}

// Sets only the name and the stated count. The photo readers use the count as a per-call bound:
// zero reads nothing and a negative count sets no bound.
AlbumInfo AlbumWithCount(int count, const char* name = "Trip") {
    AlbumInfo album;
    album.m_strName = name;
    album.m_nPhotoCount = count;
    return album;
}

// --- Yupoo album list ------------------------------------------------------------------------------

TEST(YupooAlbums, ReadsBlocksInPageOrderAndAppendsAcrossPages) {
    const CString gallery("http://www.yupoo.com/photos/demo/albums/");
    // The three blocks cover an escaped ampersand, a non-ASCII name with count 0, and a count
    // without digits.
    const std::string page1 = "<html>" + YupooBlock("101/", "http://p/c1.jpg", "Tom &amp; Jerry", "12") +
                              YupooBlock("102/", "http://p/c2.jpg", "相册二", "0") +
                              YupooBlock("103/", "http://p/c3.jpg", "no count", "none") + "</html>";
    AlbumList albums;
    ParseYupooAlbums(gallery, G(page1.c_str()), albums);
    ASSERT_EQ(albums.size(), 3u);
    EXPECT_EQ(albums[0]->m_strAddress, "http://www.yupoo.com/photos/demo/albums/101/?style=detail");
    EXPECT_EQ(albums[0]->m_strCover, "http://p/c1.jpg");
    EXPECT_EQ(albums[0]->m_strName, "Tom & Jerry"); // names are text: character references decoded
    EXPECT_EQ(albums[0]->m_nPhotoCount, 12);
    EXPECT_EQ(albums[1]->m_strName, G("相册二"));
    EXPECT_EQ(albums[1]->m_nPhotoCount, 0);
    EXPECT_EQ(albums[2]->m_nPhotoCount, 0);
    // Yupoo lists carry no access or update date. Summing the three flags checks in one step that
    // each new album starts unchecked, not downloaded and without photos loaded.
    for (const auto& a : albums) {
        EXPECT_TRUE(a->m_strAccess.IsEmpty());
        EXPECT_TRUE(a->m_strUpdated.IsEmpty());
        EXPECT_EQ(a->m_bChecked + a->m_bDownloaded + a->m_bPhotosLoaded, 0);
    }

    // A second page appends to the same list instead of replacing it, so the new album lands at
    // index 3.
    ParseYupooAlbums(gallery, CString(YupooBlock("201/", "c", "page two", "3")), albums);
    ASSERT_EQ(albums.size(), 4u);
    EXPECT_EQ(albums[3]->m_strName, "page two");
}

TEST(YupooAlbums, PagesWithoutBlocksOrLinksYieldNothing) {
    AlbumList albums;
    // An empty page, a page without blocks, and a block marker without a link each add nothing.
    ParseYupooAlbums("g/", "", albums);
    ParseYupooAlbums("g/", "<html>error</html>", albums);
    ParseYupooAlbums("g/", "SetCase but no link", albums);
    EXPECT_TRUE(albums.empty());
}

TEST(YupooAlbums, MissingMarkerEndsTheScanInsteadOfRereading) {
    // The last block has no bold element: its count falls back to the start of the page, which
    // would send the next search back to the first block again and again.
    const std::string page = YupooBlock("1/", "c1", "one", "5") +
                             "<div class=\"SetCase\"><a href=\"/photos/demo/albums/2/\"><img src=\"c2\" alt=\"two\" />"
                             "</a></div>";
    AlbumList albums;
    ParseYupooAlbums("g/", CString(page), albums);
    // Both blocks are read once; the missing count leaves the second album at 0 rather than
    // repeating the first.
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0]->m_strName, "one");
    EXPECT_EQ(albums[1]->m_strName, "two");
    EXPECT_EQ(albums[1]->m_strAddress, "g/2/?style=detail");
}

// --- Yupoo photo list ------------------------------------------------------------------------------

TEST(YupooPhotos, FieldsSizeWordsAndTitles) {
    // The four photos cover a plain title, an empty title, a title already ending in .jpg, and a
    // non-ASCII title.
    const std::string page = YupooPhoto(0, "Beach", "k1", "http://photo/demo/k1/small.jpg") +
                             YupooPhoto(1, "", "k2", "http://small.host/k2/small.jpg") +
                             YupooPhoto(2, "pic.jpg", "k3", "http://photo/k3/medium.jpg") +
                             YupooPhoto(3, "海边", "k4", "http://photo/k4/small.jpg");
    AlbumInfo album = AlbumWithCount(10);
    ParseYupooPhotos(album, G(page.c_str()));
    ASSERT_EQ(album.m_photos.size(), 4u);
    const PhotoInfo& p0 = album.m_photos[0];
    EXPECT_EQ(p0.m_strAlbumName, "Trip");
    // The original name is the title plus ".jpg", added even when the title already ends so, as
    // "pic.jpg.jpg" below shows. The album file name is the file key plus ".jpg".
    EXPECT_EQ(p0.m_strOriginalName, "Beach.jpg");
    EXPECT_EQ(p0.m_strAlbumFileName, "k1.jpg");
    // "small" in the preview is replaced by "square" for the thumbnail and by "large" for the
    // image.
    EXPECT_EQ(p0.m_strThumbAddress, "http://photo/demo/k1/square.jpg");
    EXPECT_EQ(p0.m_strImageAddress, "http://photo/demo/k1/large.jpg");
    // Yupoo pages carry no pixel size, so the size stays empty.
    EXPECT_TRUE(p0.m_strSize.IsEmpty());
    EXPECT_EQ(p0.m_bChecked, 0);
    EXPECT_EQ(album.m_photos[1].m_strOriginalName, "k2.jpg"); // empty title: the file key's name
    EXPECT_EQ(album.m_photos[1].m_strImageAddress, "http://large.host/k2/large.jpg");
    EXPECT_EQ(album.m_photos[1].m_strThumbAddress, "http://square.host/k2/square.jpg");
    EXPECT_EQ(album.m_photos[2].m_strOriginalName, "pic.jpg.jpg");
    // A preview without "small" is used unchanged for both addresses.
    EXPECT_EQ(album.m_photos[2].m_strImageAddress, album.m_photos[2].m_strThumbAddress);
    EXPECT_EQ(album.m_photos[3].m_strOriginalName, G("海边.jpg"));
}

TEST(YupooPhotos, StatedCountBoundsEveryPageCall) {
    std::string page;
    for (int i = 0; i < 5; ++i)
        page += YupooPhoto(i, "t" + std::to_string(i), "k" + std::to_string(i), "s/small.jpg");
    // Five photos on the page with a stated count of 3: the call stops after k0, k1 and k2.
    AlbumInfo album = AlbumWithCount(3);
    ParseYupooPhotos(album, CString(page));
    ASSERT_EQ(album.m_photos.size(), 3u);
    EXPECT_EQ(album.m_photos[2].m_strAlbumFileName, "k2.jpg");
    // The bound applies to each call, not to the album total, so a second call adds three more.
    ParseYupooPhotos(album, CString(page)); // each page may add up to the count again
    EXPECT_EQ(album.m_photos.size(), 6u);

    AlbumInfo empty = AlbumWithCount(0);
    ParseYupooPhotos(empty, CString(page));
    EXPECT_TRUE(empty.m_photos.empty());
}

TEST(YupooPhotos, NegativeCountWithMissingMarkerEnds) {
    // A negative count sets no bound; the entry without a preview would send the scan back.
    const std::string page = YupooPhoto(0, "a", "k0", "s/small.jpg") + "photos[1] = { title:'b', file_key:'k1' };" ;
    // With no bound, the entry lacking a preview is still taken, and then the scan ends with two
    // photos.
    AlbumInfo album = AlbumWithCount(-1);
    ParseYupooPhotos(album, CString(page));
    ASSERT_EQ(album.m_photos.size(), 2u);
    EXPECT_EQ(album.m_photos[1].m_strAlbumFileName, "k1.jpg");

    // Any negative count is unbounded, so all four photos are read.
    AlbumInfo unbounded = AlbumWithCount(-5);
    std::string many;
    for (int i = 0; i < 4; ++i)
        many += YupooPhoto(i, "t", "k" + std::to_string(i), "s/small.jpg");
    ParseYupooPhotos(unbounded, CString(many));
    EXPECT_EQ(unbounded.m_photos.size(), 4u);
}

// --- Picasa album list -----------------------------------------------------------------------------

TEST(PicasaAlbums, ReadsDescriptionsAndRemovesX2F) {
    // Dropping "x2F" leaves each escape's backslash, so "http:\x2F\x2Fhost" becomes "http:\\host".
    // The second album has empty access and an escaped ampersand; the third has a count without
    // digits.
    const std::string page =
        "<script>var albums = [" +
        PicasaAlbum("public", "Spring", "http:\\x2F\\x2Fpicasaweb.google.com\\x2Falice\\x2FSpring",
                    "http:\\x2F\\x2Flh3.ggpht.com\\x2Fc1.jpg", "24", "2009-05-01") +
        PicasaAlbum("", "公园 &amp; 湖", "u2", "c2", "3", "d2") + PicasaAlbum("private", "t3", "u3", "c3", "x", "d3") +
        "];</script>";
    AlbumList albums;
    ParsePicasaAlbums(G(page.c_str()), albums);
    ASSERT_EQ(albums.size(), 3u);
    EXPECT_EQ(albums[0]->m_strAccess, "public");
    EXPECT_EQ(albums[0]->m_strName, "Spring");
    EXPECT_EQ(albums[0]->m_strAddress, "http:\\\\picasaweb.google.com\\alice\\Spring");
    EXPECT_EQ(albums[0]->m_strCover, "http:\\\\lh3.ggpht.com\\c1.jpg");
    EXPECT_EQ(albums[0]->m_nPhotoCount, 24);
    EXPECT_EQ(albums[0]->m_strUpdated, "2009-05-01");
    // An empty access value stays empty.
    EXPECT_EQ(albums[1]->m_strAccess, "");
    EXPECT_EQ(albums[1]->m_strName, G("公园 & 湖"));
    // A count without digits reads as 0.
    EXPECT_EQ(albums[2]->m_nPhotoCount, 0);
    EXPECT_EQ(albums[2]->m_bPhotosLoaded, 0);
}

TEST(PicasaAlbums, DescriptionWithoutAccessIsSkippedWhole) {
    // The middle description lacks access. It is skipped whole, so its fields do not leak into the
    // next album, which keeps its own count of 2.
    const std::string page = PicasaAlbum("public", "one", "u1", "c1", "1", "d1") +
                             "{title:'lost',url:'u9',src:'c9',count:9,date:'d9'}," +
                             PicasaAlbum("public", "two", "u2", "c2", "2", "d2");
    AlbumList albums;
    ParsePicasaAlbums(CString(page), albums);
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[1]->m_strName, "two");
    EXPECT_EQ(albums[1]->m_nPhotoCount, 2);
}

TEST(PicasaAlbums, ErrorPagesAndTruncatedDescriptionsEnd) {
    AlbumList albums;
    // An empty page and an error page each add nothing.
    ParsePicasaAlbums("", albums);
    ParsePicasaAlbums("<html>404</html>", albums);
    EXPECT_TRUE(albums.empty());
    // The last description lacks its date: the fallback would send the scan back to the start.
    ParsePicasaAlbums(CString(PicasaAlbum("public", "one", "u1", "c1", "1", "d1") +
                              "{access:'public',title:'two',url:'u2',src:'c2',count:2}"),
                      albums);
    // The description without a date is still listed, once.
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[1]->m_strName, "two");
}

// --- Picasa photo list -----------------------------------------------------------------------------

TEST(PicasaPhotos, FeedAndPreviewsPairByOrderUpToTheCount) {
    // Three feed entries and three previews in the feed view: entries and previews pair by order,
    // and a count of 2 keeps the first two.
    std::string page = "<script>feed = [";
    page += PicasaEntry("http://lh/1.jpg", "1200", "1600", "IMG_1.JPG");
    page += PicasaEntry("http://lh/2.jpg", "600", "800", "");
    page += PicasaEntry("http://lh/3.jpg", "1", "2", "third");
    page += "];</script><div id=\"lhid_feedview\"><img src=\"http://lh/s1.jpg\"><img src=\"http://lh/s2.jpg\">"
            "<img src=\"http://lh/s3.jpg\"></div>";
    AlbumInfo album = AlbumWithCount(2);
    ParsePicasaPhotos(album, CString(page));
    ASSERT_EQ(album.m_photos.size(), 2u);
    const PhotoInfo& p = album.m_photos[0];
    EXPECT_EQ(p.m_strImageAddress, "http://lh/1.jpg");
    EXPECT_EQ(p.m_strSize, G("1600×1200"));
    EXPECT_EQ(p.m_strOriginalName, "IMG_1.JPG");
    // Picasa gives no file key, so the album file name is the title as given.
    EXPECT_EQ(p.m_strAlbumFileName, p.m_strOriginalName);
    EXPECT_EQ(p.m_strThumbAddress, "http://lh/s1.jpg");
    EXPECT_EQ(p.m_strAlbumName, "Trip");
    EXPECT_EQ(album.m_photos[1].m_strOriginalName, ""); // an empty title stays empty
    EXPECT_EQ(album.m_photos[1].m_strThumbAddress, "http://lh/s2.jpg");
}

TEST(PicasaPhotos, WithoutFeedViewThePreviewFallsBackToPositionFour) {
    // With no feed-view marker, the preview search starts at position 4, just past "0123", and
    // reads up to the next quote, giving "abc".
    const std::string page = "0123abc\"" + PicasaEntry("u1", "1", "2", "t1");
    AlbumInfo album = AlbumWithCount(5);
    ParsePicasaPhotos(album, CString(page));
    ASSERT_EQ(album.m_photos.size(), 1u);
    EXPECT_EQ(album.m_photos[0].m_strThumbAddress, "abc");
}

TEST(PicasaPhotos, ZeroAndNegativeCountsEnd) {
    // The second entry has an address but no content list and no title.
    const std::string page = PicasaEntry("u1", "1", "2", "t1") + "{\"media\":{\"url\":\"u2\"}}";
    AlbumInfo none = AlbumWithCount(0);
    ParsePicasaPhotos(none, CString(page));
    EXPECT_TRUE(none.m_photos.empty());
    AlbumInfo negative = AlbumWithCount(-1); // no bound, and the second entry lacks its title
    ParsePicasaPhotos(negative, CString(page));
    // With no bound both entries are read, the second despite its missing fields.
    EXPECT_EQ(negative.m_photos.size(), 2u);
}

} // namespace
