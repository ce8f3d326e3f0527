// The report views of the window's list: the album view and the photo view, their columns, their
// rows, and the ticks that keep each record's m_bChecked equal to its row's check box.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/RecordColumns.h"

namespace {

// Rows are added in batches of this many, each batch one change on the UI thread.
const int kRowBatch = 256;

// Widths in pixels, one per header in order; the -1 column gets what the others leave. Example: a
// client width of 600 gives the album list 600 − (50 + 120 + 40 + 60 + 120) = 210 for that column.
const int kAlbumWidths[] = {50, 120, -1, 40, 60, 120}; // -1: what the others leave
// The fixed photo columns add up to 50 + 100 + 100 + 100 + 60 + 60 = 470, so a client width of 700
// leaves 230 for the -1 column.
const int kPhotoWidths[] = {50, 100, 100, 100, -1, 60, 60};

// Only positive widths are summed, so each -1 entry counts as zero. The result is not clamped: a
// list narrower than the fixed columns gives zero or a negative stretch.
template <size_t N>
int Stretch(const int (&widths)[N], int clientWidth) {
    int fixed = 0;
    for (int w : widths)
        fixed += w > 0 ? w : 0;
    return clientWidth - fixed;
}

QStringList Cells(const std::vector<CString>& cells) {
    QStringList out;
    out.reserve(static_cast<int>(cells.size()));
    for (const CString& c : cells)
        out.append(ToQt(c));
    return out;
}

// Rebuilds the list from nothing: rows first, then column 0 removed once per existing column, then
// the check-box, full-row and grid styles, then one column per header. widths must have at least
// as many entries as headers.
void SetColumns(CXListCtrl& list, const std::vector<CString>& headers, const int* widths, int stretch) {
    list.DeleteAllItems();
    for (int n = list.GetColumnCount(); n > 0; --n)
        list.DeleteColumn(0);
    list.SetExtendedStyle(CXListCtrl::ExCheckBoxes | CXListCtrl::ExFullRowSelect | CXListCtrl::ExGridLines);
    for (size_t i = 0; i < headers.size(); ++i)
        list.InsertColumn(static_cast<int>(i), ToQt(headers[i]), widths[i] > 0 ? widths[i] : stretch);
}

// Builds rows first to first + count − 1, each ticked and without an image; the caller keeps that
// range inside albums. The absolute index i, not the place within the batch, is passed to
// AlbumRowCells.
std::vector<XListRow> AlbumRows(const AlbumList& albums, int first, int count) {
    std::vector<XListRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i)
        rows.push_back(XListRow{Cells(AlbumRowCells(*albums[static_cast<size_t>(i)], i)), true, QPixmap()});
    return rows;
}

std::vector<XListRow> PhotoRows(const std::vector<PhotoInfo>& photos, int first, int count) {
    std::vector<XListRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i)
        rows.push_back(XListRow{Cells(PhotoRowCells(photos[static_cast<size_t>(i)], i)), true, QPixmap()});
    return rows;
}

} // namespace

// The up control is disabled while album columns are shown; the stretch width comes from the
// list's current client width.
void CAlbumDownloadDlg::ShowAlbumColumns() {
    Enable(IDC_UP, false);
    SetColumns(*m_list, AlbumColumnHeaders(), kAlbumWidths, Stretch(kAlbumWidths, m_list->ClientWidth()));
}

void CAlbumDownloadDlg::ShowPhotoColumns() {
    SetColumns(*m_list, PhotoColumnHeaders(), kPhotoWidths, Stretch(kPhotoWidths, m_list->ClientWidth()));
}

// Rows are built and records ticked together under the gallery lock; the list is filled only after
// the lock is released.
void CAlbumDownloadDlg::FillAlbumRows() {
    m_bShowingPhotos = false;
    Enable(IDC_UP, false);
    std::vector<XListRow> rows;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        rows = AlbumRows(m_gallery.m_albums, 0, static_cast<int>(m_gallery.m_albums.size()));
        // Each row is added ticked, which ticks its record.
        for (const AlbumPtr& album : m_gallery.m_albums)
            album->m_bChecked = 1;
    }
    m_list->AppendItems(std::move(rows));
}

// With no open album the list is left as it is, but the flag and the three controls are still set.
void CAlbumDownloadDlg::FillPhotoRows() {
    m_bShowingPhotos = true;
    if (m_pOpenAlbum) {
        std::vector<XListRow> rows;
        {
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            rows = PhotoRows(m_pOpenAlbum->m_photos, 0, static_cast<int>(m_pOpenAlbum->m_photos.size()));
            for (PhotoInfo& photo : m_pOpenAlbum->m_photos)
                photo.m_bChecked = 1;
        }
        m_list->AppendItems(std::move(rows));
    }
    Enable(IDC_UP, true);
    Enable(IDC_REPORT_MODE, true);
    Enable(IDC_THUMB_MODE, true);
}

// Every list change goes through ui.Post in order, so the columns are reset before any batch
// lands. Example: 600 albums give batches starting at 0, 256 and 512 holding 256, 256 and 88 rows.
// The stop is checked before each batch is built.
void CAlbumDownloadDlg::FillAlbumRowsFrom(const AlbumList& albums, CUiChannel& ui) {
    ui.Post([this] {
        ShowAlbumColumns();
        m_bShowingPhotos = false;
    });
    const int count = static_cast<int>(albums.size());
    for (int first = 0; first < count && !ui.Stop()->IsStopped(); first += kRowBatch) {
        const int n = std::min(kRowBatch, count - first);
        // The rows sit in a shared_ptr so that the posted lambda holds them without copying the
        // vector; the lambda moves them out when it runs.
        auto rows = std::make_shared<std::vector<XListRow>>(AlbumRows(albums, first, n));
        ui.Post([this, rows, first, n] {
            m_list->AppendItems(std::move(*rows));
            // Records are ticked after their rows are added, under the lock; a null from AlbumAt
            // skips that index.
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            for (int i = first; i < first + n; ++i)
                if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, i))
                    album->m_bChecked = 1;
        });
    }
}

// The photos are copied once under the lock, and the batches are built from that copy without
// holding it; ticking goes back to album's own records by index.
void CAlbumDownloadDlg::FillPhotoRowsFrom(const AlbumPtr& album, CUiChannel& ui) {
    ui.Post([this] { m_bShowingPhotos = true; });
    std::vector<PhotoInfo> photos;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        photos = album->m_photos;
    }
    const int count = static_cast<int>(photos.size());
    for (int first = 0; first < count && !ui.Stop()->IsStopped(); first += kRowBatch) {
        const int n = std::min(kRowBatch, count - first);
        auto rows = std::make_shared<std::vector<XListRow>>(PhotoRows(photos, first, n));
        ui.Post([this, rows, album, first, n] {
            m_list->AppendItems(std::move(*rows));
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            for (int i = first; i < first + n; ++i)
                if (PhotoInfo* photo = PhotoAt(*album, i))
                    photo->m_bChecked = 1;
        });
    }
    // Posted after the last batch, even when a stop ended the loop, so the controls are enabled
    // only after every batch queued before it.
    ui.Post([this] {
        Enable(IDC_UP, true);
        Enable(IDC_REPORT_MODE, true);
        Enable(IDC_THUMB_MODE, true);
    });
}

// Only a change of check state matters. The row is taken as an index into the open album's photos
// or into the gallery, by the view shown, and that record's flag becomes 1 or 0 under the lock.
void CAlbumDownloadDlg::OnListItemChanged(int row, bool oldChecked, bool newChecked) {
    if (oldChecked == newChecked)
        return;
    std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
    if (m_bShowingPhotos) {
        if (PhotoInfo* photo = m_pOpenAlbum ? PhotoAt(*m_pOpenAlbum, row) : nullptr)
            photo->m_bChecked = newChecked ? 1 : 0;
    } else if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, row)) {
        album->m_bChecked = newChecked ? 1 : 0;
    }
}

// Only the list's check boxes are set here; no record's m_bChecked is touched in this method.
void CAlbumDownloadDlg::OnSelectAll() {
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetCheck(i, true);
}

void CAlbumDownloadDlg::OnSelectNone() {
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetCheck(i, false);
}

// In thumbnail mode the icons are rearranged and the widths are left alone. Otherwise the counts 7
// and 6 match the sizes of the photo and album tables, and no column past the list's own count is
// touched.
void CAlbumDownloadDlg::FitListColumns() {
    const int w = m_list->ClientWidth();
    if (m_bThumbnailMode) {
        m_list->Arrange();
        return;
    }
    const int* widths = m_bShowingPhotos ? kPhotoWidths : kAlbumWidths;
    const int count = m_bShowingPhotos ? 7 : 6;
    const int stretch = m_bShowingPhotos ? Stretch(kPhotoWidths, w) : Stretch(kAlbumWidths, w);
    for (int i = 0; i < count && i < m_list->GetColumnCount(); ++i)
        m_list->SetColumnWidth(i, widths[i] > 0 ? widths[i] : stretch);
}
