// End to end: the command-line program against the sample gallery server, run as a user would.
#include "cli/CliOutput.h"
#include "tests/testlib/TestUtils.h"
#include "tools/sample-gallery/SampleGallery.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

class CCliProcess {
public:
    CCliProcess(const std::vector<std::string>& args, const std::string& cwd, const std::string& logDir,
                const std::vector<std::string>& extraEnv = {}, rlim_t fileSizeLimit = RLIM_INFINITY) {
        m_out = logDir + "/out.txt";
        m_err = logDir + "/err.txt";
        std::vector<std::string> argv = {ALBUM_CLI_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(cwd.c_str()) != 0)
                _exit(127);
            const int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            for (const std::string& e : extraEnv)
                putenv(const_cast<char*>(e.c_str()));
            if (fileSizeLimit != RLIM_INFINITY) {
                rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> raw;
            for (std::string& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
    }
    void Signal(int sig) { kill(m_pid, sig); }
    Result Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadFileBytes(m_out);
        r.err = ReadFileBytes(m_err);
        return r;
    }

private:
    pid_t m_pid = -1;
    std::string m_out, m_err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Start());
        fs::create_directories(m_box.Path() + "/work");
        fs::create_directories(m_box.Path() + "/logs");
    }
    std::string Work() const { return m_box.Path() + "/work"; }
    Result Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               rlim_t fileSizeLimit = RLIM_INFINITY) {
        return CCliProcess(args, Work(), m_box.Path() + "/logs", env, fileSizeLimit).Wait();
    }
    static size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
    const SampleUser& User(SampleService s, const char* name) { return *m_server.Catalog().FindUser(s, name); }
    std::string Address(SampleService s, const char* name) { return m_server.GalleryAddress(User(s, name)); }

    // Every file under the album folder, by name, with its bytes.
    static std::map<std::string, std::string> Files(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder))
            files[e.path().filename().string()] = ReadFileBytes(e.path().string());
        return files;
    }

    // The album folder holds exactly the album's listed photos, byte for byte, in some naming.
    void ExpectAlbumDownloaded(const std::string& folder, const SampleUser& user, const SampleAlbum& album) {
        std::multiset<std::string> expected, actual;
        for (const SamplePhoto* p : CSampleCatalog::ListedPhotos(user, album))
            expected.insert(m_server.PhotoBytes(*p));
        for (const auto& f : Files(folder))
            actual.insert(f.second);
        EXPECT_EQ(actual.size(), expected.size()) << folder;
        EXPECT_TRUE(actual == expected) << folder;
    }

    CSandbox m_box;
    CSampleGallery m_server;
};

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
    EXPECT_EQ(lines[2].substr(0, 39), "2\tTom &amp; Jerry &quot;Best&quot; &lt;");
    EXPECT_NE(albums.err.find("分析第3页,共3页"), std::string::npos);

    const Result json = Run({"albums", Address(SampleService::Picasa, "alice"), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json albumList = nlohmann::json::parse(json.out);
    ASSERT_EQ(albumList.size(), 4u);
    const std::vector<std::string> albumKeys = {"name", "address", "cover", "access", "photoCount", "updated"};
    std::vector<std::string> keys;
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(json.out);
    for (const auto& item : ordered[0].items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, albumKeys);
    EXPECT_EQ(albumList[2]["name"], "只在全部里");
    EXPECT_EQ(albumList[0]["photoCount"], 6);
    EXPECT_EQ(albumList[0]["updated"].get<std::string>().substr(0, 5), "2010-");
    EXPECT_EQ(albumList[0]["access"].get<std::string>()[0], 'p');
    EXPECT_EQ(albumList[0]["cover"].get<std::string>().substr(0, 17), "http:\\\\127.0.0.1:"); // as the page wrote it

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
    EXPECT_EQ(rows.out.substr(0, rows.out.find('\n')), "编号\t相册名称\t原名称\t称图片名称\t资源地址\t尺寸\t大小");
    EXPECT_NE(rows.out.find("\n2\tMy Album 2010.05\tsame.jpg\tsame.jpg\thttp://"), std::string::npos);
}

TEST_F(Cli, DownloadsWholeGalleriesUnderEachNamingOption) {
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
        const std::vector<std::string> demoFolders = {"春天的花",  "Tom&amp;Jerry&quot;Best&quot;&lt;2010&gt;", "空相册",
                                                      "", "MyAlbum201005", "旅行Travel", "最后一个"};
        for (size_t i = 0; i < demo.albums.size(); ++i) {
            const std::string folder = demoFolders[i].empty() ? [&] {
                for (const auto& e : fs::directory_iterator(target + "/demo"))
                    if (e.path().filename().string().rfind("文件夹包含非法字符", 0) == 0)
                        return e.path().string();
                return std::string("none");
            }()
                                                              : target + "/demo/" + demoFolders[i];
            ExpectAlbumDownloaded(folder, demo, demo.albums[i]);
        }
        const std::vector<std::string> aliceFolders = {"Spring春", "CameraRoll", "只在全部里", "More&amp;more"};
        for (size_t i = 0; i < alice.albums.size(); ++i)
            ExpectAlbumDownloaded(target + "/alice/" + aliceFolders[i], alice, alice.albums[i]);

        std::set<std::string> names;
        for (const auto& f : Files(target + "/demo/MyAlbum201005"))
            names.insert(f.first);
        const std::set<std::string> expected[] = {{"same.jpg", "same_0.jpg", "other.jpg", "z.w.jpg"},
                                                  {"海边.jpg", "same.jpg", "海边_0.jpg", "x.y.jpg"},
                                                  {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}};
        EXPECT_EQ(names, expected[naming]) << "naming " << naming;
        // Picasa file names are the titles under both options 0 and 1.
        names.clear();
        for (const auto& f : Files(target + "/alice/CameraRoll"))
            names.insert(f.first);
        const std::set<std::string> camera = naming == 2 ? std::set<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}
                                                         : std::set<std::string>{"IMG_0001.JPG", "IMG_0001_0.JPG",
                                                                                 "IMG_0001_1.JPG", "_0", "a.b.jpg"};
        EXPECT_EQ(names, camera) << "naming " << naming;
        // The exact bytes of a photo under its own name.
        if (naming == 2) {
            EXPECT_EQ(ReadFileBytes(target + "/demo/春天的花/7.jpg"), m_server.PhotoBytes(demo.albums[0].photos[6]));
        }
    }
}

TEST_F(Cli, HostileNamesStayInsideTheTargetAndDownload) {
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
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
    EXPECT_EQ(top, (std::set<std::string>{"logs", "target", "work"}));
    EXPECT_TRUE(fs::is_empty(Work()));
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(target)) {
        EXPECT_LE(e.path().filename().string().size(), 255u) << e.path();
        const std::string canonical = fs::weakly_canonical(e.path()).string();
        EXPECT_EQ(canonical.rfind(fs::canonical(target).string() + "/", 0), 0u) << e.path();
        files += e.is_regular_file();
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
    const std::string proxy = "http_proxy=" + m_server.BaseUrl();
    const Result r = Run({"download", "http://picasaweb.google.com/bob", "--to", target}, {proxy});
    ASSERT_EQ(r.code, 0) << r.err;
    const SampleUser& bob = User(SampleService::Picasa, "bob");
    ExpectAlbumDownloaded(target + "/bob/家", bob, bob.albums[0]);
    ExpectAlbumDownloaded(target + "/bob/Work", bob, bob.albums[1]);
    const Result list = Run({"albums", "http://www.yupoo.com/photos/demo/albums/"}, {proxy});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("\thttp://www.yupoo.com/photos/demo/albums/1007/?style=detail\t"), std::string::npos);
}

TEST_F(Cli, SelectedAlbumsAndTheSavedNamingOption) {
    const std::string target = m_box.Path() + "/target";
    fs::create_directories(target);
    WriteFileBytes(Work() + "/config.ini", "2");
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
    EXPECT_TRUE(fs::exists(target + "/demo/最后一个/1007-1.jpg"));
    EXPECT_TRUE(fs::is_empty(Work()));
}

TEST_F(Cli, BadInputGetsAClearMessageAndExitCode) {
    const std::string demo = Address(SampleService::Yupoo, "demo");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{}, 2, "A subcommand is required"},
        {{"albums"}, 2, "ADDRESS is required"},
        {{"frobnicate", demo}, 2, "subcommand"},
        {{"albums", "http://example.com/gallery"}, 2, "输入的相册地址有误！"},
        {{"albums", "http://... (请输入相册网址)"}, 2, "输入的相册地址有误！"},
        {{"photos", demo, "0"}, 2, "album number must be one of 1..7"},
        {{"photos", demo, "8"}, 2, "album number"},
        {{"download", demo}, 2, "--to is required"},
        {{"download", demo, "--to", "/nonexistent/folder"}, 2, "does not exist"},
        {{"download", demo, "--to", "/tmp", "--albums", "3-1"}, 2, "--albums takes"},
        {{"download", demo, "--to", "/tmp", "--naming", "3"}, 2, "--naming: Value 3 not in range 0 to 2"},
        {{"download", demo, "--to", "/tmp", "--jobs", "0"}, 2, "--jobs"},
        {{"albums", demo, "--to", "/tmp"}, 2, "not expected"},
        {{"albums", demo, "--page-pause", "soon"}, 2, "--page-pause"},
        // Nothing found because the gallery page could not be read: said so, with the client's text.
        {{"albums", m_server.BaseUrl() + "/www.yupoo.com/photos/nobody/albums/"}, 4,
         "没有找到相册，因为页面读取失败：没有找到网页 [Not Found]"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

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
    EXPECT_NE(r.err.find("下载结束，但以下相册的页面没有读全，请稍后再下载：\n春天的花"), std::string::npos) << r.err;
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
    EXPECT_NE(r.err.find(std::string("无法保存图片，下载已停止：") + strerror(EFBIG)), std::string::npos) << r.err;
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

TEST_F(Cli, HelpAndVersion) {
    Result r = Run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "albumdownload-cli 4.1.1\n");
    for (const char* command : {"albums", "photos", "download"}) {
        r = Run({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("ADDRESS"), std::string::npos) << command;
    }
    EXPECT_NE(Run({"download", "--help"}).out.find("--retries"), std::string::npos);
}

// Photo requests a server has answered (full-size images only).
size_t PhotoRequests(const CSampleGallery& server) {
    size_t n = 0;
    for (const auto& entry : server.RequestLog())
        n += entry.first.find("/large.jpg") != std::string::npos;
    return n;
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
    EXPECT_EQ(files.size(), 22u); // 21 photos and the record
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
    EXPECT_EQ(files.size(), 41u);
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
    // Every file is the server's image, or the beginning of it for the one cut short.
    const auto files = Files(target + "/demo/春天的花");
    ASSERT_GE(files.size(), 2u);
    ASSERT_LT(files.size(), 9u);
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(files.at(std::to_string(n) + ".jpg"), slow.PhotoBytes(demo.albums[0].photos[static_cast<size_t>(n - 1)]));
    for (const auto& [name, bytes] : files) {
        const std::string full = slow.PhotoBytes(demo.albums[0].photos[static_cast<size_t>(std::stoi(name) - 1)]);
        EXPECT_EQ(full.compare(0, bytes.size(), bytes), 0) << name;
    }
}

TEST(CliSelection, AlbumListsLikeOneThreeToFive) {
    std::vector<int> p;
    EXPECT_TRUE(ParseAlbumSelection("1,3-5", 7, p));
    EXPECT_EQ(p, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_TRUE(ParseAlbumSelection("5,1,5", 7, p));
    EXPECT_EQ(p, (std::vector<int>{0, 4}));
    for (const char* bad : {"", "0", "8", "1-8", "3-1", "a", "1,", ",2", "1--2", "-1", "99999999999"})
        EXPECT_FALSE(ParseAlbumSelection(bad, 7, p)) << bad;
}

} // namespace
