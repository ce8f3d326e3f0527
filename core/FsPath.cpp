#include "core/FsPath.h"
#include "core/CodePage.h"

#include <sys/stat.h>

std::string ToFsPath(const CString& gbkPath) { return GbkToUtf8(gbkPath.View()); }

bool PathExists(const CString& gbkPath) {
    struct stat st;
    return lstat(ToFsPath(gbkPath).c_str(), &st) == 0;
}
