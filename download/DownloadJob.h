#pragma once
// The download job: every ticked album of the gallery, in list order, into a fresh folder, one photo
// after the other, each fetched again and again until it succeeds or the job is stopped. Runs on a
// worker thread; everything it shows goes through the view.

#include "core/Records.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"

#include <atomic>
#include <functional>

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
    virtual void ShowDownloadFinished() = 0;                // the job ended by itself: "下载完成！"
};

struct DownloadJobContext {
    GalleryInfo& gallery;
    CHttpClient& http;
    IDownloadView& view;
    const CStopToken& stop;
    // Read afresh for every album (the target) and every photo (the naming option), so a change made
    // while the job runs applies from the next one on.
    std::function<CString()> targetFolder;
    const std::atomic<int>& namingOption;
    // The pause between two attempts at a failing photo; the stop ends it at once.
    int nRetryPauseMs = 0;
};

// "done × 100 ÷ total" as a percentage text.
CString PercentText(int done, int total);

// The download itself. Returns false when it was stopped.
bool DownloadAlbums(DownloadJobContext& ctx);

// The whole job: DownloadAlbums, then ShowDownloadFinished unless stopped.
void RunDownloadJob(DownloadJobContext& ctx);
