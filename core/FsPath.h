#pragma once
// Paths are GBK inside the program; this is the one place where they become the file system's
// encoding (UTF-8), at the moment a file or folder is opened or created.
#include "core/CString.h"
#include <cstdint>
#include <string>

std::string ToFsPath(const CString& gbkPath);
// Opens a regular file (following links) without ever blocking: a FIFO, a device or a folder of that
// name is refused (errno EINVAL, EISDIR for a folder) rather than read from or waited on. flags as for open(2); O_CLOEXEC
// is added. The descriptor, or -1 with errno set.
int OpenRegularFile(const CString& gbkPath, int flags);
// Reads the whole of a regular file; false (errno set) when it cannot be opened or read, is no
// regular file, or holds more than nMaxBytes (EFBIG).
bool ReadWholeFile(const CString& gbkPath, std::string& bytes, size_t nMaxBytes = SIZE_MAX);

// True when anything at all (file, folder, link, unreadable entry) exists at the path.
bool PathExists(const CString& gbkPath);
