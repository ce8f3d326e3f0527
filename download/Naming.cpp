#include "download/Naming.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/PortableName.h"

#include <cerrno>
#include <sys/stat.h>

const int g_nMaxNameBytes = 255;

namespace {


// The text without its last character (a two-byte character is removed whole).
CString WithoutLastCharacter(const CString& text) {
    int last = 0;
    for (int i = 0; i < text.GetLength();) {
        last = i;
        i += CharacterLength(text.View(), static_cast<size_t>(i));
    }
    return text.Left(last);
}

// The text's first `count` characters (a two-byte character counts as one).
CString LeadingCharacters(const CString& text, int count) {
    int i = 0;
    for (int n = 0; i < text.GetLength() && n < count; ++n)
        i += CharacterLength(text.View(), static_cast<size_t>(i));
    return text.Left(i);
}

// Shortens stem until make(stem) fits the file system's limit. Every character takes a byte at least,
// so a stem is first cut to as many characters as the limit has bytes: a title of millions of
// characters costs one pass, and the character-by-character search a few hundred short steps.
template <typename Make>
CString FitName(CString stem, Make make) {
    CString name = make(stem);
    if (static_cast<size_t>(name.GetLength()) <= static_cast<size_t>(g_nMaxNameBytes))
        return name;
    stem = LeadingCharacters(stem, g_nMaxNameBytes);
    name = make(stem);
    while (static_cast<size_t>(name.GetLength()) > static_cast<size_t>(g_nMaxNameBytes) && !stem.IsEmpty()) {
        stem = WithoutLastCharacter(stem);
        name = make(stem);
    }
    return name;
}

// The extension kept when a name is shortened: from the last dot, when it is short.
int ExtensionStart(const CString& name) {
    int dot = -1;
    for (int p = name.Find("."); p != -1; p = name.Find(".", p + 1))
        dot = p;
    return (dot > 0 && name.GetLength() - dot <= 16) ? dot : name.GetLength();
}


} // namespace

CString AlbumFolderName(const CString& title, std::time_t now) {
    CString name = title;
    for (const char* c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", ".", " "})
        name.Replace(c, "");
    if (name.IsEmpty()) {
        std::tm local{};
        localtime_r(&now, &local);
        name = CString("文件夹包含非法字符") +
               CString::Formatted("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    return name;
}

CString SafeFileName(const CString& name) {
    if (name == "." || name == "..")
        return "_";
    CString out;
    for (int i = 0; i < name.GetLength();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (const int length = CharacterLength(name.View(), static_cast<size_t>(i)); length > 1) {
            out += name.Mid(i, length);
            i += length;
            continue;
        }
        out += (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) ? '_' : static_cast<char>(c);
        ++i;
    }
    return out;
}

CString SafeUserPath(const CString& user) {
    // Split at "/" and at "\" standing as a character of its own.
    CString path;
    CString level;
    auto flush = [&] {
        // A level holds what every file system takes (a shared album's title is a level).
        level = WithoutRefusedCharacters(level);
        if (!level.IsEmpty() && level != "." && level != "..") {
            CString fitted = FitName(SafeFileName(level), [](const CString& s) { return s; });
            path += path.IsEmpty() ? fitted : "/" + fitted;
        }
        level.Empty();
    };
    for (int i = 0; i < user.GetLength();) {
        const auto c = static_cast<unsigned char>(user[i]);
        if (const int length = CharacterLength(user.View(), static_cast<size_t>(i)); length > 1) {
            level += user.Mid(i, length);
            i += length;
        } else {
            if (c == '/' || c == '\\')
                flush();
            else
                level += static_cast<char>(c);
            ++i;
        }
    }
    flush();
    return path;
}

CString MakeAlbumFolder(const CString& targetFolder, const CString& user, const CString& title, std::time_t now,
                        const FolderReuse& reuse, int* error) {
    int failure = 0;
    const CString userPath = SafeUserPath(user);
    // Every missing level of the user's folder is made inside the target folder; a level that is a
    // link is never followed (it could lead anywhere), nor is anything that is not a folder.
    CString levels = targetFolder;
    for (int start = 0; start < userPath.GetLength() && failure == 0;) {
        int slash = userPath.Find("/", start);
        if (slash == -1)
            slash = userPath.GetLength();
        levels += "/" + userPath.Mid(start, slash - start);
        struct stat st;
        if (lstat(ToFsPath(levels).c_str(), &st) != 0)
            failure = mkdir(ToFsPath(levels).c_str(), 0777) == 0 ? 0 : errno;
        else if (S_ISLNK(st.st_mode))
            failure = ELOOP;
        else if (!S_ISDIR(st.st_mode))
            failure = ENOTDIR;
        start = slash + 1;
    }
    const CString userFolder = targetFolder + "/" + userPath;

    // Room is left for the counter that makes the name fresh.
    const CString base = FitName(SafeFileName(AlbumFolderName(title, now)), [](const CString& s) { return s; });
    auto withCounter = [&](int n) {
        const CString counter = n < 0 ? CString() : CString::Formatted("%d", n);
        return FitName(base, [&](const CString& s) { return s + counter; });
    };
    CString name = withCounter(-1);
    if (failure == 0) {
        // Any entry takes a name, a link too; only a real folder is offered for reuse.
        struct stat st;
        for (int n = 0; lstat(ToFsPath(userFolder + "/" + name).c_str(), &st) == 0; ++n) {
            if (reuse && S_ISDIR(st.st_mode) && reuse(userFolder + "/" + name))
                break;
            name = withCounter(n);
        }
        if (lstat(ToFsPath(userFolder + "/" + name).c_str(), &st) != 0)
            failure = mkdir(ToFsPath(userFolder + "/" + name).c_str(), 0777) == 0 ? 0 : errno;
    }
    if (error)
        *error = failure;
    return "/" + userPath + "/" + name;
}

CString FindAlbumFolder(const CString& targetFolder, const CString& user, const CString& title, std::time_t now,
                       const FolderReuse& match) {
    const CString userFolder = targetFolder + "/" + SafeUserPath(user);
    const CString base = FitName(SafeFileName(AlbumFolderName(title, now)), [](const CString& s) { return s; });
    CString name = base;
    struct stat st;
    for (int n = 0; lstat(ToFsPath(userFolder + "/" + name).c_str(), &st) == 0; ++n) {
        if (S_ISDIR(st.st_mode) && match(userFolder + "/" + name))
            return userFolder + "/" + name;
        const CString counter = CString::Formatted("%d", n);
        name = FitName(base, [&](const CString& s) { return s + counter; });
    }
    return CString();
}

namespace {

// The n-th name MakeUniqueFilePath tries for a file (n < 0: the name itself).
CString CandidateName(const CString& name, int n) {
    const CString start = SafeFileName(name);
    const int ext = ExtensionStart(start);
    const CString extension = start.Mid(ext);
    return FitName(start.Left(ext), [&](const CString& s) {
        CString renamed = s + extension;
        if (n < 0)
            return renamed;
        const CString suffix = CString::Formatted("_%d", n);
        if (renamed.Replace(".", (suffix + ".").View()) == 0)
            renamed += suffix;
        return renamed;
    });
}

} // namespace

CString FirstFilePath(const CString& folder, const CString& name) { return folder + "/" + CandidateName(name, -1); }

CString MakeUniqueFilePath(const CString& folder, const CString& name, const PathTaken& taken) {
    auto isTaken = [&](const CString& path) { return PathExists(path) || (taken && taken(path)); };
    CString path = FirstFilePath(folder, name);
    for (int n = 0; isTaken(path); ++n)
        path = folder + "/" + CandidateName(name, n);
    return path;
}

CString PhotoFileName(const PhotoInfo& photo, int namingOption, int position) {
    switch (namingOption) {
    case 1:
        return photo.m_strOriginalName;
    case 2:
        return CString::Formatted("%d.jpg", position);
    default:
        return photo.m_strAlbumFileName;
    }
}
