#pragma once
// Chooses each photo's path in its album folder, so that the names come out as a download one photo
// after the other gives them, however many transfers run beside each other. Photos arrive under a
// temporary name and take their own only once whole, so a name chosen earlier in the run counts as
// taken until it is released (a photo given up leaves its name free, as it would one by one).
// Not thread-safe: the transfer loop asks under its own lock, in photo order.

#include "core/CString.h"

#include <set>
#include <string>

class CPhotoNamer {
public:
    explicit CPhotoNamer(CString folder) : m_folder(std::move(folder)) {}
    // folder + "/" + the first free form of name (MakeUniqueFilePath), now claimed.
    CString Choose(const CString& name);
    void Release(const CString& path) { m_claimed.erase(path.Str()); }

private:
    CString m_folder;
    std::set<std::string> m_claimed;
};
