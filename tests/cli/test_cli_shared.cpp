// The command line against shared Google Photos albums, served by the sample gallery over real TLS on
// their own host names, reached through it as the HTTPS proxy with its CA trusted.
#include "tests/cli/CliTest.h"

namespace {

class Shared : public Cli {
protected:
    Result Shared_(const std::vector<std::string>& args) { return Run(args, TlsEnv()); }
    const SampleUser& Trip() { return User(SampleService::GooglePhotos, "trip"); }
};

// The short link is given here without a scheme and with https in the photos command below; each
// test accepts both forms.
TEST_F(Shared, TheShortLinkIsFollowedOnceAndTheAlbumIsListedWhole) {
    const Result r = Shared_({"albums", "photos.app.goo.gl/TripCode", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto albums = nlohmann::json::parse(r.out);
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0]["name"], "东京之旅 \xF0\x9F\x97\xBC 2026"); // every letter kept, the emoji too
    EXPECT_EQ(albums[0]["address"], "https://photos.google.com/share/" + Trip().albumId + "?key=" + Trip().key);
    EXPECT_EQ(albums[0]["photoCount"], 450);
    EXPECT_EQ(albums[0]["updated"], "2026-01-19"); // the newest item's day
    EXPECT_NE(r.err.find("相册名：东京之旅 \xF0\x9F\x97\xBC 2026"), std::string::npos) << r.err;
    // Exactly one request for the short link: its redirect is followed once, and the album is then
    // read at the address it led to.
    EXPECT_EQ(RequestsFor("photos.app.goo.gl/TripCode"), 1u);
    // 300 items embedded, then the paging request with each token until none is left.
    EXPECT_EQ(m_server.BatchTokens(), (std::vector<std::string>{"page-300", "page-400"}));

    const Result photos = Shared_({"photos", "https://photos.app.goo.gl/TripCode", "1", "--json"});
    ASSERT_EQ(photos.code, 0) << photos.err;
    const auto items = nlohmann::json::parse(photos.out);
    ASSERT_EQ(items.size(), 450u);
    // Item 7 is a video in the catalog, so its size column holds the video word instead of the
    // width×height a photo gets.
    EXPECT_EQ(items[7]["size"], "视频");
}

TEST_F(Shared, AShortLinkLeadingElsewhereIsNotFollowed) {
    const Result r = Shared_({"albums", "https://photos.app.goo.gl/EvilCode", "--page-pause", "1"});
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("短链接转到了 Google 相册以外的地址，不会跟去：https://evil.example.com/"), std::string::npos)
        << r.err;
    // Neither the gallery's request log nor the proxy's CONNECT heads may name the other host: the
    // run stops at the redirect without touching it.
    for (const auto& entry : m_server.RequestLog())
        EXPECT_EQ(entry.first.find("evil"), std::string::npos) << entry.first;
    for (const std::string& head : m_server.Server().Requests())
        EXPECT_EQ(head.find("CONNECT evil"), std::string::npos);
}

TEST_F(Shared, TheAlbumDownloadsByteExactInEveryNaming) {
    const std::vector<SamplePhoto>& all = Trip().albums[0].photos;
    std::multiset<std::string> expected;
    size_t videos = 0;
    // Videos are only counted, never expected on disk, so a downloaded video would break the
    // multiset comparison below.
    for (const SamplePhoto& p : all) {
        if (p.video)
            ++videos;
        else
            expected.insert(m_server.PhotoBytes(p));
    }
    for (int naming : {0, 1, 2}) {
        SCOPED_TRACE(naming);
        const std::string to = m_box.Path() + "/to" + std::to_string(naming);
        fs::create_directories(to);
        const Result r = Shared_({"download", "https://photos.google.com/share/" + Trip().albumId + "?key=" + Trip().key,
                                  "--to", to, "--naming", std::to_string(naming)});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(std::to_string(videos) + " 个视频没有下载"), std::string::npos) << r.err;
        // Files are looked for two folder levels down: first the title as shown, then the title
        // with its spaces removed.
        const auto files = Files(to + "/东京之旅 \xF0\x9F\x97\xBC 2026/东京之旅\xF0\x9F\x97\xBC" "2026");
        std::multiset<std::string> actual;
        for (const auto& f : files)
            actual.insert(f.second);
        // Comparing multisets of contents checks bytes regardless of names or order, while
        // duplicate photos still count once each.
        EXPECT_TRUE(actual == expected);
        // Options 0 and 1: the name the original's answer gave, else the item's id; 2: numbers.
        const SamplePhoto& named = all[0].id % 3 == 0 ? all[1] : all[0];
        const SamplePhoto& unnamed = all[0].id % 3 == 0 ? all[0] : all[1].id % 3 == 0 ? all[1] : all[2];
        if (naming == 2) {
            // Videos are skipped yet 450.jpg must exist, so numbers follow each item's place in
            // the album rather than a count of saved photos.
            EXPECT_TRUE(files.count("1.jpg") && files.count("450.jpg"));
        } else {
            EXPECT_TRUE(files.count(named.originalName)) << named.originalName;
            EXPECT_TRUE(files.count("AF1QipItem" + std::to_string(unnamed.id) + ".jpg")) << unnamed.id;
        }
    }
}

TEST_F(Shared, APageThatNoLongerParsesIsSaidToBeUnrecognised) {
    const Result r = Shared_({"albums", "https://photos.app.goo.gl/ChangedCode"});
    // Exit code 6 goes with an unrecognised page, as in the store tests, and the message names the
    // address the short link led to.
    EXPECT_EQ(r.code, 6);
    EXPECT_NE(r.err.find("页面格式无法识别，网站可能已经改版：https://photos.google.com/share/AF1QipChanged?key=ChangedKey"),
              std::string::npos)
        << r.err;
}

} // namespace

namespace {

TEST_F(Shared, APageSavedBefore2023IsReadFromItsDs0Block) {
    const Result r = Shared_({"albums", "photos.app.goo.gl/SavedCode", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto albums = nlohmann::json::parse(r.out);
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0]["name"], "2022 한국 여행");
    EXPECT_EQ(albums[0]["photoCount"], 12);
    const Result photos = Shared_({"photos", "photos.app.goo.gl/SavedCode", "1", "--json"});
    ASSERT_EQ(photos.code, 0) << photos.err;
    const auto items = nlohmann::json::parse(photos.out);
    ASSERT_EQ(items.size(), 12u);
    // The first photo's size column is the catalog's width and height joined by the multiplication
    // sign.
    EXPECT_EQ(items[0]["size"], std::to_string(User(SampleService::GooglePhotos, "saved2022").albums[0].photos[0].width) +
                                    "×" + std::to_string(User(SampleService::GooglePhotos, "saved2022").albums[0].photos[0].height));
}

} // namespace
