/*
 * Parses and canonicalises http and https addresses, and supplies percent-decoding and form
 * encoding. ParseHttpUrl trims the text, checks the scheme and skips slashes. It drops credentials
 * and splits host from port at the last colon outside IPv6 brackets. It then rebuilds the object
 * from path and query, dropping the fragment. Canonical reassembles a parsed result and leaves out
 * a default port.
 */
#include "net/Url.h"
#include "core/CodePage.h"

#include <cctype>

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size() || tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    }
    return true;
}

void PercentEncode(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

bool UnsafeInPath(unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
}

bool UnsendableInQuery(unsigned char c) { return c <= 0x20 || c >= 0x7F; }

bool ValidHost(const std::string& host) {
    if (host.empty())
        return false;
    // For an IPv6 literal, only hex digits, colons and dots may follow the opening bracket, up to
    // a closing bracket in last place: "[::1]" passes because its first other character after
    // index 0 is the ']' at index 4.
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']' &&
               host.find_first_not_of("0123456789abcdef:.", 1) == host.size() - 1;
    for (unsigned char c : host) {
        if (!isalnum(c) && c != '-' && c != '.' && c != '_')
            return false;
    }
    return true;
}

} // namespace

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            isxdigit(static_cast<unsigned char>(text[i + 1])) && isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // "a%2Fb" becomes "a/b", while "%zz" or a "%4" at the very end is copied unchanged.
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            PercentEncode(out, c);
    }
    return out;
}

bool LooksLikeHttpUrl(const CString& text) {
    return StartsWithNoCase(text.Str(), "http:") || StartsWithNoCase(text.Str(), "https:");
}

std::string ParsedUrl::Canonical() const {
    std::string url = (secure ? "https://" : "http://") + host;
    if (port != (secure ? 443 : 80))
        url += ":" + std::to_string(port);
    return url + object;
}

bool ParseHttpUrl(const CString& url, ParsedUrl& out) {
    std::string s = url.Str();
    // Leading and trailing white space is no part of an address.
    const size_t first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return false;
    s = s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
    const bool secure = StartsWithNoCase(s, "https:");
    if (!secure && !StartsWithNoCase(s, "http:"))
        return false;
    size_t i = secure ? 6 : 5;
    while (i < s.size() && (s[i] == '/' || s[i] == '\\'))
        ++i;

    const size_t authEnd = s.find_first_of("/\\?#", i);
    std::string authority = s.substr(i, authEnd == std::string::npos ? std::string::npos : authEnd - i);
    // The last '@' ends the credentials, so an '@' inside a password does not split the host.
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1); // credentials are never sent
    std::string host = authority;
    std::string port;
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // Only a colon after any closing bracket starts a port, so "[::1]" keeps its colons while
    // "[::1]:8080" yields port 8080; "a:" leaves an empty port and so the default.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    for (char& c : host)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (!ValidHost(host))
        return false;
    unsigned long portValue = secure ? 443 : 80;
    if (!port.empty()) {
        // Allowing at most five digits keeps stoul from overflowing before the range check.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return false;
        portValue = std::stoul(port);
        if (portValue == 0 || portValue > 65535)
            return false;
    }

    std::string object;
    size_t k = authEnd == std::string::npos ? s.size() : authEnd;
    // The fragment is found first, so a '?' after the '#' belongs to the fragment and the path
    // runs up to the '#'.
    const size_t fragment = s.find('#', k);
    const size_t end = fragment == std::string::npos ? s.size() : fragment;
    const size_t query = s.find('?', k);
    const size_t pathEnd = query == std::string::npos || query > end ? end : query;
    for (; k < pathEnd; ++k) {
        const auto c = static_cast<unsigned char>(s[k]);
        if (c == '\\')
            object += '/';
        else if (UnsafeInPath(c))
            PercentEncode(object, c);
        else
            object += static_cast<char>(c);
    }
    if (object.empty() || object[0] != '/')
        object.insert(object.begin(), '/');
    for (; k < end; ++k) {
        const auto c = static_cast<unsigned char>(s[k]);
        if (UnsendableInQuery(c))
            PercentEncode(object, c);
        else
            object += static_cast<char>(c);
    }

    out.secure = secure;
    out.host = host;
    out.port = static_cast<uint16_t>(portValue);
    out.object = object;
    return true;
}
