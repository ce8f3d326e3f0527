#pragma once
// Where an album's photos go. A plain download makes a fresh folder under target / user, starts its
// record and locks it while the run fills it. The update
// mode takes the folder an earlier update-mode run recorded for the same album, locks it for the
// length of the run's work on it (a second run on the same album leaves it alone), marks the photos
// its record holds as there already, and removes the staging folders killed runs left; a first
// update run starts the record of its fresh folder. Runs on the download job's thread.

#include "core/Records.h"
#include "download/AlbumRecord.h"

#include <memory>
#include <vector>

struct AlbumFolder {
    CString path;                // the album's folder, target included
    int nError = 0;              // the folder could not be made or entered: the system's error number
    CString strSkip;             // the album is left alone, and why: another run holds it, a bad record
    std::vector<bool> recorded;  // for each photo: complete in the folder already (update mode)
    CAlbumRecord record;         // the update mode's record as read
    std::unique_ptr<CAlbumLock> lock; // held while the album is worked on (update mode)
};

AlbumFolder ChooseAlbumFolder(const CString& target, const CString& user, const AlbumInfo& album,
                              const std::vector<PhotoInfo>& photos, bool update);
