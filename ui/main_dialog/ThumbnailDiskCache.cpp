#include "ui/main_dialog/ThumbnailDiskCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::System,
                                                       QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        if (file.isSymLink() || !file.isFile()) {
            QFile::remove(file.absoluteFilePath()); // no entry of ours: a link is removed, never followed
            continue;
        }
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

namespace {

// No thumbnail is near this size: an entry larger is not one of ours.
const off_t kMaxEntryBytes = 4 << 20;

} // namespace

QImage CThumbnailDiskCache::ReadEntry(const QString& path) {
    // Only a regular file of the cache's own is read: a link is not followed, and a FIFO or a device
    // is never waited on (another program may have put anything in the folder).
    const QByteArray name = QFile::encodeName(path);
    const int fd = open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QImage();
    QByteArray bytes;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxEntryBytes) {
        bytes.resize(static_cast<qsizetype>(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        // The next run's order of use starts from the files' times.
        futimens(fd, nullptr);
    }
    close(fd);
    return QImage::fromData(bytes, "PNG");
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
    // Read and decoded outside the lock: the other fetchers go on meanwhile.
    const QImage image = ReadEntry(path);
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
    return image;
}

void CThumbnailDiskCache::Add(const std::string& key, const QImage& image) {
    if (m_folder.isEmpty() || image.isNull() || !QDir().mkpath(m_folder))
        return;
    const QString path = PathOf(key);
    // QSaveFile writes through a link to its target: whatever is not a file of ours goes first.
    struct stat st;
    if (lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        unlink(QFile::encodeName(path).constData());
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
