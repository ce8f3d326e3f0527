/*
 * Applies what the jobs report to the dialog's controls, its list panel and the gallery records;
 * most entry points assert that they run on the UI thread. Text fields and bars are picked by enum
 * through small lookups. Albums found by a search wait in m_found until BeginAlbums adopts them,
 * and download results go to m_downloadRecords by index. Thumbnail progress touches the bars only
 * while m_barsFree() allows it, and saved or ended photos feed the transfer meter, whose text
 * fills the status field.
 */
#include "ui/main_dialog/JobReceiver.h"

#include "ui/controls/UiThread.h"
#include "ui/main_dialog/DialogControls.h"
#include "ui/main_dialog/ListPanel.h"
#include "ui/main_dialog/QtText.h"

#include <QLineEdit>
#include <QProgressBar>
#include "ui/controls/Translations.h"

namespace {

// Maps each Field to its line edit; a value outside the listed cases falls back to the status
// field.
QLineEdit* FieldOf(const DialogControls& c, CJobReceiver::Field field) {
    switch (field) {
    case CJobReceiver::Field::Status: return c.status;
    case CJobReceiver::Field::GalleryUser: return c.galleryUser;
    case CJobReceiver::Field::AlbumCount: return c.albumCount;
    case CJobReceiver::Field::PhotoCount: return c.photoCount;
    case CJobReceiver::Field::AlbumPercent: return c.albumPercent;
    case CJobReceiver::Field::PhotoPercent: return c.photoPercent;
    case CJobReceiver::Field::CurrentAlbum: return c.currentAlbum;
    case CJobReceiver::Field::CurrentPhoto: return c.currentPhoto;
    }
    return c.status;
}

// Any Bar other than Albums means the photo bar; PercentOf pairs the percent fields the same way.
QProgressBar* BarOf(const DialogControls& c, CJobReceiver::Bar bar) {
    return bar == CJobReceiver::Bar::Albums ? c.albumProgress : c.photoProgress;
}

QLineEdit* PercentOf(const DialogControls& c, CJobReceiver::Bar bar) {
    return bar == CJobReceiver::Bar::Albums ? c.albumPercent : c.photoPercent;
}

// n ÷ count × 100 taken in single precision, then truncated.
QString ThumbPercent(int n, int count) {
    const float percent = static_cast<float>(n) / static_cast<float>(count) * 100.0f;
    return QString::number(static_cast<int>(percent)) + QLatin1Char('%');
}

} // namespace

void CJobReceiver::SetText(Field field, const QString& text) {
    AssertUiThread("CJobReceiver::SetText");
    SetFieldText(FieldOf(m_controls, field), text);
}

void CJobReceiver::SetRange(Bar bar, int count) {
    AssertUiThread("CJobReceiver::SetRange");
    SetProgressRange(BarOf(m_controls, bar), count);
}

// Keeps the bar's value across the range change, clamped to the maximum that the new range leaves.
void CJobReceiver::SetRangeKeepingPosition(Bar which, int count) {
    AssertUiThread("CJobReceiver::SetRangeKeepingPosition");
    QProgressBar* bar = BarOf(m_controls, which);
    const int position = bar->value();
    SetProgressRange(bar, count);
    bar->setValue(std::min(position, bar->maximum()));
}

void CJobReceiver::SetPosition(Bar bar, int position) {
    AssertUiThread("CJobReceiver::SetPosition");
    BarOf(m_controls, bar)->setValue(position);
}

// The search results are adopted before the list starts showing albums, so the list reads the new
// gallery.
void CJobReceiver::BeginAlbums() {
    AdoptFoundAlbums();
    m_list.BeginAlbums();
}
void CJobReceiver::BeginPhotos() { m_list.BeginPhotos(m_pReading); }
void CJobReceiver::ShowRest() { m_list.ShowRest(); }

// Does nothing while m_barsFree() says no, leaving the bar as it is; otherwise the bar starts at 0
// and its percent field at 0%.
void CJobReceiver::BeginThumbnails(Bar which, int count) {
    AssertUiThread("CJobReceiver::BeginThumbnails");
    if (!m_barsFree())
        return;
    SetProgressRange(BarOf(m_controls, which), count);
    BarOf(m_controls, which)->setValue(0);
    SetFieldText(PercentOf(m_controls, which), QStringLiteral("0%"));
}

// The thumbnail is always added; only the progress display depends on m_barsFree(). Example: n = 1
// of count = 3 shows 33%, and at n = count the columns are refitted.
void CJobReceiver::AppendThumbnail(Bar which, const QImage& image, int n, int count) {
    AssertUiThread("CJobReceiver::AppendThumbnail");
    m_list.AppendThumbnail(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    if (n == count)
        m_list.FitColumns(); // the icons laid out whole at once, the scroll bar with them
    if (!m_barsFree())
        return;
    QProgressBar* bar = BarOf(m_controls, which);
    SetProgressRange(bar, count); // a download that ended meanwhile may have left its own range
    bar->setValue(n);
    SetFieldText(PercentOf(m_controls, which), ThumbPercent(n, count));
}

void CJobReceiver::BeginSearch() {
    AssertUiThread("CJobReceiver::BeginSearch");
    // From here on, AlbumsFound batches go to m_found instead of the gallery until
    // AdoptFoundAlbums runs.
    m_found.clear();
    m_bSearchPending = true;
}

void CJobReceiver::AlbumsFound(const ::AlbumsFound& found) {
    AssertUiThread("CJobReceiver::AlbumsFound");
    AlbumList& albums = m_bSearchPending ? m_found : m_gallery.m_albums;
    albums.insert(albums.end(), found.albums.begin(), found.albums.end());
    // The page counts are overwritten by each batch, whichever list its albums went to.
    m_gallery.m_nPagesRead = found.pagesRead;
    m_gallery.m_nPagesTotal = found.pagesTotal;
}

void CJobReceiver::AdoptFoundAlbums() {
    AssertUiThread("CJobReceiver::AdoptFoundAlbums");
    if (!m_bSearchPending)
        return;
    m_bSearchPending = false;
    // After the move m_found is cleared, so it is empty for the next search.
    m_gallery.m_albums = std::move(m_found);
    m_found.clear();
}

// For each index, sets the album's folder and adds the downloaded mark to its access text unless
// the mark is already there, joined to earlier text by the translated separator. A null record
// skips that pair, and the list refreshes only if some text changed.
void CJobReceiver::ShowHeldWhole(const std::vector<std::pair<int, CString>>& albums) {
    AssertUiThread("CJobReceiver::ShowHeldWhole");
    bool marked = false;
    const CString mark = FromQt(TrQ("JobReceiver", "已下载"));
    for (const auto& [i, folder] : albums) {
        AlbumInfo* album = AlbumAt(m_gallery.m_albums, i);
        if (album)
            album->m_strFolder = folder;
        if (album && album->m_strAccess.Find(mark.View()) == -1) {
            album->m_strAccess = album->m_strAccess.IsEmpty() ? mark : album->m_strAccess + FromQt(TrQ("JobReceiver", "，")) + mark;
            marked = true;
        }
    }
    if (marked)
        m_list.Refresh(); // 属性 shows 已下载
}

void CJobReceiver::PhotosRead(const AlbumInfo& read) {
    AssertUiThread("CJobReceiver::PhotosRead");
    // A report that arrives with no album being read is ignored.
    if (m_pReading)
        TakePhotosRead(*m_pReading, read);
}

void CJobReceiver::AlbumPhotosRead(int index, const AlbumInfo& read) {
    AssertUiThread("CJobReceiver::AlbumPhotosRead");
    if (AlbumInfo* record = AlbumAt(m_downloadRecords, index))
        TakePhotosRead(*record, read);
}

void CJobReceiver::AlbumFolder(int index, const CString& folder) {
    AssertUiThread("CJobReceiver::AlbumFolder");
    if (AlbumInfo* record = AlbumAt(m_downloadRecords, index))
        record->m_strFolder = folder;
}

void CJobReceiver::BeginMeter(int photos) { m_meter.Start(CTransferMeter::Clock::now(), photos); }

void CJobReceiver::PhotoSaved(long long bytes) {
    AssertUiThread("CJobReceiver::PhotoSaved");
    m_meter.PhotoSaved(bytes, CTransferMeter::Clock::now());
}

void CJobReceiver::PhotoEnded() {
    AssertUiThread("CJobReceiver::PhotoEnded");
    m_meter.PhotoEnded();
    // The whole text where the field holds it, else the speed and the time left (the field's tooltip
    // then has the whole).
    const auto now = CTransferMeter::Clock::now();
    // One timestamp serves both texts, so the short form describes the same moment as the whole
    // one.
    QString text = ToQt(m_meter.Text(now));
    const QLineEdit* field = m_controls.status;
    if (field->fontMetrics().horizontalAdvance(text) > field->width() - 8)
        text = ToQt(m_meter.Text(now, false));
    SetText(Field::Status, text);
}

void CJobReceiver::AlbumDownloaded(int index) {
    AssertUiThread("CJobReceiver::AlbumDownloaded");
    // The downloaded flag goes on the download record at that index; a missing record is skipped.
    if (AlbumInfo* record = AlbumAt(m_downloadRecords, index))
        record->m_bDownloaded = 1;
}
