// albumdownload-cli download ADDRESS --to DIR [...]: the chosen albums, one fresh folder each.
#include "cli/CliOutput.h"
#include "cli/CliViews.h"
#include "cli/commands/Commands.h"
#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/WorkerPool.h"
#include "settings/ListFiles.h"
#include "core/Tr.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <unistd.h>

// The chosen albums (every album while the list may still grow, when moreAlbums is given).
// afterJob runs once the job has ended, before anything is reported.
static int DownloadAlbumsOf(CliSession& session, const CInterruptWatcher& watcher, const std::vector<int>& chosen,
                            std::function<AlbumList(int)> moreAlbums, const std::function<void()>& afterJob);

int RunDownloadCommand(CliSession& session, const CInterruptWatcher& watcher) {
    const CliOptions& o = session.options;
    GalleryInfo& gallery = session.gallery;
    const int count = static_cast<int>(gallery.m_albums.size());
    std::vector<int> chosen;
    if (o.albums.empty()) {
        for (int i = 0; i < count; ++i)
            chosen.push_back(i);
    } else if (!ParseAlbumSelection(o.albums, count, chosen)) {
        fprintf(stderr, "albumdownload-cli: %s\n", Fill(Tr("DownloadCommand", "--albums 要的是 1 到 %1 之间的相册编号，例如 1,3-5"), {Num(count)}).GetString());
        return kExitUsage;
    }
    for (int i : chosen)
        gallery.m_albums[static_cast<size_t>(i)]->m_bChecked = 1;
    return DownloadAlbumsOf(session, watcher, chosen, nullptr, [] {});
}

namespace {

// While the search reads the list on a worker of its own: the albums it has added (copies, which the
// download takes as its own), and whether it has ended.
struct GrowingList {
    std::mutex mutex;
    std::condition_variable changed;
    AlbumList albums;
    CString user; // the gallery's user part, once a page has told it (a shared album's title)
    bool ended = false;
    std::atomic<bool> downloading{false};
};

// The search's view while the download runs: status lines only until the download starts (its own
// lines take the terminal from then on); every page's albums are announced to the download.
class CGrowingListView : public CCliScanView {
public:
    CGrowingListView(FILE* err, GrowingList& list) : CCliScanView(err), m_list(list) {}
    void ShowStatus(const CString& text) override {
        if (!m_list.downloading)
            CCliScanView::ShowStatus(text);
    }
    void ShowGalleryUser(const CString& user) override {
        {
            std::lock_guard<std::mutex> lock(m_list.mutex);
            m_list.user = user;
        }
        CCliScanView::ShowGalleryUser(user);
    }
    void AlbumsAdded(const AlbumsFound& found) override {
        {
            std::lock_guard<std::mutex> lock(m_list.mutex);
            m_list.albums.insert(m_list.albums.end(), found.albums.begin(), found.albums.end());
        }
        m_list.changed.notify_all();
    }

private:
    GrowingList& m_list;
};

} // namespace

int RunWholeGalleryDownload(CliSession& session, const CInterruptWatcher& watcher) {
    if (const int exit = RecognizeAddress(session); exit >= 0)
        return exit;
    GrowingList list;
    CGrowingListView view(stderr, list);
    PageFailures listFailures;
    // The search stops with the command, and when the download has ended first (a file error).
    CStopToken listStop;
    const int waker = session.stop.AddWaker([&listStop] { listStop.Stop(); });
    if (session.stop.IsStopped())
        listStop.Stop();
    GalleryInfo searched = session.gallery; // the search's own records
    const auto searchList = [&] {
        listFailures = ScanGallery(searched, session.http, view, listStop, session.retry);
        {
            std::lock_guard<std::mutex> lock(list.mutex);
            list.ended = true;
        }
        list.changed.notify_all();
    };
    CWorkGroup search;
    if (!search.Run(searchList))
        searchList(); // no worker to be had: the list is read whole first
    // Waits until the list holds more than `known` albums (those after them) or the search has ended (none).
    const auto more = [&](int known) {
        std::unique_lock<std::mutex> lock(list.mutex);
        list.changed.wait(lock, [&] { return list.ended || static_cast<int>(list.albums.size()) > known; });
        return AlbumList(list.albums.begin() + std::min<size_t>(known, list.albums.size()), list.albums.end());
    };
    const auto listEnded = [&] {
        listStop.Stop(); // nothing is left to read once the job has ended
        search.Wait();
        session.gallery = std::move(searched);
        session.stop.RemoveWaker(waker);
        session.failures.insert(session.failures.begin(), listFailures.begin(), listFailures.end());
    };
    int exit = -1;
    if (!more(0).empty()) {
        {
            std::lock_guard<std::mutex> lock(list.mutex);
            session.gallery.m_strUser = list.user; // the folders are named after it
        }
        list.downloading = true;
        exit = DownloadAlbumsOf(session, watcher, {}, more, listEnded);
    } else {
        listEnded();
    }
    if (exit >= 0)
        return exit;
    if (watcher.Interrupted())
        return kExitStopped;
    return NoAlbumsFound(session);
}

static int DownloadAlbumsOf(CliSession& session, const CInterruptWatcher& watcher, const std::vector<int>& chosen,
                            std::function<AlbumList(int)> moreAlbums, const std::function<void()>& afterJob) {
    const CliOptions& o = session.options;
    GalleryInfo& gallery = session.gallery;
    const CString target(o.target); // made before the gallery was read
    // The option given, else the one the window keeps in ./config.ini (never made here), else 0.
    int naming = o.naming;
    if (naming < 0)
        naming = PathExists(g_szConfigFile) ? LoadNamingOption(g_szConfigFile, 0) : 0;

    CCliDownloadView view(stderr, isatty(STDERR_FILENO) != 0, chosen, &gallery);
    DownloadJobContext job{SnapshotOf(gallery), session.http, view, session.stop, [&] { return target; }, [naming] { return naming; }};
    job.pageRetry = session.retry;
    job.nTransfers = o.transfers;
    job.bTransfersChosen = o.transfersChosen;
    job.photoRetry.attempts = o.retries;
    job.bUpdate = o.update;
    job.bRecheck = o.recheck;
    job.bEveryAlbum = chosen.empty();
    job.moreAlbums = std::move(moreAlbums);
    const DownloadOutcome outcome = RunDownloadJob(job);
    afterJob();
    view.EndLine();
    if (watcher.Interrupted()) {
        fprintf(stderr, "%s\n", Fill(Tr("DownloadCommand", "已停止：%1 张图片已下载，保存在 %2"), {Num(view.PhotosDone()), CString(o.target)}).GetString());
        return kExitStopped;
    }
    PageFailures failures = session.failures;
    failures.insert(failures.end(), outcome.pageFailures.begin(), outcome.pageFailures.end());
    ReportPageFailures(failures);
    ReportFailedPhotos(outcome.failedPhotos);
    if (!outcome.strFailureList.IsEmpty())
        fprintf(stderr, "%s\n", Fill(Tr("DownloadCommand", "没有下载成功的图片已列在 %1"), {outcome.strFailureList}).GetString());
    ReportSkippedAlbums(outcome);
    if (!outcome.strFileError.IsEmpty())
        return kExitFileError;
    return failures.empty() && outcome.failedPhotos.empty() && outcome.skippedAlbums.empty() ? kExitDone
                                                                                               : kExitIncomplete;
}
