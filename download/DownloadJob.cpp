#include "download/DownloadJob.h"

#include "download/Naming.h"
#include "sites/ScanJobs.h"

#include <chrono>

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
    void ShowDownloadFinished() override { Pass([&] { m_view.ShowDownloadFinished(); }); }

private:
    template <typename Call>
    void Pass(Call call) {
        if (!m_stop.IsStopped())
            call();
    }
    IDownloadView& m_view;
    const CStopToken& m_stop;
};

// Fetches one photo until it arrives or the job is stopped.
bool FetchPhoto(DownloadJobContext& ctx, const CString& address, const CString& path) {
    while (!ctx.stop.IsStopped()) {
        if (ctx.http.DownloadFile(address, path, &ctx.stop))
            return true;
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

bool DownloadAlbum(DownloadJobContext& ctx, const GallerySnapshot& gallery, IDownloadView& view, AlbumInfo& album) {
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
        if (!FetchPhoto(ctx, photo.m_strImageAddress, path))
            return false;
        view.SetPhotoPosition(n);
        view.ShowPhotoPercent(PercentText(n, count));
    }
    return true;
}

} // namespace

bool DownloadAlbums(DownloadJobContext& ctx) {
    CGuardedDownloadView view(ctx.view, ctx.stop);
    std::mutex& recordsLock = *ctx.gallery.m_pLock;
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
    if (total == 0)
        return true;
    for (int i = 0; i < total; ++i) {
        if (ctx.stop.IsStopped())
            return false;
        AlbumInfo& album = *gallery.albums[static_cast<size_t>(i)];
        bool checked = false, loaded = false;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            checked = album.m_bChecked != 0;
            loaded = album.m_bPhotosLoaded != 0;
        }
        if (!checked)
            continue;
        if (!loaded && !ReadAlbumPhotos(gallery.siteKind, album, ctx.http, ctx.stop, recordsLock))
            return false;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            if (album.m_bDownloaded)
                continue;
        }
        if (!DownloadAlbum(ctx, gallery, view, album))
            return false;
        view.SetAlbumPosition(i + 1);
        view.ShowAlbumPercent(PercentText(i + 1, total));
        std::lock_guard<std::mutex> lock(recordsLock);
        album.m_bDownloaded = 1;
    }
    return true;
}

void RunDownloadJob(DownloadJobContext& ctx) {
    if (DownloadAlbums(ctx))
        CGuardedDownloadView(ctx.view, ctx.stop).ShowDownloadFinished();
}
