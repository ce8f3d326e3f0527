// The command line against today's Yupoo stores, served by the sample gallery over real TLS on the
// stores' own host names, reached through it as the HTTPS proxy. Verification stays on: the
// gallery's CA is given as CURL_CA_BUNDLE, or not given at all.
#include "tests/cli/CliTest.h"

#include "core/CodePage.h"
#include "download/PhotoFetch.h"
#include "sites/PhotoService.h"

namespace {

class Store : public Cli {
protected:
    std::vector<std::string> Env(bool withCa = true) const { return TlsEnv(withCa); }
    Result Store_(const std::vector<std::string>& args, bool withCa = true) { return Run(args, Env(withCa)); }
    const SampleUser& Today() { return User(SampleService::YupooStore, "today"); }
    size_t Requests(const std::string& key) const { return RequestsFor(key); }
    // Image requests as they reached the gallery (the heads inside the tunnels).
    std::vector<std::string> ImageHeads() {
        std::vector<std::string> heads;
        for (const std::string& head : m_server.Server().Requests())
            if (head.find("\r\nHost: photo.yupoo.com\r\n") != std::string::npos)
                heads.push_back(head);
        return heads;
    }
};

TEST_F(Store, AStoreACategoryAndASingleAlbumAreListedWhole) {
    const Result all = Store_({"albums", "https://kicks.x.yupoo.com/", "--json"});
    ASSERT_EQ(all.code, 0) << all.err;
    const auto albums = nlohmann::json::parse(all.out);
    const SampleUser& kicks = User(SampleService::YupooStore, "kicks");
    ASSERT_EQ(albums.size(), kicks.albums.size()); // 130, over two list pages of 120
    for (size_t i = 0; i < albums.size(); ++i) {
        EXPECT_EQ(albums[i]["name"], kicks.albums[i].title);
        EXPECT_EQ(albums[i]["address"], "https://kicks.x.yupoo.com/albums/" + kicks.albums[i].key + "?uid=1");
    }
    EXPECT_EQ(Requests("kicks.x.yupoo.com/"), 2u); // the front page, and its second page

    // Typed without the scheme, a category of its own.
    const Result category = Store_({"albums", "kicks.x.yupoo.com/categories/502", "--json"});
    ASSERT_EQ(category.code, 0) << category.err;
    EXPECT_EQ(nlohmann::json::parse(category.out).size(), kicks.categories[1].albums.size());

    // One album's address is a gallery of that album, its photos counted.
    const Result one = Store_({"albums", "https://today.x.yupoo.com/albums/90002?uid=1", "--json"});
    ASSERT_EQ(one.code, 0) << one.err;
    const auto single = nlohmann::json::parse(one.out);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]["name"], "Tom & Jerry \"Best\" <2010>");
    EXPECT_EQ(single[0]["photoCount"], 5);

    // The 属性 column says which album asks for a password; the date stays empty.
    const Result today = Store_({"albums", "today.x.yupoo.com"});
    ASSERT_EQ(today.code, 0) << today.err;
    EXPECT_NE(today.out.find("VIP 加密相册\thttps://today.x.yupoo.com/albums/90003?uid=1\t加密\t共3张\t\n"),
              std::string::npos)
        << today.out;
}

TEST_F(Store, AnAlbumOverSeveralPagesDownloadsByteExactInEveryNaming) {
    const SampleAlbum& spring = Today().albums[0]; // 45 photos, three pages
    for (int naming : {0, 1, 2}) {
        SCOPED_TRACE(naming);
        const std::string to = m_box.Path() + "/to" + std::to_string(naming);
        fs::create_directories(to);
        m_server.Server().ClearRequests();
        const Result r = Store_({"download", "https://today.x.yupoo.com/", "--to", to, "--albums", "1", "--naming",
                                 std::to_string(naming)});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string folder = to + "/today/春季新品\xF0\x9F\x8C\xB8&限量";
        std::multiset<std::string> expected, actual;
        for (const SamplePhoto& p : spring.photos)
            expected.insert(m_server.PhotoBytes(p));
        const auto files = Files(folder);
        for (const auto& f : files)
            actual.insert(f.second);
        EXPECT_TRUE(actual == expected) << folder;
        const std::map<int, std::vector<std::string>> names = {
            {0, {"IMG_0001.jpg", "IMG_0006.jpg", "IMG_0006_0.jpg", "IMG_0045.jpg"}},
            // Every letter kept (Korean, an emoji); only what a file system refuses is left out.
            {1, {"图 1.jpg", "Tom & Jerry Best.jpg", "한국 \xF0\x9F\x98\x80.jpg", "IMG_0004.jpg"}},
            {2, {"1.jpg", "45.jpg"}}};
        for (const std::string& name : names.at(naming))
            EXPECT_TRUE(files.count(name)) << name;
        // Every image was asked for with the store's own Referer.
        const std::vector<std::string> heads = ImageHeads();
        EXPECT_EQ(heads.size(), spring.photos.size());
        for (const std::string& head : heads)
            EXPECT_NE(head.find("\r\nReferer: https://today.x.yupoo.com/\r\n"), std::string::npos) << head;
    }
}

// A whole store whose list spans two pages: its albums start while the list is still read, and the
// download still takes every album of both pages, once, in order.
TEST_F(Store, AWholeStoreOverTwoListPagesDownloadsEveryAlbumOnce) {
    const SampleUser& kicks = User(SampleService::YupooStore, "kicks");
    const std::string to = m_box.Path() + "/kicks";
    const Result r = Store_({"download", "https://kicks.x.yupoo.com/", "--to", to});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("相册进度 " + std::to_string(kicks.albums.size()) + "/" + std::to_string(kicks.albums.size()) +
                         " 100%"),
              std::string::npos)
        << r.err;
    size_t folders = 0, photos = 0, expected = 0;
    for (const auto& album : fs::directory_iterator(to + "/kicks")) {
        ++folders;
        photos += Files(album.path().string()).size();
    }
    for (const SampleAlbum& a : kicks.albums)
        expected += a.photos.size();
    EXPECT_EQ(folders, kicks.albums.size());
    EXPECT_EQ(photos, expected);
    EXPECT_EQ(Requests("kicks.x.yupoo.com/"), 2u); // each list page once
}

TEST_F(Store, PasswordAlbumsAndVideosAreListedAndLeftAlone) {
    const std::string to = m_box.Path() + "/to";
    fs::create_directories(to);
    const Result r = Store_({"download", "today.x.yupoo.com", "--to", to, "--albums", "2-3"});
    EXPECT_EQ(r.code, 3) << r.err; // an album left alone is said in the exit code
    EXPECT_NE(r.err.find("VIP 加密相册：加密相册，需要密码，没有下载"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 个视频没有下载"), std::string::npos) << r.err;
    EXPECT_EQ(Files(to + "/today/Tom&JerryBest2010").size(), 4u); // the four photos, not the video
    EXPECT_FALSE(fs::exists(to + "/today/VIP加密相册"));
    EXPECT_EQ(Requests("today.x.yupoo.com/albums/90003"), 0u); // the list said so: its page is not asked for
    EXPECT_EQ(Requests("uvd.yupoo.com/today/" + Today().albums[1].photos[1].Hash() + "/clip.mp4"), 0u);
}

TEST_F(Store, ARedesignedPageIsSaidToBeUnrecognised) {
    const Result r = Store_({"albums", "https://redesign.x.yupoo.com/albums"});
    EXPECT_EQ(r.code, 6);
    EXPECT_NE(r.err.find("页面格式无法识别，网站可能已经改版：https://redesign.x.yupoo.com/albums"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("no album found"), std::string::npos);
}

TEST_F(Store, ACertificateFromAnUnknownAuthorityIsRefusedWithItsReason) {
    const Result r = Store_({"albums", "https://today.x.yupoo.com/", "--page-pause", "1"}, false);
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("证书无法验证：today.x.yupoo.com"), std::string::npos) << r.err;
    // Asked once: a certificate that cannot be verified is not tried again, and no page was read.
    size_t connects = 0;
    for (const std::string& head : m_server.Server().Requests())
        connects += head.rfind("CONNECT today.x.yupoo.com:443 ", 0) == 0;
    EXPECT_EQ(connects, 1u);
    EXPECT_EQ(Requests("today.x.yupoo.com/albums"), 0u);
}

TEST_F(Store, APageCutShortIsAskedForAgain) {
    m_server.TruncateRequests("today.x.yupoo.com/", 1);
    const Result r = Store_({"albums", "today.x.yupoo.com", "--json", "--page-pause", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out).size(), Today().albums.size());
    EXPECT_EQ(Requests("today.x.yupoo.com/"), 2u);
}

TEST_F(Store, AnImageAskedForWithoutTheStoresRefererIsAClearFailureNotARetryLoop) {
    // In this process, as the download job fetches a photo: through the gallery, with its CA.
    const std::vector<std::string> env = Env(); // putenv keeps the strings: they must outlive their use
    for (const std::string& e : env)
        putenv(const_cast<char*>(e.c_str()));
    const SamplePhoto& photo = Today().albums[0].photos[0];
    const CString address(("https://photo.yupoo.com/today/" + photo.Hash() + "/" + photo.originalName).c_str());
    const IPhotoService* service = ServiceOfKind(SiteKind::YupooStore);
    ASSERT_TRUE(service);
    PhotoRetry retry;
    retry.attempts = 5;
    retry.firstPause = std::chrono::milliseconds(1);
    retry.bRefusalsFinal = service->RefusalsFinal();
    CHostGate gate;
    CStopToken stop;
    HttpProfile noReferer = service->Profile("https://today.x.yupoo.com/albums");
    noReferer.headers.clear();
    CHttpClient http(noReferer);
    const std::string path = m_box.Path() + "/photo.jpg";
    const PhotoFetch refused = FetchPhotoFile(http, address, CString(path.c_str()), stop, retry, gate);
    EXPECT_EQ(refused.result, PhotoResult::GaveUp);
    EXPECT_EQ(refused.error.Str(), "禁止访问 [Forbidden]");
    EXPECT_EQ(ImageHeads().size(), 1u); // asked once
    EXPECT_FALSE(fs::exists(path));

    http.SetProfile(service->Profile("https://today.x.yupoo.com/albums"));
    EXPECT_EQ(FetchPhotoFile(http, address, CString(path.c_str()), stop, retry, gate).result, PhotoResult::Done);
    EXPECT_TRUE(ReadFileBytes(path) == m_server.PhotoBytes(photo));
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "CURL_CA_BUNDLE"})
        unsetenv(name);
}

// A server that takes three requests at once: the program keeps to three by default, and when the
// user asks for more, the 429s' Retry-After is waited out and every photo still arrives.
class RateLimitedStore : public Store {
protected:
    void SetUp() override {
        SampleFaults faults;
        faults.rateLimit = true;
        faults.latencyMs = 20;
        m_server.SetFaults(faults);
        Store::SetUp();
    }
};

TEST_F(RateLimitedStore, NeverMoreThanThreeAtOnceAndRetryAfterIsHonoured) {
    const std::string to = m_box.Path() + "/default";
    fs::create_directories(to);
    // The default of four transfers, held to the store's three on an album that could fill four.
    Result r = Store_({"download", "today.x.yupoo.com", "--to", to, "--albums", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LE(m_server.MaxStoreRequestsAtOnce(), 3);
    EXPECT_EQ(m_server.StoreRefusals(), 0);
    EXPECT_EQ(Files(to + "/today/春季新品\xF0\x9F\x8C\xB8&限量").size(), Today().albums[0].photos.size());

    // Eight at once on an album of 45 photos: refusals, waited out, and every photo whole.
    const std::string eager = m_box.Path() + "/eager";
    fs::create_directories(eager);
    r = Store_({"download", "today.x.yupoo.com", "--to", eager, "--albums", "1", "--jobs", "8"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_GT(m_server.StoreRefusals(), 0);
    std::multiset<std::string> expected, actual;
    for (const SamplePhoto& p : Today().albums[0].photos)
        expected.insert(m_server.PhotoBytes(p));
    for (const auto& f : Files(eager + "/today/春季新品\xF0\x9F\x8C\xB8&限量"))
        actual.insert(f.second);
    EXPECT_TRUE(actual == expected);
}

} // namespace

namespace {

// What real pages carry: a front page in the commerce layout (counts in album__photonumber, covers
// behind data: placeholders, previews that are not covers), and titles in every script.
class RealStore : public Store {};

TEST_F(RealStore, ACommerceFrontPageIsReadWithItsCountsAndCovers) {
    const SampleUser& front = User(SampleService::YupooStore, "front");
    const Result r = Store_({"albums", "https://front.x.yupoo.com", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto albums = nlohmann::json::parse(r.out);
    ASSERT_EQ(albums.size(), 43u);
    for (size_t i = 0; i < albums.size(); ++i) {
        const SampleAlbum& a = front.albums[i];
        EXPECT_EQ(albums[i]["name"], a.title);
        EXPECT_EQ(albums[i]["photoCount"], a.statedCount);
        EXPECT_EQ(albums[i]["cover"], "https://photo.yupoo.com/front/" + a.photos.front().Hash() + "/medium.jpg");
    }
    EXPECT_EQ(Requests("front.x.yupoo.com/"), 1u); // one page, no pagination
}

TEST_F(RealStore, EveryScriptIsListedAndDownloadedWithEveryLetter) {
    const SampleUser& scripts = User(SampleService::YupooStore, "scripts");
    const Result list = Store_({"albums", "scripts.x.yupoo.com", "--json"});
    ASSERT_EQ(list.code, 0) << list.err;
    const auto albums = nlohmann::json::parse(list.out);
    const std::vector<std::string> titles = {"신상 가방 2024", "東京ワンピース \xF0\x9F\x91\x97", "กระเป๋า ใหม่",
                                             "Ελληνικά Παπούτσια", "Новая коллекция",
                                             "Caf\xC3\xA9 Cr\xC3\xA8me \xC3\x89t\xC3\xA9", // composed (NFC)
                                             "\xF0\x9F\x8C\xB8\xF0\x9F\x98\x80"};
    ASSERT_EQ(albums.size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(albums[i]["name"], titles[i]);

    const std::string to = m_box.Path() + "/to";
    const Result r = Store_({"download", "scripts.x.yupoo.com", "--to", to, "--naming", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> folders = {"신상가방2024", "東京ワンピース\xF0\x9F\x91\x97", "กระเป๋าใหม่",
                                              "ΕλληνικάΠαπούτσια", "Новаяколлекция", "Caf\xC3\xA9" "Cr\xC3\xA8me\xC3\x89t\xC3\xA9",
                                              "\xF0\x9F\x8C\xB8\xF0\x9F\x98\x80"};
    for (size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        const auto files = Files(to + "/scripts/" + folders[i]);
        EXPECT_EQ(files.size(), scripts.albums[i].photos.size());
        EXPECT_TRUE(files.count(titles[i] + " 1.jpg"));
        EXPECT_TRUE(files.count("사진 ภาพ Фото \xF0\x9F\x93\xB7.jpg"));
    }
}

} // namespace
