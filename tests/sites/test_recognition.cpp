/*
 * Tests that an address typed for a gallery is sorted into a site kind and a user part, and that
 * an accepted address resets the photo total and is recorded through the history callback and the
 * entry list. Recognise seeds the gallery with a user and total that acceptance must overwrite.
 * Its history callback only collects the texts it receives. The last test writes through the real
 * list file in a sandbox, so repeated and case-variant addresses can be checked on disk.
 */
#include "sites/AddressRecognition.h"
#include "tests/testlib/TestUtils.h"
#include "settings/ListFiles.h"

#include <gtest/gtest.h>

namespace {

struct Recognised {
    Recognition result;
    GalleryInfo gallery;
    CVectorEntryList list;
    std::vector<CString> history;
};

Recognised Recognise(const char* address) {
    Recognised r;
    r.gallery.m_strAddress = address;
    // The total of 77 and the user "previous" are sentinels: an accepted address replaces them and
    // a rejected one leaves them.
    r.gallery.m_nTotalPhotos = 77;
    r.gallery.m_strUser = "previous";
    r.gallery.m_siteKind = SiteKind::None;
    r.result = RecognizeGalleryAddress(r.gallery, r.list, [&](const CString& t) { r.history.push_back(t); });
    return r;
}

// A Yupoo user is the segment after "/photos/" up to the next slash, and is empty without that
// slash. A Picasa user is everything after the host, including the leading slash and the query. An
// address holding both host names counts as Yupoo.
TEST(Recognition, ServicesAndUserParts) {
    struct Case {
        const char* address;
        SiteKind siteKind;
        const char* user;
    } cases[] = {
        {"http://www.yupoo.com/photos/demo/albums/", SiteKind::Yupoo, "demo"},
        {"http://www.yupoo.com/photos/demo", SiteKind::Yupoo, ""},     // no slash after the user name
        {"http://www.yupoo.com/phot", SiteKind::Yupoo, ""},            // ends inside the skipped segment
        {"http://127.0.0.1:8080/www.yupoo.com/photos/bob/albums/", SiteKind::Yupoo, "bob"},
        {"http://picasaweb.google.com/alice", SiteKind::Picasa, "/alice"},
        {"http://picasaweb.google.com/alice/Trip?authkey=x", SiteKind::Picasa, "/alice/Trip?authkey=x"},
        {"http://picasaweb.google.com", SiteKind::Picasa, ""},
        {"http://picasaweb.google.com/x.yupoo.com/photos/u/", SiteKind::Yupoo, "u"}, // both: Yupoo first
    };
    for (const Case& c : cases) {
        Recognised r = Recognise(c.address);
        ASSERT_EQ(r.result, Recognition::Accepted) << c.address;
        EXPECT_EQ(r.gallery.m_siteKind, c.siteKind) << c.address;
        EXPECT_EQ(r.gallery.m_strUser, c.user) << c.address;
        EXPECT_EQ(r.gallery.m_nTotalPhotos, 0);
        EXPECT_EQ(r.gallery.m_strAddress, c.address);
        ASSERT_EQ(r.history.size(), 1u);
        EXPECT_EQ(r.history[0], c.address);
        ASSERT_EQ(r.list.GetCount(), 1);
        EXPECT_EQ(r.list.GetEntry(0), c.address);
    }
}

TEST(Recognition, EmptyAndUnknownAddressesChangeNothing) {
    // Host matching is case-sensitive, https is not accepted for Picasa, and other hosts and
    // prompt text are rejected. Only the empty string gives Empty.
    for (const char* address : {"", "http://www.YUPOO.com/photos/demo/", "http://www.flickr.com/photos/x/",
                                "https://picasaweb.google.com/alice", "http://... (请输入相册网址)"}) {
        Recognised r = Recognise(address);
        EXPECT_EQ(r.result, *address ? Recognition::Unrecognised : Recognition::Empty) << address;
        EXPECT_TRUE(r.history.empty());
        EXPECT_EQ(r.list.GetCount(), 0);
        EXPECT_EQ(r.gallery.m_strUser, "previous");
        EXPECT_EQ(r.gallery.m_nTotalPhotos, 77);
    }
    EXPECT_EQ(UnrecognisedAddressMessage(), G("输入的相册地址有误！"));
}

TEST(Recognition, SameAddressTwiceWritesHistoryOnceButListsTwice) {
    CSandbox box;
    box.EnterAsWorkingDirectory();
    CVectorEntryList list;
    LoadListFile(g_szAlbumFile, list, ListFile_Album);
    // Captured before the first call, so the exact appended bytes can be compared.
    const std::string before = ReadFileBytes("album.ini");
    GalleryInfo gallery;
    const HistoryCall history = [&](const CString& t) { AddHistoryEntry(g_szAlbumFile, list, t); };
    gallery.m_strAddress = "http://www.yupoo.com/photos/demo/albums/";
    ASSERT_EQ(RecognizeGalleryAddress(gallery, list, history), Recognition::Accepted);
    ASSERT_EQ(RecognizeGalleryAddress(gallery, list, history), Recognition::Accepted);
    // Two accepts of the same address write it to the file once, with a "\r\r\n" ending, while the
    // list gains an entry on each call.
    EXPECT_EQ(ReadFileBytes("album.ini"), before + "http://www.yupoo.com/photos/demo/albums/\r\r\n");
    EXPECT_EQ(list.GetCount(), 3);
    // A prefix of a listed entry, in other letter case, is listed but not written.
    gallery.m_strAddress = "HTTP://www.yupoo.com/photos/";
    ASSERT_EQ(RecognizeGalleryAddress(gallery, list, history), Recognition::Accepted);
    EXPECT_EQ(ReadFileBytes("album.ini"), before + "http://www.yupoo.com/photos/demo/albums/\r\r\n");
    EXPECT_EQ(list.GetCount(), 4);
}

} // namespace
