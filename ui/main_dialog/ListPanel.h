#pragma once
// The window's list as a part of its own: which records its rows stand for (the gallery's albums,
// or the photos of one album), the report view's columns, the display mode, and how many rows are
// shown. Row i is record i of what is shown, read from the records whenever a view asks; a tick is
// kept in the record itself (CRecordRows). UI thread only.

#include "core/Records.h"
#include "ui/main_dialog/RecordRows.h"

#include <QObject>
#include <QPixmap>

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
    // The next record of what is shown, with its thumbnail (none: a blank one).
    void AppendThumbnail(const QPixmap& image);
    // The albums / the album's photos in the report view, all at once.
    void ShowAlbums();
    void ShowPhotos(const AlbumPtr& album);
    // Every record of what is shown that has no row yet (the report view).
    void ShowRest();
    // The records' texts changed (属性 marked): the rows read them again.
    void Refresh();
    // 全选 / 取消选择.
    void CheckAll(bool checked);
    // The columns refitted to the list's width (the report view), or the icons arranged again.
    void FitColumns();
    // The report view's headers again, in the language the window speaks now.
    void RetranslateHeaders();

private:
    void ShowRows(int count, const QPixmap& image = QPixmap());

    CXListCtrl& m_list;
    GalleryInfo& m_gallery;
    CRecordRows m_rows;
    AlbumPtr m_pAlbum;
    bool m_bShowingPhotos = false;
    QString m_albumFilter; // the albums' filter while an album's photos are shown
    bool m_bThumbnails = false;
};
