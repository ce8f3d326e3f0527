#pragma once
// The page readers of today's Yupoo stores (https://USER.x.yupoo.com/). Each reads one page's UTF-8
// bytes with the HTML parser, by the classes the store's pages use, and gives records whose texts
// keep every script, composed (NFC). None touches the network, and each says whether the page was one it
// knows: a page without the markers is a redesign, never an empty list.

#include "core/Records.h"
#include "net/StopToken.h"

#include <string>
#include <string_view>

// Whether the page arrived to its end (its closing </html>): a page cut short is asked for again.
bool YupooStorePageWhole(std::string_view html);

struct YupooStoreList {
    bool recognised = false; // album cards, the page list, or the empty store's notice were found
    int pages = 0;           // the list's pages in all, as the page says; 0 when it does not say
    AlbumList albums;
};

// One page of a store's album list, or of a category. origin: "https://USER.x.yupoo.com". Album links
// that leave the store are not followed. A stop (when given) ends the parse of a large page at once,
// the page then read as unrecognised.
YupooStoreList ParseYupooStoreList(std::string_view html, const std::string& origin,
                                   const CStopToken* stop = nullptr);

struct YupooStoreAlbum {
    bool recognised = false; // photos, the album's header, or the password form were found
    bool locked = false;     // the album asks for a password
    int pages = 0;
    CString title;
    std::vector<PhotoInfo> photos; // videos among them, marked
};

// One page of an album. albumName goes into each photo's record.
YupooStoreAlbum ParseYupooStoreAlbum(std::string_view html, const CString& albumName,
                                     const CStopToken* stop = nullptr);
