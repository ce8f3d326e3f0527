#pragma once
// Where an album's photos go. A plain download makes a fresh folder under target / user. The update
// mode takes the folder an earlier update-mode run recorded for the same album, marks the photos its
// record holds as there already, and removes the staging folders killed runs left; a first update run
// starts the record of its fresh folder. Runs on the download job's thread.

#include "core/Records.h"

#include <vector>

struct AlbumFolder {
    CString path;                // the album's folder, target included
    std::vector<bool> recorded;  // for each photo: complete in the folder already (update mode)
    int nRecorded = 0;
};

AlbumFolder ChooseAlbumFolder(const CString& target, const CString& user, const AlbumInfo& album,
                              const std::vector<PhotoInfo>& photos, bool update);
