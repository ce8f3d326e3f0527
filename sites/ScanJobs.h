#pragma once
// The search job and the album-photos job: functions over records of the job's own, the HTTP client, a
// stop token and a view. They run on a worker; the view carries each change out wherever it shows it
// (the window on its UI thread, the command line on the terminal, the tests in a record). What the
// view is handed is valid for the call: a view that keeps it takes a copy (the window applies the
// copies to its own records).
//
// A stopped job returns at once and changes nothing more: no view call after the stop, and an
// album whose pages were being read stays marked as not loaded.

#include "core/Records.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"
#include "sites/PageFetch.h"

#include <chrono>
#include <functional>
#include <vector>

// A list page's albums, as the search found them (copies), and how far the list is read.
struct AlbumsFound {
    AlbumList albums;
    int pagesRead = 0;
    int pagesTotal = 0; // 0 until a page tells
};

class IScanView {
public:
    virtual ~IScanView() = default;
    virtual void ShowGalleryUser(const CString& user) = 0;  // the gallery's user part
    virtual void ShowStatus(const CString& text) = 0;       // the status line; each text replaces the last
    virtual void ShowAlbumCount(const CString& text) = 0;   // number of albums
    virtual void ShowPhotoTotal(const CString& text) = 0;   // sum of the stated photo counts
    virtual void ShowAlbums(const AlbumList& albums) = 0;   // as rows or thumbnails, all ticked
    virtual void ClearPhotoView() = 0;                      // before an album's pages are read
    // The album's photos, once read (loaded or not: m_bPhotosLoaded says whether every page was read).
    virtual void ShowPhotos(const AlbumPtr& album) = 0;
    // A list page's albums were added to the gallery: whoever keeps records of its own adds them
    // (the window; a download that starts while the search still reads the list).
    virtual void AlbumsAdded(const AlbumsFound& found) { (void)found; }
};

// The status texts of the search job.
CString ScanStatusStarting();                  // "正在分析相册地址......"
CString ScanStatusPaged();                     // "包含分页，分析分页地址....."
CString ScanStatusPage(int page, int last);    // "分析第%d页,共%d页"

// Reads the gallery's pages into gallery.m_albums (the search's own gallery, its list empty), adds up
// m_nTotalPhotos and hands the albums to the view. The gallery never changes after a stop. Returns
// the pages that could not be read; the status line names them too.
PageFailures ScanGallery(GalleryInfo& gallery, const CHttpClient& http, IScanView& view, const CStopToken& stop,
                         const PageRetry& retry = PageRetry());

enum class ReadResult {
    Complete,   // every page read; the album is marked loaded
    Incomplete, // a page could not be read: the album keeps what was read and stays not loaded
    Stopped,    // the album keeps the photos appended so far and stays not loaded
};

// Reads every page of one album (the job's own record) into its photo list; a list left by an
// earlier, interrupted or incomplete read is replaced. Pages that could not be read are added to
// failures.
ReadResult ReadAlbumPhotos(SiteKind siteKind, AlbumInfo& album, const CHttpClient& http, const CStopToken& stop,
                           PageFailures& failures, const PageRetry& retry = PageRetry());

// The album-photos job: clears the photo view, reads the album, shows its photos (also those of an
// incomplete read, with the failure on the status line). Returns the pages that could not be read.
PageFailures ScanAlbum(SiteKind siteKind, const AlbumPtr& album, const CHttpClient& http, IScanView& view,
                       const CStopToken& stop, const PageRetry& retry = PageRetry());
