// The thumbnails of a job: fetched N at once, handed to the list in record order.
#include "ui/main_dialog/ThumbnailBuilder.h"

#include "ui/main_dialog/ThumbnailDiskCache.h"

#include "core/WorkerPool.h"

#include <atomic>
#include <map>
#include <condition_variable>
#include <mutex>

namespace {

const int kThumbSize = 80;

} // namespace

QImage CThumbnailBuilder::Image(const CString& address, const CStopToken* stop) {
    const std::string key = address.Str();
    QImage image = m_sources.memory.Find(key);
    if (!image.isNull())
        return image;
    const QSize size(kThumbSize, kThumbSize);
    if (m_sources.disk)
        image = m_sources.disk->Find(key, size);
    if (image.isNull()) {
        image = LoadFittedImage(address, kThumbSize, kThumbSize, stop, false, &m_sources.profile);
        if (!image.isNull() && m_sources.disk && !(stop && stop->IsStopped()))
            m_sources.disk->Add(key, image);
    }
    m_sources.memory.Add(key, image);
    return image;
}

void CThumbnailBuilder::Build(const std::vector<CString>& items, CJobReceiver::Bar bar) {
    const std::shared_ptr<const CStopToken>& stop = m_ui.Stop();
    const int count = static_cast<int>(items.size());
    CJobReceiver* receiver = m_receiver;
    m_ui.Post([receiver, bar, count] { receiver->BeginThumbnails(bar, count); });
    // Up to N images are fetched at once, each by the next free fetcher in record order; this thread
    // hands them to the list in record order as each one's turn comes.
    struct Arrival {
        bool done = false;
        QImage image;
    };
    std::vector<Arrival> arrivals(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable arrived;
    std::atomic<int> next{0};
    // An address that comes again waits for its first item instead of being fetched twice at once;
    // the first is always taken earlier, so the wait always ends.
    std::vector<int> first(static_cast<size_t>(count));
    {
        std::map<std::string, int> seen;
        for (int i = 0; i < count; ++i)
            first[static_cast<size_t>(i)] = seen.emplace(items[static_cast<size_t>(i)].Str(), i).first->second;
    }
    auto fetch = [&] {
        for (int i; (i = next.fetch_add(1)) < count && !stop->IsStopped();) {
            const int original = first[static_cast<size_t>(i)];
            QImage image;
            if (original == i)
                image = Image(items[static_cast<size_t>(i)], stop.get());
            else if (!stop->WaitUntil(mutex, arrived, [&] { return arrivals[static_cast<size_t>(original)].done; },
                                      [&] { image = arrivals[static_cast<size_t>(original)].image; }))
                return;
            std::lock_guard<std::mutex> lock(mutex);
            arrivals[static_cast<size_t>(i)] = Arrival{true, std::move(image)};
            arrived.notify_all();
        }
    };
    CWorkGroup fetchers;
    const int transfers = std::max(1, std::min(m_sources.nTransfers, count));
    int started = 0;
    while (started < transfers && fetchers.Run(fetch))
        ++started;
    if (started == 0)
        fetch(); // no worker to be had: every image fetched here first, then shown
    for (int i = 0; i < count; ++i) {
        QImage image;
        if (!stop->WaitUntil(mutex, arrived, [&] { return arrivals[static_cast<size_t>(i)].done; },
                             [&] { image = std::move(arrivals[static_cast<size_t>(i)].image); }))
            break;
        m_ui.Post([receiver, bar, image, n = i + 1, count] { receiver->AppendThumbnail(bar, image, n, count); });
    }
    fetchers.Wait();
}
