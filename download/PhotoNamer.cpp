#include "download/PhotoNamer.h"

#include "core/FsPath.h"
#include "download/Naming.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

CString ReserveUniqueFilePath(const CString& folder, const CString& name) {
    for (int tries = 0; tries < 100; ++tries) {
        const CString path = MakeUniqueFilePath(folder, name);
        const int fd = open(ToFsPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST) // the transfer reports what is wrong with the folder
            return path;
    }
    return MakeUniqueFilePath(folder, name);
}

} // namespace

CString CPhotoNamer::Choose(const CString& name) {
    switch (m_mode) {
    case Mode::Reserve:
        return ReserveUniqueFilePath(m_folder, name);
    case Mode::Claim: {
        const CString path =
            MakeUniqueFilePath(m_folder, name, [this](const CString& p) { return m_claimed.count(p.Str()) > 0; });
        m_claimed.insert(path.Str());
        return path;
    }
    case Mode::OneByOne:
        break;
    }
    return MakeUniqueFilePath(m_folder, name);
}
