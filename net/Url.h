#pragma once
// Canonicalises an address as a browser does and splits it into host, port and object (path and
// query). Only http:// and https:// are accepted. A backslash before the query is read as a slash; unsafe
// characters of the path are percent-encoded (after conversion to UTF-8); the query is left alone
// except for the bytes that cannot stand in a request line (controls, space, non-ASCII); the
// fragment is never sent.

#include "core/CString.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ParsedUrl {
    bool secure = false; // https://
    std::string host;   // lower case; an IPv6 literal keeps its brackets
    uint16_t port = 80; // 443 for https:// unless given
    std::string object; // path and query, never empty
    std::string Canonical() const; // the address handed to the transfer
};

bool ParseHttpUrl(const CString& url, ParsedUrl& out);

// %XX sequences decoded (a malformed one is kept as it stands); "+" stays "+".
std::string PercentDecode(std::string_view text);
// Every byte but the unreserved ones (letters, digits, - _ . ~) as %XX: a form field's value.
std::string FormEncode(std::string_view text);

// True when the text names an http:// or https:// address rather than a file path.
bool LooksLikeHttpUrl(const CString& text);
