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
#include "sites/PageFetch.h"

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

// The status texts of the search job (GBK).
CString ScanStatusStarting();                  // "正在分析相册地址......"
CString ScanStatusPaged();                     // "包含分页，分析分页地址....."
CString ScanStatusPage(int page, int last);    // "分析第%d页,共%d页"

// Reads the gallery's pages into gallery.m_albums (which the search command has emptied), adds up
// m_nTotalPhotos and hands the albums to the view. The gallery's address, user part and service are
// read once, at the start; the gallery changes only under its lock, and never after a stop. Returns
// the pages that could not be read; the status line names them too.
PageFailures ScanGallery(GalleryInfo& gallery, const CHttpClient& http, IScanView& view, const CStopToken& stop,
                         const PageRetry& retry = PageRetry());

enum class ReadResult {
    Complete,   // every page read; the album is marked loaded
    Incomplete, // a page could not be read: the album keeps what was read and stays not loaded
    Stopped,    // the album keeps the photos appended so far and stays not loaded
};

// Reads every page of one album into its photo list; a list left by an earlier, interrupted or
// incomplete read is replaced. The album's list and flags change only under recordsLock (the
// gallery's lock). Pages that could not be read are added to failures.
ReadResult ReadAlbumPhotos(int siteKind, AlbumInfo& album, const CHttpClient& http, const CStopToken& stop,
                           std::mutex& recordsLock, PageFailures& failures, const PageRetry& retry = PageRetry());

// The album-photos job: clears the photo view, reads the album, shows its photos (also those of an
// incomplete read, with the failure on the status line). Returns the pages that could not be read.
PageFailures ScanAlbum(int siteKind, const AlbumPtr& album, const CHttpClient& http, IScanView& view,
                       const CStopToken& stop, std::mutex& recordsLock, const PageRetry& retry = PageRetry());
