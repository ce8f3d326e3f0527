// Today's Yupoo stores: which addresses are theirs, and what the readers take from a page and what
// they leave (links out of the store, a redesign, a page cut short).
#include "core/CodePage.h"
#include "sites/PhotoService.h"
#include "sites/YupooStoreReaders.h"

#include <gtest/gtest.h>

namespace {

TEST(YupooStore, AddressesAreRecognisedByTheirHostWithOrWithoutScheme) {
    struct Case {
        const char* address;
        SiteKind kind; // None: no service
        const char* user;
    } cases[] = {
        {"https://shoes.x.yupoo.com/", SiteKind::YupooStore, "shoes"},
        {"shoes.x.yupoo.com/albums?tab=gallery&page=2", SiteKind::YupooStore, "shoes"},
        {"  HTTPS://Shoes.X.Yupoo.com/categories/77?isSubCate=true ", SiteKind::YupooStore, "shoes"},
        {"http://shoes.x.yupoo.com/albums/123?uid=1", SiteKind::YupooStore, "shoes"},
        {"https://x.yupoo.com/", SiteKind::Yupoo, ""},                  // no store label: the old marker's
        {"https://a.b.x.yupoo.com/", SiteKind::Yupoo, ""},              // a label with a dot is no store
        {"https://evil.com/shoes.x.yupoo.com/", SiteKind::Yupoo, ""},  // the host decides, not the path
        {"http://www.yupoo.com/photos/demo/albums/", SiteKind::Yupoo, "demo"},
        {"http://picasaweb.google.com/alice", SiteKind::Picasa, "/alice"},
        {"https://example.com/", SiteKind::None, ""},
    };
    for (const Case& c : cases) {
        CString user;
        const IPhotoService* service = RecognizeService(CString(c.address), user);
        EXPECT_EQ(service ? service->Kind() : SiteKind::None, c.kind) << c.address;
        if (service && c.kind == SiteKind::YupooStore) {
            EXPECT_EQ(user, c.user) << c.address;
        }
    }
    // Images are asked for with the store's own Referer, at most three at once unless the user chose.
    const IPhotoService* store = ServiceOfKind(SiteKind::YupooStore);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Profile(CString("shoes.x.yupoo.com/albums/1?uid=1")).headers,
              std::vector<std::string>{"Referer: https://shoes.x.yupoo.com/"});
    EXPECT_EQ(TransfersFor(store, 8, false), 3);
    EXPECT_EQ(TransfersFor(store, 2, false), 2);
    EXPECT_EQ(TransfersFor(store, 8, true), 8);
    EXPECT_EQ(TransfersFor(ServiceOfKind(SiteKind::Yupoo), 8, false), 8);
}

const std::string kOrigin = "https://shoes.x.yupoo.com";

TEST(YupooStore, TheListReaderTakesCardsOfBothLayoutsAndStaysInTheStore) {
    const std::string page =
        "<html><body>"
        "<a class=\"album__main\" title=\"A &amp; B\" href=\"/albums/1?uid=1\"><img data-src=\"//photo.yupoo.com/s/h/medium.jpg\">"
        "<div class=\"album__photonumber\"> 12 </div></a>"
        "<a class=\"album3__main\" href=\"https://shoes.x.yupoo.com/albums/2?uid=1\"><div class=\"album3__title\">列表</div>"
        "<div class=\"album3__photonumber\">3</div><i class=\"album__lock\"></i></a>"
        "<a class=\"album__main\" title=\"out\" href=\"https://elsewhere.example/albums/3\"></a>"
        "<a class=\"album__main\" title=\"script\" href=\"javascript:alert(1)\"></a>"
        "<span>共7页</span></body></html>";
    const YupooStoreList list = ParseYupooStoreList(page, kOrigin);
    EXPECT_TRUE(list.recognised);
    EXPECT_EQ(list.pages, 7);
    ASSERT_EQ(list.albums.size(), 2u);
    EXPECT_EQ(list.albums[0]->m_strName, "A & B");
    EXPECT_EQ(list.albums[0]->m_strAddress, "https://shoes.x.yupoo.com/albums/1?uid=1");
    EXPECT_EQ(list.albums[0]->m_strCover, "https://photo.yupoo.com/s/h/medium.jpg");
    EXPECT_EQ(list.albums[0]->m_nPhotoCount, 12);
    EXPECT_EQ(list.albums[0]->m_bLocked, 0);
    EXPECT_EQ(list.albums[1]->m_strName, CString("列表"));
    EXPECT_EQ(list.albums[1]->m_bLocked, 1);
    EXPECT_EQ(list.albums[1]->m_strAccess, CString("加密"));

    // The page count from the jump form, and from a category's "x / N".
    EXPECT_EQ(ParseYupooStoreList("<form class=\"pagination__jumpwrap\"><input name=\"page\" max=\"4\"></form>", kOrigin).pages, 4);
    EXPECT_EQ(ParseYupooStoreList("<span class=\"categories__box-right-pagination-span\">2 / 9</span>", kOrigin).pages, 9);
    // An empty store is a store; a page of another shape is not.
    EXPECT_TRUE(ParseYupooStoreList("<div class=\"empty__tip\">暂无相册</div>", kOrigin).recognised);
    EXPECT_FALSE(ParseYupooStoreList("<div class=\"card-v2\"><a href=\"/g/1\">x</a></div>", kOrigin).recognised);
}

TEST(YupooStore, TheAlbumReaderTakesOriginalsVideosAndThePasswordForm) {
    const std::string page =
        "<html><body><h2 class=\"showalbumheader__gallerytitle\"><span data-name=\"S &lt;1&gt;\">x</span></h2>"
        "<div class=\"showalbum__children image__main\" data-id=\"1\"><img alt=\"红 \xF0\x9F\x98\x80\" "
        "data-origin-src=\"//photo.yupoo.com/s/h1/IMG%201.png\" data-src=\"//photo.yupoo.com/s/h1/medium.jpg\"></div>"
        "<div class=\"showalbum__children image__main\" data-id=\"2\" data-type=\"video\" data-path=\"/s/h2/v.mp4\">"
        "<img alt=\"clip\" data-src=\"//photo.yupoo.com/s/h2/medium.jpg\"></div>"
        "<div class=\"showalbum__children image__main\" data-id=\"3\"><img alt=\"\" data-src=\"//photo.yupoo.com/s/h3/small.jpg\"></div>"
        "</body></html>";
    const YupooStoreAlbum album = ParseYupooStoreAlbum(page, CString("S"));
    EXPECT_TRUE(album.recognised);
    EXPECT_FALSE(album.locked);
    EXPECT_EQ(album.title, "S <1>");
    ASSERT_EQ(album.photos.size(), 3u);
    const PhotoInfo& photo = album.photos[0];
    EXPECT_EQ(photo.m_strImageAddress, "https://photo.yupoo.com/s/h1/IMG%201.png");
    EXPECT_EQ(photo.m_strThumbAddress, "https://photo.yupoo.com/s/h1/big.jpg");
    EXPECT_EQ(photo.m_strAlbumFileName, "IMG 1.png");            // naming option 0: the original's name
    EXPECT_EQ(photo.m_strOriginalName, CString("红 \xF0\x9F\x98\x80.png")); // option 1: the title, every letter kept, its extension
    EXPECT_EQ(photo.m_strAlbumName, "S");
    EXPECT_EQ(album.photos[1].m_bVideo, 1);
    EXPECT_EQ(album.photos[1].m_strImageAddress, "https://uvd.yupoo.com/s/h2/v.mp4");
    // Without an original, the big copy is what there is; without a title, the file's own name.
    EXPECT_EQ(album.photos[2].m_strImageAddress, "https://photo.yupoo.com/s/h3/big.jpg");
    EXPECT_EQ(album.photos[2].m_strOriginalName, "big.jpg");

    const YupooStoreAlbum locked = ParseYupooStoreAlbum("<form><input type=\"password\" name=\"p\"></form>", CString());
    EXPECT_TRUE(locked.recognised);
    EXPECT_TRUE(locked.locked);
    EXPECT_FALSE(ParseYupooStoreAlbum("<div class=\"photo-v2\"></div>", CString()).recognised);
}

TEST(YupooStore, APageIsWholeOnlyWithItsClosingTag) {
    EXPECT_TRUE(YupooStorePageWhole("<html><body></body></HTML>\r\n"));
    EXPECT_FALSE(YupooStorePageWhole("<html><body><a class=\"album__main\""));
    EXPECT_FALSE(YupooStorePageWhole("</html>" + std::string(5000, ' ') + "<div>")); // only its end counts
}

} // namespace
