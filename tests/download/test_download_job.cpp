#include "download/DownloadJob.h"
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

using Calls = std::vector<std::string>;

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != ".albumdownload") // the album's record, which every download keeps
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DownloadJob : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Start());
        m_target = CString(m_box.Path());
    }

    // Searches a sample user's gallery as the search job does.
    void Search(SampleService service, const char* name) { Search(m_server, service, name); }
    void Search(CSampleGallery& server, SampleService service, const char* name) {
        m_user = server.Catalog().FindUser(service, name);
        m_gallery.m_strAddress = CString(server.GalleryAddress(*m_user));
        m_gallery.m_siteKind = service == SampleService::Yupoo ? SiteKind::Yupoo : SiteKind::Picasa;
        m_gallery.m_strUser = service == SampleService::Yupoo ? CString(name) : CString("/") + name;
        CRecordingView searchView;
        CStopToken none;
        ScanGallery(m_gallery, m_http, searchView, none);
        ASSERT_EQ(m_gallery.m_albums.size(), m_user->albums.size());
    }

    void Tick(std::initializer_list<int> positions) {
        for (int p : positions)
            m_gallery.m_albums.at(static_cast<size_t>(p))->m_bChecked = 1;
    }

    void RunJob(CRecordingView& view, CStopToken& stop, int naming = 0) {
        m_naming = naming;
        DownloadJobContext ctx{SnapshotOf(m_gallery), m_http, view, stop, [this] { return m_target; }, [this] { return m_naming.load(); }};
        ctx.photoRetry.firstPause = std::chrono::milliseconds(0);
        RunDownloadJob(ctx);
    }

    std::string Folder(const std::string& rel) const { return m_box.Path() + "/" + rel; }

    CSandbox m_box;
    CSampleGallery m_server;
    const SampleUser* m_user = nullptr;
    GalleryInfo m_gallery;
    CHttpClient m_http;
    CString m_target;
    std::atomic<int> m_naming{0};
};

TEST_F(DownloadJob, OnlyTheSecondOfThreeAlbumsTicked) {
    Search(SampleService::Picasa, "alice");
    m_gallery.m_albums.resize(3);
    Tick({1});
    CRecordingView view(&m_gallery);
    CStopToken stop;
    RunJob(view, stop);
    const Calls expected = {"albumRange:3",      "albumPos:0",        "photoRange:5",       "album:Camera Roll",
                            "photoPercent:0%",   "photo:IMG_0001.JPG", "done:IMG_0001.JPG", "photoPos:1",
                            "photoPercent:20%",  "photo:IMG_0001.JPG", "done:IMG_0001.JPG", "photoPos:2",
                            "photoPercent:40%",  "photo:IMG_0001.JPG", "done:IMG_0001.JPG", "photoPos:3",
                            "photoPercent:60%",  "photo:",            "done:",              "photoPos:4",
                            "photoPercent:80%",  "photo:a.b.jpg",     "done:a.b.jpg",       "photoPos:5",
                            "photoPercent:100%", "albumPos:2",        "albumPercent:66%",   "finished"};
    EXPECT_EQ(view.Calls(), expected);
    EXPECT_EQ(Listing(Folder("alice/CameraRoll")),
              (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001_0.JPG", "IMG_0001_1.JPG", "_0", "a.b.jpg"}));
    EXPECT_EQ(Listing(Folder("alice")), std::vector<std::string>{"CameraRoll"});
    EXPECT_EQ(m_gallery.m_albums[1]->m_bDownloaded, 1);
    EXPECT_EQ(m_gallery.m_albums[0]->m_bDownloaded, 0);
}

TEST_F(DownloadJob, NumberedNamesAndPercentagesOfFourPhotos) {
    Search(SampleService::Yupoo, "demo");
    Tick({5}); // 旅行 Travel, four photos, never opened
    ASSERT_EQ(m_gallery.m_albums[5]->m_bPhotosLoaded, 0);
    CRecordingView view(&m_gallery);
    CStopToken stop;
    RunJob(view, stop, 2);
    EXPECT_EQ(view.CallsStartingWith("photoPercent:"),
              (Calls{"photoPercent:0%", "photoPercent:25%", "photoPercent:50%", "photoPercent:75%", "photoPercent:100%"}));
    EXPECT_EQ(view.CallsStartingWith("album:"), Calls{"album:旅行 Travel"});
    EXPECT_EQ(view.CallsStartingWith("albumPercent:"), Calls{"albumPercent:85%"});
    EXPECT_EQ(Listing(Folder("demo/旅行Travel")), (std::vector<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg"}));
    // The album was read first, and its files are the server's images in order.
    const AlbumInfo& album = *m_gallery.m_albums[5];
    EXPECT_EQ(album.m_bPhotosLoaded, 1);
    EXPECT_EQ(album.m_bDownloaded, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadFileBytes(Folder("demo/旅行Travel/" + std::to_string(i + 1) + ".jpg")),
                  m_server.PhotoBytes(m_user->albums[5].photos[static_cast<size_t>(i)]));
}

TEST_F(DownloadJob, SecondRunSkipsFinishedAlbumsAndMakesNoFolders) {
    Search(SampleService::Picasa, "bob");
    Tick({0, 1});
    CRecordingView first(&m_gallery);
    CStopToken stop;
    RunJob(first, stop);
    EXPECT_EQ(Listing(Folder("bob")), (std::vector<std::string>{"Work", "家"}));
    m_server.Server().ClearRequests();
    CRecordingView second(&m_gallery);
    RunJob(second, stop);
    EXPECT_EQ(second.Calls(), (Calls{"albumRange:2", "albumPos:0", "finished"}));
    EXPECT_EQ(Listing(Folder("bob")), (std::vector<std::string>{"Work", "家"}));
    EXPECT_EQ(m_server.Server().RequestCount(), 0u);
}

TEST_F(DownloadJob, TargetAndNamingChangesApplyFromTheNextAlbumAndPhoto) {
    Search(SampleService::Picasa, "bob");
    Tick({0, 1});
    fs::create_directories(m_box.Path() + "/second");
    CRecordingView view(&m_gallery);
    CStopToken stop;
    int calls = 0;
    DownloadJobContext ctx{SnapshotOf(m_gallery), m_http, view, stop, [&] {
                               // The user picks another folder and option while the first album runs.
                               if (++calls == 2) {
                                   m_target = CString(m_box.Path() + "/second");
                                   m_naming = 2;
                               }
                               return m_target;
                           },
                           [this] { return m_naming.load(); }};
    m_target = CString(m_box.Path());
    ASSERT_FALSE(DownloadAlbums(ctx).bStopped);
    EXPECT_EQ(Listing(Folder("bob/家")), (std::vector<std::string>{"照片1", "照片2", "照片3"}));
    EXPECT_EQ(Listing(Folder("second/bob/Work")), (std::vector<std::string>{"1.jpg", "2.jpg"}));
}

TEST_F(DownloadJob, EmptyAlbumsGetTheirFolderAndCountAsFinished) {
    Search(SampleService::Yupoo, "demo");
    Tick({2, 3}); // states 0 photos; has no title
    CRecordingView view(&m_gallery);
    CStopToken stop;
    RunJob(view, stop);
    EXPECT_TRUE(fs::is_directory(Folder("demo/空相册")));
    EXPECT_TRUE(Listing(Folder("demo/空相册")).empty());
    EXPECT_EQ(view.CallsStartingWith("albumPercent:"), (Calls{"albumPercent:42%", "albumPercent:57%"}));
    EXPECT_EQ(view.Calls().back(), "finished");
}

// Runs the job on a thread of its own until `until` holds, then stops it and returns how long the
// job went on after the stop.
template <typename Until>
long long StopWhen(CRecordingView& view, CStopToken& stop, Until until,
                   std::function<void()> run) {
    std::thread job(run);
    EXPECT_TRUE(WaitUntil(until));
    const auto stoppedAt = std::chrono::steady_clock::now();
    stop.Stop();
    const size_t calls = view.Count();
    job.join();
    EXPECT_EQ(view.Count(), calls) << "the job showed something after the stop";
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stoppedAt).count();
}

TEST_F(DownloadJob, MissingPhotoIsRequestedAgainUntilTheStop) {
    Search(SampleService::Yupoo, "broken");
    Tick({0});
    CRecordingView view(&m_gallery);
    CStopToken stop;
    const size_t before = m_server.Server().RequestCount();
    const long long ms = StopWhen(view, stop, [&] { return m_server.Server().RequestCount() > before + 20; },
                                  [&] { RunJob(view, stop); });
    EXPECT_LT(ms, 500);
    // The photo that arrived, whole; the one answered with 404 leaves no file under its name, and the
    // staging folder is gone with the job.
    EXPECT_EQ(Listing(Folder("broken/坏的")), std::vector<std::string>{"3001-1.jpg"});
    EXPECT_EQ(m_gallery.m_albums[0]->m_bDownloaded, 0);
    EXPECT_TRUE(view.CallsStartingWith("finished").empty());
    EXPECT_TRUE(view.CallsStartingWith("albumPercent:").empty());
    // Each new request is said: which photo, its attempt, why, and the wait.
    const std::vector<std::string> retries = view.CallsStartingWith("retry:");
    ASSERT_GE(retries.size(), 2u);
    EXPECT_EQ(retries[0].substr(0, retries[0].find("：")), "retry:第 2 次重试 3001-2.jpg");
    EXPECT_NE(retries[0].find("服务器回答 404"), std::string::npos) << retries[0];
    EXPECT_EQ(retries[1].substr(0, retries[1].find(" 次")), "retry:第 3");

    // The next run makes a new folder for the unfinished album.
    CStopToken again;
    CRecordingView next;
    StopWhen(next, again, [&] { return fs::exists(Folder("broken/坏的0")); }, [&] { RunJob(next, again); });
    EXPECT_TRUE(fs::is_directory(Folder("broken/坏的0")));
}

TEST_F(DownloadJob, PhotosThatCannotBeWrittenEndTheJobWithTheReason) {
    // The target folder is gone: the first photo cannot be created, and asking the server again
    // would never help.
    Search(SampleService::Picasa, "bob");
    Tick({0});
    m_target = CString(m_box.Path() + "/gone");
    const size_t requests = m_server.Server().RequestCount();
    CRecordingView view(&m_gallery);
    CStopToken stop;
    RunJob(view, stop);
    EXPECT_FALSE(fs::exists(m_box.Path() + "/gone"));
    EXPECT_EQ(m_server.Server().RequestCount(), requests + 1); // the album's page; no photo is asked for
    EXPECT_EQ(view.Calls().back(), "finished");
    const DownloadOutcome gone = view.Outcome();
    EXPECT_EQ(gone.strFileError, G("文件夹不存在"));
    EXPECT_EQ(gone.strFilePath.Left(static_cast<int>(m_box.Path().size()) + 5), CString(m_box.Path() + "/gone"));
    EXPECT_EQ(m_gallery.m_albums[0]->m_bDownloaded, 0);

    // A disk that fills up (here: a limit on file sizes) keeps the photos that fit and leaves no half
    // photo behind.
    const SampleAlbum& home = m_user->albums[0];
    std::vector<size_t> sizes;
    for (const SamplePhoto* p : CSampleCatalog::ListedPhotos(*m_user, home))
        sizes.push_back(m_server.PhotoBytes(*p).size());
    const size_t limit = sizes[0];
    const size_t tooBig = static_cast<size_t>(std::find_if(sizes.begin(), sizes.end(), [&](size_t s) { return s > limit; }) -
                                              sizes.begin());
    ASSERT_LT(tooBig, sizes.size()) << "the sample album needs a photo larger than its first";
    m_target = CString(m_box.Path());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CRecordingView full;
    RunJob(full, stop, 2);
    setrlimit(RLIMIT_FSIZE, &old);
    const DownloadOutcome outcome = full.Outcome();
    EXPECT_EQ(outcome.strFileError, G("文件太大，超出了允许的大小"));
    const std::string folder = m_box.Path() + "/bob/家";
    std::vector<std::string> expected;
    for (size_t i = 0; i < tooBig; ++i)
        expected.push_back(std::to_string(i + 1) + ".jpg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(folder), expected);
    EXPECT_EQ(outcome.strFilePath, G((folder + "/" + std::to_string(tooBig + 1) + ".jpg").c_str()));
    EXPECT_EQ(DownloadEndMessage(outcome).Left(G("无法保存").GetLength()), G("无法保存"));
}

TEST_F(DownloadJob, AnAlbumReadOnlyInPartIsDownloadedAndNamed) {
    Search(SampleService::Yupoo, "demo");
    Tick({0, 5});
    m_server.FailRequests("www.yupoo.com/photos/demo/albums/1001/page2/", -1);
    CRecordingView view(&m_gallery);
    CStopToken stop;
    m_naming = 0;
    DownloadJobContext ctx{SnapshotOf(m_gallery), m_http, view, stop, [this] { return m_target; }, [this] { return m_naming.load(); }};
    ctx.pageRetry = PageRetry{3, std::chrono::milliseconds(1), {}};
    const DownloadOutcome outcome = RunDownloadJob(ctx);
    EXPECT_EQ(outcome.incompleteAlbums, std::vector<CString>{G("春天的花")});
    ASSERT_EQ(outcome.pageFailures.size(), 1u);
    EXPECT_EQ(outcome.pageFailures[0].page, 2);
    EXPECT_EQ(view.Outcome().incompleteAlbums, outcome.incompleteAlbums);
    EXPECT_EQ(Listing(Folder("demo/春天的花")).size(), 5u); // pages 1 and 3
    EXPECT_EQ(Listing(Folder("demo/旅行Travel")).size(), 4u);
    EXPECT_EQ(m_gallery.m_albums[0]->m_bPhotosLoaded, 0);
    EXPECT_EQ(m_gallery.m_albums[0]->m_bDownloaded, 0); // the next download fetches it again, whole
    EXPECT_EQ(m_gallery.m_albums[5]->m_bDownloaded, 1);
    const std::string message = DownloadEndMessage(outcome).Str();
    EXPECT_NE(message.find("春天的花"), std::string::npos) << message;
}

TEST_F(DownloadJob, StopDuringAStalledPhoto) {
    CSampleGallery stalling(SampleCatalogOptions(), [] {
        SampleFaults f;
        f.stallRate = 1.0;
        f.stallMs = 20000;
        return f;
    }());
    ASSERT_TRUE(stalling.Start());
    Search(stalling, SampleService::Picasa, "bob");
    Tick({0});
    CRecordingView view(&m_gallery);
    CStopToken stop;
    // Stop once half of the first image is on disk (in the staging folder) and the server has gone silent.
    const auto halfOnDisk = [&] {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(Folder("bob/家"), ec))
            if (e.is_regular_file(ec) && e.path().filename() != ".albumdownload" && fs::file_size(e.path(), ec) > 0)
                return true; // a photo's bytes, not the album's record
        return false;
    };
    const long long ms = StopWhen(view, stop, halfOnDisk, [&] { RunJob(view, stop); });
    EXPECT_LT(ms, 500);
    EXPECT_EQ(m_gallery.m_albums[0]->m_bDownloaded, 0);
    // Half an image never stands under a photo's name, and the staging folder went with the job.
    EXPECT_TRUE(Listing(Folder("bob/家")).empty());
}

TEST_F(DownloadJob, StopWhileAnUnopenedAlbumIsReadLeavesItNotLoaded) {
    CSampleGallery slow(SampleCatalogOptions(), [] {
        SampleFaults f;
        f.latencyMs = 150;
        return f;
    }());
    ASSERT_TRUE(slow.Start());
    Search(slow, SampleService::Yupoo, "demo");
    Tick({0}); // three album pages
    const size_t before = slow.Server().RequestCount();
    CRecordingView view(&m_gallery);
    CStopToken stop;
    StopWhen(view, stop, [&] { return slow.Server().RequestCount() >= before + 2; }, [&] { RunJob(view, stop); });
    // A stopped job changes nothing in the records it started from.
    const AlbumInfo& album = *m_gallery.m_albums[0];
    EXPECT_EQ(album.m_bPhotosLoaded, 0);
    EXPECT_TRUE(album.m_photos.empty());
    EXPECT_FALSE(fs::exists(Folder("demo")));
    EXPECT_EQ(view.Calls(), (Calls{"albumRange:7", "albumPos:0"}));
}

} // namespace

namespace {

// The command line's download of a whole gallery starts while the search still reads the list: the
// job downloads the albums it knows, asks for more at their end, and goes on with those the list has
// gained, in order, until the search has ended.
TEST_F(DownloadJob, AListStillReadGrowsUnderTheJob) {
    Search(SampleService::Picasa, "alice");
    const AlbumList whole = m_gallery.m_albums;
    ASSERT_GE(whole.size(), 3u);
    m_gallery.m_albums = {whole[0]};
    std::vector<int> asked;
    size_t filesWhenAsked = 0;
    CRecordingView view(&m_gallery);
    CStopToken stop;
    DownloadJobContext ctx{SnapshotOf(m_gallery), m_http, view, stop, [this] { return m_target; }, [this] { return m_naming.load(); }};
    ctx.photoRetry.firstPause = std::chrono::milliseconds(0);
    ctx.bEveryAlbum = true;
    ctx.moreAlbums = [&](int known) {
        asked.push_back(known);
        if (known != 1)
            return AlbumList(); // the search has ended
        for (const auto& e : fs::recursive_directory_iterator(m_box.Path()))
            filesWhenAsked += e.is_regular_file() && e.path().filename() != ".albumdownload";
        // The search's page, as its view hands it on: copies, the records of the window beside them.
        m_gallery.m_albums = {whole[0], whole[1], whole[2]};
        return AlbumList{std::make_shared<AlbumInfo>(*whole[1]), std::make_shared<AlbumInfo>(*whole[2])};
    };
    const DownloadOutcome outcome = RunDownloadJob(ctx);
    EXPECT_FALSE(outcome.bStopped);
    EXPECT_EQ(asked, (std::vector<int>{1, 3}));
    // The first album was whole before the list grew.
    EXPECT_EQ(filesWhenAsked, static_cast<size_t>(whole[0]->m_nPhotoCount));
    EXPECT_GT(filesWhenAsked, 0u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_gallery.m_albums[i]->m_bDownloaded, m_gallery.m_albums[i]->m_nPhotoCount > 0 ? 1 : 0) << i;
    const Calls calls = view.Calls();
    EXPECT_EQ(calls.front(), "albumRange:1");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "albumRange:3"), calls.end());
    EXPECT_EQ(calls.back(), "finished");
}

} // namespace
