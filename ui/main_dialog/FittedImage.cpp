/*
 * Loads images from addresses, fits them into a fixed box, and keeps fitted results in a cache
 * bounded by bytes. LoadFittedImage fetches the bytes, decodes them with Qt and hands them to
 * FitImage. The cache pairs a map from key to image with a list of keys in order of use; each map
 * entry holds its own position in that list, and one mutex guards both.
 */
#include "ui/main_dialog/FittedImage.h"

#include "net/ImageFetch.h"
#include "net/Url.h"

#include <QPainter>

// Example: a 200 × 100 image in an 80 × 80 box gives r = 0.5, not above 1, so the width fills: 80
// × 40 at y = (80 − 40) / 2 = 20. A null image or a box with a non-positive side gives a null
// result.
QImage FitImage(const QImage& image, int width, int height) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 || width <= 0 || height <= 0)
        return QImage();
    const double r = static_cast<double>(image.height()) / image.width();
    int scaledWidth, scaledHeight, x = 0, y = 0;
    if (r > static_cast<double>(height) / width) {
        scaledHeight = height;
        scaledWidth = static_cast<int>(height / r);
        x = (width - scaledWidth) / 2;
    } else {
        scaledWidth = width;
        scaledHeight = static_cast<int>(width * r);
        y = (height - scaledHeight) / 2;
    }
    QImage box(width, height, QImage::Format_RGB32);
    box.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter painter(&box);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // The frame is drawn before the image, so an image that fills one dimension covers the frame
    // lines on those two sides.
    painter.drawRect(0, 0, width - 1, height - 1);
    if (scaledWidth > 0 && scaledHeight > 0)
        painter.drawImage(x, y, image.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return box;
}

// Without allowLocalFile, an address that is not an http(s) URL gives a null image before any
// fetch. A failed fetch or decode also gives null.
QImage LoadFittedImage(const CString& address, int width, int height, const CStopToken* stop, bool allowLocalFile,
                       const HttpProfile* profile) {
    // An address from a web page names an image on the web; it is never opened as a local file.
    if (!LooksLikeHttpUrl(address) && !allowLocalFile)
        return QImage();
    std::string bytes;
    if (!FetchImageBytes(address, bytes, stop, HttpTimeouts(), 64u << 20, profile))
        return QImage();
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        return QImage();
    return FitImage(image, width, height);
}

QImage CFittedImageCache::Find(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return QImage();
    // A hit moves its key to the front of the use order. splice relinks the node, so the iterators
    // held by other entries stay valid.
    m_order.splice(m_order.begin(), m_order, it->second.position);
    return it->second.image;
}

void CFittedImageCache::Add(const std::string& key, const QImage& image) {
    const size_t bytes = static_cast<size_t>(image.sizeInBytes());
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null images, images larger than the whole budget and keys already present are ignored; a
    // present key is neither replaced nor moved to the front.
    if (image.isNull() || bytes > m_nMaxBytes || m_entries.count(key))
        return;
    // Evicts from the back, the least recently used, until the new image fits. Example: with a
    // budget of 100, 90 held and a new image of 30, entries go until 70 or less is held.
    while (m_nBytes + bytes > m_nMaxBytes && !m_order.empty()) {
        const auto last = m_entries.find(m_order.back());
        m_nBytes -= static_cast<size_t>(last->second.image.sizeInBytes());
        m_entries.erase(last);
        m_order.pop_back();
    }
    m_order.push_front(key);
    m_entries.emplace(key, Entry{image, m_order.begin()});
    m_nBytes += bytes;
}

size_t CFittedImageCache::Bytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nBytes;
}
