#include "download/AlbumFolder.h"

#include "core/FsPath.h"
#include "download/AlbumRecord.h"
#include "download/Naming.h"

#include <filesystem>

namespace {

// Removes what a killed update-mode run left half written.
void RemovePartFiles(const CString& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

AlbumFolder ChooseAlbumFolder(const CString& target, const CString& user, const AlbumInfo& album,
                              const std::vector<PhotoInfo>& photos, bool update) {
    AlbumFolder folder;
    folder.recorded.assign(photos.size(), false);
    if (!update) {
        folder.path = target + MakeAlbumFolder(target, user, album.m_strName);
        return folder;
    }
    folder.path = target + MakeAlbumFolder(target, user, album.m_strName, std::time(nullptr), [&](const CString& path) {
        CAlbumRecord earlier;
        return earlier.Load(path) && earlier.AlbumAddress() == album.m_strAddress;
    });
    CAlbumRecord record;
    if (!record.Load(folder.path) || record.AlbumAddress() != album.m_strAddress) {
        CAlbumRecord::Create(folder.path, album.m_strAddress);
        return folder;
    }
    for (size_t k = 0; k < photos.size(); ++k)
        if (record.Complete(folder.path, photos[k].m_strImageAddress)) {
            folder.recorded[k] = true;
            ++folder.nRecorded;
        }
    RemovePartFiles(folder.path);
    return folder;
}
