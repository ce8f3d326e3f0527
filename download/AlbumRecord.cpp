/*
 * Reads and writes the album record and takes its lock. Load checks the file with lstat, reads it
 * up to a size bound, and hands the bytes to Parse. Parse fills an address-keyed photo map, a set
 * of recorded file names and the last "complete" line. Complete and CompleteAs compare those
 * entries with the folder's current files by type and size. Create, Append and MarkComplete are
 * static and each adds one GBK line in a single appending write. CAlbumLock may create the file
 * empty; Load then reports NotARecord, because Parse finds no album line.
 */
#include "download/AlbumRecord.h"

#include "core/CodePage.h"

#include "core/FsPath.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

const char* const g_szAlbumRecordFile = ".albumdownload";

namespace {

// 64 << 20 is 67,108,864 bytes, the most Load will read of a record.
const size_t kMaxRecordBytes = 64u << 20;

CString RecordPath(const CString& folder) { return folder + "/" + g_szAlbumRecordFile; }

// A field may hold neither the separator nor a line end.
bool Storable(const CString& text) { return text.View().find_first_of("\t\r\n") == std::string::npos; }

// A name inside the folder itself: never a path, never "." or "..", never empty.
bool PlainFileName(const std::string& name) {
    // Refusing '/' and NUL keeps folder + "/" + name inside the folder, which is how Complete and
    // CompleteAs build their paths.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Only Create passes O_CREAT, so Append and MarkComplete fail when the record is missing.
// O_NOFOLLOW refuses a symlink at the record path. A short write or a failed close gives false.
bool AppendLine(const CString& path, const std::string& line, int flags) {
    const int fd = open(ToFsPath(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | flags, 0666);
    if (fd < 0)
        return false;
    const bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return close(fd) == 0 && ok;
}

// n tabs give n+1 fields, and empty fields are kept: "a\t" gives {"a", ""}, and
// "photo\t12\tx.jpg\tu" gives four fields.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

bool CAlbumRecord::Parse(const std::string& fileBytes) {
    // The record keeps GBK (with GB18030's four-byte codes), as every version of the program wrote it.
    const std::string bytes = GbkToUtf8(fileBytes);
    // Everything is cleared first, so a second Parse on the same object does not mix two records.
    m_album.Empty();
    m_photos.clear();
    m_files.clear();
    m_nBadLines = 0;
    m_bComplete = false;
    size_t start = 0;
    bool first = true;
    // Only whole lines count: a line cut short by a killed run has no line end yet.
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> f = Split(line);
        // The first non-empty line must be exactly two fields, "album" and the address; anything
        // else rejects the whole file.
        if (first) {
            if (f.size() != 2 || f[0] != "album")
                return false;
            m_album = CString(f[1]);
            first = false;
            continue;
        }
        // Nine digits at most keep std::stoi within int (999,999,999 < 2^31). A later "complete"
        // line overwrites an earlier one.
        if (f.size() == 3 && f[0] == "complete" && !f[1].empty() && f[1].size() <= 9 &&
            f[1].find_first_not_of("0123456789") == std::string::npos) {
            m_bComplete = true;
            m_nCompleteCount = std::stoi(f[1]);
            m_strCompleteUpdated = CString(f[2]);
            continue;
        }
        uint64_t size = 0;
        const bool photoLine = f.size() == 4 && f[0] == "photo" && !f[1].empty() &&
                               f[1].find_first_not_of("0123456789") == std::string::npos;
        // The digit check rules out signs and empty sizes; from_chars then rejects values past
        // uint64_t, for example a 21-digit size, as a bad line.
        if (!photoLine || std::from_chars(f[1].data(), f[1].data() + f[1].size(), size).ec != std::errc() ||
            !PlainFileName(f[2])) {
            ++m_nBadLines;
            continue;
        }
        // A later line for the same address replaces the map entry, but the earlier file name
        // stays in m_files.
        m_photos[f[3]] = RecordedPhoto{CString(f[2]), size};
        m_files.insert(f[2]);
    }
    // True as soon as the album line was seen, even with no photo lines.
    return !first;
}

CAlbumRecord::State CAlbumRecord::Load(const CString& folder) {
    m_nError = 0;
    struct stat st;
    // Only ENOENT counts as Missing; a symlink at the record path becomes Unreadable with ELOOP.
    if (lstat(ToFsPath(RecordPath(folder)).c_str(), &st) != 0 && errno == ENOENT)
        return State::Missing;
    std::string bytes;
    if (S_ISLNK(st.st_mode) || !ReadWholeFile(RecordPath(folder), bytes, kMaxRecordBytes)) {
        m_nError = S_ISLNK(st.st_mode) ? ELOOP : errno;
        return State::Unreadable;
    }
    return Parse(bytes) ? State::Loaded : State::NotARecord;
}

// Null when the address is unrecorded, or its file is gone, is not a regular file, or differs in
// size.
const RecordedPhoto* CAlbumRecord::Complete(const CString& folder, const CString& address) const {
    const auto it = m_photos.find(address.Str());
    if (it == m_photos.end())
        return nullptr;
    struct stat st;
    if (lstat(ToFsPath(folder + "/" + it->second.file).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != it->second.size)
        return nullptr;
    return &it->second;
}

bool CAlbumRecord::Create(const CString& folder, const CString& albumAddress) {
    if (!Storable(albumAddress))
        return false;
    return AppendLine(RecordPath(folder), Utf8ToGbk("album\t" + albumAddress.Str() + "\n"), O_CREAT | O_TRUNC);
}

bool CAlbumRecord::Append(const CString& folder, const CString& address, const CString& file, uint64_t size) {
    if (!Storable(address) || !Storable(file))
        return false;
    return AppendLine(RecordPath(folder),
                      Utf8ToGbk("photo\t" + std::to_string(size) + "\t" + file.Str() + "\t" + address.Str() + "\n"), 0);
}

// Count and update time must match the last "complete" line exactly. With no photo lines, a
// matching line alone gives true.
bool CAlbumRecord::CompleteAs(const CString& folder, int count, const CString& updated) const {
    if (!m_bComplete || m_nCompleteCount != count || m_strCompleteUpdated != updated)
        return false;
    for (const auto& [address, photo] : m_photos) {
        struct stat st;
        if (lstat(ToFsPath(folder + "/" + photo.file).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<uint64_t>(st.st_size) != photo.size)
            return false; // a photo the user removed is fetched again
    }
    return true;
}

bool CAlbumRecord::MarkComplete(const CString& folder, int count, const CString& updated) {
    if (!Storable(updated) || count < 0)
        return false;
    return AppendLine(RecordPath(folder), Utf8ToGbk("complete\t" + std::to_string(count) + "\t" + updated.Str() + "\n"), 0);
}

CAlbumLock::~CAlbumLock() {
    if (m_fd >= 0)
        close(m_fd); // ends the lock
}

// The lock is exclusive and non-blocking. On failure the descriptor is closed and reset to -1, so
// the destructor closes nothing.
int CAlbumLock::Acquire(const CString& folder) {
    m_fd = open(ToFsPath(RecordPath(folder)).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (m_fd < 0)
        return errno;
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(m_fd);
        m_fd = -1;
        return error == EWOULDBLOCK ? EWOULDBLOCK : error;
    }
    return 0;
}
