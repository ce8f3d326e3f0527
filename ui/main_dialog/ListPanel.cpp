#include "ui/main_dialog/ListPanel.h"

#include "core/RecordColumns.h"
#include "ui/controls/UiThread.h"
#include "ui/controls/XListCtrl.h"
#include "ui/main_dialog/QtText.h"

#include <QLineEdit>

namespace {

// What the stretching column (-1) takes: the width the others leave.
int Stretch(const std::vector<int>& widths, int clientWidth) {
    int fixed = 0;
    for (int w : widths)
        fixed += w > 0 ? w : 0;
    return clientWidth - fixed;
}

// The columns' widths: the table's, or a header's when that is wider (English headers are longer);
// -1 for the stretching column.
template <typename Record>
std::vector<int> FittedWidths(const CXListCtrl& list, const std::vector<RecordColumn<Record>>& columns) {
    std::vector<int> widths = ColumnWidths(columns);
    const std::vector<CString> headers = ColumnHeaders(columns);
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            widths[i] = std::max(widths[i], list.fontMetrics().horizontalAdvance(ToQt(headers[i])) + 14);
    return widths;
}

// The list emptied and given a view's columns; the stretching column takes what the others leave
// of the width the list had with its rows.
template <typename Record>
void SetColumns(CXListCtrl& list, const std::vector<RecordColumn<Record>>& columns) {
    const std::vector<int> widths = FittedWidths(list, columns);
    const int stretch = Stretch(widths, list.ClientWidth());
    list.DeleteAllItems();
    for (int n = list.GetColumnCount(); n > 0; --n)
        list.DeleteColumn(0);
    list.SetExtendedStyle(CXListCtrl::ExCheckBoxes | CXListCtrl::ExFullRowSelect | CXListCtrl::ExGridLines);
    const std::vector<CString> headers = ColumnHeaders(columns);
    for (size_t i = 0; i < headers.size(); ++i)
        list.InsertColumn(static_cast<int>(i), ToQt(headers[i]), widths[i] > 0 ? widths[i] : stretch);
}

template <typename Record>
void FitWidths(CXListCtrl& list, const std::vector<RecordColumn<Record>>& columns) {
    const std::vector<int> widths = FittedWidths(list, columns);
    const int stretch = Stretch(widths, list.ClientWidth());
    for (int i = 0; i < static_cast<int>(widths.size()) && i < list.GetColumnCount(); ++i)
        list.SetColumnWidth(i, widths[static_cast<size_t>(i)] > 0 ? widths[static_cast<size_t>(i)] : stretch);
}

} // namespace

CListPanel::CListPanel(CXListCtrl& list, GalleryInfo& gallery) : m_list(list), m_gallery(gallery), m_rows(gallery) {
    m_list.SetSource(&m_rows);
}

void CListPanel::SetThumbnailMode(bool thumbnails) {
    AssertUiThread("CListPanel::SetThumbnailMode");
    m_bThumbnails = thumbnails;
    m_rows.SetCaptions(thumbnails);
    if (thumbnails) {
        m_list.DeleteAllItems();
        for (int n = m_list.GetColumnCount(); n > 0; --n)
            m_list.DeleteColumn(0);
    }
    m_list.SetViewMode(thumbnails ? CXListCtrl::Icon : CXListCtrl::Report);
}

void CListPanel::RetranslateHeaders() {
    const std::vector<CString> headers = m_bShowingPhotos ? ColumnHeaders(PhotoColumns()) : ColumnHeaders(AlbumColumns());
    for (int i = 0; i < m_list.GetColumnCount() && i < static_cast<int>(headers.size()); ++i)
        m_list.SetColumnHeader(i, ToQt(headers[static_cast<size_t>(i)]));
    FitColumns(); // the headers' widths
    Refresh();    // the icon view's captions
}

void CListPanel::BeginAlbums() {
    AssertUiThread("CListPanel::BeginAlbums");
    // Back from an album's photos: the albums' filter as the user left it.
    if (m_bShowingPhotos)
        m_list.FilterBox()->setText(m_albumFilter);
    m_bShowingPhotos = false;
    m_rows.StandForAlbums();
    if (m_bThumbnails)
        m_list.DeleteAllItems();
    else
        SetColumns(m_list, AlbumColumns());
}

void CListPanel::BeginPhotos(const AlbumPtr& album) {
    AssertUiThread("CListPanel::BeginPhotos");
    // An album's photos start unfiltered; the albums' filter waits for 上一层.
    if (!m_bShowingPhotos)
        m_albumFilter = m_list.FilterBox()->text();
    m_list.FilterBox()->clear();
    m_pAlbum = album;
    m_bShowingPhotos = true;
    if (album)
        m_rows.StandForPhotos(album);
    else
        m_rows.StandForPhotos(std::make_shared<AlbumInfo>()); // nothing to show
    if (m_bThumbnails)
        m_list.DeleteAllItems();
    else
        SetColumns(m_list, PhotoColumns());
}

void CListPanel::ShowRows(int count, const QPixmap& image) {
    const int first = m_list.GetItemCount();
    count = std::min(count, m_rows.Count() - first);
    if (count <= 0)
        return;
    m_rows.Showing(first, count);
    m_list.ShowItems(count, image);
}

void CListPanel::AppendThumbnail(const QPixmap& image) {
    AssertUiThread("CListPanel::AppendThumbnail");
    ShowRows(1, image);
}

void CListPanel::ShowRest() {
    AssertUiThread("CListPanel::ShowRest");
    ShowRows(m_rows.Count() - m_list.GetItemCount());
}

void CListPanel::ShowAlbums() {
    BeginAlbums();
    ShowRest();
}

void CListPanel::ShowPhotos(const AlbumPtr& album) {
    BeginPhotos(album);
    ShowRest();
}

void CListPanel::Refresh() {
    AssertUiThread("CListPanel::Refresh");
    m_list.Model().RowsChanged();
}

void CListPanel::CheckAll(bool checked) {
    AssertUiThread("CListPanel::CheckAll");
    // The rows the filter shows: what is hidden keeps its tick.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.PassesFilter(i))
            m_list.SetCheck(i, checked);
}

void CListPanel::FitColumns() {
    AssertUiThread("CListPanel::FitColumns");
    if (m_bThumbnails)
        m_list.Arrange();
    else if (m_bShowingPhotos)
        FitWidths(m_list, PhotoColumns());
    else
        FitWidths(m_list, AlbumColumns());
}
