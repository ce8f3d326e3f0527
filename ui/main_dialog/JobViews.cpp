#include "ui/main_dialog/JobViews.h"

#include "ui/main_dialog/DialogControls.h"
#include "ui/main_dialog/ListPanel.h"
#include "ui/main_dialog/QtText.h"
#include "ui/main_dialog/RowBatches.h"
#include "ui/main_dialog/ThumbnailBuilder.h"

#include <QLineEdit>
#include <QProgressBar>

#include <memory>

namespace {

void PostText(CUiChannel& ui, QLineEdit* field, const CString& text) {
    ui.Post([field, text = ToQt(text)] { SetFieldText(field, text); });
}

// Posts rows built by makeRows(first, count), a batch at a time, until the stop.
template <typename MakeRows>
void PostRowBatches(CUiChannel& ui, CListPanel& list, int count, MakeRows makeRows) {
    CListPanel* target = &list;
    for (int first = 0; first < count && !ui.Stop()->IsStopped(); first += kRowBatch) {
        const int n = std::min(kRowBatch, count - first);
        auto rows = std::make_shared<std::vector<XListRow>>(makeRows(first, n));
        ui.Post([target, rows] { target->AppendRows(std::move(*rows)); });
    }
}

} // namespace

void CScanJobView::ShowGalleryUser(const CString& user) { PostText(m_ui, m_controls.galleryUser, user); }
void CScanJobView::ShowStatus(const CString& text) { PostText(m_ui, m_controls.status, text); }
void CScanJobView::ShowAlbumCount(const CString& text) { PostText(m_ui, m_controls.albumCount, text); }
void CScanJobView::ShowPhotoTotal(const CString& text) { PostText(m_ui, m_controls.photoCount, text); }

void CScanJobView::ShowAlbums(const AlbumList& albums) {
    CListPanel* list = &m_list;
    m_ui.Post([list] { list->BeginAlbums(); });
    if (m_thumbnails) {
        std::vector<ThumbItem> items;
        {
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            items = AlbumThumbItems(albums);
        }
        m_thumbnails->Build(items, m_controls.albumProgress, m_controls.albumPercent);
        return;
    }
    PostRowBatches(m_ui, m_list, static_cast<int>(albums.size()), [&](int first, int n) {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        return AlbumRows(albums, first, n);
    });
}

void CScanJobView::ClearPhotoView() {
    m_ui.Post([list = &m_list, album = m_pAlbum] { list->BeginPhotos(album); });
}

void CScanJobView::ShowPhotos(const AlbumPtr& album) {
    std::vector<PhotoInfo> photos;
    bool keepTicks = false;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        photos = album->m_photos;
        keepTicks = album->m_bPhotosListed;
    }
    if (m_thumbnails) {
        m_ui.Post([list = &m_list, album] { list->BeginPhotos(album); });
        m_thumbnails->Build(PhotoThumbItems(photos, keepTicks), m_controls.photoProgress, m_controls.photoPercent);
        return;
    }
    PostRowBatches(m_ui, m_list, static_cast<int>(photos.size()),
                   [&](int first, int n) { return PhotoRows(photos, first, n, keepTicks); });
}

void CDownloadJobView::SetAlbumRange(int count) {
    m_ui.Post([bar = m_controls.albumProgress, count] { SetProgressRange(bar, count); });
}

void CDownloadJobView::SetAlbumPosition(int position) {
    m_ui.Post([bar = m_controls.albumProgress, position] { bar->setValue(position); });
}

void CDownloadJobView::ShowAlbumPercent(const CString& text) { PostText(m_ui, m_controls.albumPercent, text); }

void CDownloadJobView::SetPhotoRange(int count) {
    m_ui.Post([bar = m_controls.photoProgress, count] {
        // The position is kept: it moves when the album's first photo is done.
        const int position = bar->value();
        SetProgressRange(bar, count);
        bar->setValue(std::min(position, bar->maximum()));
    });
}

void CDownloadJobView::SetPhotoPosition(int position) {
    m_ui.Post([bar = m_controls.photoProgress, position] { bar->setValue(position); });
}

void CDownloadJobView::ShowPhotoPercent(const CString& text) { PostText(m_ui, m_controls.photoPercent, text); }
void CDownloadJobView::ShowCurrentAlbum(const CString& name) { PostText(m_ui, m_controls.currentAlbum, name); }
void CDownloadJobView::ShowCurrentPhoto(const CString& name) { PostText(m_ui, m_controls.currentPhoto, name); }
void CDownloadJobView::ShowPhotoRetry(const CString& text) { PostText(m_ui, m_controls.status, text); }

void CDownloadJobView::ShowDownloadFinished(const DownloadOutcome& outcome) {
    m_ui.Post([finished = m_finished, outcome] { finished(outcome); });
}
