#pragma once
// What the scanning and download jobs show in the window. Each call comes from the job's thread and
// is carried out, in order, on the UI thread through the job's channel; a change whose job has been
// stopped is dropped.

#include "download/DownloadJob.h"
#include "sites/ScanJobs.h"

#include "ui/main_dialog/JobThread.h"

#include <memory>

class CAlbumDownloadDlg;

class CDlgScanView : public IScanView {
public:
    CDlgScanView(CAlbumDownloadDlg& dlg, CUiChannel& ui) : m_dlg(dlg), m_ui(ui) {}
    void ShowGalleryUser(const CString& user) override;
    void ShowStatus(const CString& text) override;
    void ShowAlbumCount(const CString& text) override;
    void ShowPhotoTotal(const CString& text) override;
    void ShowAlbums(const AlbumList& albums) override;
    void ClearPhotoView() override;
    void ShowPhotos(const AlbumPtr& album) override;

private:
    bool ThumbnailMode();
    void SetText(int id, const CString& text);
    CAlbumDownloadDlg& m_dlg;
    CUiChannel& m_ui;
};

class CDlgDownloadView : public IDownloadView {
public:
    CDlgDownloadView(CAlbumDownloadDlg& dlg, CUiChannel& ui) : m_dlg(dlg), m_ui(ui) {}
    void SetAlbumRange(int count) override;
    void SetAlbumPosition(int position) override;
    void ShowAlbumPercent(const CString& text) override;
    void SetPhotoRange(int count) override;
    void SetPhotoPosition(int position) override;
    void ShowPhotoPercent(const CString& text) override;
    void ShowCurrentAlbum(const CString& name) override;
    void ShowCurrentPhoto(const CString& name) override;
    void ShowDownloadFinished(const DownloadOutcome& outcome) override;

private:
    void SetText(int id, const CString& text);
    CAlbumDownloadDlg& m_dlg;
    CUiChannel& m_ui;
};
