#pragma once
// Thumbnails, built on a job's thread: each item's image taken from the session's cache, else from
// the disk cache, else fetched (up to N at once, as many as a download's transfers) and fitted into
// 80 × 80, then posted to the list in record order (row i stands for record i at every moment),
// with or without its image, with the bar and percentage it moves while no download holds the bars.
// Ends at once when the job is stopped. Job thread (and its fetching threads) only; what it posts
// runs on the UI thread.

#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobThread.h"
#include "ui/main_dialog/RowBatches.h"

#include <functional>

class CListPanel;
class CThumbnailDiskCache;

// Where thumbnails come from, besides the network.
struct ThumbnailSources {
    CFittedImageCache& memory;
    CThumbnailDiskCache* disk = nullptr; // none: nothing kept across runs
    int nTransfers = 1;                  // images fetched at once
    HttpProfile profile;                 // how the gallery's service wants its images asked for
};
class QLineEdit;
class QProgressBar;

class CThumbnailBuilder {
public:
    // barsFree runs on the UI thread: whether the bars may show the thumbnails' progress.
    CThumbnailBuilder(CUiChannel& ui, CListPanel& list, ThumbnailSources sources, std::function<bool()> barsFree)
        : m_ui(ui), m_list(list), m_sources(sources), m_barsFree(std::move(barsFree)) {}
    void Build(const std::vector<ThumbItem>& items, QProgressBar* bar, QLineEdit* percent);

private:
    QImage Image(const ThumbItem& item, const CStopToken* stop);
    CUiChannel& m_ui;
    CListPanel& m_list;
    ThumbnailSources m_sources;
    std::function<bool()> m_barsFree;
};
