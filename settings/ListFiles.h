#pragma once
// The three line files of the working directory: config.ini (the naming option), album.ini (the
// address history) and savedir.ini (the folder history). Each is a plain sequence of GBK lines; every
// entry the program writes ends in the bytes 0D 0D 0A, and a reader takes 0D 0D 0A, 0D 0A and 0A
// alike. All operations fail silently: a file that cannot be opened is skipped.

#include "core/EntryList.h"
#include "core/Tr.h"

enum ListFileKind { ListFile_Config = 0, ListFile_Album = 1, ListFile_SaveDir = 2 };

extern const char* const g_szConfigFile;  // "config.ini"
extern const char* const g_szAlbumFile;   // "album.ini"
extern const char* const g_szSaveDirFile; // "savedir.ini"

// The history files (album.ini, savedir.ini): the file is made with its default content if nothing
// of that name exists, then list is emptied and given each non-empty line, trimmed.
void LoadListFile(const CString& path, IEntryList& list, ListFileKind kind);

// The naming option config.ini holds: its non-empty lines give it, the last wins (the file is made
// with "0" if missing); `current` when the file gives none or cannot be read.
int LoadNamingOption(const CString& path, int current);

// Appends text to the history file unless list holds an entry that begins with text (letter case
// ignored). Does not change list.
void AddHistoryEntry(const CString& path, const IEntryList& list, const CString& text);

// Appends text and a line end to an existing file; never creates it.
void AppendHistoryLine(const CString& path, const CString& text);

// Overwrites the beginning of an existing file with text; never creates or truncates it.
void WriteOptionFile(const CString& path, const CString& text);

// The default content of each kind, as written on first start (GBK, with the on-disk line end).
std::string DefaultListFileBytes(ListFileKind kind);

// download.ini: how the window downloads and speaks, as "jobs=N", "retries=N" … lines (the settings dialog
// writes it; a missing file, an unknown line or a number out of range leaves the default).
extern const char* const g_szDownloadFile; // "download.ini"
struct DownloadSettings {
    int nTransfers = 4;    // photos of an album fetched at once, 1..16
    int nRetries = 5; // requests for one photo before it is given up, 1..1000
    // The file names a number of transfers: the user chose it, and a service's own limit gives way.
    bool bTransfersChosen = false;
    // Whether 退出 asks first while a download or a search runs (the question's 不再询问 clears it).
    bool bAskBeforeQuit = true;
    // The update mode: each album into the folder an earlier download made for it, only what is
    // missing fetched; with bRecheck every album is read again, also those held whole.
    bool bUpdate = false;
    bool bRecheck = false;
    // The window's language: "language=zh" or "language=en"; without the line, the desktop's.
    LanguageChoice language = LanguageChoice::FollowSystem;
};
DownloadSettings LoadDownloadSettings(const CString& path);
// Writes the whole file anew; false when it cannot be written.
bool SaveDownloadSettings(const CString& path, const DownloadSettings& settings);
