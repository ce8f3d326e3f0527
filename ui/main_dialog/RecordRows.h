#pragma once
// What the window's list shows for the records: the rows of the gallery's albums or of one album's
// photos, read from the records whenever a view asks (the report view's cells from the column table,
// the thumbnails' captions), and the ticks kept in the records themselves. A record shown for the
// first time is ticked; one shown before keeps the user's tick. UI thread only.

#include "core/Records.h"
#include "ui/controls/XListModel.h"

#include <vector>

class CRecordRows : public IListRows {
public:
    explicit CRecordRows(GalleryInfo& gallery) : m_gallery(gallery) {}

    // From now on the rows stand for the gallery's albums, or for the album's photos.
    void StandForAlbums() { m_pAlbum = nullptr; }
    void StandForPhotos(AlbumPtr album) { m_pAlbum = std::move(album); }
    // Cell 0 is the caption under a thumbnail in the icon view, the number in the report view.
    void SetCaptions(bool captions) { m_bCaptions = captions; }
    // The records there are to show.
    int Count() const;
    // Rows first .. first + count - 1 are about to be shown: a record shown for the first time is ticked.
    void Showing(int first, int count);

    QString Cell(int row, int column) const override;
    // An album's name; a photo's file name and original name.
    QString FilterText(int row) const override;
    bool Ticked(int row) const override;
    void SetTicked(int row, bool ticked) override;

private:
    GalleryInfo& m_gallery;
    AlbumPtr m_pAlbum; // none: the albums
    bool m_bCaptions = false;
};

// The image of each record a thumbnail shows: the albums' covers, the photos' previews (empty: none).
std::vector<CString> AlbumThumbAddresses(const AlbumList& albums);
std::vector<CString> PhotoThumbAddresses(const std::vector<PhotoInfo>& photos);
