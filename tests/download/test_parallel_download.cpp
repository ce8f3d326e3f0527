// Downloads with several transfers at once: albums pipelined, trees as one by one, the bound on
// connections, and how a failing photo is tried again.
#include "download/DownloadJob.h"
#include "download/FailureList.h"
#include "sites/ScanJobs.h"
#include "tests/testlib/RecordingView.h"
#include "tests/testlib/TestUtils.h"
#include "tools/sample-gallery/SampleGallery.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <thread>

namespace fs = std::filesystem;


namespace {

// Every file under a folder by its path relative to the folder, with its bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != ".albumdownload")
            files[fs::relative(e.path(), root).string()] = ReadFileBytes(e.path().string());
    return files;
}

class ParallelDownload : public ::testing::Test {
protected:
    // Searches a user's gallery, ticks every album and downloads it with `jobs` transfers into a
    // fresh folder; returns the folder.
    std::string Download(CSampleGallery& server, SampleService service, const char* name, int jobs, int naming,
                         const PhotoRetry& retry = PhotoRetry{0, std::chrono::milliseconds(0)}) {
        GalleryInfo gallery;
        const SampleUser& user = *server.Catalog().FindUser(service, name);
        gallery.m_strAddress = CString(server.GalleryAddress(user));
        gallery.m_siteKind = service == SampleService::Yupoo ? SiteKind::Yupoo : SiteKind::Picasa;
        gallery.m_strUser = service == SampleService::Yupoo ? CString(name) : CString("/") + name;
        CHttpClient http;
        CRecordingView searchView;
        CStopToken none;
        ScanGallery(gallery, http, searchView, none);
        for (const AlbumPtr& a : gallery.m_albums)
            a->m_bChecked = 1;
        const std::string folder = m_box.Path() + "/" + std::to_string(m_nRuns++);
        fs::create_directories(folder);
        std::atomic<int> option{naming};
        DownloadJobContext ctx{SnapshotOf(gallery), http, m_view, m_stop, [&] { return CString(folder); }, [&option] { return option.load(); }};
        ctx.nTransfers = jobs;
        ctx.photoRetry = retry;
        m_outcome = RunDownloadJob(ctx);
        return folder;
    }
    CSandbox m_box;
    CRecordingView m_view;
    CStopToken m_stop;
    DownloadOutcome m_outcome;
    int m_nRuns = 0;
};

// Albums overlap (the next one starts while the last photos of the one before arrive), yet what the
// view is told comes album after album: each album's calls together, the album bar counting finished
// albums in order, and the same calls as one album after the other.
TEST_F(ParallelDownload, PipelinedAlbumsAreShownOneAfterTheOther) {
    SampleCatalogOptions catalog;
    catalog.bulkPhotos = 60;
    catalog.bulkPerAlbum = 15; // four albums
    SampleFaults slow;
    slow.latencyMs = 5;
    CSampleGallery server(catalog, slow);
    ASSERT_TRUE(server.Start());
    const auto summary = [](const std::vector<std::string>& calls) {
        std::vector<std::string> kept; // without the photo-by-photo calls, whose order varies with N
        for (const std::string& c : calls)
            if (c.rfind("photo:", 0) != 0 && c.rfind("photoPos:", 0) != 0 && c.rfind("photoPercent:", 0) != 0 &&
                c.rfind("done:", 0) != 0)
                kept.push_back(c);
        return kept;
    };
    Download(server, SampleService::Yupoo, "bulk", 1, 2);
    const std::vector<std::string> one = summary(m_view.Calls());
    const size_t first = m_view.Calls().size();
    const auto tree = Tree(Download(server, SampleService::Yupoo, "bulk", 8, 2));
    const std::vector<std::string> all = m_view.Calls();
    const std::vector<std::string> calls(all.begin() + static_cast<long>(first), all.end());
    EXPECT_EQ(summary(calls), one);
    // Every photo call of an album comes between its name and the album bar's step: "批量 k" holds
    // the photos 500(k-1)_n.jpg.
    std::string prefix;
    for (const std::string& c : calls) {
        if (c.rfind("album:", 0) == 0) {
            prefix = "photo:500" + std::to_string(std::stoi(c.substr(c.rfind(' ') + 1)) - 1) + "_";
        } else if (c.rfind("albumPos:", 0) == 0) {
            prefix.clear();
        } else if (c.rfind("photo:", 0) == 0) {
            EXPECT_TRUE(!prefix.empty() && c.rfind(prefix, 0) == 0) << "a photo shown outside its album: " << c;
        } else if (c.rfind("done:", 0) == 0) {
            EXPECT_TRUE(!prefix.empty() && "photo:" + c.substr(5, prefix.size() - 6) == prefix)
                << "a photo counted outside its album: " << c;
        }
    }
    EXPECT_EQ(tree.size(), 60u);
    EXPECT_TRUE(m_outcome.Complete());
}

TEST_F(ParallelDownload, FourTransfersGiveTheSameTreeAsOne) {
    CSampleGallery server;
    ASSERT_TRUE(server.Start());
    const std::pair<SampleService, const char*> users[] = {{SampleService::Yupoo, "demo"},
                                                           {SampleService::Picasa, "alice"},
                                                           {SampleService::Yupoo, "hostile"},
                                                           {SampleService::Picasa, "mallory"}};
    for (int naming : {0, 1, 2}) {
        for (const auto& user : users) {
            const auto one = Tree(Download(server, user.first, user.second, 1, naming));
            const auto four = Tree(Download(server, user.first, user.second, 4, naming));
            EXPECT_FALSE(one.empty());
            EXPECT_TRUE(one == four) << user.second << " under naming option " << naming;
        }
    }
    EXPECT_TRUE(m_outcome.Complete());
}

TEST_F(ParallelDownload, NeverMoreConnectionsThanTransfers) {
    SampleCatalogOptions catalog;
    catalog.bulkPhotos = 60;
    catalog.bulkPerAlbum = 60;
    SampleFaults slow;
    slow.latencyMs = 20;
    CSampleGallery server(catalog, slow);
    ASSERT_TRUE(server.Start());
    const std::string folder = Download(server, SampleService::Yupoo, "bulk", 3, 2);
    EXPECT_EQ(Tree(folder).size(), 60u);
    EXPECT_EQ(server.MaxConcurrentRequests(), 3);
    // The bar counts finished photos up to the album's end.
    EXPECT_EQ(m_view.CallsStartingWith("photoPos:").back(), "photoPos:60");
    EXPECT_EQ(m_view.CallsStartingWith("photoPercent:").back(), "photoPercent:100%");
}

// The arrival times of the requests for one service path.
std::vector<CSampleGallery::Clock::time_point> Arrivals(const CSampleGallery& server, const std::string& key) {
    std::vector<CSampleGallery::Clock::time_point> times;
    for (const auto& entry : server.RequestLog())
        if (entry.first == key)
            times.push_back(entry.second);
    return times;
}

long long Millis(CSampleGallery::Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

class PhotoRetries : public ParallelDownload {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Start());
        const SampleUser& bob = *m_server.Catalog().FindUser(SampleService::Picasa, "bob");
        m_photoKey = "lh3.ggpht.com/bob/i" + std::to_string(bob.albums[1].photos[0].id) + "/d/photo.jpg";
    }
    CSampleGallery m_server;
    std::string m_photoKey;
};

TEST_F(PhotoRetries, RetryAfterHoldsTheHost) {
    // 429 with Retry-After: 2: nothing at all is asked of that host for two seconds.
    m_server.FailRequests(m_photoKey, 1, 429, "2");
    Download(m_server, SampleService::Picasa, "bob", 1, 0, PhotoRetry{0, std::chrono::milliseconds(10)});
    EXPECT_TRUE(m_outcome.Complete());
    const auto log = m_server.RequestLog();
    size_t refused = 0;
    while (refused < log.size() && log[refused].first != m_photoKey)
        ++refused;
    ASSERT_LT(refused + 1, log.size());
    EXPECT_GE(Millis(log[refused + 1].second - log[refused].second), 1990);
    EXPECT_EQ(log[refused + 1].first, m_photoKey);
}

TEST_F(PhotoRetries, PausesGrowAndTheStopEndsThem) {
    m_server.FailRequests(m_photoKey, 3, 503);
    Download(m_server, SampleService::Picasa, "bob", 1, 0, PhotoRetry{0, std::chrono::milliseconds(100)});
    EXPECT_TRUE(m_outcome.Complete());
    const auto times = Arrivals(m_server, m_photoKey);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_GE(Millis(times[1] - times[0]), 100);
    EXPECT_GE(Millis(times[2] - times[1]), 200);
    EXPECT_GE(Millis(times[3] - times[2]), 400);

    // A pause of a minute ends with the stop: the test ends long before it otherwise could.
    m_server.FailRequests(m_photoKey, -1, 503);
    const size_t before = Arrivals(m_server, m_photoKey).size();
    std::thread job([&] { Download(m_server, SampleService::Picasa, "bob", 4, 0, PhotoRetry{0, std::chrono::minutes(1)}); });
    EXPECT_TRUE(WaitUntil([&] { return Arrivals(m_server, m_photoKey).size() != before; }));
    m_stop.Stop();
    job.join();
    EXPECT_TRUE(m_outcome.bStopped);
    EXPECT_EQ(Arrivals(m_server, m_photoKey).size(), before + 1);
}

TEST_F(PhotoRetries, GivingUpGoesOnWithTheRest) {
    m_server.FailRequests(m_photoKey, -1, 404);
    const std::string folder =
        Download(m_server, SampleService::Picasa, "bob", 2, 2, PhotoRetry{2, std::chrono::milliseconds(1)});
    EXPECT_EQ(Arrivals(m_server, m_photoKey).size(), 2u);
    ASSERT_EQ(m_outcome.failedPhotos.size(), 1u);
    EXPECT_EQ(m_outcome.failedPhotos[0].album, CString("Work"));
    EXPECT_EQ(m_outcome.failedPhotos[0].error, G("没有找到网页 [Not Found]"));
    // Every other photo arrived; the one given up left no file, and is listed in the target.
    const auto files = Tree(folder);
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(files.count("bob/Work/1.jpg"), 0u);
    const FailedPhoto& failed = m_outcome.failedPhotos[0];
    EXPECT_EQ(files.at("下载失败.txt"), "相册\t图片\t地址\t原因\nWork\t" + failed.name.Str() + "\t" + failed.address.Str() +
                                           "\t没有找到网页 [Not Found]\n");
    EXPECT_EQ(m_outcome.strFailureList, CString(folder + "/下载失败.txt"));
    const std::string message = DownloadEndMessage(m_outcome).Str();
    EXPECT_NE(message.find("有 1 张图片没有下载成功"), std::string::npos);
    EXPECT_NE(message.find("这些图片已列在 " + folder + "/下载失败.txt"), std::string::npos) << message;
}

TEST_F(PhotoRetries, AnAnswerWithoutATextInTheTableIsStillNamed) {
    m_server.FailRequests(m_photoKey, -1, 301);
    Download(m_server, SampleService::Picasa, "bob", 2, 2, PhotoRetry{1, std::chrono::milliseconds(1)});
    ASSERT_EQ(m_outcome.failedPhotos.size(), 1u);
    EXPECT_EQ(m_outcome.failedPhotos[0].error.Str().rfind("服务器回答 301", 0), 0u) << m_outcome.failedPhotos[0].error.Str();
}

// The list replaces an earlier one whole and never writes through a link planted under its name; a
// name with a tab or a line end stays on its line.
TEST(FailureList, ReplacesWholeAndNeverFollowsALink) {
    CSandbox box;
    const std::string outside = box.File("outside.txt");
    WriteFileBytes(outside, "keep");
    fs::create_directories(box.File("target"));
    fs::create_symlink(outside, box.File("target/下载失败.txt"));
    FailedPhoto photo;
    photo.album = "东京\t之旅";
    photo.name = "a\nb.jpg";
    photo.address = "http://x/1";
    photo.error = "服务器回答 503";
    const CString path = WriteFailureList(CString(box.File("target")), {photo});
    EXPECT_EQ(path, CString(box.File("target/下载失败.txt")));
    EXPECT_EQ(ReadFileBytes(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(box.File("target/下载失败.txt")));
    EXPECT_EQ(ReadFileBytes(box.File("target/下载失败.txt")), "相册\t图片\t地址\t原因\n东京 之旅\ta b.jpg\thttp://x/1\t服务器回答 503\n");
    // No temporary file is left, and a target that cannot be written gives no path.
    EXPECT_EQ(std::distance(fs::directory_iterator(box.File("target")), fs::directory_iterator()), 1);
    EXPECT_TRUE(WriteFailureList(CString(box.File("missing")), {photo}).IsEmpty());
}

} // namespace
