#pragma once
// Paths are GBK inside the program; this is the one place where they become the file system's
// encoding (UTF-8), at the moment a file or folder is opened or created.
#include "core/CString.h"
#include <string>

std::string ToFsPath(const CString& gbkPath);
// True when anything at all (file, folder, link, unreadable entry) exists at the path.
bool PathExists(const CString& gbkPath);
