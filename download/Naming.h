#pragma once
// Album folders and photo file names. Every downloaded photo ends up at
//   target folder / user part / album folder / file name
// and nothing that exists is reused or overwritten: a second download of an album goes into a new
// folder, and a second photo of the same name gets a new name.
//
// Names come from web pages and addresses, so they are made safe before they touch the disk:
// separators, control bytes and the names "." and ".." never reach a path, and a name longer than
// the file system takes (255 bytes once converted to UTF-8) is shortened, keeping its extension.

#include "core/CString.h"
#include "core/Records.h"

#include <ctime>
#include <functional>

extern const int g_nMaxNameBytes; // 255

// The album's folder name from its title: the eleven characters \ / : * ? " < > | . and space removed
// (character by character), or "文件夹包含非法字符" + the date when nothing is left.
CString AlbumFolderName(const CString& title, std::time_t now);

// The user part as a relative path of one or more folder levels, with empty, "." and ".." levels
// dropped and each level made safe.
CString SafeUserPath(const CString& user);

// A single file-name component made safe: "/" and "\" (as characters, never a second byte) and
// control bytes become "_", and "." or ".." becomes "_".
CString SafeFileName(const CString& name);

// Decides whether an existing folder is to be used again (the update mode: the folder an earlier
// run made for the same album).
using FolderReuse = std::function<bool(const CString& folderPath)>;
// Tells whether a path is taken although nothing exists there yet (a name chosen by a transfer
// running beside this one).
using PathTaken = std::function<bool(const CString& path)>;

// Creates target/user (with every missing level) and a fresh album folder in it; returns
// "/" + user + "/" + folder name, relative to the target folder. With `reuse`, an existing folder of
// one of the names a fresh folder would get is taken instead when reuse says so. No level is ever
// followed through a link: a user level that is a link (or no folder) is an error, an album name
// held by a link is taken like any other. error (when given) receives 0 or the system's error number
// (ELOOP for a link), the folder then not being usable.
CString MakeAlbumFolder(const CString& targetFolder, const CString& user, const CString& title,
                        std::time_t now = std::time(nullptr), const FolderReuse& reuse = nullptr,
                        int* error = nullptr);

// The folder MakeAlbumFolder would take again for the album, found without making anything: the first
// of the names it tries that is a real folder and that `match` accepts; "" when it would make a fresh
// one. A full path, target included.
CString FindAlbumFolder(const CString& targetFolder, const CString& user, const CString& title, std::time_t now,
                       const FolderReuse& match);

// folder + "/" + a name at which nothing exists yet (and that `taken` does not claim): the name
// itself, else with every "." replaced by "_n." (n = 0, 1, 2, ...), or "_n" appended to a name
// without a dot. Creates nothing.
CString MakeUniqueFilePath(const CString& folder, const CString& name, const PathTaken& taken = nullptr);

// folder + "/" + the name MakeUniqueFilePath gives when nothing is taken.
CString FirstFilePath(const CString& folder, const CString& name);

// The photo's file name under the naming option (0: the album's file name, 1: its own title,
// 2: its position "n.jpg"); an option outside 0..2 counts as 0.
CString PhotoFileName(const PhotoInfo& photo, int namingOption, int position);
