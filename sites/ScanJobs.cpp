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

// What the search job works from: the gallery's address, user part and service, copied once at its
// start, and the albums it has found so far (which the gallery's list holds too).
struct GalleryScan {
    CString address;
    CString user;
    int siteKind = 0;
    AlbumList found;
};

// Adds the albums read from one page to the gallery, unless the job has been stopped: a stopped
// search adds nothing, not even to a list that a new search has emptied meanwhile.
bool Publish(GalleryInfo& gallery, GalleryScan& scan, AlbumList& pageAlbums, const CStopToken& stop) {
    std::lock_guard<std::mutex> lock(*gallery.m_pLock);
    if (stop.IsStopped())
        return false;
    gallery.m_albums.insert(gallery.m_albums.end(), pageAlbums.begin(), pageAlbums.end());
    scan.found.insert(scan.found.end(), pageAlbums.begin(), pageAlbums.end());
    pageAlbums.clear();
    return true;
}

void ScanYupooGallery(GalleryInfo& gallery, GalleryScan& scan, CString& page, CHttpClient& http, IScanView& view,
                      const CStopToken& stop) {
    AlbumList pageAlbums;
    ParseYupooAlbums(scan.address, page, pageAlbums);
    if (!Publish(gallery, scan, pageAlbums, stop))
        return;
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
        http.GetPage(scan.address + CString::Formatted("page%d/", n), page, &stop);
        if (stop.IsStopped())
            return;
        ParseYupooAlbums(scan.address, page, pageAlbums);
        if (!Publish(gallery, scan, pageAlbums, stop))
            return;
    }
}

} // namespace

void ScanGallery(GalleryInfo& gallery, CHttpClient& http, IScanView& shownView, const CStopToken& stop) {
    CGuardedScanView view(shownView, stop);
    GalleryScan scan;
    {
        std::lock_guard<std::mutex> lock(*gallery.m_pLock);
        scan.address = gallery.m_strAddress;
        scan.user = gallery.m_strUser;
        scan.siteKind = gallery.m_nSiteKind;
    }
    view.ShowGalleryUser(scan.user);
    view.ShowStatus(ScanStatusStarting());
    CString page;
    const int ok = http.GetPage(scan.address, page, &stop);
    if (stop.IsStopped())
        return;
    if (ok) {
        if (scan.siteKind == SiteKind_Yupoo) {
            ScanYupooGallery(gallery, scan, page, http, view, stop);
        } else if (scan.siteKind == SiteKind_Picasa) {
            if (page.Find("showall=true") != -1) {
                page.Empty();
                http.GetPage(scan.address + "?showall=true#100", page, &stop);
            }
            AlbumList pageAlbums;
            if (!stop.IsStopped())
                ParsePicasaAlbums(page, pageAlbums);
            Publish(gallery, scan, pageAlbums, stop);
        }
    }
    if (stop.IsStopped())
        return;
    view.ShowAlbumCount(CString::Formatted("%d", static_cast<int>(scan.found.size())));
    int total = 0;
    {
        std::lock_guard<std::mutex> lock(*gallery.m_pLock);
        if (stop.IsStopped())
            return;
        for (const AlbumPtr& album : scan.found)
            gallery.m_nTotalPhotos += album->m_nPhotoCount;
        total = gallery.m_nTotalPhotos;
    }
    view.ShowPhotoTotal(CString::Formatted("%d", total));
    view.ShowAlbums(scan.found);
}

namespace {

// Adds the photos read from one page to the album, unless the job has been stopped.
bool AppendPhotos(AlbumInfo& album, AlbumInfo& pagePhotos, std::mutex& recordsLock, const CStopToken& stop) {
    std::lock_guard<std::mutex> lock(recordsLock);
    if (stop.IsStopped())
        return false;
    album.m_photos.insert(album.m_photos.end(), pagePhotos.m_photos.begin(), pagePhotos.m_photos.end());
    pagePhotos.m_photos.clear();
    return true;
}

} // namespace

bool ReadAlbumPhotos(int siteKind, AlbumInfo& album, CHttpClient& http, const CStopToken& stop,
                     std::mutex& recordsLock) {
    // The readers take the album's name and stated count from a copy and fill the copy's list, so
    // that the album itself changes only under the lock. A list left by an earlier, interrupted
    // read is dropped: reading again must not list a photo twice.
    AlbumInfo pagePhotos;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        if (stop.IsStopped())
            return false;
        album.m_photos.clear();
        pagePhotos.m_strName = album.m_strName;
        pagePhotos.m_nPhotoCount = album.m_nPhotoCount;
    }
    const CString address = album.m_strAddress;
    CString page;
    if (siteKind == SiteKind_Picasa) {
        http.GetPage(address, page, &stop);
        if (stop.IsStopped())
            return false;
        ParsePicasaPhotos(pagePhotos, page);
        if (!AppendPhotos(album, pagePhotos, recordsLock, stop))
            return false;
    } else if (siteKind == SiteKind_Yupoo) {
        http.GetPage(address, page, &stop);
        if (stop.IsStopped())
            return false;
        ParseYupooPhotos(pagePhotos, page);
        if (!AppendPhotos(album, pagePhotos, recordsLock, stop))
            return false;
        const int e = page.Find("end\">");
        const int last = e == -1 ? 0 : NumberAt(page, e + 5, "<");
        for (int n = 2; n <= last; ++n) {
            CString pageAddress = address;
            pageAddress.Replace("?style=detail", CString::Formatted("page%d/?style=detail", n).View());
            page.Empty();
            http.GetPage(pageAddress, page, &stop);
            if (stop.IsStopped())
                return false;
            ParseYupooPhotos(pagePhotos, page);
            if (!AppendPhotos(album, pagePhotos, recordsLock, stop))
                return false;
        }
    }
    std::lock_guard<std::mutex> lock(recordsLock);
    if (stop.IsStopped())
        return false;
    album.m_bPhotosLoaded = 1;
    return true;
}

void ScanAlbum(int siteKind, const AlbumPtr& album, CHttpClient& http, IScanView& shownView, const CStopToken& stop,
               std::mutex& recordsLock) {
    CGuardedScanView view(shownView, stop);
    if (!album)
        return;
    view.ClearPhotoView();
    if (!ReadAlbumPhotos(siteKind, *album, http, stop, recordsLock))
        return;
    view.ShowPhotos(album);
}
