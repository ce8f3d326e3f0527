#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "sites/PageReaders.h"

CString ScanStatusStarting() { return FromUtf8("正在分析相册地址......"); }
CString ScanStatusPaged() { return FromUtf8("包含分页，分析分页地址....."); }
CString ScanStatusPage(int page, int last) {
    static const std::string pattern = Utf8ToGbk("分析第%d页,共%d页");
    return CString::Formatted(pattern.c_str(), page, last);
}

namespace {

// Passes a change on only while the job has not been stopped: a stopped job shows nothing more.
class CGuardedScanView : public IScanView {
public:
    CGuardedScanView(IScanView& view, const CStopToken& stop) : m_view(view), m_stop(stop) {}
    void ShowGalleryUser(const CString& user) override { Pass([&] { m_view.ShowGalleryUser(user); }); }
    void ShowStatus(const CString& text) override { Pass([&] { m_view.ShowStatus(text); }); }
    void ShowAlbumCount(const CString& text) override { Pass([&] { m_view.ShowAlbumCount(text); }); }
    void ShowPhotoTotal(const CString& text) override { Pass([&] { m_view.ShowPhotoTotal(text); }); }
    void ShowAlbums(const AlbumList& albums) override { Pass([&] { m_view.ShowAlbums(albums); }); }
    void ClearPhotoView() override { Pass([&] { m_view.ClearPhotoView(); }); }
    void ShowPhotos(const AlbumPtr& album) override { Pass([&] { m_view.ShowPhotos(album); }); }

private:
    template <typename Call>
    void Pass(Call call) {
        if (!m_stop.IsStopped())
            call();
    }
    IScanView& m_view;
    const CStopToken& m_stop;
};

// The number written from `from` up to the terminator; 0 when there are no digits.
int NumberAt(const CString& page, int from, const char* terminator) {
    return page.Mid(from, page.Find(terminator, from) - from).ToInt();
}

void ScanYupooGallery(GalleryInfo& gallery, CString& page, CHttpClient& http, IScanView& view,
                      const CStopToken& stop) {
    ParseYupooAlbums(gallery.m_strAddress, page, gallery.m_albums);
    const int p = page.Find("pages");
    if (p == -1)
        return;
    view.ShowStatus(ScanStatusPaged());
    const int e = page.Find("end", p);
    if (e == -1)
        return;
    const int last = NumberAt(page, e + 5, "</a>");
    for (int n = 2; n <= last; ++n) {
        if (stop.IsStopped())
            return;
        view.ShowStatus(ScanStatusPage(n, last));
        page.Empty();
        http.GetPage(gallery.m_strAddress + CString::Formatted("page%d/", n), page, &stop);
        if (stop.IsStopped())
            return;
        ParseYupooAlbums(gallery.m_strAddress, page, gallery.m_albums);
    }
}

} // namespace

void ScanGallery(GalleryInfo& gallery, CHttpClient& http, IScanView& shownView, const CStopToken& stop) {
    CGuardedScanView view(shownView, stop);
    view.ShowGalleryUser(gallery.m_strUser);
    view.ShowStatus(ScanStatusStarting());
    CString page;
    const int ok = http.GetPage(gallery.m_strAddress, page, &stop);
    if (stop.IsStopped())
        return;
    if (ok) {
        if (gallery.m_nSiteKind == SiteKind_Yupoo) {
            ScanYupooGallery(gallery, page, http, view, stop);
        } else if (gallery.m_nSiteKind == SiteKind_Picasa) {
            if (page.Find("showall=true") != -1) {
                page.Empty();
                http.GetPage(gallery.m_strAddress + "?showall=true#100", page, &stop);
            }
            if (!stop.IsStopped())
                ParsePicasaAlbums(page, gallery.m_albums);
        }
    }
    if (stop.IsStopped())
        return;
    view.ShowAlbumCount(CString::Formatted("%d", static_cast<int>(gallery.m_albums.size())));
    for (const AlbumPtr& album : gallery.m_albums)
        gallery.m_nTotalPhotos += album->m_nPhotoCount;
    view.ShowPhotoTotal(CString::Formatted("%d", gallery.m_nTotalPhotos));
    view.ShowAlbums(gallery.m_albums);
}

bool ReadAlbumPhotos(int siteKind, AlbumInfo& album, CHttpClient& http, const CStopToken& stop) {
    const CString address = album.m_strAddress;
    CString page;
    if (siteKind == SiteKind_Picasa) {
        http.GetPage(address, page, &stop);
        if (stop.IsStopped())
            return false;
        ParsePicasaPhotos(album, page);
    } else if (siteKind == SiteKind_Yupoo) {
        http.GetPage(address, page, &stop);
        if (stop.IsStopped())
            return false;
        ParseYupooPhotos(album, page);
        const int e = page.Find("end\">");
        const int last = e == -1 ? 0 : NumberAt(page, e + 5, "<");
        for (int n = 2; n <= last; ++n) {
            CString pageAddress = address;
            pageAddress.Replace("?style=detail", CString::Formatted("page%d/?style=detail", n).View());
            page.Empty();
            http.GetPage(pageAddress, page, &stop);
            if (stop.IsStopped())
                return false;
            ParseYupooPhotos(album, page);
        }
    }
    album.m_bPhotosLoaded = 1;
    return true;
}

void ScanAlbum(int siteKind, const AlbumPtr& album, CHttpClient& http, IScanView& shownView,
               const CStopToken& stop) {
    CGuardedScanView view(shownView, stop);
    if (!album)
        return;
    view.ClearPhotoView();
    if (!ReadAlbumPhotos(siteKind, *album, http, stop))
        return;
    view.ShowPhotos(album);
}
