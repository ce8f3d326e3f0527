#include "download/AlbumRecord.h"

#include "core/FsPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

const char* const g_szAlbumRecordFile = ".albumdownload";

namespace {

CString RecordPath(const CString& folder) { return folder + "/" + g_szAlbumRecordFile; }

// A field may hold neither the separator nor a line end.
bool Storable(const CString& text) { return text.View().find_first_of("\t\r\n") == std::string::npos; }

bool AppendLine(const CString& path, const std::string& line, int flags) {
    const int fd = open(ToFsPath(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | flags, 0666);
    if (fd < 0)
        return false;
    const bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return close(fd) == 0 && ok;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

bool CAlbumRecord::Load(const CString& folder) {
    m_album.Empty();
    m_photos.clear();
    std::string bytes;
    if (!ReadWholeFile(RecordPath(folder), bytes, 64u << 20))
        return false;
    size_t start = 0;
    bool first = true;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::vector<std::string> f = Split(bytes.substr(start, end - start));
        if (first) {
            if (f.size() != 2 || f[0] != "album")
                return false;
            m_album = CString(f[1]);
            first = false;
        } else if (f.size() == 4 && f[0] == "photo" && !f[1].empty() &&
                   f[1].find_first_not_of("0123456789") == std::string::npos) {
            m_photos[f[3]] = RecordedPhoto{CString(f[2]), std::stoull(f[1])};
        }
    }
    return !first;
}

const RecordedPhoto* CAlbumRecord::Complete(const CString& folder, const CString& address) const {
    const auto it = m_photos.find(address.Str());
    if (it == m_photos.end())
        return nullptr;
    struct stat st;
    if (stat(ToFsPath(folder + "/" + it->second.file).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != it->second.size)
        return nullptr;
    return &it->second;
}

bool CAlbumRecord::Create(const CString& folder, const CString& albumAddress) {
    if (!Storable(albumAddress))
        return false;
    return AppendLine(RecordPath(folder), "album\t" + albumAddress.Str() + "\n", O_CREAT | O_TRUNC);
}

bool CAlbumRecord::Append(const CString& folder, const CString& address, const CString& file, uint64_t size) {
    if (!Storable(address) || !Storable(file))
        return false;
    return AppendLine(RecordPath(folder), "photo\t" + std::to_string(size) + "\t" + file.Str() + "\t" + address.Str() + "\n", 0);
}
