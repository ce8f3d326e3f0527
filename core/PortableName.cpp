/*
 * Cleans names for any file system. WithoutRefusedCharacters walks the UTF-8 text one character at
 * a time, keeping multi-byte characters whole, and then trims the dots and spaces at the end. Nfc
 * composes text through utf8proc.
 */
#include "core/PortableName.h"

#include <cstdlib>
#include <cstring>
#include <utf8proc.h>

CString WithoutRefusedCharacters(const CString& name) {
    CString out;
    const std::string_view text = name.View();
    for (size_t i = 0; i < text.size();) {
        const int length = CharacterLength(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        // A character longer than one byte is always kept. A single byte is dropped when it is a
        // control byte, DEL or a refused sign. The c >= 0x20 test also keeps strchr from matching
        // a NUL against the string's end.
        if (length > 1 || (c >= 0x20 && c != 0x7F && !strchr("\\/:*?\"<>|", c)))
            out += CString(text.substr(i, static_cast<size_t>(length)));
        i += static_cast<size_t>(length);
    }
    // Dots and spaces at the end: Windows drops them, so the name would not be the one written.
    std::string kept = out.Str();
    while (!kept.empty() && (kept.back() == '.' || kept.back() == ' '))
        kept.pop_back();
    return CString(kept);
}

std::string Nfc(std::string_view utf8) {
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                     &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // On malformed UTF-8, utf8proc_map returns a negative error.
    if (n < 0)
        return std::string(utf8);
    std::string out(reinterpret_cast<const char*>(composed), static_cast<size_t>(n));
    // utf8proc_map allocates the result with malloc, so it is copied into out before it is freed
    // here.
    free(composed);
    return out;
}
