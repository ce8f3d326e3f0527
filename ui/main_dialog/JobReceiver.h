#pragma once
// What the jobs tell the window, taken on the UI thread: the texts and bars they move, the rows and
// thumbnails they show, and what they found, applied to the window's records, which the window alone
// owns. A job's adapter holds the receiver and its channel and posts values to it; it holds no widget
// and no record of the window. UI thread only (each method checks it).

#include "core/Records.h"
#include "download/TransferMeter.h"
#include "sites/ScanJobs.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CListPanel;
struct DialogControls;
struct DownloadOutcome;

class CJobReceiver : public QObject {
public:
    enum class Field { Status, GalleryUser, AlbumCount, PhotoCount, AlbumPercent, PhotoPercent, CurrentAlbum, CurrentPhoto };
    enum class Bar { Albums, Photos };

    // barsFree: whether the bars may show a thumbnail job's progress (no download holds them).
    // A child of the window (the channels' context: what is posted after the window has gone is dropped).
    CJobReceiver(QObject* window, const DialogControls& controls, CListPanel& list, GalleryInfo& gallery,
                 std::function<bool()> barsFree)
        : QObject(window), m_controls(controls), m_list(list), m_gallery(gallery), m_barsFree(std::move(barsFree)) {}

    void SetText(Field field, const QString& text);
    void SetRange(Bar bar, int count);
    // The photo bar's new range, its position kept (it moves when the album's first photo is done).
    void SetRangeKeepingPosition(Bar bar, int count);
    void SetPosition(Bar bar, int position);

    // The list: from now on its rows stand for the gallery's albums, or for the photos of the album
    // being read; every record that has no row yet gets one (the report view).
    void BeginAlbums();
    void BeginPhotos();
    void ShowRest();
    // A thumbnail job's items: its bar started, then item n of count (from 1) shown with its image.
    void BeginThumbnails(Bar bar, int count);
    void AppendThumbnail(Bar bar, const QImage& image, int n, int count);

    // The records.
    // A search starts: the albums it finds are gathered apart, and the list keeps showing the albums
    // before until the search shows its own (or is stopped, or ends).
    void BeginSearch();
    // A search's page of albums, gathered; how far the list is read goes into the gallery at once.
    void AlbumsFound(const ::AlbumsFound& found);
    // The albums the search found so far become the gallery's list (once per search).
    void AdoptFoundAlbums();
    // Albums the target folder holds whole, with their folders: "已下载" in their 属性, shown in the
    // album rows, and the folder the list's menu opens.
    void ShowHeldWhole(const std::vector<std::pair<int, CString>>& albums);
    // The album an album job reads (set as the job starts), and the photos it read.
    void SetAlbumBeingRead(AlbumPtr album) { m_pReading = std::move(album); }
    const AlbumPtr& AlbumBeingRead() const { return m_pReading; }
    void PhotosRead(const AlbumInfo& read);
    // The records a download started from (its album i is record i), and what it learnt of them.
    void SetDownloadRecords(AlbumList albums) { m_downloadRecords = std::move(albums); }
    void AlbumPhotosRead(int index, const AlbumInfo& read);
    void AlbumDownloaded(int index);
    void AlbumFolder(int index, const CString& folder);
    // What the download fetched, how fast and the time left, in the status field ("12.4 MB，1.8 MB/s，
    // 约 2 分钟"): started with the photos the chosen albums are expected to hold.
    void BeginMeter(int photos);
    void PhotoSaved(long long bytes);
    void PhotoEnded();

    // The ends of the jobs, handled by the window.
    std::function<void(const PageFailures&)> searchEnded;
    std::function<void(const PageFailures&)> albumRead;
    std::function<void(const DownloadOutcome&)> downloadFinished;

private:
    const DialogControls& m_controls;
    CListPanel& m_list;
    GalleryInfo& m_gallery;
    std::function<bool()> m_barsFree;
    AlbumList m_found;
    bool m_bSearchPending = false;
    AlbumPtr m_pReading;
    AlbumList m_downloadRecords;
    CTransferMeter m_meter;
};
