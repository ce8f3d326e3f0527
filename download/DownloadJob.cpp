#include "download/DownloadJob.h"

#include "download/AlbumTransfer.h"
#include "download/DeferredView.h"
#include "download/FailureList.h"
#include "download/Naming.h"
#include "sites/PhotoService.h"
#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "core/SystemError.h"
#include "core/Tr.h"
#include "core/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

CString DownloadEndMessage(const DownloadOutcome& outcome) {
    if (!outcome.strFileError.IsEmpty())
        return Fill(Tr("DownloadJob", "无法保存图片，下载已停止：%1\n%2"), {outcome.strFileError, outcome.strFilePath});
    CString text;
    if (!outcome.incompleteAlbums.empty()) {
        text = Tr("DownloadJob", "下载结束，但以下相册的页面没有读全，请稍后再下载：");
        for (const CString& name : outcome.incompleteAlbums)
            text += "\n" + name;
    }
    if (!outcome.failedPhotos.empty()) {
        if (!text.IsEmpty())
            text += "\n";
        text += Fill(Tr("DownloadJob", "下载结束，但有 %1 张图片没有下载成功，请稍后再下载："),
                     {Num(static_cast<long long>(outcome.failedPhotos.size()))});
        for (const FailedPhoto& photo : outcome.failedPhotos)
            text += "\n" + Fill(Tr("DownloadJob", "%1 / %2：%3"), {photo.album, photo.name, photo.error});
        if (!outcome.strFailureList.IsEmpty())
            text += "\n" + Fill(Tr("DownloadJob", "这些图片已列在 %1"), {outcome.strFailureList});
    }
    if (!outcome.skippedAlbums.empty()) {
        if (!text.IsEmpty())
            text += "\n";
        text += Tr("DownloadJob", "以下相册没有下载：");
        for (const SkippedAlbum& skipped : outcome.skippedAlbums)
            text += "\n" + Fill(Tr("DownloadJob", "%1：%2"), {skipped.album, skipped.reason});
    }
    for (const CString& warning : outcome.warnings)
        text += (text.IsEmpty() ? Tr("DownloadJob", "下载完成！") + "\n" : CString("\n")) + warning;
    if (!text.IsEmpty())
        return text;
    if (outcome.nPhotosFetched == 0 && outcome.nAlbumsUpToDate > 0 && outcome.nAlbumsSkipped == 0)
        return Tr("DownloadJob", "没有新的图片：所选相册在保存地址里已经下载完整。");
    // The albums this search downloaded already are skipped: say so when that is all there was.
    if (outcome.nPhotosFetched == 0 && outcome.nAlbumsSkipped > 0)
        return Tr("DownloadJob", "没有下载新的图片：所选相册在这次搜索后已经下载过。\n要重新下载，请再按“搜索图片”。");
    return Tr("DownloadJob", "下载完成！");
}

CString LockedAlbumText() { return Tr("DownloadJob", "加密相册，需要密码，没有下载"); }

namespace {

// One album: its folder, then its photos. Returns false when the job was stopped or a photo could
// not be written; `whole` tells whether every photo arrived.
bool DownloadAlbum(DownloadJobContext& ctx, const GallerySnapshot& gallery, const DownloadShow& show,
                   AlbumInfo& album, CHostGate& gate, CTransferSlots& slots, DownloadOutcome& outcome, bool& whole,
                   CStopToken& abort, const std::function<void()>& allTaken) {
    // The album's photos go into the folder made for it, even when the target changes meanwhile: a
    // new target applies from the next album on.
    const CString target = ctx.targetFolder();
    std::vector<PhotoInfo> photos = album.m_photos;
    std::vector<bool> wanted;
    int videos = 0;
    // Photos the user unticked in the album's photo view stay out; else the album is fetched whole.
    // Videos are listed, never fetched as images.
    for (const PhotoInfo& photo : photos) {
        wanted.push_back((!album.m_bPhotoPicks || photo.m_bChecked) && !photo.m_bVideo);
        videos += photo.m_bVideo;
    }
    if (videos > 0)
        outcome.warnings.push_back(
            Fill(Tr("DownloadJob", "相册“%1”中的 %2 个视频没有下载（只下载图片）"), {album.m_strName, Num(videos)}));
    AlbumFolder folder = ChooseAlbumFolder(target, gallery.user, album, photos, ctx.bUpdate);
    if (folder.nError != 0) {
        // No folder, no photo: that is no network failure, and trying again would never end.
        outcome.strFileError = SystemErrorText(folder.nError);
        outcome.strFilePath = folder.path;
        return false;
    }
    if (!folder.strSkip.IsEmpty()) {
        outcome.skippedAlbums.push_back(SkippedAlbum{album.m_strName, folder.strSkip});
        whole = false;
        return true;
    }
    if (const int bad = folder.record.BadLines())
        outcome.warnings.push_back(Fill(Tr("DownloadJob", "相册“%1”的记录中有 %2 行无法读取，已略过：%3"),
                                        {album.m_strName, Num(bad), folder.path + "/" + g_szAlbumRecordFile}));
    outcome.albumFolders.push_back(folder.path);
    CAlbumTransfer transfer(ctx, show, album, std::move(photos), std::move(wanted), std::move(folder), gate, slots,
                            outcome);
    // The bar counts the photos wanted; those the update record holds are there already.
    show(&IDownloadView::SetPhotoRange, transfer.Total());
    show(&IDownloadView::ShowCurrentAlbum, album.m_strName);
    show(&IDownloadView::ShowPhotoPercent, CString("0%"));
    if (transfer.Finished() > 0) {
        show(&IDownloadView::SetPhotoPosition, transfer.Finished());
        show(&IDownloadView::ShowPhotoPercent, PercentText(transfer.Finished(), transfer.Total()));
    }
    const CString folderPath = transfer.FolderPath();
    transfer.SetPipeline(&abort, allTaken);
    const bool done = transfer.Run();
    whole = transfer.Whole();
    outcome.nPhotosFetched += transfer.Fetched();
    // Every photo of an album read whole is there: the next update run need not read it again while
    // the list says the same of it.
    if (done && whole && album.m_bPhotosLoaded && !album.m_bPhotoPicks)
        CAlbumRecord::MarkComplete(folderPath, album.m_nPhotoCount, album.m_strUpdated);
    return done;
}

// Whether the download takes the album: ticked, or named by a retry.
bool Chosen(const DownloadJobContext& ctx, const AlbumInfo& album) {
    if (ctx.bEveryAlbum)
        return true;
    if (ctx.onlyAlbums.empty())
        return album.m_bChecked != 0;
    return std::find(ctx.onlyAlbums.begin(), ctx.onlyAlbums.end(), album.m_strAddress) != ctx.onlyAlbums.end();
}


// One album downloading on a worker of its own, so that the next album's pages and first photos
// start while its last photos arrive (never more transfers than the job's slots). What it shows is
// held back until the album before it has ended, and its outcome is its own until the download
// takes it in album order.
class CAlbumRun {
public:
    CAlbumRun(DownloadJobContext& ctx, const GallerySnapshot& gallery, AlbumInfo& album, CHostGate& gate,
              CTransferSlots& slots, CStopToken& abort, bool shown)
        : m_view(ctx.view, shown, ctx.stop), m_show(m_view, ctx.stop) {
        const auto run = [this, &ctx, &gallery, &album, &gate, &slots, &abort] {
            m_bOk = DownloadAlbum(ctx, gallery, m_show, album, gate, slots, outcome, m_bWhole, abort, [this] {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_bAllTaken = true;
                m_taken.notify_all();
            });
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bAllTaken = true; // an album that ended before its transfer began (no folder, left alone)
            m_taken.notify_all();
        };
        if (!m_work.Run(run))
            run(); // no worker to be had: the album runs here, before the next one starts
    }
    ~CAlbumRun() { Join(); }
    // Until every photo of the album has been taken by a transfer, or the album has ended.
    void WaitAllTaken() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_bAllTaken; });
    }
    void Show() { m_view.Show(); }
    void Join() { m_work.Wait(); }
    bool Ok() const { return m_bOk; }
    bool Whole() const { return m_bWhole; }
    DownloadOutcome outcome;

private:
    CDeferredView m_view;
    DownloadShow m_show;
    std::mutex m_mutex;
    std::condition_variable m_taken;
    bool m_bAllTaken = false;
    bool m_bOk = false;
    bool m_bWhole = true;
    CWorkGroup m_work;
};

// What an album run's own outcome adds to the download's.
void TakeIn(DownloadOutcome& outcome, const DownloadOutcome& run) {
    if (outcome.strFileError.IsEmpty()) {
        outcome.strFileError = run.strFileError;
        outcome.strFilePath = run.strFilePath;
    }
    outcome.failedPhotos.insert(outcome.failedPhotos.end(), run.failedPhotos.begin(), run.failedPhotos.end());
    outcome.skippedAlbums.insert(outcome.skippedAlbums.end(), run.skippedAlbums.begin(), run.skippedAlbums.end());
    outcome.warnings.insert(outcome.warnings.end(), run.warnings.begin(), run.warnings.end());
    outcome.albumFolders.insert(outcome.albumFolders.end(), run.albumFolders.begin(), run.albumFolders.end());
    outcome.nPhotosFetched += run.nPhotosFetched;
}

// The pages of the next ticked album not read yet, read while the photos of the album before it
// arrive, so that transfers beside each other do not wait for pages.
struct PageReadAhead {
    int index = -1;
    ReadResult result = ReadResult::Stopped;
    PageFailures failures;
    CWorkGroup work;
    void Join() { work.Wait(); }
};

} // namespace

bool AlbumHeldWhole(const CString& target, const CString& user, const AlbumInfo& album, CString* folder) {
    bool whole = false;
    FindAlbumFolder(target, user, album.m_strName, std::time(nullptr), [&](const CString& path) {
        CAlbumRecord record;
        if (record.Load(path) != CAlbumRecord::State::Loaded || record.AlbumAddress() != album.m_strAddress)
            return false;
        whole = record.CompleteAs(path, album.m_nPhotoCount, album.m_strUpdated);
        if (whole && folder)
            *folder = path;
        return true;
    });
    return whole;
}

GallerySnapshot SnapshotOf(const GalleryInfo& gallery) {
    GallerySnapshot snapshot;
    snapshot.siteKind = gallery.m_siteKind;
    snapshot.user = gallery.m_strUser;
    snapshot.address = gallery.m_strAddress;
    snapshot.albums.reserve(gallery.m_albums.size());
    for (const AlbumPtr& album : gallery.m_albums)
        snapshot.albums.push_back(std::make_shared<AlbumInfo>(*album));
    return snapshot;
}

DownloadOutcome DownloadAlbums(DownloadJobContext& ctx) {
    const DownloadShow show(ctx.view, ctx.stop);
    DownloadOutcome outcome;
    GallerySnapshot& gallery = ctx.gallery;
    // How the service wants to be asked, and how many requests it takes at once.
    if (const IPhotoService* service = ServiceOfKind(gallery.siteKind)) {
        ctx.http.SetProfile(service->Profile(gallery.address));
        ctx.nTransfers = TransfersFor(service, ctx.nTransfers, ctx.bTransfersChosen);
        ctx.photoRetry.bRefusalsFinal = service->RefusalsFinal();
    }
    CHostGate gate;
    int total = static_cast<int>(gallery.albums.size());
    // Albums the search has added since: the job goes on with them, in the list's order.
    auto moreAlbums = [&] {
        if (!ctx.moreAlbums || ctx.stop.IsStopped())
            return false;
        const AlbumList added = ctx.moreAlbums(total);
        if (added.empty())
            return false;
        gallery.albums.insert(gallery.albums.end(), added.begin(), added.end());
        total = static_cast<int>(gallery.albums.size());
        return true;
    };
    show(&IDownloadView::SetAlbumRange, total);
    show(&IDownloadView::SetAlbumPosition, 0);
    CTransferSlots slots(std::max(1, ctx.nTransfers));
    std::unique_ptr<PageReadAhead> ahead;
    // Starts reading the pages of the first ticked, unread album after album i (several transfers only).
    auto readAhead = [&](int i) {
        if (ctx.nTransfers <= 1 || ahead)
            return;
        for (int j = i + 1; j < total; ++j) {
            AlbumInfo& next = *gallery.albums[static_cast<size_t>(j)];
            if (!Chosen(ctx, next) || next.m_bPhotosLoaded || next.m_bDownloaded || next.m_bLocked)
                continue;
            if (ctx.bUpdate && !ctx.bRecheck && AlbumHeldWhole(ctx.targetFolder(), gallery.user, next))
                continue;
            ahead = std::make_unique<PageReadAhead>();
            ahead->index = j;
            PageReadAhead* read = ahead.get();
            const bool started = read->work.Run([&ctx, &gallery, &next, &slots, read] {
                if (!slots.Acquire(ctx.stop))
                    return;
                read->result = ReadAlbumPhotos(gallery.siteKind, next, ctx.http, ctx.stop, read->failures, ctx.pageRetry);
                slots.Release();
            });
            if (!started)
                ahead.reset(); // no worker to be had: the album's pages are read when its turn comes
            return;
        }
    };
    // The album whose last photos are still arriving while the next one is prepared.
    struct Running {
        std::unique_ptr<CAlbumRun> run;
        int index;
        bool complete, picked;
    };
    std::unique_ptr<Running> running;
    CStopToken abort; // a photo that cannot be written ends every album in flight
    auto finish = [&](Running& r) {
        r.run->Join();
        for (const CString& folder : r.run->outcome.albumFolders)
            show(&IDownloadView::AlbumFolder, r.index, folder);
        TakeIn(outcome, r.run->outcome);
        if (!r.run->Ok())
            return false;
        show(&IDownloadView::SetAlbumPosition, r.index + 1);
        show(&IDownloadView::ShowAlbumPercent, PercentText(r.index + 1, total));
        // An album read only in part, with photos given up, or of which the user picked photos, is
        // fetched again by the next download.
        if (r.complete && r.run->Whole() && !r.picked) {
            gallery.albums[static_cast<size_t>(r.index)]->m_bDownloaded = 1;
            show(&IDownloadView::AlbumDownloaded, r.index);
        }
        return true;
    };
    for (int i = 0;; ++i) {
        if (i >= total) {
            if (!moreAlbums())
                break;
            show(&IDownloadView::SetAlbumRange, total);
        }
        if (ctx.stop.IsStopped() || abort.IsStopped())
            break;
        AlbumInfo& album = *gallery.albums[static_cast<size_t>(i)];
        if (!Chosen(ctx, album))
            continue;
        if (album.m_bLocked) {
            // Its photos are behind a password the program does not ask for.
            outcome.skippedAlbums.push_back(SkippedAlbum{album.m_strName, LockedAlbumText()});
            continue;
        }
        if (ctx.bUpdate && !ctx.bRecheck && (!ahead || ahead->index != i) &&
            AlbumHeldWhole(ctx.targetFolder(), gallery.user, album)) {
            ++outcome.nAlbumsUpToDate; // not a page asked for
            continue;
        }
        bool complete = true;
        if (ahead && ahead->index == i) {
            // Its pages were read while the album before it arrived.
            ahead->Join();
            outcome.pageFailures.insert(outcome.pageFailures.end(), ahead->failures.begin(), ahead->failures.end());
            const ReadResult read = ahead->result;
            ahead.reset();
            if (read == ReadResult::Stopped)
                break;
            complete = read == ReadResult::Complete;
            if (!complete)
                outcome.incompleteAlbums.push_back(album.m_strName);
            show(&IDownloadView::AlbumPhotosRead, i, album);
        } else if (!album.m_bPhotosLoaded) {
            // Beside an album still arriving, the pages take one of the job's transfers too.
            const bool slot = ctx.nTransfers > 1;
            if (slot && !slots.Acquire(ctx.stop))
                break;
            const ReadResult read =
                ReadAlbumPhotos(gallery.siteKind, album, ctx.http, ctx.stop, outcome.pageFailures, ctx.pageRetry);
            if (slot)
                slots.Release();
            if (read == ReadResult::Stopped)
                break;
            complete = read == ReadResult::Complete;
            if (!complete)
                outcome.incompleteAlbums.push_back(album.m_strName);
            show(&IDownloadView::AlbumPhotosRead, i, album);
        }
        if (album.m_bDownloaded) {
            ++outcome.nAlbumsSkipped;
            continue;
        }
        if (album.m_bLocked) { // found so on its own page
            outcome.skippedAlbums.push_back(SkippedAlbum{album.m_strName, LockedAlbumText()});
            continue;
        }
        const bool picked = album.m_bPhotoPicks != 0;
        readAhead(i);
        // This album starts beside the last photos of the one before, which then ends first, in
        // order: its bar moves, it is marked, and only then is this one shown.
        auto run = std::make_unique<CAlbumRun>(ctx, gallery, album, gate, slots, abort, !running);
        if (running && !finish(*running)) {
            abort.Stop();
            run->Join();
            TakeIn(outcome, run->outcome);
            running.reset();
            break;
        }
        run->Show();
        running = std::make_unique<Running>(Running{std::move(run), i, complete, picked});
        // One by one, the album ends before the next begins; with several transfers, the next album
        // begins once every photo of this one is on its way.
        if (ctx.nTransfers <= 1) {
            const bool ok = finish(*running);
            running.reset();
            if (!ok)
                break;
        } else {
            running->run->WaitAllTaken();
        }
    }
    if (running)
        finish(*running);
    abort.Stop(); // nothing more is to start
    if (ahead)
        ahead->Join(); // ended at once by the stop, or read in vain after a file error
    outcome.bStopped = ctx.stop.IsStopped();
    return outcome;
}

DownloadOutcome RunDownloadJob(DownloadJobContext& ctx) {
    DownloadOutcome outcome = DownloadAlbums(ctx);
    // What is missing stays in sight after the message has gone: the list goes into the target.
    if (!outcome.bStopped && !outcome.failedPhotos.empty())
        outcome.strFailureList = WriteFailureList(ctx.targetFolder(), outcome.failedPhotos);
    if (!outcome.bStopped)
        DownloadShow(ctx.view, ctx.stop)(&IDownloadView::ShowDownloadFinished, outcome);
    return outcome;
}
