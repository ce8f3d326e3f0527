#pragma once
// The download job: every ticked album of the gallery, in list order, into a fresh folder (in the
// update mode, the folder an earlier run recorded for it), up to N photos at once, each tried again
// after a failure until it arrives, its retry gives it up, or the job is stopped. A photo that cannot
// be written (a full disk, a folder that is gone) ends the job instead: that is no network failure,
// and trying again would never end. Runs on a worker thread; everything it shows goes through the
// view. Its pieces: AlbumFolder (where an album goes), PhotoNamer (the photos' names), AlbumTransfer
// (the transfer loop of one album).

#include "core/Records.h"
#include "download/PercentText.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"
#include "download/PhotoFetch.h"
#include "sites/ScanJobs.h"

#include <functional>
#include <vector>

// A photo given up after the attempts its retry allows.
struct FailedPhoto {
    CString album;
    CString name;    // the album's file name for it
    CString address;
    CString error;   // the client's text for the last attempt
    CString albumAddress; // the album's page: a retry of the failed photos takes the album by it
};

// An album the download left alone, and why.
struct SkippedAlbum {
    CString album;
    CString reason;
};

// How a download ended, when it was not stopped.
struct DownloadOutcome {
    bool bStopped = false;
    // Albums whose pages could not all be read: what was read was downloaded, and the album stays
    // not loaded and not downloaded, so the next download reads and fetches it again.
    std::vector<CString> incompleteAlbums;
    PageFailures pageFailures;
    // A photo that could not be written ended the job: the system's reason, and the file's path.
    CString strFileError;
    CString strFilePath;
    std::vector<FailedPhoto> failedPhotos;
    // Where the list of the photos given up was written ("下载失败.txt" in the target); empty: none.
    CString strFailureList;
    std::vector<SkippedAlbum> skippedAlbums; // another run held the album, or its record could not be read
    std::vector<CString> warnings;           // things the user should know that stopped nothing
    std::vector<CString> albumFolders;       // the folders the albums went into, in album order
    int nPhotosFetched = 0;  // photos that arrived
    int nAlbumsSkipped = 0;  // ticked albums skipped as downloaded already after this search
    int nAlbumsUpToDate = 0; // update mode: albums the target holds whole as the list states them, not read
    bool Complete() const {
        return !bStopped && incompleteAlbums.empty() && strFileError.IsEmpty() && failedPhotos.empty() &&
               skippedAlbums.empty();
    }
};

// The window's closing message for a download that was not stopped: "下载完成！" for a
// complete one, else what went wrong.
CString DownloadEndMessage(const DownloadOutcome& outcome);

class IDownloadView {
public:
    virtual ~IDownloadView() = default;
    virtual void SetAlbumRange(int count) = 0;              // album bar: 0 .. number of albums
    virtual void SetAlbumPosition(int position) = 0;
    virtual void ShowAlbumPercent(const CString& text) = 0; // after each finished album
    virtual void SetPhotoRange(int count) = 0;              // photo bar: 0 .. photos of the album
    virtual void SetPhotoPosition(int position) = 0;
    virtual void ShowPhotoPercent(const CString& text) = 0; // "0%" when an album starts, then per photo
    virtual void ShowCurrentAlbum(const CString& name) = 0;
    virtual void ShowCurrentPhoto(const CString& name) = 0; // before the photo's fetch
    // A photo whose fetch ended (whole or given up), just before the bar counts it.
    virtual void ShowPhotoDone(const CString& name) = 0;
    // A photo saved whole, of that many bytes, just before its ShowPhotoDone (for the speed shown).
    virtual void PhotoSaved(long long bytes) { (void)bytes; }
    // A photo asked for again: which, why and when ("第 2/5 次重试 IMG_0007.jpg：…，3 秒后再试").
    virtual void ShowPhotoRetry(const CString& text) = 0;
    virtual void ShowDownloadFinished(const DownloadOutcome& outcome) = 0; // the job ended by itself
    // What the job learnt of album `index` of its list, for whoever keeps records of the gallery:
    // its pages were read (the album's photos, and whether every page was: m_bPhotosLoaded), and it
    // was downloaded whole. The album handed over is valid for the call.
    virtual void AlbumPhotosRead(int index, const AlbumInfo& album) { (void)index, (void)album; }
    virtual void AlbumDownloaded(int index) { (void)index; }
    // Album `index` goes into `folder` (the download made it, or an update found it).
    virtual void AlbumFolder(int index, const CString& folder) { (void)index, (void)folder; }
};

// What the job takes of the gallery when it starts: its own copies of the records (the albums with
// their photos and ticks), so that nothing the window or the command line does meanwhile reaches it.
struct GallerySnapshot {
    SiteKind siteKind = SiteKind::None;
    CString user;
    CString address;
    AlbumList albums;
};
GallerySnapshot SnapshotOf(const GalleryInfo& gallery);

struct DownloadJobContext {
    DownloadJobContext(GallerySnapshot g, const CHttpClient& h, IDownloadView& v, const CStopToken& s,
                       std::function<CString()> target, std::function<int()> naming)
        : gallery(std::move(g)), http(h), view(v), stop(s), targetFolder(std::move(target)), namingOption(std::move(naming)) {}

    GallerySnapshot gallery;
    // The job's requests, as the service wants them asked (set when the job starts); one client for
    // every transfer of the job.
    CHttpClient http;
    IDownloadView& view;
    const CStopToken& stop;
    // Read afresh for every album (the target) and every photo (the naming option), so a change made
    // while the job runs applies from the next one on.
    std::function<CString()> targetFolder;
    std::function<int()> namingOption;
    // Photos of an album fetched at once (1: one after the other).
    int nTransfers = 1;
    // Whether the user chose nTransfers: else a service's own limit of requests at once holds it lower.
    bool bTransfersChosen = false;
    // How a failing photo is tried again; the stop ends a pause at once.
    PhotoRetry photoRetry;
    PageRetry pageRetry;
    // The update mode: each album goes into the folder an earlier update-mode run recorded for it,
    // and only the photos its record does not hold are fetched.
    bool bUpdate = false;
    // The update mode reads every album again, also those the target holds whole as listed.
    bool bRecheck = false;
    // When not empty: the albums (by address) to download, ticked or not (a retry of failed photos).
    std::vector<CString> onlyAlbums;
    // Every album of the gallery, ticked or not (the command line's download without --albums).
    bool bEveryAlbum = false;
    // A gallery whose list the search still reads: when the job has come to the end of the albums it
    // knows, it calls this with their number; it waits until the search has added more (their
    // records, the job's own from then on) or ended (none).
    std::function<AlbumList(int known)> moreAlbums;
};

// Why a password-protected album was left alone.
CString LockedAlbumText();


// Whether target holds the album whole as the list states it now (its record's count and update
// time, every recorded photo still there): the update mode does not read such an album again, and
// the window marks it "已下载". Reads the disk only; the album's fields are the caller's copy.
bool AlbumHeldWhole(const CString& target, const CString& user, const AlbumInfo& album, CString* folder = nullptr);

// The download itself.
DownloadOutcome DownloadAlbums(DownloadJobContext& ctx);

// The whole job: DownloadAlbums, then ShowDownloadFinished unless stopped.
DownloadOutcome RunDownloadJob(DownloadJobContext& ctx);
