/*
 * Provides what a job's readers work with while a service reads its pages: CGalleryPages for the
 * album list and CAlbumPages for one album's photos. Both fetch through FetchPage with the job's
 * retries and count the bytes read against ScanBounds. Each failed, capped, unrecognised or
 * over-bound page is recorded in a failures list. The gallery side also shows each one on the
 * status line, while the album side marks the album incomplete. Once a bound is reached, a Full
 * flag makes every later Fetch return false without a request.
 */
#include "sites/ServicePages.h"

#include "core/CodePage.h"
#include "core/Tr.h"

#include <algorithm>

CString UnrecognisedPageText() { return Tr("ServicePages", "页面格式无法识别，网站可能已经改版"); }

namespace {

PageFailure CapFailure(const CString& album, const CString& address, int claimed) {
    const CString text = Fill(Tr("ServicePages", "页面说有 %1 页，超过上限 %2 页，只读取了前 %2 页"),
                              {Num(claimed), Num(kMaxPages)});
    // Numbered kMaxPages + 1, the first page left unread: a claim of 12000 gives page 10001, with
    // error and reason the same text.
    return PageFailure{album, kMaxPages + 1, address, text, text};
}

CString BytesBoundText(long long bound) {
    return Fill(Tr("ServicePages", "读取的页面超过 %1 MB，其余的页面没有读取"), {Num(bound >> 20)});
}

PageFailure UnrecognisedFailure(const CString& album, const CString& address, int number) {
    PageFailure f{album, number, address, UnrecognisedPageText(), UnrecognisedPageText() + CString("：") + address};
    f.unrecognised = true;
    return f;
}

} // namespace

CGalleryPages::CGalleryPages(GalleryInfo& gallery, const CHttpClient& http, const CStopGuard<IScanView>& show,
                             const CStopToken& stop, const PageRetry& retry)
    : m_gallery(gallery), m_http(http), m_show(show), m_stop(stop), m_retry(retry) {
    m_address = gallery.m_strAddress;
    m_user = gallery.m_strUser;
}

void CGalleryPages::ShowStatus(const CString& text) {
    lastStatus = text;
    m_show(&IScanView::ShowStatus, text);
}

bool CGalleryPages::Fetch(const CString& address, int number, CString& page, PageCheck whole) {
    // Retries of list pages are shown on the status line; CAlbumPages passes no callback.
    const BeforeRetry showRetry = [&](const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
        ShowStatus(PageRetryText(reason, attempt, attempts, pause));
    };
    if (m_bFull) {
        page.Empty();
        return false;
    }
    const HttpResult result = FetchPage(m_http, address, page, m_stop, m_retry, showRetry, whole);
    if (result) {
        m_nBytes += page.GetLength();
        // The page that crosses the byte bound is still returned and read; only later fetches are
        // refused. Example: if the 7th page brings the total one byte over the bound, page 7 is
        // read and page 8 is never requested.
        if (m_nBytes > m_retry.bounds.pageBytes)
            Full(BytesBoundText(m_retry.bounds.pageBytes), number); // this page is still read
        return true;
    }
    if (m_stop.IsStopped())
        return false;
    failures.push_back(PageFailure{CString(), number, address, result.FailureText(), result.reason});
    ShowStatus(PageFailureText(failures.back()));
    return false;
}

void CGalleryPages::Full(const CString& text, int number) {
    if (m_bFull)
        return;
    m_bFull = true;
    failures.push_back(PageFailure{CString(), number, m_address, text, text});
    ShowStatus(PageFailureText(failures.back()));
}

bool CGalleryPages::Publish(AlbumList& pageAlbums, int pages) {
    // A stopped search adds nothing more.
    const size_t room = static_cast<size_t>(m_retry.bounds.albums) - std::min(found.size(), static_cast<size_t>(m_retry.bounds.albums));
    const bool full = pageAlbums.size() > room;
    if (full)
        pageAlbums.resize(room);
    // The trim happens first, but after a stop the gallery, its page counts and the view stay
    // untouched.
    if (m_stop.IsStopped())
        return false;
    ++m_gallery.m_nPagesRead;
    if (pages > 0)
        m_gallery.m_nPagesTotal = pages;
    // The view is given copies: the records here stay the search's own.
    AlbumList copies;
    copies.reserve(pageAlbums.size());
    for (const AlbumPtr& album : pageAlbums)
        copies.push_back(std::make_shared<AlbumInfo>(*album));
    m_gallery.m_albums.insert(m_gallery.m_albums.end(), pageAlbums.begin(), pageAlbums.end());
    found.insert(found.end(), pageAlbums.begin(), pageAlbums.end());
    pageAlbums.clear();
    const int read = m_gallery.m_nPagesRead;
    m_show(&IScanView::AlbumsAdded, AlbumsFound{std::move(copies), read, m_gallery.m_nPagesTotal});
    // The bound failure follows AlbumsAdded, so the albums kept from this page are published
    // before the status line names the bound.
    if (full) {
        Full(Fill(Tr("ServicePages", "相册超过 %1 个，只列出了前 %1 个"), {Num(m_retry.bounds.albums)}), read);
    }
    return !full;
}

bool CGalleryPages::AddsNothing(const AlbumList& pageAlbums) {
    bool added = false;
    // The insert sits before the || so that every address on the page is remembered, not just
    // those up to the first new one. A page whose addresses were all seen before returns true.
    for (const AlbumPtr& album : pageAlbums)
        added = m_seen.insert(album->m_strAddress.Str()).second || added;
    return !added;
}

int CGalleryPages::CapPages(int claimed) {
    if (claimed <= kMaxPages)
        return claimed;
    failures.push_back(CapFailure(CString(), m_address, claimed));
    return kMaxPages;
}

void CGalleryPages::SetUser(const CString& user) {
    if (m_stop.IsStopped())
        return;
    m_gallery.m_strUser = user;
    m_user = user;
    m_show(&IScanView::ShowGalleryUser, user);
}

AlbumPtr CGalleryPages::ReadWholeAlbum(const CString& address, const std::function<void(CAlbumPages&)>& read) {
    auto album = std::make_shared<AlbumInfo>();
    album->m_strAddress = address;
    // Shares the search's failures list, so the album's failed pages are reported along with the
    // gallery's.
    CAlbumPages albumPages(*album, m_http, m_stop, failures, m_retry);
    read(albumPages);
    album->m_bPhotosLoaded = albumPages.Complete() ? 1 : 0;
    return album;
}

bool CGalleryPages::PublishOnly(const AlbumPtr& album, const CString& name) {
    album->m_strName = name;
    for (PhotoInfo& photo : album->m_photos)
        photo.m_strAlbumName = name;
    // The count is at least what was read: a stated count of 0 with 37 photos read gives 37.
    album->m_nPhotoCount = std::max(album->m_nPhotoCount, static_cast<int>(album->m_photos.size()));
    AlbumList one{album};
    return Publish(one, 1);
}

void CGalleryPages::Fail(const CString& address, int number, const CString& reason) {
    failures.push_back(PageFailure{CString(), number, address, reason, reason});
    ShowStatus(PageFailureText(failures.back()));
}

void CGalleryPages::Unrecognised(const CString& address, int number) {
    if (Stopped())
        return; // a page whose reading a stop ended is no redesign
    failures.push_back(UnrecognisedFailure(CString(), address, number));
    ShowStatus(PageFailureText(failures.back()));
}

CAlbumPages::CAlbumPages(AlbumInfo& album, const CHttpClient& http, const CStopToken& stop, PageFailures& failures,
                         const PageRetry& retry)
    : m_album(album), m_http(http), m_stop(stop), m_failures(failures), m_retry(retry) {
    // The readers take the album's name and stated count from a page record and fill its list, which
    // Append then adds to the album. A list left by an earlier, interrupted read is dropped: reading
    // again must not list a photo twice.
    m_page.m_strName = album.m_strName;
    // The name and count go into m_page so readers can stamp photos and bound their loop. The
    // album itself is filled only by Append.
    m_page.m_nPhotoCount = album.m_nPhotoCount;
    m_page.m_strAddress = album.m_strAddress;
    m_address = album.m_strAddress;
    if (stop.IsStopped())
        return; // a stopped job changes nothing
    album.m_photos.clear();
    album.m_bPhotoPicks = 0; // the picks were of the list just dropped
    album.m_bPhotosListed = 0;
}

bool CAlbumPages::Fetch(const CString& address, int number, CString& page, PageCheck whole,
                        const std::string* postBody) {
    // Reset on every call, so LastFailed speaks only of the latest page.
    m_bLastFailed = false;
    if (m_bFull) {
        page.Empty();
        return false;
    }
    m_nLastPage = number;
    const HttpResult result = FetchPage(m_http, address, page, m_stop, m_retry, nullptr, whole, postBody);
    if (result) {
        m_nBytes += page.GetLength();
        if (m_nBytes > m_retry.bounds.pageBytes)
            Full(BytesBoundText(m_retry.bounds.pageBytes), number); // this page is still read
        return true;
    }
    if (m_stop.IsStopped())
        return false;
    m_bLastFailed = true;
    m_bComplete = false;
    // Not shown here, since CAlbumPages holds no view; callers report these failures themselves.
    m_failures.push_back(PageFailure{m_page.m_strName, number, address, result.FailureText(), result.reason});
    // Returns true despite the failure, so the reader can still look at what the failed attempt
    // left in page and check LastFailed.
    return true;
}

void CAlbumPages::Full(const CString& text, int number) {
    if (m_bFull)
        return;
    m_bFull = true;
    m_bComplete = false;
    m_failures.push_back(PageFailure{m_page.m_strName, number, m_address, text, text});
}

bool CAlbumPages::Append(bool& added) {
    if (m_stop.IsStopped())
        return false;
    const size_t bound = static_cast<size_t>(m_retry.bounds.photos);
    // Trims the same way as the gallery's Publish: with a bound of 100000 and 99998 photos listed,
    // a page of 5 keeps 2 and marks the album full.
    const size_t room = bound - std::min(m_album.m_photos.size(), bound);
    const bool full = m_page.m_photos.size() > room;
    if (full)
        m_page.m_photos.resize(room);
    added = false;
    // The key joins the image address, album file name and original name with tabs. The insert
    // runs before the || so every photo on the page is remembered.
    for (const PhotoInfo& photo : m_page.m_photos) {
        // Two photos may share an image: a photo is known by its address and its names together.
        const std::string key = photo.m_strImageAddress.Str() + '\t' + photo.m_strAlbumFileName.Str() + '\t' +
                                photo.m_strOriginalName.Str();
        added = m_seen.insert(key).second || added;
    }
    m_album.m_photos.insert(m_album.m_photos.end(), m_page.m_photos.begin(), m_page.m_photos.end());
    m_page.m_photos.clear();
    if (full) {
        Full(Fill(Tr("ServicePages", "图片超过 %1 张，只列出了前 %1 张"), {Num(m_retry.bounds.photos)}), m_nLastPage);
    }
    return !full;
}

int CAlbumPages::CapPages(int claimed) {
    if (claimed <= kMaxPages)
        return claimed;
    m_failures.push_back(CapFailure(m_page.m_strName, m_address, claimed));
    // A capped album is never marked loaded.
    m_bComplete = false;
    return kMaxPages;
}

void CAlbumPages::Unrecognised(const CString& address, int number) {
    if (Stopped())
        return;
    m_failures.push_back(UnrecognisedFailure(m_page.m_strName, address, number));
    m_bComplete = false;
}

void CAlbumPages::MarkLocked() {
    m_album.m_bLocked = 1;
}
