#pragma once
// An image from an address, fitted and centred into a W × H picture on white inside a one-pixel
// silver frame: the thumbnails (80 × 80) and the site image (790 × 80). Thread-safe: it works on
// QImage only, so the jobs call it on their own threads.

#include "core/CString.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"

#include <QImage>

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

// Fits an image into W × H: r = height / width; an image relatively taller than the box fills its
// height, any other its width; sizes and offsets are truncated.
QImage FitImage(const QImage& image, int width, int height);

// Loads the image at an http(s):// address (or, when allowLocalFile, at a local path) and fits it; a
// null image when it cannot be loaded or the stop came first. profile: how the image's service wants
// it asked for (its Referer), nullptr for a plain request.
QImage LoadFittedImage(const CString& address, int width, int height, const CStopToken* stop,
                       bool allowLocalFile = false, const HttpProfile* profile = nullptr);

// Fitted images kept for the session, by address and size, so that a rebuild of the thumbnails shows
// them without fetching again. At most nMaxBytes of pixels are kept; the least recently used go first.
class CFittedImageCache {
public:
    explicit CFittedImageCache(size_t nMaxBytes = 64u << 20) : m_nMaxBytes(nMaxBytes) {}
    QImage Find(const std::string& key);
    void Add(const std::string& key, const QImage& image);
    size_t Bytes() const;

private:
    using Order = std::list<std::string>;
    struct Entry {
        QImage image;
        Order::iterator position;
    };
    mutable std::mutex m_mutex;
    size_t m_nMaxBytes;
    size_t m_nBytes = 0;
    Order m_order; // most recently used first
    std::unordered_map<std::string, Entry> m_entries;
};
