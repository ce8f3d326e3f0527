#include "ui/main_dialog/ThumbnailBuilder.h"

#include "ui/main_dialog/DialogControls.h"
#include "ui/main_dialog/ListPanel.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

const int kThumbSize = 80;

// n ÷ count × 100 taken in single precision, then truncated.
QString ThumbPercent(int n, int count) {
    const float percent = static_cast<float>(n) / static_cast<float>(count) * 100.0f;
    return QString::number(static_cast<int>(percent)) + QLatin1Char('%');
}

} // namespace

void CThumbnailBuilder::Build(const std::vector<ThumbItem>& items, QProgressBar* bar, QLineEdit* percent) {
    const std::shared_ptr<const CStopToken>& stop = m_ui.Stop();
    const int count = static_cast<int>(items.size());
    const std::function<bool()> barsFree = m_barsFree;
    m_ui.Post([bar, percent, count, barsFree] {
        if (!barsFree())
            return;
        SetProgressRange(bar, count);
        bar->setValue(0);
        SetFieldText(percent, QStringLiteral("0%"));
    });
    CListPanel* list = &m_list;
    for (int i = 0; i < count && !stop->IsStopped(); ++i) {
        const ThumbItem& item = items[static_cast<size_t>(i)];
        const std::string key = item.address.Str();
        QImage image = m_cache.Find(key);
        if (image.isNull()) {
            image = LoadFittedImage(item.address, kThumbSize, kThumbSize, stop.get());
            m_cache.Add(key, image);
        }
        m_ui.Post([list, bar, percent, image, caption = item.caption, n = i + 1, count, barsFree] {
            std::vector<XListRow> row(1);
            row[0].cells = QStringList{caption};
            row[0].checked = true;
            if (!image.isNull())
                row[0].image = QPixmap::fromImage(image);
            list->AppendRows(std::move(row));
            if (!barsFree())
                return;
            SetProgressRange(bar, count); // a download that ended meanwhile may have left its own range
            bar->setValue(n);
            SetFieldText(percent, ThumbPercent(n, count));
        });
    }
}
