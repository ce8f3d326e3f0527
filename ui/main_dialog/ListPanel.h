#pragma once
// The window's list as a part of its own: which records its rows stand for (the gallery's albums,
// or the photos of one album), the report view's columns, rows added in batches, the display mode,
// and the ticks. Row i stands for record i of what is shown; the one writer of the records' tick
// flags is WriteTicks, which the list's appended and ticked rows reach. UI thread only.

#include "core/Records.h"
#include "ui/controls/XListModel.h"

#include <QObject>

#include <vector>

class CXListCtrl;

class CListPanel : public QObject {
public:
    CListPanel(CXListCtrl& list, GalleryInfo& gallery);

    bool ShowingPhotos() const { return m_bShowingPhotos; }
    bool ThumbnailMode() const { return m_bThumbnails; }
    // The album whose photos are shown, or were shown last.
    const AlbumPtr& Album() const { return m_pAlbum; }

    // The display mode: report rows with columns, or thumbnails (the list is then emptied).
    void SetThumbnailMode(bool thumbnails);
    // From now on the rows stand for the gallery's albums / the album's photos: the list is emptied
    // and, in the report view, given that view's columns.
    void BeginAlbums();
    void BeginPhotos(const AlbumPtr& album);
    // Rows for the next records of what is shown, in record order.
    void AppendRows(std::vector<XListRow> rows);
    // The albums / the album's photos in the report view, all at once, from the records.
    void ShowAlbums();
    void ShowPhotos(const AlbumPtr& album);
    // 全选 / 取消选择.
    void CheckAll(bool checked);
    // The columns refitted to the list's width (the report view), or the icons arranged again.
    void FitColumns();

private:
    // Rows first .. first + count - 1 to their records' tick flags; byUser: a tick the user changed.
    void WriteTicks(int first, int count, bool byUser);

    CXListCtrl& m_list;
    GalleryInfo& m_gallery;
    AlbumPtr m_pAlbum;
    bool m_bShowingPhotos = false;
    bool m_bThumbnails = false;
};
