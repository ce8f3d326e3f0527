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

#include <mutex>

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
};

// The status texts of the search job (GBK).
CString ScanStatusStarting();                  // "正在分析相册地址......"
CString ScanStatusPaged();                     // "包含分页，分析分页地址....."
CString ScanStatusPage(int page, int last);    // "分析第%d页,共%d页"

// Reads the gallery's pages into gallery.m_albums (which the search command has emptied), adds up
// m_nTotalPhotos and hands the albums to the view. The gallery's address, user part and service are
// read once, at the start; the gallery changes only under its lock, and never after a stop.
void ScanGallery(GalleryInfo& gallery, CHttpClient& http, IScanView& view, const CStopToken& stop);

// Reads every page of one album into its photo list and marks it loaded; a list left by an earlier,
// interrupted read is replaced. The album's list and flags change only under recordsLock (the
// gallery's lock). Returns false when stopped: the album keeps the photos appended so far and stays
// marked as not loaded.
bool ReadAlbumPhotos(int siteKind, AlbumInfo& album, CHttpClient& http, const CStopToken& stop,
                     std::mutex& recordsLock);

// The album-photos job: clears the photo view, reads the album, shows its photos.
void ScanAlbum(int siteKind, const AlbumPtr& album, CHttpClient& http, IScanView& view, const CStopToken& stop,
               std::mutex& recordsLock);
