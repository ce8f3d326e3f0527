#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "sites/PageReaders.h"
#include "net/StopGuard.h"

#include <set>

CString ScanStatusStarting() { return FromUtf8("正在分析相册地址......"); }
CString ScanStatusPaged() { return FromUtf8("包含分页，分析分页地址....."); }
CString ScanStatusPage(int page, int last) {
    static const std::string pattern = Utf8ToGbk("分析第%d页,共%d页");
    return CString::Formatted(pattern.c_str(), page, last);
}

CString PageFailureText(const PageFailure& f) {
    if (!f.album.IsEmpty()) {
        static const std::string pattern = Utf8ToGbk("相册“%s”第%d页读取失败：");
        return CString::Formatted(pattern.c_str(), f.album.GetString(), f.page) + f.error;
    }
    if (f.page == 0)
        return FromUtf8("全部相册页读取失败：") + f.error;
    static const std::string pattern = Utf8ToGbk("相册列表第%d页读取失败：");
    return CString::Formatted(pattern.c_str(), f.page) + f.error;
}

CString PageFailuresText(const PageFailures& failures) {
    if (failures.empty())
        return CString();
    if (failures.size() == 1)
        return PageFailureText(failures.front());
    static const std::string pattern = Utf8ToGbk("%d个页面读取失败，");
    return CString::Formatted(pattern.c_str(), static_cast<int>(failures.size())) + PageFailureText(failures.front());
}

CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
    // The retry first: the status line is narrow, and the reason is long.
    static const std::string pattern = Utf8ToGbk("%lld 秒后第 %d/%d 次重试：");
    const long long seconds = (pause.count() + 999) / 1000;
    return CString::Formatted(pattern.c_str(), seconds, attempt, attempts) + reason;
}

int FetchPage(CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
              const PageRetry& retry, const BeforeRetry& beforeRetry) {
    std::chrono::milliseconds pause = retry.firstPause;
    for (int attempt = 1;; ++attempt) {
        page.Empty();
        if (http.GetPage(address, page, &stop))
            return 1;
        if (stop.IsStopped())
            return 0;
        const uint32_t status = http.m_dwStatusCode;
        // An unknown host name stays unknown: the user hears at once instead of after every pause.
        const bool final = (status >= 400 && status < 500 && status != 408 && status != 429) || http.m_bTooLarge ||
                           http.Failure() == TransferFailure::NoHost;
        if (final || attempt >= retry.attempts)
            return 0;
        if (beforeRetry)
            beforeRetry(http.m_strReason, attempt + 1, retry.attempts, pause);
        if (stop.WaitFor(pause))
            return 0;
        pause *= 2;
    }
}

namespace {

using ScanShow = CStopGuard<IScanView>;

const int kMaxPages = 10000;
const int kMaxFailedInARow = 3;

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
    PageRetry retry;
    PageFailures failures;
    CString lastStatus;
};

void ShowScanStatus(GalleryScan& scan, const ScanShow& show, const CString& text) {
    scan.lastStatus = text;
    show(&IScanView::ShowStatus, text);
}

// Fetches a page of the gallery; a failure is recorded and shown on the status line.
int FetchGalleryPage(GalleryScan& scan, const CString& address, int pageNumber, CString& page, CHttpClient& http,
                     const ScanShow& show, const CStopToken& stop) {
    const BeforeRetry showRetry = [&](const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
        ShowScanStatus(scan, show, PageRetryText(reason, attempt, attempts, pause));
    };
    if (FetchPage(http, address, page, stop, scan.retry, showRetry))
        return 1;
    if (stop.IsStopped())
        return 0;
    scan.failures.push_back(PageFailure{CString(), pageNumber, address, http.m_strLastError, http.m_strReason});
    ShowScanStatus(scan, show, PageFailureText(scan.failures.back()));
    return 0;
}

// Adds the albums read from one page to the gallery, unless the job has been stopped: a stopped
// search adds nothing, not even to a list that a new search has emptied meanwhile.
// `pages`: the album-list pages in all, once known (0 keeps what is known).
bool Publish(GalleryInfo& gallery, GalleryScan& scan, AlbumList& pageAlbums, const CStopToken& stop, int pages = 0) {
    std::lock_guard<std::mutex> lock(*gallery.m_pLock);
    if (stop.IsStopped())
        return false;
    ++gallery.m_nPagesRead;
    if (pages > 0)
        gallery.m_nPagesTotal = pages;
    gallery.m_albums.insert(gallery.m_albums.end(), pageAlbums.begin(), pageAlbums.end());
    scan.found.insert(scan.found.end(), pageAlbums.begin(), pageAlbums.end());
    pageAlbums.clear();
    return true;
}

// The pages a page list may claim are capped far above any real gallery or album: a hostile page
// cannot send the job on millions of requests. The cap is said as a page that was not read.
int CappedPages(int claimed, const CString& album, const CString& address, PageFailures& failures) {
    if (claimed <= kMaxPages)
        return claimed;
    const CString text = CString::Formatted(Utf8ToGbk("页面说有 %d 页，超过上限 %d 页，只读取了前 %d 页").c_str(), claimed,
                                            kMaxPages, kMaxPages);
    failures.push_back(PageFailure{album, kMaxPages + 1, address, text, text});
    return kMaxPages;
}

// Whether a page read whole added nothing the pages before it had not: the pages after it are not
// followed (a page list that does not end, or that repeats itself).
bool AddsNothing(const AlbumList& pageAlbums, std::set<std::string>& seen) {
    bool added = false;
    for (const AlbumPtr& album : pageAlbums)
        added = seen.insert(album->m_strAddress.Str()).second || added;
    return !added;
}

void ScanYupooGallery(GalleryInfo& gallery, GalleryScan& scan, CString& page, CHttpClient& http, const ScanShow& show,
                      const CStopToken& stop) {
    AlbumList pageAlbums;
    ParseYupooAlbums(scan.address, page, pageAlbums);
    std::set<std::string> seen;
    AddsNothing(pageAlbums, seen);
    const int p = page.Find("pages");
    const int e = p == -1 ? -1 : page.Find("end", p);
    const int last = e == -1 ? 1 : CappedPages(std::max(1, NumberAt(page, e + 5, "</a>")), CString(), scan.address,
                                               scan.failures);
    if (!Publish(gallery, scan, pageAlbums, stop, last))
        return;
    if (p == -1)
        return;
    ShowScanStatus(scan, show, ScanStatusPaged());
    if (e == -1)
        return;
    int failedInARow = 0;
    for (int n = 2; n <= last; ++n) {
        if (stop.IsStopped())
            return;
        ShowScanStatus(scan, show, ScanStatusPage(n, last));
        const int read = FetchGalleryPage(scan, scan.address + CString::Formatted("page%d/", n), n, page, http, show, stop);
        if (stop.IsStopped())
            return;
        failedInARow = read ? 0 : failedInARow + 1;
        ParseYupooAlbums(scan.address, page, pageAlbums);
        const bool nothingNew = read && AddsNothing(pageAlbums, seen);
        // Pages that keep failing one after the other end the list too: the rest would not be read either.
        if (!Publish(gallery, scan, pageAlbums, stop) || nothingNew || failedInARow >= kMaxFailedInARow)
            return;
    }
}

} // namespace

PageFailures ScanGallery(GalleryInfo& gallery, CHttpClient& http, IScanView& view, const CStopToken& stop,
                         const PageRetry& retry) {
    const ScanShow show(view, stop);
    GalleryScan scan;
    scan.retry = retry;
    {
        std::lock_guard<std::mutex> lock(*gallery.m_pLock);
        scan.address = gallery.m_strAddress;
        scan.user = gallery.m_strUser;
        scan.siteKind = gallery.m_nSiteKind;
    }
    show(&IScanView::ShowGalleryUser, scan.user);
    show(&IScanView::ShowStatus, ScanStatusStarting());
    CString page;
    const int ok = FetchGalleryPage(scan, scan.address, 1, page, http, show, stop);
    if (stop.IsStopped())
        return scan.failures;
    if (ok) {
        if (scan.siteKind == SiteKind_Yupoo) {
            ScanYupooGallery(gallery, scan, page, http, show, stop);
        } else if (scan.siteKind == SiteKind_Picasa) {
            if (page.Find("showall=true") != -1)
                FetchGalleryPage(scan, scan.address + "?showall=true#100", 0, page, http, show, stop);
            AlbumList pageAlbums;
            if (!stop.IsStopped())
                ParsePicasaAlbums(page, pageAlbums);
            Publish(gallery, scan, pageAlbums, stop, 1);
        }
    }
    if (stop.IsStopped())
        return scan.failures;
    show(&IScanView::ShowAlbumCount, CString::Formatted("%d", static_cast<int>(scan.found.size())));
    int total = 0;
    {
        std::lock_guard<std::mutex> lock(*gallery.m_pLock);
        if (stop.IsStopped())
            return scan.failures;
        for (const AlbumPtr& album : scan.found)
            gallery.m_nTotalPhotos += album->m_nPhotoCount;
        total = gallery.m_nTotalPhotos;
    }
    show(&IScanView::ShowPhotoTotal, CString::Formatted("%d", total));
    // What could not be read stays on the status line once the pages after it have been read.
    if (!scan.failures.empty() && scan.lastStatus != PageFailuresText(scan.failures))
        ShowScanStatus(scan, show, PageFailuresText(scan.failures));
    show(&IScanView::ShowAlbums, scan.found);
    return scan.failures;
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

ReadResult ReadAlbumPhotos(int siteKind, AlbumInfo& album, CHttpClient& http, const CStopToken& stop,
                           std::mutex& recordsLock, PageFailures& failures, const PageRetry& retry) {
    // The readers take the album's name and stated count from a copy and fill the copy's list, so
    // that the album itself changes only under the lock. A list left by an earlier, interrupted
    // read is dropped: reading again must not list a photo twice.
    AlbumInfo pagePhotos;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        if (stop.IsStopped())
            return ReadResult::Stopped;
        album.m_photos.clear();
        album.m_bPhotoPicks = 0; // the picks were of the list just dropped
        pagePhotos.m_strName = album.m_strName;
        pagePhotos.m_nPhotoCount = album.m_nPhotoCount;
    }
    const CString address = album.m_strAddress;
    bool complete = true;
    // Reads one page and adds its photos; a page that fails for good still gives what it held.
    auto readPage = [&](const CString& pageAddress, int number, CString& page,
                        void (*parse)(AlbumInfo&, const CString&)) {
        if (!FetchPage(http, pageAddress, page, stop, retry) && !stop.IsStopped()) {
            complete = false;
            failures.push_back(PageFailure{album.m_strName, number, pageAddress, http.m_strLastError, http.m_strReason});
        }
        if (stop.IsStopped())
            return false;
        parse(pagePhotos, page);
        return AppendPhotos(album, pagePhotos, recordsLock, stop);
    };
    CString page;
    if (siteKind == SiteKind_Picasa) {
        if (!readPage(address, 1, page, ParsePicasaPhotos))
            return ReadResult::Stopped;
    } else if (siteKind == SiteKind_Yupoo) {
        if (!readPage(address, 1, page, ParseYupooPhotos))
            return ReadResult::Stopped;
        const int e = page.Find("end\">");
        const int claimed = e == -1 ? 0 : NumberAt(page, e + 5, "<");
        const int last = CappedPages(claimed, album.m_strName, address, failures);
        if (claimed > kMaxPages)
            complete = false;
        // A photo is known by its address and its names together: two photos may share an image.
        const auto key = [](const PhotoInfo& photo) {
            return photo.m_strImageAddress.Str() + '\t' + photo.m_strAlbumFileName.Str() + '\t' +
                   photo.m_strOriginalName.Str();
        };
        std::set<std::string> seen;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            for (const PhotoInfo& photo : album.m_photos)
                seen.insert(key(photo));
        }
        int failedInARow = 0;
        for (int n = 2; n <= last; ++n) {
            CString pageAddress = address;
            pageAddress.Replace("?style=detail", CString::Formatted("page%d/?style=detail", n).View());
            const size_t failed = failures.size();
            size_t before = 0;
            {
                std::lock_guard<std::mutex> lock(recordsLock);
                before = album.m_photos.size();
            }
            if (!readPage(pageAddress, n, page, ParseYupooPhotos))
                return ReadResult::Stopped;
            // A page read whole that added no photo not seen before ends the album's pages, and so do
            // pages that keep failing one after the other.
            bool added = false;
            {
                std::lock_guard<std::mutex> lock(recordsLock);
                for (size_t i = before; i < album.m_photos.size(); ++i)
                    added = seen.insert(key(album.m_photos[i])).second || added;
            }
            failedInARow = failures.size() == failed ? 0 : failedInARow + 1;
            if ((!added && failures.size() == failed) || failedInARow >= kMaxFailedInARow)
                break;
        }
    }
    std::lock_guard<std::mutex> lock(recordsLock);
    if (stop.IsStopped())
        return ReadResult::Stopped;
    if (!complete)
        return ReadResult::Incomplete;
    album.m_bPhotosLoaded = 1;
    return ReadResult::Complete;
}

PageFailures ScanAlbum(int siteKind, const AlbumPtr& album, CHttpClient& http, IScanView& view,
                       const CStopToken& stop, std::mutex& recordsLock, const PageRetry& retry) {
    const ScanShow show(view, stop);
    PageFailures failures;
    if (!album)
        return failures;
    show(&IScanView::ClearPhotoView);
    if (ReadAlbumPhotos(siteKind, *album, http, stop, recordsLock, failures, retry) == ReadResult::Stopped)
        return failures;
    if (!failures.empty())
        show(&IScanView::ShowStatus, PageFailuresText(failures));
    show(&IScanView::ShowPhotos, album);
    return failures;
}
