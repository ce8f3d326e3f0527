#include "sites/ScanJobs.h"
#include "tests/testlib/RecordingView.h"
#include "tests/testlib/TestUtils.h"
#include "tools/minihttp/MiniHttpServer.h"
#include "tools/sample-gallery/SampleGallery.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Calls = std::vector<std::string>;

GalleryInfo Gallery(const std::string& address, SiteKind siteKind, const char* user = "u") {
    GalleryInfo g;
    g.m_strAddress = CString(address);
    g.m_siteKind = siteKind;
    g.m_strUser = user;
    return g;
}

class ScanJobs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_gallery.Start()); }
    const SampleUser& User(SampleService s, const char* name) { return *m_gallery.Catalog().FindUser(s, name); }
    std::vector<std::string> RequestLines() {
        std::vector<std::string> lines;
        for (const std::string& r : m_gallery.Server().Requests())
            lines.push_back(r.substr(4, r.find(" HTTP/1.0") - 4));
        return lines;
    }
    CSampleGallery m_gallery;
    CHttpClient m_http;
    CRecordingView m_view;
    CStopToken m_stop;
};

TEST_F(ScanJobs, YupooGalleryFollowsItsPageList) {
    GalleryInfo g = Gallery(m_gallery.GalleryAddress(User(SampleService::Yupoo, "demo")), SiteKind::Yupoo, "demo");
    ScanGallery(g, m_http, m_view, m_stop);
    const Calls expected = {"user:demo",          "status:正在分析相册地址......", "status:包含分页，分析分页地址.....",
                            "status:分析第2页,共3页", "status:分析第3页,共3页",        "albumCount:7",
                            "photoTotal:23",      "albums:7"};
    EXPECT_EQ(m_view.Calls(), expected);
    ASSERT_EQ(g.m_albums.size(), 7u);
    EXPECT_EQ(g.m_nTotalPhotos, 23);
    EXPECT_EQ(g.m_albums[0]->m_strName, G("春天的花"));
    EXPECT_EQ(g.m_albums[6]->m_strName, G("最后一个"));
    const Calls requests = {"/www.yupoo.com/photos/demo/albums/", "/www.yupoo.com/photos/demo/albums/page2/",
                            "/www.yupoo.com/photos/demo/albums/page3/"};
    EXPECT_EQ(RequestLines(), requests);
}

TEST_F(ScanJobs, FailedPagesAreTriedAgainAndWhatStaysMissingIsReported) {
    const PageRetry quick{5, std::chrono::milliseconds(1), {}};
    const SampleUser& demo = User(SampleService::Yupoo, "demo");
    // The second page of the first album fails twice, then is served: the album is whole.
    m_gallery.FailRequests("www.yupoo.com/photos/demo/albums/1001/page2/", 2);
    GalleryInfo g = Gallery(m_gallery.GalleryAddress(demo), SiteKind::Yupoo, "demo");
    EXPECT_TRUE(ScanGallery(g, m_http, m_view, m_stop, quick).empty());
    EXPECT_TRUE(ScanAlbum(SiteKind::Yupoo, g.m_albums[0], m_http, m_view, m_stop, quick).empty());
    EXPECT_EQ(g.m_albums[0]->m_photos.size(), 9u);
    EXPECT_EQ(g.m_albums[0]->m_bPhotosLoaded, 1);

    // Failing every time: five requests, then the album stays not loaded with what the other pages held.
    m_gallery.FailRequests("www.yupoo.com/photos/demo/albums/1002/page2/", -1);
    m_gallery.Server().ClearRequests();
    const PageFailures failures = ScanAlbum(SiteKind::Yupoo, g.m_albums[1], m_http, m_view, m_stop, quick);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].album, g.m_albums[1]->m_strName);
    EXPECT_EQ(failures[0].error, G("没有找到服务器 [Service Unavailable]"));
    EXPECT_EQ(RequestLines().size(), 6u); // page 1, then page 2 five times
    EXPECT_EQ(g.m_albums[1]->m_bPhotosLoaded, 0);
    EXPECT_EQ(g.m_albums[1]->m_photos.size(), 3u);

    // A gallery whose second album-list page fails: its albums are missing, and the failure named
    // on the status line at the end.
    m_gallery.FailRequests("www.yupoo.com/photos/demo/albums/page2/", -1);
    GalleryInfo partial = Gallery(m_gallery.GalleryAddress(demo), SiteKind::Yupoo, "demo");
    CRecordingView view;
    const PageFailures listFailures = ScanGallery(partial, m_http, view, m_stop, quick);
    ASSERT_EQ(listFailures.size(), 1u);
    EXPECT_EQ(listFailures[0].page, 2);
    EXPECT_EQ(partial.m_albums.size(), 4u);
    const Calls statuses = view.CallsStartingWith("status:");
    EXPECT_EQ(statuses.back(), "status:相册列表第2页读取失败：没有找到服务器 [Service Unavailable]");
}

TEST_F(ScanJobs, AStopEndsTheRetryPauseAtOnce) {
    m_gallery.FailRequests("www.yupoo.com/photos/demo/albums/", -1);
    GalleryInfo g = Gallery(m_gallery.GalleryAddress(User(SampleService::Yupoo, "demo")), SiteKind::Yupoo, "demo");
    PageFailures failures;
    // A pause of a minute: the test ends long before it only if the stop ends the pause.
    std::thread job([&] { failures = ScanGallery(g, m_http, m_view, m_stop, PageRetry{5, std::chrono::minutes(1), {}}); });
    EXPECT_TRUE(WaitUntil([&] { return m_gallery.Server().RequestCount() >= 1; }));
    m_stop.Stop();
    job.join();
    EXPECT_EQ(m_gallery.Server().RequestCount(), 1u);
    EXPECT_TRUE(m_view.CallsStartingWith("albums:").empty());
}

TEST_F(ScanJobs, PicasaGallerySwitchesToTheShowAllPage) {
    GalleryInfo g = Gallery(m_gallery.GalleryAddress(User(SampleService::Picasa, "alice")), SiteKind::Picasa, "/alice");
    ScanGallery(g, m_http, m_view, m_stop);
    ASSERT_EQ(g.m_albums.size(), 4u); // from the show-all page only: the first page's two are not read twice
    EXPECT_EQ(g.m_albums[2]->m_strName, G("只在全部里"));
    EXPECT_EQ(g.m_nTotalPhotos, 6 + 5 + 2 + 4);
    const Calls requests = {"/http://picasaweb.google.com/alice", "/http://picasaweb.google.com/alice?showall=true"};
    EXPECT_EQ(RequestLines(), requests);
    EXPECT_EQ(m_view.CallsStartingWith("status:"), Calls{"status:正在分析相册地址......"});

    // Without a show-all link, the first page is the gallery.
    GalleryInfo bob = Gallery(m_gallery.GalleryAddress(User(SampleService::Picasa, "bob")), SiteKind::Picasa);
    ScanGallery(bob, m_http, m_view, m_stop);
    EXPECT_EQ(bob.m_albums.size(), 2u);
}

// Pages of the test's own, for the edges the sample galleries do not show.
class ScanEdges : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Start()); }
    std::string Url(const std::string& path) { return m_server.BaseUrl() + path; }
    void SetPage(const std::string& pathAndQuery, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pages[pathAndQuery] = body;
    }
    std::mutex m_mutex;
    std::map<std::string, std::string> m_pages; // path?query -> body; anything else is 404
    std::atomic<int> m_latencyMs{0};
    CMiniHttpServer m_server{[this](CHttpExchange& ex) {
        if (m_latencyMs && !ex.Sleep(m_latencyMs))
            return;
        const std::string key = ex.Query().empty() ? ex.Path() : ex.Path() + "?" + ex.Query();
        std::string body;
        bool found;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_pages.find(key);
            found = it != m_pages.end();
            if (found)
                body = it->second;
        }
        if (found)
            ex.Respond(200, body);
        else if (key == "/busy/")
            ex.Respond(429, "slow down");
        else
            ex.Respond(404, "no");
    }};
    CHttpClient m_http;
    CRecordingView m_view;
    CStopToken m_stop;
};

std::string YupooBlock(int key, int count) {
    return "<div class=\"SetCase\"><a href=\"/photos/u/albums/" + std::to_string(key) + "/\"><img src=\"c\" alt=\"A" +
           std::to_string(key) + "\" /></a><b>" + std::to_string(count) + "</b></div>";
}

TEST_F(ScanEdges, PagesWithoutEndAndUnreadableLastPage) {
    SetPage("/a/", YupooBlock(1, 2) + "<div class=\"pages\"><a href=\"page2/\">2</a></div>");
    GalleryInfo g = Gallery(Url("/a/"), SiteKind::Yupoo);
    ScanGallery(g, m_http, m_view, m_stop);
    const Calls expected = {"user:u", "status:正在分析相册地址......", "status:包含分页，分析分页地址.....",
                            "albumCount:1", "photoTotal:2", "albums:1"};
    EXPECT_EQ(m_view.Calls(), expected);
    EXPECT_EQ(m_server.RequestCount(), 1u);

    // A last-page number without digits reads no further page; a failed further page adds nothing.
    SetPage("/b/", YupooBlock(1, 1) + "<div class=\"pages\"><a class=\"end\">last</a></div>");
    GalleryInfo b = Gallery(Url("/b/"), SiteKind::Yupoo);
    ScanGallery(b, m_http, m_view, m_stop);
    EXPECT_EQ(b.m_albums.size(), 1u);
    SetPage("/c/", YupooBlock(1, 1) + "<div class=\"pages\"><a class=\"end\">3</a></div>");
    SetPage("/c/page3/", YupooBlock(3, 4));
    GalleryInfo c = Gallery(Url("/c/"), SiteKind::Yupoo);
    ScanGallery(c, m_http, m_view, m_stop);
    ASSERT_EQ(c.m_albums.size(), 2u);
    EXPECT_EQ(c.m_albums[1]->m_strAddress, CString(Url("/c/3/?style=detail")));
    EXPECT_EQ(c.m_nTotalPhotos, 5);
}

TEST_F(ScanEdges, FailedFirstPageShowsZeroAndAnEmptyView) {
    GalleryInfo g = Gallery(Url("/missing/"), SiteKind::Yupoo);
    const PageFailures failures = ScanGallery(g, m_http, m_view, m_stop);
    const Calls expected = {"user:u", "status:正在分析相册地址......",
                            "status:相册列表第1页读取失败：没有找到网页 [Not Found]", "albumCount:0", "photoTotal:0",
                            "albums:0"};
    EXPECT_EQ(m_view.Calls(), expected);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].address, CString(Url("/missing/")));
    EXPECT_EQ(m_server.RequestCount(), 1u); // a 404 is not asked for again
    // Any other site kind fetches the first page and reads nothing.
    SetPage("/p", YupooBlock(1, 1));
    GalleryInfo other = Gallery(Url("/p"), static_cast<SiteKind>(3));
    ScanGallery(other, m_http, m_view, m_stop);
    EXPECT_TRUE(other.m_albums.empty());
}

// A page list that claims two billion pages: the pages stop where they add nothing new, or after
// three that fail one after the other, and the claim is capped and said.
TEST_F(ScanEdges, AClaimOfEndlessPagesIsNotFollowed) {
    const std::string endless = "<div class=\"pages\"><a class=\"end\">2000000000</a></div>";
    SetPage("/h/", YupooBlock(1, 1) + endless);
    SetPage("/h/page2/", YupooBlock(2, 1) + endless);
    SetPage("/h/page3/", YupooBlock(1, 1) + YupooBlock(2, 1) + endless); // nothing new
    SetPage("/h/page4/", YupooBlock(4, 1) + endless);
    GalleryInfo g = Gallery(Url("/h/"), SiteKind::Yupoo);
    const PageFailures failures = ScanGallery(g, m_http, m_view, m_stop);
    EXPECT_EQ(m_server.RequestCount(), 3u);
    EXPECT_EQ(g.m_albums.size(), 4u); // page 3's repeats are listed as the page has them
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, G("页面说有 2000000000 页，超过上限 10000 页，只读取了前 10000 页"));

    // Pages that all fail: three in a row, then no more requests.
    m_server.ClearRequests();
    SetPage("/f/", YupooBlock(1, 1) + endless);
    GalleryInfo f = Gallery(Url("/f/"), SiteKind::Yupoo);
    const PageFailures failed = ScanGallery(f, m_http, m_view, m_stop);
    EXPECT_EQ(m_server.RequestCount(), 4u);
    EXPECT_EQ(failed.size(), 4u); // the cap, and the three pages
}

TEST_F(ScanEdges, AlbumPagesUpToTheLastAndEachBoundedByTheCount) {
    auto photos = [](int page, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "photos[" + std::to_string(i) + "] = { title:'p" + std::to_string(page) + "_" + std::to_string(i) +
                 "', file_key:'k' };<img src=\"http://x/small.jpg\" />";
        return s;
    };
    SetPage("/u/9/?style=detail", photos(1, 3) + "<a href=\"page4/?style=detail\" class=\"end\">4</a>");
    SetPage("/u/9/page2/?style=detail", photos(2, 3));
    SetPage("/u/9/page4/?style=detail", photos(4, 1)); // page 3 is missing: it adds nothing
    auto album = std::make_shared<AlbumInfo>();
    album->m_strName = "A";
    album->m_strAddress = CString(Url("/u/9/?style=detail"));
    album->m_nPhotoCount = 2;
    const PageFailures failures = ScanAlbum(SiteKind::Yupoo, album, m_http, m_view, m_stop);
    const Calls expected = {"clearPhotos", "status:相册“A”第3页读取失败：没有找到网页 [Not Found]", "photos:5"};
    EXPECT_EQ(m_view.Calls(), expected);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].page, 3);
    EXPECT_EQ(album->m_bPhotosLoaded, 0); // read in part: opening it again reads it again
    std::vector<std::string> names;
    for (const PhotoInfo& p : album->m_photos)
        names.push_back(p.m_strOriginalName.Str());
    EXPECT_EQ(names, (std::vector<std::string>{"p1_0.jpg", "p1_1.jpg", "p2_0.jpg", "p2_1.jpg", "p4_0.jpg"}));
    EXPECT_EQ(m_server.RequestCount(), 4u);

    // Reading an album again after an interrupted read replaces what that read left: no photo twice.
    album->m_bPhotosLoaded = 0;
    album->m_photos.resize(3);
    ScanAlbum(SiteKind::Yupoo, album, m_http, m_view, m_stop);
    EXPECT_EQ(album->m_photos.size(), 5u);
    EXPECT_EQ((album->m_photos.front().m_strOriginalName).Str(), "p1_0.jpg");

    // An album whose only page fails shows no photos and stays not loaded.
    auto broken = std::make_shared<AlbumInfo>();
    broken->m_strAddress = CString(Url("/nothing?style=detail"));
    broken->m_nPhotoCount = 5;
    ScanAlbum(SiteKind::Picasa, broken, m_http, m_view, m_stop);
    EXPECT_EQ(broken->m_bPhotosLoaded, 0);
    EXPECT_TRUE(broken->m_photos.empty());
    EXPECT_EQ(m_view.Calls().back(), "photos:0");
}

// A server that sends more than any real gallery holds: listed up to the bound, the bound said, and
// no page asked for after it.
TEST_F(ScanEdges, AGalleryIsBoundedInAlbumsPhotosAndBytes) {
    const std::string endless = "<div class=\"pages\"><a class=\"end\">10000</a></div>";
    for (int n = 1; n <= 4; ++n) {
        std::string page;
        for (int k = 0; k < 3; ++k)
            page += YupooBlock(n * 10 + k, 999999999);
        SetPage(n == 1 ? "/b/" : "/b/page" + std::to_string(n) + "/", page + endless);
    }
    PageRetry bounded;
    bounded.bounds.albums = 5;
    GalleryInfo g = Gallery(Url("/b/"), SiteKind::Yupoo);
    PageFailures failures = ScanGallery(g, m_http, m_view, m_stop, bounded);
    EXPECT_EQ(g.m_albums.size(), 5u);
    EXPECT_EQ(m_server.RequestCount(), 2u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, G("相册超过 5 个，只列出了前 5 个"));
    // Five counts of 999,999,999 are summed without overflowing.
    EXPECT_EQ(g.m_nTotalPhotos, 4999999995ll);
    EXPECT_EQ(m_view.CallsStartingWith("photoTotal:"), Calls{"photoTotal:4999999995"});

    // The bytes of the pages: the page that passes the bound is read, none after it.
    m_server.ClearRequests();
    PageRetry fewBytes;
    fewBytes.bounds.pageBytes = static_cast<long long>(m_pages["/b/"].size()) * 3 / 2; // one page and a half
    GalleryInfo b = Gallery(Url("/b/"), SiteKind::Yupoo);
    failures = ScanGallery(b, m_http, m_view, m_stop, fewBytes);
    EXPECT_EQ(b.m_albums.size(), 6u);
    EXPECT_EQ(m_server.RequestCount(), 2u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error.Left(G("读取的页面超过").GetLength()), G("读取的页面超过"));

    // The photos of one album.
    m_server.ClearRequests();
    std::string photos;
    for (int i = 0; i < 3; ++i)
        photos += "photos[" + std::to_string(i) + "] = { title:'p" + std::to_string(i) +
                  "', file_key:'k' };<img src=\"http://x/small.jpg\" />";
    SetPage("/u/8/?style=detail", photos + "<a href=\"page3/?style=detail\" class=\"end\">3</a>");
    SetPage("/u/8/page2/?style=detail", photos + "<b></b>");
    SetPage("/u/8/page3/?style=detail", photos + "<i></i>");
    AlbumInfo album;
    album.m_strName = "A";
    album.m_strAddress = CString(Url("/u/8/?style=detail"));
    album.m_nPhotoCount = 3;
    PageRetry fewPhotos;
    fewPhotos.bounds.photos = 4;
    PageFailures albumFailures;
    EXPECT_EQ(ReadAlbumPhotos(SiteKind::Yupoo, album, m_http, m_stop, albumFailures, fewPhotos),
              ReadResult::Incomplete);
    EXPECT_EQ(album.m_photos.size(), 4u);
    EXPECT_EQ(m_server.RequestCount(), 2u);
    ASSERT_EQ(albumFailures.size(), 1u);
    EXPECT_EQ(PageFailureText(albumFailures[0]), G("相册“A”第2页读取失败：图片超过 4 张，只列出了前 4 张"));
}

TEST_F(ScanEdges, ABusyStatusIsReportedInPlainWords) {
    PageRetry once;
    once.attempts = 1;
    GalleryInfo g = Gallery(Url("/busy/"), SiteKind::Yupoo);
    const PageFailures failures = ScanGallery(g, m_http, m_view, m_stop, once);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(PageFailureText(failures[0]),
              G("相册列表第1页读取失败：服务器回答 429：请求太多，服务器要求稍后再来 [Too Many Requests]"));
}

TEST_F(ScanEdges, StopDuringAPageListEndsAtOnceAndShowsNothingMore) {
    std::string first = YupooBlock(1, 1) + "<div class=\"pages\"><a class=\"end\">50</a></div>";
    SetPage("/s/", first);
    for (int n = 2; n <= 50; ++n)
        SetPage("/s/page" + std::to_string(n) + "/", YupooBlock(n, 1));
    m_latencyMs = 100;
    GalleryInfo g = Gallery(Url("/s/"), SiteKind::Yupoo);
    std::thread job([&] { ScanGallery(g, m_http, m_view, m_stop); });
    EXPECT_TRUE(WaitUntil([&] { return m_server.RequestCount() >= 3; }));
    const size_t callsAtStop = [&] {
        m_stop.Stop();
        return m_view.Count();
    }();
    job.join();
    EXPECT_LE(m_view.Count(), callsAtStop); // nothing after the stop
    EXPECT_TRUE(m_view.CallsStartingWith("albumCount:").empty());
    EXPECT_GE(g.m_albums.size(), 1u); // the albums read so far stay
    EXPECT_LT(g.m_albums.size(), 50u);
    EXPECT_EQ(g.m_nTotalPhotos, 0);

    // A stopped album read leaves the album not loaded, with the photos read so far.
    auto album = std::make_shared<AlbumInfo>();
    album->m_strAddress = CString(Url("/s/?style=detail"));
    CStopToken stopped;
    stopped.Stop();
    CRecordingView quiet;
    ScanAlbum(SiteKind::Yupoo, album, m_http, quiet, stopped);
    EXPECT_EQ(album->m_bPhotosLoaded, 0);
    EXPECT_TRUE(quiet.Calls().empty());
}

} // namespace
