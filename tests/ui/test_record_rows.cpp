// The list's rows over the window's records: row i is record i, read when a view asks, and a tick
// lives in the record itself; a record shown for the first time is ticked.
#include "ui/controls/XListModel.h"
#include "ui/main_dialog/RecordRows.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// The model's images are pixmaps, which want the application object.
void NeedApplication() {
    static int argc = 1;
    static char name[] = "test_record_rows";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

GalleryInfo ThreeAlbums() {
    GalleryInfo g;
    for (int i = 0; i < 3; ++i) {
        auto album = std::make_shared<AlbumInfo>();
        album->m_strName = CString::Formatted("相册%d", i + 1);
        album->m_nPhotoCount = 5;
        for (int p = 0; p < 2; ++p) {
            PhotoInfo photo;
            photo.m_strAlbumFileName = CString::Formatted("%d.jpg", p + 1);
            photo.m_strOriginalName = "한국😀.jpg";
            album->m_photos.push_back(photo);
        }
        g.m_albums.push_back(album);
    }
    return g;
}

TEST(RecordRows, CellsAndTicksAreTheRecordsOwn) {
    NeedApplication();
    GalleryInfo g = ThreeAlbums();
    CRecordRows rows(g);
    CXListModel model;
    model.SetSource(&rows);
    int changes = 0;
    QObject::connect(&model, &CXListModel::CheckChanged, [&](int, bool, bool) { ++changes; });

    // The user unticked album 2 while it was shown before: it stays so; the others come ticked.
    g.m_albums[1]->m_bListed = 1;
    rows.Showing(0, 3);
    model.ShowRows(3);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.Text(1, 0), "2");
    EXPECT_EQ(model.Text(1, 1), "相册2");
    EXPECT_EQ(model.Text(1, 4), "共5张");
    EXPECT_EQ((std::vector<int>{g.m_albums[0]->m_bChecked, g.m_albums[1]->m_bChecked, g.m_albums[2]->m_bChecked}),
              (std::vector<int>{1, 0, 1}));

    // No copy: what the record says now, the row says.
    g.m_albums[2]->m_strAccess = "已下载";
    EXPECT_EQ(model.Text(2, 3), "已下载");
    // A tick by the list lands in the record, and one in the record is the list's.
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(g.m_albums[0]->m_bChecked, 0);
    EXPECT_EQ(changes, 1);
    g.m_albums[0]->m_bChecked = 1;
    EXPECT_TRUE(model.IsChecked(0));

    // Thumbnails: the caption under each.
    rows.SetCaptions(true);
    EXPECT_EQ(model.Text(0, 0), "(1)相册1(共5张)");
}

TEST(RecordRows, PhotosShownTheFirstTimeAreTickedAndAUsersTickPicksThem) {
    GalleryInfo g = ThreeAlbums();
    const AlbumPtr album = g.m_albums[0];
    CRecordRows rows(g);
    rows.StandForPhotos(album);
    EXPECT_EQ(rows.Count(), 2);
    rows.Showing(0, 2);
    EXPECT_EQ(album->m_bPhotosListed, 1);
    EXPECT_TRUE(rows.Ticked(0) && rows.Ticked(1));
    EXPECT_EQ(rows.Cell(1, 2), "한국😀.jpg");
    rows.SetTicked(1, false);
    EXPECT_EQ(album->m_photos[1].m_bChecked, 0);
    EXPECT_EQ(album->m_bPhotoPicks, 1);
    // Shown again: the user's ticks stay.
    rows.Showing(0, 2);
    EXPECT_FALSE(rows.Ticked(1));
    // Row 5 stands for no record.
    EXPECT_EQ(rows.Cell(5, 0), "");
    EXPECT_FALSE(rows.Ticked(5));
}

TEST(RecordRows, TheFilterLooksInAnAlbumsNameAndAPhotosTwoNames) {
    NeedApplication();
    GalleryInfo g = ThreeAlbums();
    CRecordRows rows(g);
    EXPECT_EQ(rows.FilterText(1), QStringLiteral("相册2"));
    rows.StandForPhotos(g.m_albums[0]);
    EXPECT_TRUE(rows.FilterText(1).contains(QStringLiteral("2.jpg")));
    EXPECT_TRUE(rows.FilterText(1).contains(QStringLiteral("한국😀")));
    EXPECT_EQ(rows.FilterText(9), QString()); // no such photo
}

} // namespace
