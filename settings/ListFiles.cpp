#include "settings/ListFiles.h"

#include "core/CodePage.h"
#include "core/FsPath.h"

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const g_szConfigFile = "config.ini";
const char* const g_szAlbumFile = "album.ini";
const char* const g_szSaveDirFile = "savedir.ini";

namespace {

// What a text-mode stream writes for text: every LF reaches the disk as CR LF.
std::string TextModeBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The user's home folder stands in for the drive root as the first target folder.
std::string HomeFolder() {
    if (const char* home = getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

const size_t kMaxLineFileBytes = 1u << 20;

// An existing regular file, opened for reading and writing ("r+b"); nullptr for anything else, which
// is never written to (and a FIFO is never waited on).
FILE* OpenForUpdate(const CString& path) {
    const int fd = OpenRegularFile(path, O_RDWR);
    if (fd < 0)
        return nullptr;
    FILE* f = fdopen(fd, "r+b");
    if (!f)
        close(fd);
    return f;
}

} // namespace

std::string DefaultListFileBytes(ListFileKind kind) {
    switch (kind) {
    case ListFile_Config:
        return "0";
    case ListFile_Album:
        // The first entry says what goes there, in the language of the run that makes the file.
        return TextModeBytes(Utf8ToGbk(Tr("ListFiles", "http://... (请输入相册网址)").View()) + "\r\n");
    case ListFile_SaveDir:
        return TextModeBytes(Utf8ToGbk(HomeFolder()) + "\r\n");
    default:
        return std::string();
    }
}

namespace {

// Makes the file with its default content where nothing of that name is, then hands each non-empty
// line, trimmed, to take. False when the file cannot be read.
template <typename Take>
bool ReadLineFile(const CString& path, ListFileKind kind, Take take) {
    const std::string fsPath = ToFsPath(path);
    // Made only where nothing at all is (not through a link that leads nowhere).
    struct stat st;
    if (lstat(fsPath.c_str(), &st) != 0) {
        const int fd = open(fsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const std::string bytes = DefaultListFileBytes(kind);
            const ssize_t written = write(fd, bytes.data(), bytes.size());
            (void)written; // a file that cannot be written is read as far as it goes, like any other
            close(fd);
        }
    }

    // A line file is a few lines: anything larger, or no regular file at all, is not read.
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxLineFileBytes))
        return false;

    size_t start = 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        const size_t end = lf == std::string::npos ? bytes.size() : lf;
        // The text-mode reader turns CR LF into LF; a CR not followed by LF stays in the line.
        size_t lineEnd = end;
        if (lf != std::string::npos && lineEnd > start && bytes[lineEnd - 1] == '\r')
            --lineEnd;
        // The files are GBK (with GB18030's four-byte codes for what GBK lacks); the entries are text.
        CString line(GbkToUtf8(std::string_view(bytes).substr(start, lineEnd - start)));
        start = lf == std::string::npos ? bytes.size() : lf + 1;
        if (line.IsEmpty())
            continue;
        line.Trim();
        take(line);
    }
    return true;
}

} // namespace

void LoadListFile(const CString& path, IEntryList& list, ListFileKind kind) {
    list.RemoveAll();
    ReadLineFile(path, kind, [&](const CString& line) { list.AddEntry(line); });
}

int LoadNamingOption(const CString& path, int current) {
    int option = current;
    ReadLineFile(path, ListFile_Config, [&](const CString& line) { option = line.ToInt(); });
    return option;
}

void AddHistoryEntry(const CString& path, const IEntryList& list, const CString& text) {
    if (FindEntryWithPrefix(list, text) != -1)
        return;
    AppendHistoryLine(path, text);
}

void AppendHistoryLine(const CString& path, const CString& text) {
    FILE* f = OpenForUpdate(path);
    if (!f)
        return;
    const std::string bytes = TextModeBytes(Utf8ToGbk(text.View()) + "\r\n");
    if (fseek(f, 0, SEEK_END) == 0)
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

void WriteOptionFile(const CString& path, const CString& text) {
    FILE* f = OpenForUpdate(path);
    if (!f)
        return;
    const std::string bytes = TextModeBytes(Utf8ToGbk(text.View()));
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

const char* const g_szDownloadFile = "download.ini";

DownloadSettings LoadDownloadSettings(const CString& path) {
    DownloadSettings settings;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, 64 * 1024))
        return settings;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        CString line(bytes.substr(start, (lf == std::string::npos ? bytes.size() : lf) - start));
        start = lf == std::string::npos ? bytes.size() : lf + 1;
        line.Trim();
        const int eq = line.Find("=");
        if (eq <= 0)
            continue;
        CString key = line.Left(eq);
        key.Trim();
        CString value = line.Mid(eq + 1);
        value.Trim();
        const int n = value.ToInt();
        if (key == "jobs" && n >= 1 && n <= 16) {
            settings.nTransfers = n;
            settings.bTransfersChosen = true;
        }
        else if (key == "retries" && n >= 1 && n <= 1000)
            settings.nRetries = n;
        else if (key == "askbeforequit" && value == "0")
            settings.bAskBeforeQuit = false;
        else if (key == "update" && value == "1")
            settings.bUpdate = true;
        else if (key == "recheck" && value == "1")
            settings.bRecheck = true;
        else if (key == "language" && value == "zh")
            settings.language = LanguageChoice::Chinese;
        else if (key == "language" && value == "en")
            settings.language = LanguageChoice::English;
    }
    return settings;
}

bool SaveDownloadSettings(const CString& path, const DownloadSettings& settings) {
    FILE* f = fopen(ToFsPath(path).c_str(), "wb");
    if (!f)
        return false;
    // The number of transfers is written once the user chose one: until then each service keeps its own.
    const CString jobs = settings.bTransfersChosen ? CString::Formatted("jobs=%d\n", settings.nTransfers) : CString();
    CString ask = settings.bAskBeforeQuit ? CString() : CString("askbeforequit=0\n");
    if (settings.bUpdate)
        ask += "update=1\n";
    if (settings.bRecheck)
        ask += "recheck=1\n";
    if (settings.language == LanguageChoice::Chinese)
        ask += "language=zh\n";
    else if (settings.language == LanguageChoice::English)
        ask += "language=en\n";
    const std::string bytes =
        TextModeBytes((jobs + CString::Formatted("retries=%d\n", settings.nRetries) + ask).Str());
    const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && written;
}
