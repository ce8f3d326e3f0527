/*
 * Serves the list's rows straight from the gallery's records: with no album set the rows are the
 * gallery's albums, with one set they are that album's photos. Each query looks up the record at
 * its row and yields an empty or false answer when no record stands there. Report cells come from
 * the column tables, while the icon view's captions are formatted here. Ticks live in the records'
 * own flags, so switching between albums and photos keeps them, and Showing is what ticks a record
 * on its first display.
 */
#include "ui/main_dialog/RecordRows.h"

#include "core/RecordColumns.h"
#include "ui/main_dialog/QtText.h"
#include "ui/controls/Translations.h"

namespace {

// The report view's cell: the column-th column of the table that has a header.
template <typename Record>
QString TableCell(const std::vector<RecordColumn<Record>>& columns, const Record& record, int row, int column) {
    // Only columns with a header take a place in the view, so column counts those alone: with
    // columns A (header), B (none), C (header), column 1 is C. A column past the last headed one
    // gives an empty string.
    int shown = 0;
    for (const RecordColumn<Record>& c : columns) {
        if (!c.header)
            continue;
        if (shown++ == column)
            return ToQt(c.cell(record, row));
    }
    return QString();
}

} // namespace

int CRecordRows::Count() const {
    // A set album means photo rows; otherwise the rows are albums.
    return static_cast<int>(m_pAlbum ? m_pAlbum->m_photos.size() : m_gallery.m_albums.size());
}

void CRecordRows::Showing(int first, int count) {
    // In photo mode first and count are not used: the first showing ticks every photo of the album
    // at once, and m_bPhotosListed keeps a later showing from undoing the user's ticks.
    if (m_pAlbum) {
        // The photos read afresh start ticked; from their first showing on, the ticks are the user's.
        if (!m_pAlbum->m_bPhotosListed) {
            for (PhotoInfo& photo : m_pAlbum->m_photos)
                photo.m_bChecked = 1;
            m_pAlbum->m_bPhotosListed = 1;
        }
        return;
    }
    // Album mode ticks only the rows in view, each on its first showing; m_bListed marks it so
    // later showings leave the user's tick alone. Rows with no album are skipped.
    for (int i = first; i < first + count; ++i) {
        if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, i); album && !album->m_bListed) {
            album->m_bChecked = 1;
            album->m_bListed = 1;
        }
    }
}

QString CRecordRows::Cell(int row, int column) const {
    if (m_pAlbum) {
        const PhotoInfo* photo = PhotoAt(*m_pAlbum, row);
        if (!photo)
            return QString();
        // In caption mode only column 0 has text, numbered from 1 (row 4 reads "(5)…"); every
        // other column is empty.
        if (m_bCaptions) // "(n)file(original name)" under each photo
            return column == 0 ? QStringLiteral("(%1)%2(%3)").arg(QString::number(row + 1), ToQt(photo->m_strAlbumFileName),
                                                                  ToQt(photo->m_strOriginalName))
                               : QString();
        return TableCell(PhotoColumns(), *photo, row, column);
    }
    const AlbumInfo* album = AlbumAt(m_gallery.m_albums, row);
    if (!album)
        return QString();
    // Album captions go through TrQ so their wording can be translated; photo captions are built
    // without it.
    if (m_bCaptions) // "(n)name(共N张)" under each album's cover
        return column == 0 ? TrQ("RecordRows", "(%1)%2(共%3张)").arg(QString::number(row + 1), ToQt(album->m_strName),
                                                                   QString::number(album->m_nPhotoCount))
                           : QString();
    return TableCell(AlbumColumns(), *album, row, column);
}

QString CRecordRows::FilterText(int row) const {
    if (m_pAlbum) {
        const PhotoInfo* photo = PhotoAt(*m_pAlbum, row);
        // Both names go into one string, split by a newline, so the filter text holds each of
        // them.
        return photo ? ToQt(photo->m_strAlbumFileName) + QLatin1Char('\n') + ToQt(photo->m_strOriginalName) : QString();
    }
    const AlbumInfo* album = AlbumAt(m_gallery.m_albums, row);
    return album ? ToQt(album->m_strName) : QString();
}

// A row with no record reads as unticked.
bool CRecordRows::Ticked(int row) const {
    if (m_pAlbum) {
        const PhotoInfo* photo = PhotoAt(*m_pAlbum, row);
        return photo && photo->m_bChecked;
    }
    const AlbumInfo* album = AlbumAt(m_gallery.m_albums, row);
    return album && album->m_bChecked;
}

void CRecordRows::SetTicked(int row, bool ticked) {
    if (m_pAlbum) {
        // A row with no photo changes nothing; otherwise m_bPhotoPicks is set even when the tick
        // is set to the value it already had.
        if (PhotoInfo* photo = PhotoAt(*m_pAlbum, row)) {
            photo->m_bChecked = ticked ? 1 : 0;
            // A tick the user changed in an album's photo view picks that album's photos for the download.
            m_pAlbum->m_bPhotoPicks = 1;
        }
        return;
    }
    if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, row))
        album->m_bChecked = ticked ? 1 : 0;
}

// One cover address per album, in list order, so index i matches row i; every album pointer must
// be non-null.
std::vector<CString> AlbumThumbAddresses(const AlbumList& albums) {
    std::vector<CString> out;
    out.reserve(albums.size());
    for (const AlbumPtr& album : albums)
        out.push_back(album->m_strCover);
    return out;
}

// One preview address per photo, in list order, so index i matches row i.
std::vector<CString> PhotoThumbAddresses(const std::vector<PhotoInfo>& photos) {
    std::vector<CString> out;
    out.reserve(photos.size());
    for (const PhotoInfo& photo : photos)
        out.push_back(photo.m_strThumbAddress);
    return out;
}
