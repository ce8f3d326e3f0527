#include "ui/main_dialog/ListPanel.h"

#include "core/RecordColumns.h"
#include "ui/controls/UiThread.h"
#include "ui/controls/XListCtrl.h"
#include "ui/main_dialog/QtText.h"
#include "ui/main_dialog/RowBatches.h"

namespace {

const int kAlbumWidths[] = {50, 120, -1, 40, 60, 120}; // -1: what the others leave
const int kPhotoWidths[] = {50, 100, 100, 100, -1, 60, 60};

template <size_t N>
int Stretch(const int (&widths)[N], int clientWidth) {
    int fixed = 0;
    for (int w : widths)
        fixed += w > 0 ? w : 0;
    return clientWidth - fixed;
}

// The list emptied and given a view's columns; the stretching column takes what the others leave
// of the width the list had with its rows.
template <size_t N>
void SetColumns(CXListCtrl& list, const std::vector<CString>& headers, const int (&widths)[N]) {
    const int stretch = Stretch(widths, list.ClientWidth());
    list.DeleteAllItems();
    for (int n = list.GetColumnCount(); n > 0; --n)
        list.DeleteColumn(0);
    list.SetExtendedStyle(CXListCtrl::ExCheckBoxes | CXListCtrl::ExFullRowSelect | CXListCtrl::ExGridLines);
    for (size_t i = 0; i < headers.size() && i < N; ++i)
        list.InsertColumn(static_cast<int>(i), ToQt(headers[i]), widths[i] > 0 ? widths[i] : stretch);
}

template <size_t N>
void FitWidths(CXListCtrl& list, const int (&widths)[N]) {
    const int stretch = Stretch(widths, list.ClientWidth());
    for (int i = 0; i < static_cast<int>(N) && i < list.GetColumnCount(); ++i)
        list.SetColumnWidth(i, widths[i] > 0 ? widths[i] : stretch);
}

} // namespace

CListPanel::CListPanel(CXListCtrl& list, GalleryInfo& gallery) : m_list(list), m_gallery(gallery) {
    connect(&m_list, &CXListCtrl::ItemsAppended, this, [this](int first, int count) { WriteTicks(first, count, false); });
    connect(&m_list, &CXListCtrl::ItemCheckChanged, this, [this](int row, bool oldChecked, bool newChecked) {
        if (oldChecked != newChecked)
            WriteTicks(row, 1, true);
    });
}

void CListPanel::SetThumbnailMode(bool thumbnails) {
    AssertUiThread("CListPanel::SetThumbnailMode");
    m_bThumbnails = thumbnails;
    if (thumbnails) {
        m_list.DeleteAllItems();
        for (int n = m_list.GetColumnCount(); n > 0; --n)
            m_list.DeleteColumn(0);
    }
    m_list.SetViewMode(thumbnails ? CXListCtrl::Icon : CXListCtrl::Report);
}

void CListPanel::BeginAlbums() {
    AssertUiThread("CListPanel::BeginAlbums");
    m_bShowingPhotos = false;
    if (m_bThumbnails)
        m_list.DeleteAllItems();
    else
        SetColumns(m_list, AlbumColumnHeaders(), kAlbumWidths);
}

void CListPanel::BeginPhotos(const AlbumPtr& album) {
    AssertUiThread("CListPanel::BeginPhotos");
    m_pAlbum = album;
    m_bShowingPhotos = true;
    if (m_bThumbnails)
        m_list.DeleteAllItems();
    else
        SetColumns(m_list, PhotoColumnHeaders(), kPhotoWidths);
}

void CListPanel::AppendRows(std::vector<XListRow> rows) {
    AssertUiThread("CListPanel::AppendRows");
    m_list.AppendItems(std::move(rows));
}

void CListPanel::ShowAlbums() {
    BeginAlbums();
    AppendRows(AlbumRows(m_gallery.m_albums, 0, static_cast<int>(m_gallery.m_albums.size())));
}

void CListPanel::ShowPhotos(const AlbumPtr& album) {
    BeginPhotos(album);
    if (!album)
        return;
    AppendRows(PhotoRows(album->m_photos, 0, static_cast<int>(album->m_photos.size()), album->m_bPhotosListed));
}

void CListPanel::CheckAll(bool checked) {
    AssertUiThread("CListPanel::CheckAll");
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetCheck(i, checked);
}

void CListPanel::FitColumns() {
    AssertUiThread("CListPanel::FitColumns");
    if (m_bThumbnails)
        m_list.Arrange();
    else if (m_bShowingPhotos)
        FitWidths(m_list, kPhotoWidths);
    else
        FitWidths(m_list, kAlbumWidths);
}

void CListPanel::WriteTicks(int first, int count, bool byUser) {
    AssertUiThread("CListPanel::WriteTicks");
    // A tick the user changed in an album's photo view picks that album's photos for the download.
    if (byUser && m_bShowingPhotos && m_pAlbum)
        m_pAlbum->m_bPhotoPicks = 1;
    // Rows shown: their ticks are the user's from now on, kept when the list is filled again.
    if (!byUser && m_bShowingPhotos && m_pAlbum)
        m_pAlbum->m_bPhotosListed = 1;
    for (int i = first; i < first + count; ++i) {
        const int checked = m_list.GetCheck(i) ? 1 : 0;
        if (m_bShowingPhotos) {
            if (PhotoInfo* photo = m_pAlbum ? PhotoAt(*m_pAlbum, i) : nullptr)
                photo->m_bChecked = checked;
        } else if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, i)) {
            album->m_bChecked = checked;
            album->m_bListed = 1;
        }
    }
}
