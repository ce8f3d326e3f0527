/*
 * Runs the two scan jobs through the service found by the record's kind. Each job copies the
 * caller's client, gives the copy the service's profile, wraps the job's records in CGalleryPages
 * or CAlbumPages and lets the service read the pages. After a stop a job returns with what it has
 * and makes no further view call. Otherwise ScanGallery totals the stated photo counts and hands
 * the albums over, and ScanAlbum shows the photos even of an incomplete read.
 */
#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "net/StopGuard.h"
#include "sites/PhotoService.h"
#include "sites/ServicePages.h"
#include "core/Tr.h"

CString ScanStatusStarting() { return Tr("ScanJobs", "正在分析相册地址......"); }
CString ScanStatusPaged() { return Tr("ScanJobs", "包含分页，分析分页地址....."); }
CString ScanStatusPage(int page, int last) {
    return Fill(Tr("ScanJobs", "分析第%1页,共%2页"), {Num(page), Num(last)});
}

namespace {
using ScanShow = CStopGuard<IScanView>;
} // namespace

PageFailures ScanGallery(GalleryInfo& gallery, const CHttpClient& http, IScanView& view, const CStopToken& stop,
                         const PageRetry& retry) {
    const ScanShow show(view, stop);
    const IPhotoService* service = ServiceOfKind(gallery.m_siteKind);
    // A copy, so the profile set on it leaves the caller's client as it was.
    CHttpClient client(http);
    if (service)
        client.SetProfile(service->Profile(gallery.m_strAddress));
    CGalleryPages pages(gallery, client, show, stop, retry);
    show(&IScanView::ShowGalleryUser, pages.User());
    show(&IScanView::ShowStatus, ScanStatusStarting());
    // With no service for the kind, nothing is read and the gallery is shown with no albums.
    if (service)
        service->ReadGallery(pages);
    if (stop.IsStopped())
        return pages.failures;
    show(&IScanView::ShowAlbumCount, CString::Formatted("%d", static_cast<int>(pages.found.size())));
    // Adds to the gallery's existing total rather than resetting it.
    for (const AlbumPtr& album : pages.found)
        gallery.m_nTotalPhotos += album->m_nPhotoCount;
    show(&IScanView::ShowPhotoTotal, CString::Formatted("%lld", gallery.m_nTotalPhotos));
    // What could not be read stays on the status line once the pages after it have been read.
    if (!pages.failures.empty() && pages.lastStatus != PageFailuresText(pages.failures))
        pages.ShowStatus(PageFailuresText(pages.failures));
    show(&IScanView::ShowAlbums, pages.found);
    return pages.failures;
}

ReadResult ReadAlbumPhotos(SiteKind siteKind, AlbumInfo& album, const CHttpClient& http, const CStopToken& stop,
                           PageFailures& failures, const PageRetry& retry) {
    const IPhotoService* service = ServiceOfKind(siteKind);
    CHttpClient client(http);
    if (service)
        client.SetProfile(service->Profile(album.m_strAddress));
    CAlbumPages pages(album, client, stop, failures, retry);
    if (service)
        service->ReadAlbum(pages);
    if (stop.IsStopped())
        return ReadResult::Stopped;
    // An album is marked loaded only when no stop came and CAlbumPages still reports it complete,
    // meaning no page was failed, capped, unrecognised or over a bound.
    if (!pages.Complete())
        return ReadResult::Incomplete;
    album.m_bPhotosLoaded = 1;
    return ReadResult::Complete;
}

PageFailures ScanAlbum(SiteKind siteKind, const AlbumPtr& album, const CHttpClient& http, IScanView& view,
                       const CStopToken& stop, const PageRetry& retry) {
    const ScanShow show(view, stop);
    PageFailures failures;
    if (!album)
        return failures;
    show(&IScanView::ClearPhotoView);
    if (ReadAlbumPhotos(siteKind, *album, http, stop, failures, retry) == ReadResult::Stopped)
        return failures;
    if (!failures.empty())
        show(&IScanView::ShowStatus, PageFailuresText(failures));
    show(&IScanView::ShowPhotos, album);
    return failures;
}
