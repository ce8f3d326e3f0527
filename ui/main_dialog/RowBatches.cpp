#include "ui/main_dialog/RowBatches.h"

#include "core/RecordColumns.h"
#include "ui/main_dialog/QtText.h"

namespace {

QStringList Cells(const std::vector<CString>& cells) {
    QStringList out;
    out.reserve(static_cast<int>(cells.size()));
    for (const CString& c : cells)
        out.append(ToQt(c));
    return out;
}

// Rows first .. first + count - 1, each ticked, with the cells cellsOf(i) gives.
template <typename CellsOf>
std::vector<XListRow> Rows(int first, int count, CellsOf cellsOf) {
    std::vector<XListRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i)
        rows.push_back(XListRow{Cells(cellsOf(i)), true, QPixmap()});
    return rows;
}

} // namespace

std::vector<XListRow> AlbumRows(const AlbumList& albums, int first, int count) {
    return Rows(first, count, [&](int i) { return AlbumRowCells(*albums[static_cast<size_t>(i)], i); });
}

std::vector<XListRow> PhotoRows(const std::vector<PhotoInfo>& photos, int first, int count) {
    return Rows(first, count, [&](int i) { return PhotoRowCells(photos[static_cast<size_t>(i)], i); });
}

std::vector<ThumbItem> AlbumThumbItems(const AlbumList& albums) {
    std::vector<ThumbItem> items;
    items.reserve(albums.size());
    int n = 0;
    for (const AlbumPtr& album : albums) {
        ++n;
        items.push_back(ThumbItem{QStringLiteral("(%1)%2(共%3张)")
                                      .arg(QString::number(n), ToQt(album->m_strName), QString::number(album->m_nPhotoCount)),
                                  album->m_strCover});
    }
    return items;
}

std::vector<ThumbItem> PhotoThumbItems(const std::vector<PhotoInfo>& photos) {
    std::vector<ThumbItem> items;
    items.reserve(photos.size());
    int n = 0;
    for (const PhotoInfo& photo : photos) {
        ++n;
        items.push_back(ThumbItem{QStringLiteral("(%1)%2(%3)")
                                      .arg(QString::number(n), ToQt(photo.m_strAlbumFileName), ToQt(photo.m_strOriginalName)),
                                  photo.m_strThumbAddress});
    }
    return items;
}
