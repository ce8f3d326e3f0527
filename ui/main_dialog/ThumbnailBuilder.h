#pragma once
// Thumbnails, built on a job's thread: each item's image taken from the session's cache, else from
// the disk cache, else fetched (up to N at once, as many as a download's transfers) and fitted into
// 80 × 80, then posted to the window's receiver in record order (row i stands for record i at every
// moment), with or without its image, with the bar and percentage it moves while no download holds
// the bars. Ends at once when the job is stopped. Job thread (and its fetching workers) only; what it
// posts runs on the UI thread.

#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobReceiver.h"
#include "ui/main_dialog/JobThread.h"

#include <functional>

class CThumbnailDiskCache;

// Where thumbnails come from, besides the network.
struct ThumbnailSources {
    CFittedImageCache& memory;
    CThumbnailDiskCache* disk = nullptr; // none: nothing kept across runs
    int nTransfers = 1;                  // images fetched at once
    HttpProfile profile;                 // how the gallery's service wants its images asked for
};
class CThumbnailBuilder {
public:
    CThumbnailBuilder(CUiChannel& ui, CJobReceiver* receiver, ThumbnailSources sources)
        : m_ui(ui), m_receiver(receiver), m_sources(std::move(sources)) {}
    // bar: the bar (and its percentage) the items move: the albums' or the photos'.
    // items: the image of each record (empty: none), in record order.
    void Build(const std::vector<CString>& items, CJobReceiver::Bar bar);

private:
    QImage Image(const CString& address, const CStopToken* stop);
    CUiChannel& m_ui;
    CJobReceiver* m_receiver;
    ThumbnailSources m_sources;
};
