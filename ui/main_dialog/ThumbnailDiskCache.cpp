#include "ui/main_dialog/ThumbnailDiskCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

CThumbnailDiskCache::CThumbnailDiskCache(QString folder, int64_t maxBytes)
    : m_folder(std::move(folder)), m_nMaxBytes(maxBytes) {}

QString CThumbnailDiskCache::DefaultFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/thumbnails");
}

QString CThumbnailDiskCache::PathOf(const std::string& key) const {
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256);
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash.toHex()) + QStringLiteral(".png");
}

void CThumbnailDiskCache::LoadIndex() {
    if (m_bIndexed)
        return;
    m_bIndexed = true;
    // What earlier runs left: the oldest by modification time are used least recently.
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        m_entries[file.absoluteFilePath()] = Entry{file.size(), ++m_nClock};
        m_nBytes += file.size();
    }
    Evict();
}

void CThumbnailDiskCache::Evict() {
    if (m_nBytes <= m_nMaxBytes)
        return;
    std::vector<std::pair<int64_t, QString>> byUse;
    for (const auto& [path, entry] : m_entries)
        byUse.emplace_back(entry.used, path);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [used, path] : byUse) {
        if (m_nBytes <= m_nMaxBytes)
            break;
        QFile::remove(path);
        m_nBytes -= m_entries[path].bytes;
        m_entries.erase(path);
    }
}

QImage CThumbnailDiskCache::Find(const std::string& key, const QSize& size) {
    if (m_folder.isEmpty())
        return QImage();
    const QString path = PathOf(key);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoadIndex();
        if (m_entries.find(path) == m_entries.end())
            return QImage();
    }
    // Decoded outside the lock: the other fetchers go on meanwhile.
    QImage image(path, "PNG");
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(path);
    if (image.isNull() || image.size() != size) {
        // Damaged, cut short or of another size: dropped, and fetched again by the caller.
        QFile::remove(path);
        if (it != m_entries.end()) {
            m_nBytes -= it->second.bytes;
            m_entries.erase(it);
        }
        return QImage();
    }
    if (it != m_entries.end())
        it->second.used = ++m_nClock;
    // The next run's order of use starts from the files' times.
    QFile touched(path);
    if (touched.open(QIODevice::ReadWrite))
        touched.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return image;
}

void CThumbnailDiskCache::Add(const std::string& key, const QImage& image) {
    if (m_folder.isEmpty() || image.isNull() || !QDir().mkpath(m_folder))
        return;
    const QString path = PathOf(key);
    QSaveFile file(path); // written beside, renamed into place when whole
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return;
    const int64_t bytes = QFileInfo(path).size();
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadIndex();
    Entry& entry = m_entries[path];
    m_nBytes += bytes - entry.bytes;
    entry = Entry{bytes, ++m_nClock};
    Evict();
}

int64_t CThumbnailDiskCache::Bytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadIndex();
    return m_nBytes;
}
