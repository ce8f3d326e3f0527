/*
 * Turns the scan and download jobs' view calls into changes posted through the job's CUiChannel to
 * the CJobReceiver. Each lambda captures its values by copy, with texts converted to QString on
 * the job's thread, so nothing the job keeps is read on the UI thread. The receiver pointer is
 * dereferenced only when the change runs there. The channel keeps order, so a method that posts
 * several changes has them applied in the order written.
 */
#include "ui/main_dialog/JobViews.h"

#include "ui/main_dialog/QtText.h"
#include "ui/main_dialog/RecordRows.h"
#include "ui/main_dialog/ThumbnailBuilder.h"

#include <memory>

namespace {

using Field = CJobReceiver::Field;
using Bar = CJobReceiver::Bar;

void PostText(CUiChannel& ui, CJobReceiver* receiver, Field field, const CString& text) {
    // The conversion happens here, on the job's thread; the lambda owns the converted copy.
    ui.Post([receiver, field, text = ToQt(text)] { receiver->SetText(field, text); });
}

} // namespace

void CScanJobView::Text(Field field, const CString& text) { PostText(m_ui, m_receiver, field, text); }

void CScanJobView::ShowGalleryUser(const CString& user) { Text(Field::GalleryUser, user); }
void CScanJobView::ShowStatus(const CString& text) { Text(Field::Status, text); }
void CScanJobView::ShowAlbumCount(const CString& text) { Text(Field::AlbumCount, text); }
void CScanJobView::ShowPhotoTotal(const CString& text) { Text(Field::PhotoCount, text); }

void CScanJobView::AlbumsAdded(const AlbumsFound& found) {
    m_ui.Post([receiver = m_receiver, found] { receiver->AlbumsFound(found); });
}

void CScanJobView::ShowAlbums(const AlbumList& albums) {
    // The window holds the albums already (AlbumsAdded): its list shows them from its own records.
    m_ui.Post([receiver = m_receiver] { receiver->BeginAlbums(); });
    if (m_thumbnails) {
        // With a builder the rows come from it, so ShowRest is left out.
        m_thumbnails->Build(AlbumThumbAddresses(albums), Bar::Albums);
        return;
    }
    m_ui.Post([receiver = m_receiver] { receiver->ShowRest(); });
}

void CScanJobView::ClearPhotoView() {
    m_ui.Post([receiver = m_receiver] { receiver->BeginPhotos(); });
}

void CScanJobView::ShowPhotos(const AlbumPtr& album) {
    // The window's record takes what was read first, so that row i stands for photo i of it.
    m_ui.Post([receiver = m_receiver, read = *album] { receiver->PhotosRead(read); });
    if (m_thumbnails) {
        // Only the thumbnail path posts BeginPhotos here. The report path posts ShowRest alone,
        // which fills the rows from the record that PhotosRead has just updated.
        m_ui.Post([receiver = m_receiver] { receiver->BeginPhotos(); });
        m_thumbnails->Build(PhotoThumbAddresses(album->m_photos), Bar::Photos);
        return;
    }
    m_ui.Post([receiver = m_receiver] { receiver->ShowRest(); });
}

void CDownloadJobView::Text(Field field, const CString& text) { PostText(m_ui, m_receiver, field, text); }

void CDownloadJobView::SetAlbumRange(int count) {
    m_ui.Post([receiver = m_receiver, count] { receiver->SetRange(Bar::Albums, count); });
}

void CDownloadJobView::SetAlbumPosition(int position) {
    m_ui.Post([receiver = m_receiver, position] { receiver->SetPosition(Bar::Albums, position); });
}

void CDownloadJobView::SetPhotoRange(int count) {
    m_ui.Post([receiver = m_receiver, count] { receiver->SetRangeKeepingPosition(Bar::Photos, count); });
}

void CDownloadJobView::SetPhotoPosition(int position) {
    m_ui.Post([receiver = m_receiver, position] { receiver->SetPosition(Bar::Photos, position); });
}

void CDownloadJobView::ShowAlbumPercent(const CString& text) { Text(Field::AlbumPercent, text); }
void CDownloadJobView::ShowPhotoPercent(const CString& text) { Text(Field::PhotoPercent, text); }
void CDownloadJobView::ShowCurrentAlbum(const CString& name) { Text(Field::CurrentAlbum, name); }
void CDownloadJobView::ShowCurrentPhoto(const CString& name) { Text(Field::CurrentPhoto, name); }
// A retry notice takes the status field, replacing whatever was shown there last.
void CDownloadJobView::ShowPhotoRetry(const CString& text) { Text(Field::Status, text); }

void CDownloadJobView::ShowDownloadFinished(const DownloadOutcome& outcome) {
    // Posted like any other change: if the job is stopped by the time it runs, the window's
    // downloadFinished is not called.
    m_ui.Post([receiver = m_receiver, outcome] { receiver->downloadFinished(outcome); });
}

void CDownloadJobView::AlbumPhotosRead(int index, const AlbumInfo& album) {
    m_ui.Post([receiver = m_receiver, index, read = album] { receiver->AlbumPhotosRead(index, read); });
}

void CDownloadJobView::ShowPhotoDone(const CString&) {
    m_ui.Post([receiver = m_receiver] { receiver->PhotoEnded(); });
}

void CDownloadJobView::PhotoSaved(long long bytes) {
    m_ui.Post([receiver = m_receiver, bytes] { receiver->PhotoSaved(bytes); });
}

void CDownloadJobView::AlbumFolder(int index, const CString& folder) {
    m_ui.Post([receiver = m_receiver, index, folder] { receiver->AlbumFolder(index, folder); });
}

void CDownloadJobView::AlbumDownloaded(int index) {
    m_ui.Post([receiver = m_receiver, index] { receiver->AlbumDownloaded(index); });
}
