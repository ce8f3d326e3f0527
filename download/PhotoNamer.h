#pragma once
// Chooses each photo's path in its album folder, so that the names come out as a download one photo
// after the other gives them, however many transfers run beside each other:
//   OneByOne  the first free name: nothing else writes to the folder meanwhile;
//   Reserve   the first free name, reserved by creating the file exclusively, so that a transfer
//             running beside this one can never choose it too;
//   Claim     the update mode's names, which photos take only once whole (they arrive under a
//             temporary name): a name chosen earlier in the run counts as taken.
// Not thread-safe: the transfer loop asks under its own lock, in photo order.

#include "core/CString.h"

#include <set>
#include <string>

class CPhotoNamer {
public:
    enum class Mode { OneByOne, Reserve, Claim };
    CPhotoNamer(CString folder, Mode mode) : m_folder(std::move(folder)), m_mode(mode) {}
    CString Choose(const CString& name);

private:
    CString m_folder;
    Mode m_mode;
    std::set<std::string> m_claimed;
};
