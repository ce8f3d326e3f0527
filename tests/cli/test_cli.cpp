// End to end: the command-line program against the sample gallery server, run as a user would:
// lists, downloads under each naming option, hostile names, the proxy, options and usage.
#include "tests/cli/CliTest.h"

#include <regex>
#include <set>

namespace {

// Text output is tab-separated with a header row. Eight lines means the header plus the demo
// user's seven albums, the same seven that the 1-to-7 range messages elsewhere refer to.
TEST_F(Cli, ListsAlbumsAndPhotosAsTheViewsColumns) {
    const Result albums = Run({"albums", Address(SampleService::Yupoo, "demo")});
    ASSERT_EQ(albums.code, 0) << albums.err;
    std::vector<std::string> lines;
    std::stringstream s(albums.out);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "编号\t相册名称\t相册地址\t属性\t张数\t更新时间");
    EXPECT_EQ(lines[1], "1\t春天的花\t" + Address(SampleService::Yupoo, "demo") + "1001/?style=detail\t\t共9张\t");
    EXPECT_EQ(lines[2].rfind("2\tTom & Jerry \"Best\" <2010>\t", 0), 0u) << lines[2];
    // The progress text goes to stderr, not stdout; "page 3 of 3" shows the album list spanned
    // three list pages.
    EXPECT_NE(albums.err.find("分析第3页,共3页"), std::string::npos);

    const Result json = Run({"albums", Address(SampleService::Picasa, "alice"), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json albumList = nlohmann::json::parse(json.out);
    ASSERT_EQ(albumList.size(), 4u);
    const std::vector<std::string> albumKeys = {"name", "address", "cover", "access", "photoCount", "updated"};
    std::vector<std::string> keys;
    // Parsed a second time as ordered_json because plain nlohmann::json keeps keys sorted. Only
    // the ordered form shows the order the program wrote them in.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(json.out);
    for (const auto& item : ordered[0].items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, albumKeys);
    EXPECT_EQ(albumList[2]["name"], "只在全部里");
    EXPECT_EQ(albumList[0]["photoCount"], 6);
    EXPECT_EQ(albumList[0]["updated"].get<std::string>().substr(0, 5), "2010-");
    EXPECT_EQ(albumList[0]["access"].get<std::string>()[0], 'p');
    EXPECT_EQ(albumList[0]["cover"].get<std::string>().substr(0, 17), "http:\\\\127.0.0.1:"); // as the page wrote it

    // The album number is 1-based: "2" selects alice's second album, whose five photos are listed.
    const Result photos = Run({"photos", Address(SampleService::Picasa, "alice"), "2", "--json"});
    ASSERT_EQ(photos.code, 0) << photos.err;
    const nlohmann::json photoList = nlohmann::json::parse(photos.out);
    ASSERT_EQ(photoList.size(), 5u);
    EXPECT_EQ(photoList[0]["albumName"], "Camera Roll");
    EXPECT_EQ(photoList[0]["albumFileName"], "IMG_0001.JPG");
    EXPECT_EQ(photoList[0]["originalName"], "IMG_0001.JPG");
    EXPECT_EQ(photoList[0]["imageAddress"].get<std::string>().substr(0, 17), "http://127.0.0.1:");
    EXPECT_TRUE(photoList[0]["size"].is_string());
    EXPECT_TRUE(photoList[0]["thumbAddress"].is_string());

    const Result rows = Run({"photos", Address(SampleService::Yupoo, "demo"), "5"});
    ASSERT_EQ(rows.code, 0) << rows.err;
    // The photos table has its own header, separate from the album table's header at the top of
    // the test.
    EXPECT_EQ(rows.out.substr(0, rows.out.find('\n')), "编号\t相册名称\t原名称\t称图片名称\t资源地址\t尺寸\t大小");
    EXPECT_NE(rows.out.find("\n2\tMy Album 2010.05\tsame.jpg\tsame.jpg\thttp://"), std::string::npos);
}

TEST_F(Cli, DownloadsWholeGalleriesUnderEachNamingOption) {
    // Each naming option downloads into its own folder, t0, t1 or t2, so the three results never
    // share a folder.
    for (int naming = 0; naming <= 2; ++naming) {
        const std::string target = m_box.Path() + "/t" + std::to_string(naming);
        fs::create_directories(target);
        for (const auto& [service, name] : {std::pair{SampleService::Yupoo, "demo"}, {SampleService::Picasa, "alice"}}) {
            const Result r = Run({"download", Address(service, name), "--to", target, "--naming", std::to_string(naming)});
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.err.find("下载完成！"), std::string::npos);
        }
        const SampleUser& demo = User(SampleService::Yupoo, "demo");
        const SampleUser& alice = User(SampleService::Picasa, "alice");
        // The expected folder names show unsafe characters removed, e.g. "Tom & Jerry \"Best\"
        // <2010>" becomes "Tom&JerryBest2010". The empty entry marks the album whose folder is
        // found by the prefix 文件夹包含非法字符.
        const std::vector<std::string> demoFolders = {"春天的花",  "Tom&JerryBest2010", "空相册",
                                                      "", "MyAlbum201005", "旅行Travel", "最后一个"};
        for (size_t i = 0; i < demo.albums.size(); ++i) {
            const std::string folder = demoFolders[i].empty() ? [&] {
                for (const auto& e : fs::directory_iterator(target + "/demo"))
                    if (e.path().filename().string().rfind("文件夹包含非法字符", 0) == 0)
                        return e.path().string();
                // Used when no folder has that prefix, so the comparison that follows fails
                // instead of matching some other folder.
                return std::string("none");
            }()
                                                              : target + "/demo/" + demoFolders[i];
            ExpectAlbumDownloaded(folder, demo, demo.albums[i]);
        }
        const std::vector<std::string> aliceFolders = {"Spring春", "CameraRoll", "只在全部里", "More&more"};
        for (size_t i = 0; i < alice.albums.size(); ++i)
            ExpectAlbumDownloaded(target + "/alice/" + aliceFolders[i], alice, alice.albums[i]);

        std::set<std::string> names;
        for (const auto& f : Files(target + "/demo/MyAlbum201005"))
            names.insert(f.first);
        // Indexed by naming option. Under 0 the second "same.jpg" becomes "same_0.jpg", and under
        // 2 the files are numbered 1 to 4 in list order.
        const std::set<std::string> expected[] = {{"same.jpg", "same_0.jpg", "other.jpg", "z.w.jpg"},
                                                  {"海边.jpg", "same.jpg", "海边_0.jpg", "x.y.jpg"},
                                                  {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}};
        EXPECT_EQ(names, expected[naming]) << "naming " << naming;
        // Picasa file names are the titles under both options 0 and 1.
        names.clear();
        for (const auto& f : Files(target + "/alice/CameraRoll"))
            names.insert(f.first);
        // Duplicate names get _0 and _1 in turn, e.g. three IMG_0001.JPG become IMG_0001.JPG,
        // IMG_0001_0.JPG and IMG_0001_1.JPG.
        const std::set<std::string> camera = naming == 2 ? std::set<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}
                                                         : std::set<std::string>{"IMG_0001.JPG", "IMG_0001_0.JPG",
                                                                                 "IMG_0001_1.JPG", "_0", "a.b.jpg"};
        EXPECT_EQ(names, camera) << "naming " << naming;
        // The exact bytes of a photo under its own name.
        if (naming == 2) {
            // Under option 2, 7.jpg must be the seventh listed photo (index 6), which checks
            // numbering against order as well as contents.
            EXPECT_EQ(ReadFileBytes(target + "/demo/春天的花/7.jpg"), m_server.PhotoBytes(demo.albums[0].photos[6]));
        }
    }
}

TEST_F(Cli, HostileNamesStayInsideTheTargetAndDownload) {
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    // Both options write into the same target. Without --update each run makes fresh album
    // folders, which is why the count below doubles.
    for (int naming : {0, 1}) {
        for (const auto& [service, name] :
             {std::pair{SampleService::Yupoo, "hostile"}, {SampleService::Picasa, "mallory"}}) {
            const Result r = Run({"download", Address(service, name), "--to", target, "--naming", std::to_string(naming)});
            ASSERT_EQ(r.code, 0) << r.err;
        }
    }
    // Nothing was written beside the target folder, and every name fits the file system.
    std::set<std::string> top;
    for (const auto& e : fs::directory_iterator(m_box.Path()))
        top.insert(e.path().filename().string());
    // Only the fixture's own folders sit beside the target, so no name wrote into the sandbox
    // root.
    EXPECT_EQ(top, (std::set<std::string>{"logs", "target", "work"}));
    EXPECT_TRUE(fs::is_empty(Work()));
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(target)) {
        // 255 bytes is the usual per-name limit of common file systems.
        EXPECT_LE(e.path().filename().string().size(), 255u) << e.path();
        const std::string canonical = fs::weakly_canonical(e.path()).string();
        // weakly_canonical resolves ".." and symlinks before the prefix test. The trailing "/"
        // keeps a sibling such as "target2" from passing.
        EXPECT_EQ(canonical.rfind(fs::canonical(target).string() + "/", 0), 0u) << e.path();
        files += e.is_regular_file() && e.path().filename() != ".albumdownload"; // each album's record aside
    }
    size_t expected = 0;
    for (const char* name : {"hostile", "mallory"}) {
        const SampleUser& u = *m_server.Catalog().FindUser(std::string(name) == "hostile" ? SampleService::Yupoo
                                                                                          : SampleService::Picasa,
                                                           name);
        for (const SampleAlbum& a : u.albums)
            expected += 2 * CSampleCatalog::ListedPhotos(u, a).size();
    }
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(fs::is_directory(target + "/hostile/escape"));
    EXPECT_TRUE(fs::is_directory(target + "/mallory"));
}

TEST_F(Cli, ThroughTheServerAsAProxyWithTheServicesOwnAddresses) {
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    // Only http_proxy is set, so the program asks for the real service addresses and the gallery
    // answers them as a proxy.
    const std::string proxy = "http_proxy=" + m_server.BaseUrl();
    const Result r = Run({"download", "http://picasaweb.google.com/bob", "--to", target}, {proxy});
    ASSERT_EQ(r.code, 0) << r.err;
    const SampleUser& bob = User(SampleService::Picasa, "bob");
    ExpectAlbumDownloaded(target + "/bob/家", bob, bob.albums[0]);
    ExpectAlbumDownloaded(target + "/bob/Work", bob, bob.albums[1]);
    const Result list = Run({"albums", "http://www.yupoo.com/photos/demo/albums/"}, {proxy});
    ASSERT_EQ(list.code, 0) << list.err;
    // Listed addresses keep the service's own host, not the proxy's.
    EXPECT_NE(list.out.find("\thttp://www.yupoo.com/photos/demo/albums/1007/?style=detail\t"), std::string::npos);
}

TEST_F(Cli, SelectedAlbumsAndTheSavedNamingOption) {
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    // config.ini in the working directory holds the naming option. Here it is 2, which the
    // numbered 4.jpg below confirms.
    WriteFileBytes(Work() + "/config.ini", "2");
    // "6,1-1" selects album 6 plus the one-album range 1-1, i.e. albums 6 and 1.
    const Result r = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "6,1-1"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(target + "/demo"))
        folders.insert(e.path().filename().string());
    EXPECT_EQ(folders, (std::set<std::string>{"春天的花", "旅行Travel"}));
    EXPECT_TRUE(fs::exists(target + "/demo/旅行Travel/4.jpg"));
    // Without config.ini the option is 0, and no file is created.
    fs::remove(Work() + "/config.ini");
    const Result again = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "7"});
    ASSERT_EQ(again.code, 0) << again.err;
    // With no config.ini the default option 0 applies, giving the photo's own name 1007-1.jpg.
    EXPECT_TRUE(fs::exists(target + "/demo/最后一个/1007-1.jpg"));
    // The program only reads config.ini, so running without it leaves the work folder empty.
    EXPECT_TRUE(fs::is_empty(Work()));
}

TEST_F(Cli, BadInputGetsAClearMessageAndExitCode) {
    const std::string demo = Address(SampleService::Yupoo, "demo");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{}, 2, "albumdownload-cli: 缺少子命令：albums、photos 或 download\n运行 albumdownload-cli --help 查看用法。"},
        {{"albums"}, 2, "缺少必需的参数 ADDRESS"},
        {{"frobnicate", demo}, 2, "缺少子命令"},
        {{"albums", "http://example.com/gallery"}, 2, "输入的相册地址有误！"},
        {{"albums", "http://... (请输入相册网址)"}, 2, "输入的相册地址有误！"},
        {{"photos", demo, "0"}, 2, "相册编号要在 1 到 7 之间"},
        {{"photos", demo, "8"}, 2, "相册编号要在 1 到 7 之间"},
        {{"download", demo}, 2, "缺少必需的参数 --to"},
        {{"download", demo, "--to", "/tmp", "--albums", "3-1"}, 2, "--albums 要的是 1 到 7 之间的相册编号，例如 1,3-5"},
        {{"download", demo, "--to", "/tmp", "--naming", "3"}, 2, "--naming 的值 3 不在 0 到 2 之间"},
        {{"download", demo, "--to", "/tmp", "--jobs", "0"}, 2, "--jobs 的值 0 不在 1 到 16 之间"},
        {{"download", demo, "--to"}, 2, "--to 后面缺少它的值"},
        {{"albums", demo, "--to", "/tmp"}, 2, "多余的参数："},
        {{"albums", demo, "--page-pause", "soon"}, 2, "--page-pause 要的是数字，而不是“soon”"},
        // Nothing found because the gallery page could not be read: said so, with the client's text.
        {{"albums", m_server.BaseUrl() + "/www.yupoo.com/photos/nobody/albums/"}, 4,
         "没有找到相册，因为页面读取失败：没有找到网页 [Not Found]"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // On any failure stdout stays empty; every message goes to stderr.
        EXPECT_TRUE(r.out.empty());
        // Every word of it in the command line's language: nothing of the parser's English.
        for (const char* english : {"required", "Run with", "not expected", "Value ", "takes", "must be", "exist"})
            EXPECT_EQ(r.err.find(english), std::string::npos) << r.err;
    }
}

TEST_F(Cli, JsonNamesTheFailureWhenASearchFindsNothing) {
    // With --json the failure is written to stdout as an object holding the error kind, the
    // message and the failed pages. The page number is a string.
    const Result r = Run({"albums", m_server.BaseUrl() + "/www.yupoo.com/photos/nobody/albums/", "--json"});
    EXPECT_EQ(r.code, 4) << r.err;
    const nlohmann::json answer = nlohmann::json::parse(r.out);
    EXPECT_EQ(answer["error"], "unreadable");
    EXPECT_EQ(answer["message"], "没有找到相册，因为页面读取失败：没有找到网页 [Not Found]");
    ASSERT_EQ(answer["failures"].size(), 1u);
    EXPECT_EQ(answer["failures"][0]["page"], "1");
    EXPECT_EQ(answer["failures"][0]["address"], m_server.BaseUrl() + "/www.yupoo.com/photos/nobody/albums/");
}

TEST_F(Cli, TheAlbumProgressCountsTheChosenAlbums) {
    const std::string target = m_box.Path() + "/pictures";
    const Result r = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "1,2"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The album counter runs over the two chosen albums, 1/2 then 2/2.
    EXPECT_NE(r.err.find("相册进度 1/2 50%"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("相册进度 2/2 100%"), std::string::npos) << r.err;
    // No "/7" appears, so the gallery's seven albums never become the counter's total.
    EXPECT_EQ(r.err.find("/7"), std::string::npos) << r.err;
    // Each album's line also says what arrived and how fast (the list announced 12 photos: 9 + 3).
    EXPECT_TRUE(std::regex_search(r.err, std::regex("相册进度 2/2 100%  [0-9]+ KB，[0-9.]+ [KM]B/s\n"))) << r.err;
    // Four at once: each line names the photo it counts, so every photo is named once.
    const Result four = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "1",
                             "--jobs", "4"});
    ASSERT_EQ(four.code, 0) << four.err;
    std::set<std::string> named;
    // Captures the photo name on each photo progress line of the nine-photo album. Nine distinct
    // names shows that four parallel transfers still name each photo once.
    const std::regex line("\n  [0-9]+/9 [0-9]+% (\\S+)");
    for (auto it = std::sregex_iterator(four.err.begin(), four.err.end(), line); it != std::sregex_iterator(); ++it)
        named.insert((*it)[1].str());
    EXPECT_EQ(named.size(), 9u) << four.err;
}

TEST_F(Cli, TheTargetFolderIsMadeBeforeAnyRequest) {
    const std::string demo = Address(SampleService::Yupoo, "demo");
    // Missing, with its parents: made, and the download goes into it.
    const std::string target = m_box.Path() + "/new/deeper/pictures";
    Result r = Run({"download", demo, "--to", target, "--albums", "6"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The missing parents were created and album 6's four photos landed inside.
    EXPECT_EQ(Files(target + "/demo/旅行Travel").size(), 4u);
    // One that cannot be made (a file stands where a folder would): said at once, no page asked for.
    WriteFileBytes(m_box.Path() + "/a-file", "x");
    // The request count is taken before the run and compared after it, proving the folder failure
    // came before any page was asked for. That failure exits with code 5.
    const size_t before = m_server.Server().RequestCount();
    r = Run({"download", demo, "--to", m_box.Path() + "/a-file/pictures"});
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_NE(r.err.find("albumdownload-cli: 无法建立保存文件夹 " + m_box.Path() + "/a-file/pictures："), std::string::npos)
        << r.err;
    EXPECT_EQ(m_server.Server().RequestCount(), before);
}

TEST_F(Cli, HelpAndVersion) {
    Result r = Run({"--version"});
    EXPECT_EQ(r.code, 0);
    // The version is printed to stdout followed by a newline.
    EXPECT_EQ(r.out, "albumdownload-cli 4.1.1\n");
    for (const char* command : {"albums", "photos", "download"}) {
        r = Run({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("ADDRESS"), std::string::npos) << command;
    }
    EXPECT_NE(Run({"download", "--help"}).out.find("--retries"), std::string::npos);
}

TEST(CliSelection, AlbumListsLikeOneThreeToFive) {
    std::vector<int> p;
    // Returns 0-based album indices: "1,3-5" out of 7 becomes 0, 2, 3, 4.
    EXPECT_TRUE(ParseAlbumSelection("1,3-5", 7, p));
    EXPECT_EQ(p, (std::vector<int>{0, 2, 3, 4}));
    // Duplicates collapse and the result is sorted: "5,1,5" becomes 0 and 4.
    EXPECT_TRUE(ParseAlbumSelection("5,1,5", 7, p));
    EXPECT_EQ(p, (std::vector<int>{0, 4}));
    // Rejected inputs include an empty string, numbers outside 1 to 7, a reversed range, a stray
    // comma or dash, and a number too big to fit.
    for (const char* bad : {"", "0", "8", "1-8", "3-1", "a", "1,", ",2", "1--2", "-1", "99999999999"})
        EXPECT_FALSE(ParseAlbumSelection(bad, 7, p)) << bad;
}

} // namespace

namespace {

// The desktop's language: English help and messages under an English locale, Chinese otherwise.
TEST_F(Cli, SpeaksTheDesktopsLanguage) {
    // Each run gets only the language variables listed here on top of the inherited environment.
    const Result english = Run({"--help"}, {"LANG=en_US.UTF-8"});
    EXPECT_EQ(english.code, 0);
    EXPECT_NE(english.out.find("Usage"), std::string::npos) << english.out;
    EXPECT_NE(english.out.find("Download albums, each into a new folder"), std::string::npos) << english.out;
    EXPECT_EQ(english.out.find("相册"), std::string::npos) << english.out;
    const Result wrong = Run({"photos", Address(SampleService::Yupoo, "demo"), "99"}, {"LANG=en_US.UTF-8"});
    EXPECT_NE(wrong.err.find("The album number must be from 1 to 7"), std::string::npos) << wrong.err;
    // Page progress messages follow the locale too, not just the help and error texts.
    EXPECT_NE(wrong.err.find("Reading page 3 of 3"), std::string::npos) << wrong.err;
    // LANGUAGE=en makes the output English even though LANG=C is set.
    const Result usage = Run({"download"}, {"LANGUAGE=en", "LANG=C"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("Run albumdownload-cli --help for usage."), std::string::npos) << usage.err;
    // LANG=C on its own gives Chinese, so the C locale does not count as English.
    for (const char* chinese : {"LANG=zh_CN.UTF-8", "LANG=C"}) {
        const Result help = Run({"--help"}, {chinese});
        EXPECT_NE(help.out.find("用法"), std::string::npos) << chinese;
        EXPECT_NE(help.out.find("下载相册，每本相册一个新文件夹"), std::string::npos) << chinese;
    }
}

} // namespace
