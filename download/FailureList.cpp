#include "download/FailureList.h"

#include "core/FsPath.h"
#include "core/Tr.h"
#include "download/DownloadJob.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

CString FailureListFileName() { return Tr("FailureList", "下载失败.txt"); }

namespace {

// A field on one line: tabs and line ends would break the line.
std::string Field(const CString& text) {
    std::string out = text.Str();
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace

std::string FailureListText(const std::vector<FailedPhoto>& photos) {
    std::string text = Tr("FailureList", "相册\t图片\t地址\t原因").Str() + "\n";
    for (const FailedPhoto& p : photos)
        text += Field(p.album) + '\t' + Field(p.name) + '\t' + Field(p.address) + '\t' + Field(p.error) + '\n';
    return text;
}

CString WriteFailureList(const CString& target, const std::vector<FailedPhoto>& photos) {
    // Written beside its name and moved over it whole: a reader never sees half a list, and a link of
    // that name is replaced rather than followed.
    const CString name = FailureListFileName();
    const CString path = target + "/" + name;
    std::string temp = ToFsPath(target + "/." + name + ".XXXXXX");
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return CString();
    const std::string text = FailureListText(photos);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int writeErrno = errno;
    if (close(fd) != 0 || !written || rename(temp.c_str(), ToFsPath(path).c_str()) != 0) {
        const int error = written ? errno : writeErrno;
        unlink(temp.c_str());
        errno = error;
        return CString();
    }
    return path;
}
