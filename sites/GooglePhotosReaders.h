#pragma once
// The readers of a shared Google Photos album: the data block the album's page embeds (the JSON
// between "data:" and ", sideChannel:" of the AF_initDataCallback with key 'ds:1'), and the answers
// of the paging request. Read with a JSON parser, defensively: anything out of the expected shape
// leaves `recognised` false. Texts keep every script, composed (NFC). An item
// is named by its id (and its type's extension) until the original's answer names the file.

#include "core/Records.h"

#include <string>
#include <string_view>
#include <vector>

struct SharedAlbumPage {
    bool recognised = false;
    std::string albumId, key;   // from the album's details (the paging request names them)
    CString title;
    int count = 0;              // the item count the details state (0 when they do not)
    std::string cover;          // the cover's image address, without a size suffix
    std::vector<PhotoInfo> items;
    long long newest = 0;       // the newest item's time taken (ms since 1970), 0 when none
    std::string token;          // the next page's token; empty on the last page
};

// The album's page: its embedded data block.
SharedAlbumPage ParseSharedAlbumPage(std::string_view html);
// An answer of the paging request (")]}'" and JSON lines, one of them "wrb.fr").
SharedAlbumPage ParseSharedAlbumBatch(std::string_view body);
// The paging request's form body for the page after `token`.
std::string SharedAlbumBatchBody(const std::string& albumId, const std::string& token, const std::string& key);
// "YYYY-MM-DD" of a time in ms since 1970 (UTC); "" for 0.
CString SharedAlbumDate(long long ms);
