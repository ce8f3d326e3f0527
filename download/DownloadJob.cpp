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

bool DownloadAlbum(DownloadJobContext& ctx, IDownloadView& view, AlbumInfo& album) {
    // The album's photos go into the folder made for it, even when the target changes meanwhile: a
    // new target applies from the next album on.
    const CString target = ctx.targetFolder();
    const CString folder = target + MakeAlbumFolder(target, ctx.gallery.m_strUser, album.m_strName);
    const int count = static_cast<int>(album.m_photos.size());
    view.SetPhotoRange(count);
    view.ShowCurrentAlbum(album.m_strName);
    view.ShowPhotoPercent("0%");
    for (int k = 0; k < static_cast<int>(album.m_photos.size()); ++k) {
        const PhotoInfo photo = album.m_photos[static_cast<size_t>(k)];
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
    AlbumList& albums = ctx.gallery.m_albums;
    view.SetAlbumRange(static_cast<int>(albums.size()));
    view.SetAlbumPosition(0);
    if (albums.empty())
        return true;
    for (size_t i = 0; i < albums.size(); ++i) {
        if (ctx.stop.IsStopped())
            return false;
        const AlbumPtr album = albums[i]; // kept alive even if the list is replaced meanwhile
        if (!album->m_bChecked)
            continue;
        if (!album->m_bPhotosLoaded && !ReadAlbumPhotos(ctx.gallery.m_nSiteKind, *album, ctx.http, ctx.stop))
            return false;
        if (album->m_bDownloaded)
            continue;
        if (!DownloadAlbum(ctx, view, *album))
            return false;
        const int total = static_cast<int>(albums.size());
        view.SetAlbumPosition(static_cast<int>(i) + 1);
        view.ShowAlbumPercent(PercentText(static_cast<int>(i) + 1, total));
        album->m_bDownloaded = 1;
    }
    return true;
}

void RunDownloadJob(DownloadJobContext& ctx) {
    if (DownloadAlbums(ctx))
        CGuardedDownloadView(ctx.view, ctx.stop).ShowDownloadFinished();
}
