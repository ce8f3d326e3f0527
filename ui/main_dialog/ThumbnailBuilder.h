#pragma once
// Thumbnails, built on a job's thread: each item's image fetched (or taken from the session's cache)
// and fitted into 80 × 80, then posted to the list in record order, with or without its image, with
// the bar and percentage it moves while no download holds the bars. Ends at once when the job is
// stopped. Job thread only; what it posts runs on the UI thread.

#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobThread.h"
#include "ui/main_dialog/RowBatches.h"

#include <functional>

class CListPanel;
class QLineEdit;
class QProgressBar;

class CThumbnailBuilder {
public:
    // barsFree runs on the UI thread: whether the bars may show the thumbnails' progress.
    CThumbnailBuilder(CUiChannel& ui, CListPanel& list, CFittedImageCache& cache, std::function<bool()> barsFree)
        : m_ui(ui), m_list(list), m_cache(cache), m_barsFree(std::move(barsFree)) {}
    void Build(const std::vector<ThumbItem>& items, QProgressBar* bar, QLineEdit* percent);

private:
    CUiChannel& m_ui;
    CListPanel& m_list;
    CFittedImageCache& m_cache;
    std::function<bool()> m_barsFree;
};
