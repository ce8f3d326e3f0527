#pragma once
// Decides from the text of the address box which service a gallery belongs to (asking the services
// of the registry in turn), cuts out the user part, remembers the address and prepares the gallery
// record for the search job.

#include "core/EntryList.h"
#include "core/Records.h"

#include <functional>

// The service markers: the Yupoo domain between a dot and a slash, and the Picasa Web Albums scheme and
// host without its final dot and label. The user part starts 7 bytes past the Yupoo marker (the path
// segment before the user name) and 4 bytes past the Picasa prefix (the rest of the host name).
extern const char* const g_szYupooMarker;
extern const char* const g_szPicasaPrefix;

enum class Recognition {
    Empty,        // nothing typed: nothing happens, no message
    Unrecognised, // no service's address: the caller shows "输入的相册地址有误！"
    Accepted,
};

// Appends an address to the address history unless the list already holds an entry beginning with it.
using HistoryCall = std::function<void(const CString& address)>;

// Reads gallery.m_strAddress, which the caller has set to the address box's text. On acceptance it
// calls history, adds the address to the list, and sets m_strUser, m_siteKind and m_nTotalPhotos.
// Emptying the album list is the search command's step, right after.
Recognition RecognizeGalleryAddress(GalleryInfo& gallery, IEntryList& addressList, const HistoryCall& history);

// The message for an unrecognised address.
CString UnrecognisedAddressMessage();
