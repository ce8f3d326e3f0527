#pragma once
// Paths are GBK inside the program; this is the one place where they become the file system's
// encoding (UTF-8), at the moment a file or folder is opened or created.
#include "core/CString.h"
#include <cstdint>
#include <string>

std::string ToFsPath(const CString& gbkPath);
// Reads the whole file; false when it cannot be opened or read, or holds more than nMaxBytes.
bool ReadWholeFile(const CString& gbkPath, std::string& bytes, size_t nMaxBytes = SIZE_MAX);

// True when anything at all (file, folder, link, unreadable entry) exists at the path.
bool PathExists(const CString& gbkPath);
