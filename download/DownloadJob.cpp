#include "download/DownloadJob.h"

#include "download/Naming.h"
#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "core/FsPath.h"

#include <chrono>
#include <cstdio>
#include <cstring>

CString DownloadEndMessage(const DownloadOutcome& outcome) {
    if (!outcome.strFileError.IsEmpty())
        return FromUtf8("无法保存图片，下载已停止：") + outcome.strFileError + "\n" + outcome.strFilePath;
    if (!outcome.incompleteAlbums.empty()) {
        CString text = FromUtf8("下载结束，但以下相册的页面没有读全，请稍后再下载：");
        for (const CString& name : outcome.incompleteAlbums)
            text += "\n" + name;
        return text;
    }
    return FromUtf8("下载完成！");
}

CString PercentText(int done, int total) {
    const long long percent = total > 0 ? static_cast<long long>(done) * 100 / total : 0;
    return CString::Formatted("%lld%%", percent);
}

namespace {

// Passes a change on only while the job has not been stopped: a stopped job shows nothing more.
class CGuardedDownloadView : public IDownloadView {
public:
    CGuardedDownloadView(IDownloadView& view, const CStopToken& stop) : m_view(view), m_stop(stop) {}
    void SetAlbumRange(int count) override { Pass([&] { m_view.SetAlbumRange(count); }); }
    void SetAlbumPosition(int position) override { Pass([&] { m_view.SetAlbumPosition(position); }); }
    void ShowAlbumPercent(const CString& text) override { Pass([&] { m_view.ShowAlbumPercent(text); }); }
    void SetPhotoRange(int count) override { Pass([&] { m_view.SetPhotoRange(count); }); }
    void SetPhotoPosition(int position) override { Pass([&] { m_view.SetPhotoPosition(position); }); }
    void ShowPhotoPercent(const CString& text) override { Pass([&] { m_view.ShowPhotoPercent(text); }); }
    void ShowCurrentAlbum(const CString& name) override { Pass([&] { m_view.ShowCurrentAlbum(name); }); }
    void ShowCurrentPhoto(const CString& name) override { Pass([&] { m_view.ShowCurrentPhoto(name); }); }
    void ShowDownloadFinished(const DownloadOutcome& outcome) override {
        Pass([&] { m_view.ShowDownloadFinished(outcome); });
    }

private:
    template <typename Call>
    void Pass(Call call) {
        if (!m_stop.IsStopped())
            call();
    }
    IDownloadView& m_view;
    const CStopToken& m_stop;
};

// The system's text for an error number.
CString SystemReason(int error) {
    char buffer[256];
    return CString(strerror_r(error, buffer, sizeof buffer));
}

// Fetches one photo until it arrives or the job is stopped. A file that cannot be written ends the
// job: the half-written file is removed and the reason goes into the outcome.
bool FetchPhoto(DownloadJobContext& ctx, const CString& address, const CString& path, DownloadOutcome& outcome) {
    while (!ctx.stop.IsStopped()) {
        if (ctx.http.DownloadFile(address, path, &ctx.stop))
            return true;
        if (ctx.http.m_nFileErrno != 0) {
            remove(ToFsPath(path).c_str());
            outcome.strFileError = SystemReason(ctx.http.m_nFileErrno);
            outcome.strFilePath = path;
            return false;
        }
        if (ctx.nRetryPauseMs > 0 && ctx.stop.WaitFor(std::chrono::milliseconds(ctx.nRetryPauseMs)))
            return false;
    }
    return false;
}

// What the job needs of the gallery, copied under its lock when the job starts: the download
// command keeps a new search from starting while the job runs, so the list cannot change meanwhile.
struct GallerySnapshot {
    int siteKind = 0;
    CString user;
    AlbumList albums;
};

bool DownloadAlbum(DownloadJobContext& ctx, const GallerySnapshot& gallery, IDownloadView& view, AlbumInfo& album,
                   DownloadOutcome& outcome) {
    std::mutex& recordsLock = *ctx.gallery.m_pLock;
    // The album's photos go into the folder made for it, even when the target changes meanwhile: a
    // new target applies from the next album on.
    const CString target = ctx.targetFolder();
    const CString folder = target + MakeAlbumFolder(target, gallery.user, album.m_strName);
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        count = static_cast<int>(album.m_photos.size());
    }
    view.SetPhotoRange(count);
    view.ShowCurrentAlbum(album.m_strName);
    view.ShowPhotoPercent("0%");
    for (int k = 0; k < count; ++k) {
        PhotoInfo photo;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            photo = album.m_photos[static_cast<size_t>(k)];
        }
        const int n = k + 1;
        const CString name = PhotoFileName(photo, ctx.namingOption.load(), n);
        const CString path = MakeUniqueFilePath(folder, name);
        view.ShowCurrentPhoto(photo.m_strAlbumFileName);
        if (!FetchPhoto(ctx, photo.m_strImageAddress, path, outcome))
            return false;
        view.SetPhotoPosition(n);
        view.ShowPhotoPercent(PercentText(n, count));
    }
    return true;
}

} // namespace

DownloadOutcome DownloadAlbums(DownloadJobContext& ctx) {
    CGuardedDownloadView view(ctx.view, ctx.stop);
    std::mutex& recordsLock = *ctx.gallery.m_pLock;
    DownloadOutcome outcome;
    GallerySnapshot gallery;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        gallery.siteKind = ctx.gallery.m_nSiteKind;
        gallery.user = ctx.gallery.m_strUser;
        gallery.albums = ctx.gallery.m_albums; // the records stay alive even if the list is replaced
    }
    const int total = static_cast<int>(gallery.albums.size());
    view.SetAlbumRange(total);
    view.SetAlbumPosition(0);
    for (int i = 0; i < total; ++i) {
        if (ctx.stop.IsStopped())
            break;
        AlbumInfo& album = *gallery.albums[static_cast<size_t>(i)];
        bool checked = false, loaded = false;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            checked = album.m_bChecked != 0;
            loaded = album.m_bPhotosLoaded != 0;
        }
        if (!checked)
            continue;
        bool complete = true;
        if (!loaded) {
            const ReadResult read = ReadAlbumPhotos(gallery.siteKind, album, ctx.http, ctx.stop, recordsLock,
                                                    outcome.pageFailures, ctx.pageRetry);
            if (read == ReadResult::Stopped)
                break;
            complete = read == ReadResult::Complete;
            if (!complete)
                outcome.incompleteAlbums.push_back(album.m_strName);
        }
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            if (album.m_bDownloaded)
                continue;
        }
        if (!DownloadAlbum(ctx, gallery, view, album, outcome))
            break;
        view.SetAlbumPosition(i + 1);
        view.ShowAlbumPercent(PercentText(i + 1, total));
        // An album read only in part is fetched again, whole, by the next download.
        if (complete) {
            std::lock_guard<std::mutex> lock(recordsLock);
            album.m_bDownloaded = 1;
        }
    }
    outcome.bStopped = ctx.stop.IsStopped();
    return outcome;
}

DownloadOutcome RunDownloadJob(DownloadJobContext& ctx) {
    const DownloadOutcome outcome = DownloadAlbums(ctx);
    if (!outcome.bStopped)
        CGuardedDownloadView(ctx.view, ctx.stop).ShowDownloadFinished(outcome);
    return outcome;
}
