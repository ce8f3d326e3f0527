#include "core/HtmlText.h"

#include "core/CodePage.h"

#include <cstdint>
#include <cstring>

namespace {

// The code point as UTF-8; false for one that is no character (a surrogate, past U+10FFFF, NUL).
bool AppendUtf8(uint32_t cp, std::string& out) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

// The text of the reference body (between '&' and ';'), or false when it is not one this knows.
bool Decode(const std::string& body, std::string& out) {
    static const struct {
        const char* name;
        const char* text;
    } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& n : kNamed)
        if (body == n.name) {
            out = n.text;
            return true;
        }
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const size_t first = hex ? 2 : 1;
    if (first >= body.size() || body.size() - first > 8)
        return false;
    uint32_t cp = 0;
    for (size_t i = first; i < body.size(); ++i) {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (cp == 0xA0) // a no-break space is a space in a name
        cp = 0x20;
    std::string utf8;
    if (!AppendUtf8(cp, utf8))
        return false;
    out = Utf8WithinGbk(utf8); // the 2010 pages' names, read as GBK alone
    return true;
}

} // namespace

CString DecodeHtmlEntities(const CString& text) {
    const std::string& in = text.Str();
    if (in.find('&') == std::string::npos)
        return text;
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const size_t amp = in.find('&', i);
        if (amp == std::string::npos) {
            out.append(in, i, std::string::npos);
            break;
        }
        out.append(in, i, amp - i);
        const size_t semi = in.find(';', amp + 1);
        std::string text;
        // References are short; a far ';' belongs to something else.
        if (semi != std::string::npos && semi - amp <= 10 && Decode(in.substr(amp + 1, semi - amp - 1), text)) {
            out += text;
            i = semi + 1;
        } else {
            out += '&';
            i = amp + 1;
        }
    }
    return CString(out);
}
