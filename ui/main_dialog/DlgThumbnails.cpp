// The thumbnail view: one 80 × 80 image per album or per photo of the open album, with a caption
// under it and a check box, built by a job on its own thread (or at the end of a scanning job).
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/CodePage.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

// Thumbnails are fitted into a square of this many pixels.
const int kThumbSize = 80;

// n ÷ count × 100 taken in single precision, then truncated.
QString ThumbPercent(int n, int count) {
    // Example: n = 2 and count = 3 give 66.66…, which truncates to 66 and shows as 66%.
    const float percent = static_cast<float>(n) / static_cast<float>(count) * 100.0f;
    return QString::number(static_cast<int>(percent)) + QLatin1Char('%');
}

// One thumbnail to build: its caption and the image address it is fetched from, which is also its
// cache key.
struct ThumbItem {
    QString caption;
    CString address;
};

} // namespace

// Runs on the job's thread. Every item goes into the list in record order, with or without its
// image; each is one change on the UI thread.
static void BuildThumbnails(CAlbumDownloadDlg& dlg, CFittedImageCache& cache, const std::vector<ThumbItem>& items,
                            int progressId, int percentId, CUiChannel& ui, const std::function<void(int)>& tick) {
    // The loop checks the stop before each item, and the same token goes to the image load so that
    // a fetch can end early.
    const std::shared_ptr<const CStopToken>& stop = ui.Stop();
    const int count = static_cast<int>(items.size());
    ui.Post([&dlg, progressId, count] {
        dlg.SetProgressRange(progressId, count);
    });
    for (int i = 0; i < count && !stop->IsStopped(); ++i) {
        const ThumbItem& item = items[static_cast<size_t>(i)];
        const std::string key = item.address.Str();
        // A cached image skips the fetch. A newly loaded one is offered to the cache even when
        // null, and Add ignores nulls.
        QImage image = cache.Find(key);
        if (image.isNull()) {
            image = LoadFittedImage(item.address, kThumbSize, kThumbSize, stop.get());
            cache.Add(key, image);
        }
        const int n = i + 1;
        // The image and caption are captured by value, so the posted change depends neither on
        // items nor on the loop.
        ui.Post([&dlg, image, caption = item.caption, i, n, count, progressId, percentId, tick] {
            auto* list = static_cast<CXListCtrl*>(dlg.Control(IDC_LIST));
            std::vector<XListRow> row(1);
            row[0].cells = QStringList{caption};
            row[0].checked = true;
            if (!image.isNull())
                row[0].image = QPixmap::fromImage(image);
            list->AppendItems(std::move(row));
            // tick(i) marks the record at the same index, so a record is ticked only once its row
            // is in the list.
            tick(i);
            static_cast<QProgressBar*>(dlg.Control(progressId))->setValue(n);
            dlg.SetText(percentId, ThumbPercent(n, count));
        });
    }
}

// The clearing is posted before the captions are built. Captions number the albums from 1 and are
// made under the gallery lock, and the fetch loop then runs with the lock released.
void CAlbumDownloadDlg::ShowAlbumThumbnails(CUiChannel& ui) {
    ui.Post([this] { m_list->DeleteAllItems(); });
    std::vector<ThumbItem> items;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        int n = 0;
        for (const AlbumPtr& album : m_gallery.m_albums) {
            ++n;
            const QString caption = QStringLiteral("(%1)%2(共%3张)")
                                      .arg(QString::number(n), ToQt(album->m_strName), QString::number(album->m_nPhotoCount));
            items.push_back(ThumbItem{caption, album->m_strCover});
        }
    }
    BuildThumbnails(*this, m_thumbCache, items, IDC_ALBUM_PROGRESS, IDC_ALBUM_PERCENT, ui, [this](int i) {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        if (AlbumInfo* album = AlbumAt(m_gallery.m_albums, i))
            album->m_bChecked = 1;
    });
}

// The open album is read inside the UI-thread change and handed back through the shared pointer,
// which the code after this call reads.
void CAlbumDownloadDlg::ShowPhotoThumbnails(CUiChannel& ui) {
    auto album = std::make_shared<AlbumPtr>();
    ui.Run([this, album] {
        m_list->DeleteAllItems();
        m_bShowingPhotos = true;
        *album = m_pOpenAlbum;
    });
    // A stop seen here skips building altogether, including the posted enabling of the controls.
    if (ui.Stop()->IsStopped())
        return;
    std::vector<ThumbItem> items;
    if (*album) {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        int n = 0;
        for (const PhotoInfo& photo : (*album)->m_photos) {
            ++n;
            const QString caption = QStringLiteral("(%1)%2(%3)")
                                      .arg(QString::number(n), ToQt(photo.m_strAlbumFileName), ToQt(photo.m_strOriginalName));
            items.push_back(ThumbItem{caption, photo.m_strThumbAddress});
        }
    }
    // The album captured here is the one ticked, so ticks reach the album whose photos were listed
    // even if another one is opened later.
    const AlbumPtr shown = *album;
    BuildThumbnails(*this, m_thumbCache, items, IDC_PHOTO_PROGRESS, IDC_PHOTO_PERCENT, ui, [this, shown](int i) {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        if (PhotoInfo* photo = shown ? PhotoAt(*shown, i) : nullptr)
            photo->m_bChecked = 1;
    });
    ui.Post([this] {
        Enable(IDC_UP, true);
        Enable(IDC_REPORT_MODE, true);
        Enable(IDC_THUMB_MODE, true);
    });
}
