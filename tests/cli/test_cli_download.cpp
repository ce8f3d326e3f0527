// End to end: the command line's download when things go wrong, and its update mode.
#include "tests/cli/CliTest.h"

namespace {

TEST_F(Cli, PagesThatFailAreTriedAgainAndWhatStaysMissingIsNamed) {
    const std::string demo = Address(SampleService::Yupoo, "demo");
    const std::string albumPage2 = "www.yupoo.com/photos/demo/albums/1001/page2/";
    // Failing twice, then served: the album is whole and the command succeeds.
    m_server.FailRequests(albumPage2, 2);
    Result r = Run({"photos", demo, "1", "--page-pause", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 1u + 9u);
    // Failing for good: what was read is printed, the page is named, exit 3.
    m_server.FailRequests(albumPage2, -1);
    r = Run({"photos", demo, "1", "--page-pause", "1"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(Lines(r.out), 1u + 5u);
    EXPECT_NE(r.err.find("相册“春天的花”第2页读取失败：没有找到服务器"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/1001/page2/?style=detail"), std::string::npos) << r.err;
    // A download fetches what could be read, names the album and exits 3.
    const std::string target = m_box.Path() + "/pictures";
    fs::create_directories(target);
    r = Run({"download", demo, "--to", target, "--albums", "1,6", "--page-pause", "1"});
    EXPECT_EQ(r.code, 3) << r.err;
    // Said once: the line that ends the download, then each list of what went wrong.
    EXPECT_NE(r.err.find("下载结束，但没有全部下载成功：\n以下页面读取失败（1 个）：\n  相册“春天的花”第2页读取失败"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("第2页读取失败", r.err.find("第2页读取失败") + 1), std::string::npos) << r.err;
    EXPECT_EQ(Files(target + "/demo/春天的花").size(), 5u);
    EXPECT_EQ(Files(target + "/demo/旅行Travel").size(), 4u);
    m_server.FailRequests(albumPage2, 0);
    // The second album-list page failing for good: its albums are missing, and it is named.
    m_server.FailRequests("www.yupoo.com/photos/demo/albums/page2/", -1);
    r = Run({"albums", demo, "--page-pause", "1"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(Lines(r.out), 1u + 4u);
    EXPECT_NE(r.err.find("相册列表第2页读取失败"), std::string::npos) << r.err;
}

TEST_F(Cli, APhotoThatCannotBeWrittenEndsTheDownloadWithTheReason) {
    // A limit on file sizes stands in for a full disk: the first photo fits, a larger one does not.
    const SampleUser& demo = User(SampleService::Yupoo, "demo");
    const auto listed = CSampleCatalog::ListedPhotos(demo, demo.albums[0]);
    const size_t limit = m_server.PhotoBytes(*listed[0]).size();
    size_t tooBig = 0;
    while (tooBig < listed.size() && m_server.PhotoBytes(*listed[tooBig]).size() <= limit)
        ++tooBig;
    ASSERT_LT(tooBig, listed.size());
    const std::string target = m_box.Path() + "/pictures";
    fs::create_directories(target);
    const Result r = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "1", "--jobs", "1"},
                         {}, static_cast<rlim_t>(limit));
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_NE(r.err.find("无法保存图片，下载已停止：文件太大，超出了允许的大小"), std::string::npos) << r.err;
    const std::string name = listed[tooBig]->fileKey + ".jpg";
    EXPECT_NE(r.err.find(target + "/demo/春天的花/" + name), std::string::npos) << r.err;
    const auto files = Files(target + "/demo/春天的花");
    EXPECT_EQ(files.size(), tooBig); // the photos that fit, whole; no half photo
    EXPECT_EQ(files.count(name), 0u);
    for (size_t i = 0; i < tooBig; ++i)
        EXPECT_EQ(files.at(listed[i]->fileKey + ".jpg"), m_server.PhotoBytes(*listed[i]));
}

TEST_F(Cli, RetriesGiveUpOnAPhotoAndGoOn) {
    const std::string target = m_box.Path() + "/pictures";
    fs::create_directories(target);
    const Result r = Run({"download", Address(SampleService::Yupoo, "broken"), "--to", target, "--retries", "2"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("以下图片没有下载成功（1 张）"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("坏的 / 3001-2.jpg：没有找到网页 [Not Found]"), std::string::npos) << r.err;
    const auto files = Files(target + "/broken/坏的");
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files.count("3001-1.jpg"), 1u);
}

TEST_F(Cli, UpdateFetchesOnlyWhatIsMissing) {
    // The services' own addresses through the sample gallery as a proxy: they stay the same when
    // another server, with one photo more, takes over.
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    const std::string bulk = "http://www.yupoo.com/photos/bulk/albums/";
    auto serve = [](int photos) {
        SampleCatalogOptions catalog;
        catalog.bulkPhotos = photos;
        return std::make_unique<CSampleGallery>(catalog);
    };
    auto server = serve(20);
    ASSERT_TRUE(server->Start());
    const std::vector<std::string> update = {"download", bulk, "--to", target, "--update", "--naming", "2"};
    Result r = Run(update, {"http_proxy=" + server->BaseUrl()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 20u);
    // Again: the same folder, no photo asked for.
    r = Run(update, {"http_proxy=" + server->BaseUrl()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 20u);
    // One photo more in the gallery: exactly that one is fetched, into the same folder.
    server = serve(21);
    ASSERT_TRUE(server->Start());
    r = Run(update, {"http_proxy=" + server->BaseUrl()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 1u);
    const auto files = Files(target + "/bulk/批量1");
    EXPECT_EQ(files.size(), 21u);
    EXPECT_TRUE(fs::exists(target + "/bulk/批量1/.albumdownload")); // and the record
    const SampleUser& user = *server->Catalog().FindUser(SampleService::Yupoo, "bulk");
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(files.at(std::to_string(n) + ".jpg"), server->PhotoBytes(user.albums[0].photos[static_cast<size_t>(n - 1)]));
    EXPECT_FALSE(fs::exists(target + "/bulk/批量10")); // never a second folder
    // Without --update a fresh folder is made, as always.
    r = Run({"download", bulk, "--to", target, "--naming", "2"}, {"http_proxy=" + server->BaseUrl()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(target + "/bulk/批量10").size(), 21u);
}

TEST_F(Cli, UpdateCompletesARunThatWasKilled) {
    SampleCatalogOptions catalog;
    catalog.bulkPhotos = 40;
    SampleFaults slow;
    slow.latencyMs = 25;
    CSampleGallery server(catalog, slow);
    ASSERT_TRUE(server.Start());
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    const std::vector<std::string> update = {"download", server.GalleryAddress(*server.Catalog().FindUser(SampleService::Yupoo, "bulk")),
                                             "--to", target, "--update"};
    CCliProcess killed(update, Work(), m_box.Path() + "/logs");
    const std::string folder = target + "/bulk/批量1";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder) && Files(folder).size() >= 10; }));
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.Wait().code, 128 + SIGKILL);
    const size_t before = PhotoRequests(server);
    const Result r = Run(update);
    ASSERT_EQ(r.code, 0) << r.err;
    // Every photo exactly once, whole; nothing half written is left.
    const SampleUser& user = *server.Catalog().FindUser(SampleService::Yupoo, "bulk");
    const auto files = Files(folder);
    EXPECT_EQ(files.size(), 40u); // the record aside
    for (const SamplePhoto& photo : user.albums[0].photos)
        EXPECT_EQ(files.at(photo.fileKey + ".jpg"), server.PhotoBytes(photo)) << photo.fileKey;
    EXPECT_LT(PhotoRequests(server) - before, 40u); // the photos already whole were not asked for again
}

TEST_F(Cli, InterruptStopsTheDownloadAndKeepsWhatArrived) {
    CSampleGallery slow(SampleCatalogOptions(), [] {
        SampleFaults f;
        f.latencyMs = 40;
        return f;
    }());
    ASSERT_TRUE(slow.Start());
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    const SampleUser& demo = *slow.Catalog().FindUser(SampleService::Yupoo, "demo");
    CCliProcess process({"download", slow.GalleryAddress(demo), "--to", target, "--naming", "2", "--jobs", "1"}, Work(),
                        m_box.Path() + "/logs");
    const std::string first = target + "/demo/春天的花/3.jpg";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(first); }));
    process.Signal(SIGINT);
    const Result r = process.Wait();
    EXPECT_EQ(r.code, 130) << r.err;
    EXPECT_NE(r.err.find("已停止"), std::string::npos);
    EXPECT_EQ(r.err.find("下载完成！"), std::string::npos);
    // Every file under a photo's name is the whole photo; the one cut short left nothing behind,
    // not even its staging folder.
    const auto files = Files(target + "/demo/春天的花");
    ASSERT_GE(files.size(), 2u);
    ASSERT_LT(files.size(), 9u);
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(bytes, slow.PhotoBytes(demo.albums[0].photos[static_cast<size_t>(std::stoi(name) - 1)])) << name;
}

} // namespace

namespace {

// Album pages asked for, by album key (the list's own pages aside).
std::map<std::string, size_t> AlbumPageRequests(const CSampleGallery& server, const std::string& user) {
    const std::string prefix = "www.yupoo.com/photos/" + user + "/albums/";
    std::map<std::string, size_t> pages;
    for (const auto& entry : server.RequestLog()) {
        const std::string& key = entry.first;
        if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || key.compare(prefix.size(), 4, "page") == 0)
            continue;
        ++pages[key.substr(prefix.size(), key.find('/', prefix.size()) - prefix.size())];
    }
    return pages;
}

TEST_F(Cli, AnyDownloadCanBeResumedAndAResyncReadsOnlyWhatChanged) {
    const std::string target = m_box.Path() + "/target";
    const std::string bulk = "http://www.yupoo.com/photos/bulk/albums/";
    auto serve = [](int photos) {
        SampleCatalogOptions catalog;
        catalog.bulkPhotos = photos;
        catalog.bulkPerAlbum = 2;
        return std::make_unique<CSampleGallery>(catalog);
    };
    // A plain download of a gallery of 300 albums (the last one of a single photo).
    auto server = serve(599);
    ASSERT_TRUE(server->Start());
    const std::vector<std::string> env = {"http_proxy=" + server->BaseUrl()};
    Result r = Run({"download", bulk, "--to", target, "--naming", "2"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 599u);
    // --update after it takes every folder it made, reads no album again and fetches nothing.
    r = Run({"download", bulk, "--to", target, "--naming", "2", "--update"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("没有新的图片：所选相册在保存地址里已经下载完整。"), std::string::npos) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 599u);
    for (const auto& [album, n] : AlbumPageRequests(*server, "bulk"))
        EXPECT_EQ(n, 1u) << album; // each album's page was read by the first run only
    EXPECT_FALSE(fs::exists(target + "/bulk/批量3000"));

    // The gallery changes: the last album gets a photo more, two albums are new.
    server = serve(604);
    ASSERT_TRUE(server->Start());
    const std::vector<std::string> later = {"http_proxy=" + server->BaseUrl()};
    r = Run({"download", bulk, "--to", target, "--naming", "2", "--update"}, later);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::map<std::string, size_t> read = AlbumPageRequests(*server, "bulk");
    EXPECT_EQ(read.size(), 3u) << r.err; // the changed album and the two new ones
    EXPECT_TRUE(read.count("5299") && read.count("5300") && read.count("5301"));
    EXPECT_EQ(PhotoRequests(*server), 5u); // 1 + 2 + 2 new photos, nothing twice
    EXPECT_EQ(Files(target + "/bulk/批量300").size(), 2u);
    EXPECT_EQ(Files(target + "/bulk/批量302").size(), 2u);
    EXPECT_FALSE(fs::exists(target + "/bulk/批量3000"));

    // --recheck reads every album again, and still fetches nothing twice.
    r = Run({"download", bulk, "--to", target, "--naming", "2", "--update", "--recheck"}, later);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(*server), 5u);
    EXPECT_EQ(AlbumPageRequests(*server, "bulk").size(), 302u);
}

} // namespace
