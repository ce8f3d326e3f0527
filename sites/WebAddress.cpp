#include "sites/WebAddress.h"

#include "core/CodePage.h"

#include <cctype>

namespace {
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

bool SplitWebAddress(const CString& text, WebAddress& out) {
    std::string s = text.Str();
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    s = s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    for (const std::string scheme : {"https://", "http://"}) {
        if (Lower(s.substr(0, scheme.size())) == scheme) {
            s = s.substr(scheme.size());
            break;
        }
    }
    // The fragment is cut off first, so a "?" or "/" inside it is never taken for the query or the
    // path.
    s = s.substr(0, s.find('#'));
    const size_t hostEnd = s.find_first_of("/?");
    out.host = Lower(s.substr(0, hostEnd));
    const std::string rest = hostEnd == std::string::npos ? "" : s.substr(hostEnd);
    const size_t q = rest.find('?');
    out.path = rest.substr(0, q);
    out.query = q == std::string::npos ? "" : rest.substr(q + 1);
    if (out.path.empty())
        out.path = "/";
    return !out.host.empty();
}
