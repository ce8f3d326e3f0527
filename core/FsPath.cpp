#include "core/FsPath.h"
#include "core/CodePage.h"

#include <cstdio>
#include <sys/stat.h>

std::string ToFsPath(const CString& gbkPath) { return GbkToUtf8(gbkPath.View()); }

bool PathExists(const CString& gbkPath) {
    struct stat st;
    return lstat(ToFsPath(gbkPath).c_str(), &st) == 0;
}

bool ReadWholeFile(const CString& gbkPath, std::string& bytes, size_t nMaxBytes) {
    FILE* f = fopen(ToFsPath(gbkPath).c_str(), "rb");
    if (!f)
        return false;
    char buf[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = fread(buf, 1, sizeof buf, f)) > 0) {
        ok = n <= nMaxBytes - bytes.size();
        if (ok)
            bytes.append(buf, n);
    }
    ok = ok && !ferror(f);
    fclose(f);
    return ok;
}
