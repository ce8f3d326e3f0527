#pragma once
// Fitted thumbnails kept on disk across runs, in the user's cache folder, by image address: opening
// the same gallery again fills its thumbnails without a request. Entries are PNG files named by the
// SHA-256 of their key, written atomically (a temporary file renamed into place), bounded in total
// size (the least recently used go first), and never trusted blindly: an entry that does not decode
// to the size asked for is dropped and fetched again. Only regular files are read: a link, a FIFO or a
// device under an entry's name is removed, never followed or waited on. Thread-safe: the thumbnail
// jobs use it.

#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class CThumbnailDiskCache {
public:
    // folder: where the entries live (made when needed). maxBytes: the bound on their total size.
    explicit CThumbnailDiskCache(QString folder, int64_t maxBytes = 64ll << 20);
    // The entry for key when it holds an image of that size; a null image otherwise.
    QImage Find(const std::string& key, const QSize& size);
    void Add(const std::string& key, const QImage& image);
    int64_t Bytes();
    // The user's cache folder for thumbnails ("" when the system names none).
    static QString DefaultFolder();

private:
    QString PathOf(const std::string& key) const;
    static QImage ReadEntry(const QString& path); // a null image unless a regular file holds a PNG
    void LoadIndex(); // under m_mutex, once
    void Evict();     // under m_mutex

    struct Entry {
        int64_t bytes = 0;
        int64_t used = 0; // the last use, as a counter: higher is more recent
    };
    QString m_folder;
    int64_t m_nMaxBytes;
    std::mutex m_mutex;
    bool m_bIndexed = false;
    std::map<QString, Entry> m_entries; // by file path
    int64_t m_nBytes = 0;
    int64_t m_nClock = 0;
};
