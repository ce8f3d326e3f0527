/*
 * Builds, in one call, what the list needs for a range of report rows or for all thumbnails, from
 * the records as they stand. The report-row builders share Rows, which asks two callbacks for each
 * index's cells and tick. The thumbnail builders share Items, which numbers records from 1. Ticks
 * follow one rule throughout: a record not yet shown comes out ticked, and one shown before keeps
 * its flag.
 */
#include "ui/main_dialog/RowBatches.h"

#include "core/RecordColumns.h"
#include "ui/main_dialog/QtText.h"

namespace {

// Converts each CString cell to a QString, keeping their order.
QStringList Cells(const std::vector<CString>& cells) {
    QStringList out;
    out.reserve(static_cast<int>(cells.size()));
    for (const CString& c : cells)
        out.append(ToQt(c));
    return out;
}

// Rows first .. first + count - 1, with the cells cellsOf(i) gives, ticked as tickOf(i) says.
template <typename CellsOf, typename TickOf>
std::vector<XListRow> Rows(int first, int count, CellsOf cellsOf, TickOf tickOf) {
    std::vector<XListRow> rows;
    rows.reserve(static_cast<size_t>(count));
    // Index i is both the record index and the row number passed to the cell builders. first +
    // count must not pass the records' end, because the callbacks index the records directly. Each
    // row starts with no image.
    for (int i = first; i < first + count; ++i)
        rows.push_back(XListRow{Cells(cellsOf(i)), tickOf(i), QPixmap()});
    return rows;
}

// An album not yet listed shows ticked whatever m_bChecked holds; for example, a fresh album with
// m_bChecked 0 still comes out ticked.
bool AlbumTick(const AlbumInfo& album) { return !album.m_bListed || album.m_bChecked; }

// One thumbnail item per record, numbered from 1.
template <typename Records, typename ItemOf>
std::vector<ThumbItem> Items(const Records& records, ItemOf itemOf) {
    std::vector<ThumbItem> items;
    items.reserve(records.size());
    int n = 0;
    for (const auto& record : records)
        items.push_back(itemOf(record, ++n));
    return items;
}

} // namespace

std::vector<XListRow> AlbumRows(const AlbumList& albums, int first, int count) {
    return Rows(
        first, count, [&](int i) { return AlbumRowCells(*albums[static_cast<size_t>(i)], i); },
        [&](int i) { return AlbumTick(*albums[static_cast<size_t>(i)]); });
}

std::vector<XListRow> PhotoRows(const std::vector<PhotoInfo>& photos, int first, int count, bool keepTicks) {
    return Rows(
        first, count, [&](int i) { return PhotoRowCells(photos[static_cast<size_t>(i)], i); },
        [&](int i) { return !keepTicks || photos[static_cast<size_t>(i)].m_bChecked; });
}

std::vector<ThumbItem> AlbumThumbItems(const AlbumList& albums) {
    return Items(albums, [](const AlbumPtr& album, int n) {
        return ThumbItem{QStringLiteral("(%1)%2(共%3张)")
                             .arg(QString::number(n), ToQt(album->m_strName), QString::number(album->m_nPhotoCount)),
                         album->m_strCover, AlbumTick(*album)};
    });
}

std::vector<ThumbItem> PhotoThumbItems(const std::vector<PhotoInfo>& photos, bool keepTicks) {
    return Items(photos, [keepTicks](const PhotoInfo& photo, int n) {
        return ThumbItem{QStringLiteral("(%1)%2(%3)")
                             .arg(QString::number(n), ToQt(photo.m_strAlbumFileName), ToQt(photo.m_strOriginalName)),
                         photo.m_strThumbAddress, !keepTicks || photo.m_bChecked};
    });
}
