#pragma once
// The search job and the album-photos job: functions over the records, the HTTP client, a stop token
// and a view. They run on a worker thread; the view carries each change out wherever it shows it
// (the window on its UI thread, the command line on the terminal, the tests in a record).
//
// A stopped job returns at once and changes nothing more: no view call after the stop, and an
// album whose pages were being read stays marked as not loaded.

#include "core/Records.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

class IScanView {
public:
    virtual ~IScanView() = default;
    virtual void ShowGalleryUser(const CString& user) = 0;  // the gallery's user part
    virtual void ShowStatus(const CString& text) = 0;       // the status line; each text replaces the last
    virtual void ShowAlbumCount(const CString& text) = 0;   // number of albums
    virtual void ShowPhotoTotal(const CString& text) = 0;   // sum of the stated photo counts
    virtual void ShowAlbums(const AlbumList& albums) = 0;   // as rows or thumbnails, all ticked
    virtual void ClearPhotoView() = 0;                      // before an album's pages are read
    virtual void ShowPhotos(const AlbumPtr& album) = 0;     // the album's photos, once read
    // A list page's albums were added to the gallery (under its lock), which now holds `albums`: for
    // a download that starts while the search still reads the list. Most views wait for ShowAlbums.
    virtual void AlbumsAdded(int albums) { (void)albums; }
};

// How a page request that fails is tried again: up to `attempts` requests in all, the pause before
// each new one doubling from firstPause. An answer 4xx other than 408 and 429 is not tried again.
// The stop ends a pause at once.
// What one search or one album's pages may bring, far above any real gallery (one real store holds
// 8,639 albums; a shared album at most 20,000 items): a server that sends more is not followed, what
// came up to the bound is listed, and the bound is said as a page failure.
struct ScanBounds {
    int albums = 100000;               // in one gallery
    int photos = 100000;               // in one album
    long long pageBytes = 1ll << 30;   // the pages of one list, or of one album, together
};

struct PageRetry {
    int attempts = 5;
    std::chrono::milliseconds firstPause{1000};
    ScanBounds bounds;
};

// A page that could not be read, even when tried again.
struct PageFailure {
    CString album;   // the album's name; empty for a page of the gallery
    int page = 1;    // from 1; 0 for the gallery's show-all page
    CString address;
    CString error;   // the client's text
    CString reason;  // the same in plain words: the server that could not be reached, a time-out, a status
    bool unrecognised = false; // the page answered, but not in a format its reader knows (a redesign)
};

using PageFailures = std::vector<PageFailure>;

// The first failure that is a page whose format was not recognised, or nullptr.
const PageFailure* FirstUnrecognised(const PageFailures& failures);

// The status-line text of a failed page (GBK), and of a whole list: the first failure, with the
// number of failed pages in front when there are several.
CString PageFailureText(const PageFailure& failure);
CString PageFailuresText(const PageFailures& failures);

// Called before a failed page is asked for again: the failure in plain words, the attempt that
// comes next (from 2) and the attempts in all, and the pause before it.
using BeforeRetry = std::function<void(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause)>;

// Whether a page that arrived is whole (a reader that can tell a page cut short by the server).
using PageCheck = bool (*)(const CString& page);

// Fetches a page into `page` as the jobs do, trying again after a failure, and after a page that
// `whole` finds cut short. 1 on success; 0 when it failed every time (the page then holds what the
// last attempt left) or the stop came.
// postBody: the page is asked for by a POST of that form body instead of a GET.
int FetchPage(CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
              const PageRetry& retry, const BeforeRetry& beforeRetry = nullptr, PageCheck whole = nullptr,
              const std::string* postBody = nullptr);

// The status line while a page waits to be asked for again (GBK): "N 秒后第 a/n 次重试：reason".
CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause);

// The status texts of the search job (GBK).
CString ScanStatusStarting();                  // "正在分析相册地址......"
CString ScanStatusPaged();                     // "包含分页，分析分页地址....."
CString ScanStatusPage(int page, int last);    // "分析第%d页,共%d页"

// Reads the gallery's pages into gallery.m_albums (which the search command has emptied), adds up
// m_nTotalPhotos and hands the albums to the view. The gallery's address, user part and service are
// read once, at the start; the gallery changes only under its lock, and never after a stop. Returns
// the pages that could not be read; the status line names them too.
PageFailures ScanGallery(GalleryInfo& gallery, CHttpClient& http, IScanView& view, const CStopToken& stop,
                         const PageRetry& retry = PageRetry());

enum class ReadResult {
    Complete,   // every page read; the album is marked loaded
    Incomplete, // a page could not be read: the album keeps what was read and stays not loaded
    Stopped,    // the album keeps the photos appended so far and stays not loaded
};

// Reads every page of one album into its photo list; a list left by an earlier, interrupted or
// incomplete read is replaced. The album's list and flags change only under recordsLock (the
// gallery's lock). Pages that could not be read are added to failures.
ReadResult ReadAlbumPhotos(int siteKind, AlbumInfo& album, CHttpClient& http, const CStopToken& stop,
                           std::mutex& recordsLock, PageFailures& failures, const PageRetry& retry = PageRetry());

// The album-photos job: clears the photo view, reads the album, shows its photos (also those of an
// incomplete read, with the failure on the status line). Returns the pages that could not be read.
PageFailures ScanAlbum(int siteKind, const AlbumPtr& album, CHttpClient& http, IScanView& view,
                       const CStopToken& stop, std::mutex& recordsLock, const PageRetry& retry = PageRetry());
