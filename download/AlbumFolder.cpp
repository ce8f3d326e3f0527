#include "download/AlbumFolder.h"

#include "core/FsPath.h"
#include "download/AlbumRecord.h"
#include "download/Naming.h"
#include "download/PhotoStaging.h"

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
    CPhotoStaging::RemoveLeftovers(folder.path);
    return folder;
}
