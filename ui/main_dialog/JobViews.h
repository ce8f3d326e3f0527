#pragma once
// What the scanning and download jobs show in the window: one adapter per job, living on the job's
// thread and holding its channel. An adapter builds what changes (row batches, texts) with plain
// functions from the records and posts it, in order, to UI-thread methods of the window's parts; a
// change whose job has been stopped is dropped. An adapter never waits for an answer from the UI
// thread: what it needs (the display mode, the album) it is given when its job starts.
// Every method here runs on the job's thread.

#include "download/DownloadJob.h"
#include "sites/ScanJobs.h"
#include "ui/main_dialog/JobThread.h"

#include <QString>

#include <functional>

class CListPanel;
class CThumbnailBuilder;
struct DialogControls;

class CScanJobView : public IScanView {
public:
    // thumbnails: the builder when the list shows thumbnails, nullptr for report rows. album: the
    // album whose pages the job reads (none for a search).
    CScanJobView(CUiChannel& ui, const DialogControls& controls, CListPanel& list, GalleryInfo& gallery,
                 CThumbnailBuilder* thumbnails, AlbumPtr album = nullptr)
        : m_ui(ui), m_controls(controls), m_list(list), m_gallery(gallery), m_thumbnails(thumbnails),
          m_pAlbum(std::move(album)) {}
    void ShowGalleryUser(const CString& user) override;
    void ShowStatus(const CString& text) override;
    void ShowAlbumCount(const CString& text) override;
    void ShowPhotoTotal(const CString& text) override;
    void ShowAlbums(const AlbumList& albums) override;
    void ClearPhotoView() override;
    void ShowPhotos(const AlbumPtr& album) override;

private:
    CUiChannel& m_ui;
    const DialogControls& m_controls;
    CListPanel& m_list;
    GalleryInfo& m_gallery;
    CThumbnailBuilder* m_thumbnails;
    AlbumPtr m_pAlbum;
};

class CDownloadJobView : public IDownloadView {
public:
    // finished(outcome) runs on the UI thread when the job ends by itself.
    using Finished = std::function<void(const DownloadOutcome& outcome)>;
    CDownloadJobView(CUiChannel& ui, const DialogControls& controls, Finished finished)
        : m_ui(ui), m_controls(controls), m_finished(std::move(finished)) {}
    void SetAlbumRange(int count) override;
    void SetAlbumPosition(int position) override;
    void ShowAlbumPercent(const CString& text) override;
    void SetPhotoRange(int count) override;
    void SetPhotoPosition(int position) override;
    void ShowPhotoPercent(const CString& text) override;
    void ShowCurrentAlbum(const CString& name) override;
    void ShowCurrentPhoto(const CString& name) override;
    void ShowPhotoDone(const CString&) override {} // the field shows the photo being fetched
    void ShowPhotoRetry(const CString& text) override;
    void ShowDownloadFinished(const DownloadOutcome& outcome) override;

private:
    CUiChannel& m_ui;
    const DialogControls& m_controls;
    Finished m_finished;
};
