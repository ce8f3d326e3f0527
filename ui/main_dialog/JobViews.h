#pragma once
// What the scanning and download jobs show in the window: one adapter per job, living on the job's
// thread and holding its channel and the window's receiver. An adapter builds values (texts, row
// batches, copies of the records a job found) and posts them, in order, to the receiver, which
// applies them on the UI thread; a change whose job has been stopped is dropped. An adapter never
// touches a widget or a record of the window, and never waits for an answer from the UI thread.
// Every method here runs on the job's thread.

#include "download/DownloadJob.h"
#include "sites/ScanJobs.h"
#include "ui/main_dialog/JobReceiver.h"
#include "ui/main_dialog/JobThread.h"

class CThumbnailBuilder;

class CScanJobView : public IScanView {
public:
    // thumbnails: the builder when the list shows thumbnails, nullptr for report rows.
    CScanJobView(CUiChannel& ui, CJobReceiver* receiver, CThumbnailBuilder* thumbnails)
        : m_ui(ui), m_receiver(receiver), m_thumbnails(thumbnails) {}
    void ShowGalleryUser(const CString& user) override;
    void ShowStatus(const CString& text) override;
    void ShowAlbumCount(const CString& text) override;
    void ShowPhotoTotal(const CString& text) override;
    void ShowAlbums(const AlbumList& albums) override;
    void ClearPhotoView() override;
    void ShowPhotos(const AlbumPtr& album) override;
    void AlbumsAdded(const AlbumsFound& found) override;

private:
    void Text(CJobReceiver::Field field, const CString& text);
    CUiChannel& m_ui;
    CJobReceiver* m_receiver;
    CThumbnailBuilder* m_thumbnails;
};

class CDownloadJobView : public IDownloadView {
public:
    CDownloadJobView(CUiChannel& ui, CJobReceiver* receiver) : m_ui(ui), m_receiver(receiver) {}
    void SetAlbumRange(int count) override;
    void SetAlbumPosition(int position) override;
    void ShowAlbumPercent(const CString& text) override;
    void SetPhotoRange(int count) override;
    void SetPhotoPosition(int position) override;
    void ShowPhotoPercent(const CString& text) override;
    void ShowCurrentAlbum(const CString& name) override;
    void ShowCurrentPhoto(const CString& name) override;
    void ShowPhotoDone(const CString&) override; // the meter counts it (the field shows the photo being fetched)
    void PhotoSaved(long long bytes) override;
    void AlbumFolder(int index, const CString& folder) override;
    void ShowPhotoRetry(const CString& text) override;
    void ShowDownloadFinished(const DownloadOutcome& outcome) override;
    void AlbumPhotosRead(int index, const AlbumInfo& album) override;
    void AlbumDownloaded(int index) override;

private:
    void Text(CJobReceiver::Field field, const CString& text);
    CUiChannel& m_ui;
    CJobReceiver* m_receiver;
};
