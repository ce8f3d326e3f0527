#pragma once
// Thumbnails, built on a job's thread: each item's image fetched (or taken from the session's cache)
// and fitted into 80 × 80, then posted to the list in record order, with or without its image, with
// the bar and percentage it moves. Ends at once when the job is stopped. Job thread only; what it
// posts runs on the UI thread.

#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobThread.h"
#include "ui/main_dialog/RowBatches.h"

class CListPanel;
class QLineEdit;
class QProgressBar;

class CThumbnailBuilder {
public:
    CThumbnailBuilder(CUiChannel& ui, CListPanel& list, CFittedImageCache& cache)
        : m_ui(ui), m_list(list), m_cache(cache) {}
    void Build(const std::vector<ThumbItem>& items, QProgressBar* bar, QLineEdit* percent);

private:
    CUiChannel& m_ui;
    CListPanel& m_list;
    CFittedImageCache& m_cache;
};
