#pragma once
// An address as a user types or pastes it, taken apart for the services of today: white space
// trimmed, an http:// or https:// scheme (any case) taken off if there is one, the host in lower case,
// the path and the query; the fragment is dropped.

#include "core/CString.h"

#include <string>

struct WebAddress {
    std::string host;
    std::string path;  // from its "/" on; "/" when none was given
    std::string query; // after "?", "" when none
};

// False when no host is left.
bool SplitWebAddress(const CString& text, WebAddress& out);
