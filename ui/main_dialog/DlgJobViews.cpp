/*
 * Lets scan and download jobs, running off the UI thread, report to the window. Each call posts a
 * closure through the UI channel that touches the dialog there, carrying converted copies of the
 * values. The scan view asks the window's display mode with a blocking Run, then fills either
 * thumbnails or rows. The download view moves the album and photo bars and hands the closing
 * message to the window.
 */
#include "ui/main_dialog/DlgJobViews.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include <QProgressBar>

#include <atomic>

void CDlgScanView::SetText(int id, const CString& text) {
    // ToQt runs on the job's thread and the closure keeps its own converted copy, so the caller's
    // text is not needed after this returns.
    m_ui.Post([dlg = &m_dlg, id, text = ToQt(text)] { dlg->SetText(id, text); });
}

bool CDlgScanView::ThumbnailMode() {
    // The display mode is the window's, read on the UI thread. The answer is shared rather than
    // written into this stack frame, which a stopped job may have left by the time it arrives.
    auto thumbnails = std::make_shared<std::atomic<bool>>(false);
    m_ui.Run([dlg = &m_dlg, thumbnails] { thumbnails->store(dlg->IsThumbnailMode()); });
    // Whenever Run returns before the closure has stored anything, the answer read here is the
    // initial false, so rows are shown.
    return thumbnails->load();
}

void CDlgScanView::ShowGalleryUser(const CString& user) { SetText(IDC_GALLERY_USER, user); }
void CDlgScanView::ShowStatus(const CString& text) { SetText(IDC_STATUS, text); }
void CDlgScanView::ShowAlbumCount(const CString& text) { SetText(IDC_ALBUM_COUNT, text); }
void CDlgScanView::ShowPhotoTotal(const CString& text) { SetText(IDC_PHOTO_COUNT, text); }

void CDlgScanView::ShowAlbums(const AlbumList& albums) {
    // The display mode is the window's; it is read on the UI thread.
    if (ThumbnailMode())
        m_dlg.ShowAlbumThumbnails(m_ui);
    else
        m_dlg.FillAlbumRowsFrom(albums, m_ui);
}

void CDlgScanView::ClearPhotoView() {
    m_ui.Post([dlg = &m_dlg] {
        // The mode is read when the closure runs on the UI thread, not when it was posted, so a
        // mode change in between is honoured.
        if (dlg->IsThumbnailMode())
            static_cast<CXListCtrl*>(dlg->Control(IDC_LIST))->DeleteAllItems();
        else
            dlg->ShowPhotoColumns();
    });
}

void CDlgScanView::ShowPhotos(const AlbumPtr& album) {
    if (ThumbnailMode())
        m_dlg.ShowPhotoThumbnails(m_ui);
    else
        m_dlg.FillPhotoRowsFrom(album, m_ui);
}

void CDlgDownloadView::SetText(int id, const CString& text) {
    m_ui.Post([dlg = &m_dlg, id, text = ToQt(text)] { dlg->SetText(id, text); });
}

void CDlgDownloadView::SetAlbumRange(int count) {
    m_ui.Post([dlg = &m_dlg, count] {
        dlg->SetProgressRange(IDC_ALBUM_PROGRESS, count);
    });
}

void CDlgDownloadView::SetAlbumPosition(int position) {
    m_ui.Post(
                  [dlg = &m_dlg, position] { static_cast<QProgressBar*>(dlg->Control(IDC_ALBUM_PROGRESS))->setValue(position); });
}

void CDlgDownloadView::ShowAlbumPercent(const CString& text) { SetText(IDC_ALBUM_PERCENT, text); }

void CDlgDownloadView::SetPhotoRange(int count) {
    m_ui.Post([dlg = &m_dlg, count] {
        // The position is kept: it moves when the album's first photo is done.
        auto* bar = static_cast<QProgressBar*>(dlg->Control(IDC_PHOTO_PROGRESS));
        // If the bar stood at 7 and the new range's maximum is 5, it is set to 5; a value within
        // the new range stays as it was.
        const int position = bar->value();
        dlg->SetProgressRange(IDC_PHOTO_PROGRESS, count);
        bar->setValue(std::min(position, bar->maximum()));
    });
}

void CDlgDownloadView::SetPhotoPosition(int position) {
    m_ui.Post(
                  [dlg = &m_dlg, position] { static_cast<QProgressBar*>(dlg->Control(IDC_PHOTO_PROGRESS))->setValue(position); });
}

void CDlgDownloadView::ShowPhotoPercent(const CString& text) { SetText(IDC_PHOTO_PERCENT, text); }
void CDlgDownloadView::ShowCurrentAlbum(const CString& name) { SetText(IDC_CURRENT_ALBUM, name); }
void CDlgDownloadView::ShowCurrentPhoto(const CString& name) { SetText(IDC_CURRENT_PHOTO, name); }

void CDlgDownloadView::ShowDownloadFinished(const DownloadOutcome& outcome) {
    // The message is built on the job's thread; failed is true only when a file error ended the
    // download.
    m_ui.Post([dlg = &m_dlg, text = ToQt(DownloadEndMessage(outcome)), failed = !outcome.strFileError.IsEmpty()] {
        dlg->OnDownloadFinished(text, failed);
    });
}
