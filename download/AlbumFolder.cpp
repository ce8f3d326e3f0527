#include "download/AlbumFolder.h"

#include "core/CodePage.h"
#include "core/SystemError.h"
#include "download/Naming.h"
#include "download/PhotoStaging.h"
#include "core/Tr.h"

#include <cerrno>

namespace {

// Takes the album folder's lock for the run; false (and why, in the folder) when another run holds it
// or it cannot be taken.
bool Lock(AlbumFolder& folder) {
    folder.lock = std::make_unique<CAlbumLock>();
    const int error = folder.lock->Acquire(folder.path);
    if (error == 0)
        return true;
    folder.lock.reset();
    if (error == EWOULDBLOCK)
        folder.strSkip = Fill(Tr("AlbumFolder", "另一个下载正在更新这个相册的文件夹：%1"), {folder.path});
    else
        folder.nError = error;
    return false;
}

} // namespace

AlbumFolder ChooseAlbumFolder(const CString& target, const CString& user, const AlbumInfo& album,
                              const std::vector<PhotoInfo>& photos, bool update) {
    AlbumFolder folder;
    folder.recorded.assign(photos.size(), false);
    if (!update) {
        folder.path = target + MakeAlbumFolder(target, user, album.m_strName, std::time(nullptr), nullptr, &folder.nError);
        if (folder.nError != 0)
            return folder;
        // A fresh folder gets its record too, so that an update run can go on from any download; it
        // is locked like an update run's while this run fills it.
        if (!Lock(folder))
            return folder;
        errno = 0;
        if (!CAlbumRecord::Create(folder.path, album.m_strAddress) && errno != 0)
            folder.nError = errno;
        return folder;
    }
    // A folder whose record cannot be read is not passed over for a fresh one: the user is told.
    CString unreadable;
    int unreadableError = 0;
    folder.path = target + MakeAlbumFolder(target, user, album.m_strName, std::time(nullptr),
                                           [&](const CString& path) {
                                               CAlbumRecord earlier;
                                               const CAlbumRecord::State state = earlier.Load(path);
                                               if (state == CAlbumRecord::State::Unreadable) {
                                                   unreadable = path;
                                                   unreadableError = earlier.Error();
                                                   return true;
                                               }
                                               return state == CAlbumRecord::State::Loaded &&
                                                      earlier.AlbumAddress() == album.m_strAddress;
                                           },
                                           &folder.nError);
    if (folder.nError != 0)
        return folder;
    if (!unreadable.IsEmpty()) {
        folder.strSkip = Fill(Tr("AlbumFolder", "相册记录无法读取（%1）：%2"),
                              {SystemErrorText(unreadableError), unreadable + "/" + g_szAlbumRecordFile});
        return folder;
    }
    if (!Lock(folder))
        return folder;
    // Read under the lock: a run that held it may have added to the record meanwhile.
    if (folder.record.Load(folder.path) != CAlbumRecord::State::Loaded ||
        folder.record.AlbumAddress() != album.m_strAddress) {
        errno = 0;
        if (!CAlbumRecord::Create(folder.path, album.m_strAddress) && errno != 0)
            folder.nError = errno;
        folder.record = CAlbumRecord();
        return folder;
    }
    for (size_t k = 0; k < photos.size(); ++k)
        folder.recorded[k] = folder.record.Complete(folder.path, photos[k].m_strImageAddress) != nullptr;
    // No other run works here while the lock is held: what staging folders are left are a killed run's.
    CPhotoStaging::RemoveLeftovers(folder.path);
    return folder;
}
