#include "download/PhotoStaging.h"

#include "core/FsPath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = ".albumdownload-";
const size_t kPrefixLength = sizeof kPrefix - 1;
// A file inside every staging folder the program makes: a folder of that name without it is a user's,
// never removed. (Photos arrive under numbers, so no photo takes this name.)
const char kMarker[] = "staging-of-albumdownload";

// Moves from to to unless something exists at to (EEXIST then). Where the file system cannot rename
// without replacing, a hard link does the same.
int MoveNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    unlink(from.c_str());
    return 0;
}

// Removes a staging folder and the plain files in it; nothing is followed through a link.
void RemoveStagingFolder(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                unlinkat(dirfd(dir), name.c_str(), 0);
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

} // namespace

CPhotoStaging::CPhotoStaging(const CString& albumFolder) {
    std::string pattern = ToFsPath(albumFolder) + "/" + kPrefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        m_nError = errno;
        return;
    }
    const int marker = open((pattern + "/" + kMarker).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (marker < 0) {
        m_nError = errno;
        rmdir(pattern.c_str());
        return;
    }
    close(marker);
    // The album folder as the program names it, and the folder name mkdtemp chose (ASCII).
    m_folder = albumFolder + "/" + CString(pattern.substr(pattern.size() - kPrefixLength - 6));
}

CPhotoStaging::~CPhotoStaging() {
    if (!m_folder.IsEmpty())
        RemoveStagingFolder(ToFsPath(m_folder));
}

CString CPhotoStaging::Path(int index) const { return m_folder + CString::Formatted("/%d", index); }

int CPhotoStaging::Place(const CString& staged, CString& path, const std::function<CString()>& retake) {
    for (int tries = 0; tries < 100; ++tries) {
        const int error = MoveNoReplace(ToFsPath(staged), ToFsPath(path));
        if (error != EEXIST)
            return error;
        path = retake();
    }
    return EEXIST;
}

bool CPhotoStaging::IsStagingName(const std::string& name) {
    return name.size() == kPrefixLength + 6 && name.compare(0, kPrefixLength, kPrefix) == 0;
}

void CPhotoStaging::RemoveLeftovers(const CString& albumFolder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(albumFolder), ec)) {
        // Only folders of that name that hold the marker are staging folders: a photo is always a
        // file, and a user's own folder of such a name has no marker.
        struct stat marker;
        if (IsStagingName(entry.path().filename().string()) &&
            entry.symlink_status(ec).type() == std::filesystem::file_type::directory &&
            lstat((entry.path().string() + "/" + kMarker).c_str(), &marker) == 0 && S_ISREG(marker.st_mode))
            RemoveStagingFolder(entry.path().string());
    }
}
