#pragma once
// The file system's side of a path: its bytes as the system calls take them (UTF-8, as the text inside).
#include "core/CString.h"
#include <cstdint>
#include <string>

std::string ToFsPath(const CString& path);
// Opens a regular file (following links) without ever blocking: a FIFO, a device or a folder of that
// name is refused (errno EINVAL, EISDIR for a folder) rather than read from or waited on. flags as for open(2); O_CLOEXEC
// is added. The descriptor, or -1 with errno set.
int OpenRegularFile(const CString& path, int flags);
// Reads the whole of a regular file; false (errno set) when it cannot be opened or read, is no
// regular file, or holds more than nMaxBytes (EFBIG).
bool ReadWholeFile(const CString& path, std::string& bytes, size_t nMaxBytes = SIZE_MAX);

// True when anything at all (file, folder, link, unreadable entry) exists at the path.
bool PathExists(const CString& path);
