#include "core/CodePage.h"

#include "core/CString.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>

namespace {

// True for a byte that begins a two-byte GBK character when another byte follows it.
bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The four-byte codes of GB18030 are numbered in order from 81 30 81 30; those of the first plane come
// first, and the other planes start at number 189000 and follow in code point order.
const size_t kFourInPlane = 39420;
const uint32_t kFirstSupplementary = 189000;

uint32_t FourLinear(const unsigned char* b) {
    return (((b[0] - 0x81u) * 10 + (b[1] - 0x30u)) * 126 + (b[2] - 0x81u)) * 10 + (b[3] - 0x30u);
}

void AppendFour(std::string& out, uint32_t linear) {
    char b[4];
    b[3] = static_cast<char>(0x30 + linear % 10);
    linear /= 10;
    b[2] = static_cast<char>(0x81 + linear % 126);
    linear /= 126;
    b[1] = static_cast<char>(0x30 + linear % 10);
    b[0] = static_cast<char>(0x81 + linear / 10);
    out.append(b, 4);
}

// Both directions come from one pass of iconv over every two-byte GBK code, done once; after that a
// conversion is a table lookup per character.
struct GbkTables {
    std::array<uint16_t, 0x10000> toGbk{};         // code point -> GBK code (0 = none)
    std::array<uint16_t, 0x8000> toUnicode{};      // (GBK code - 0x8000) -> code point (0 = none)
    // GB18030's four-byte codes for the rest of the first plane, by their linear number.
    std::array<uint32_t, 0x10000> toFour{};        // code point -> linear number + 1 (0 = none)
    std::array<uint16_t, kFourInPlane> fourToUnicode{}; // linear number -> code point (0 = none)
};

const GbkTables& Tables() {
    static std::unique_ptr<GbkTables> tables;
    static std::once_flag once;
    std::call_once(once, [] {
        tables = std::make_unique<GbkTables>();
        iconv_t cd = iconv_open("UCS-2LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char out[4];
                char* pin = in;
                char* pout = reinterpret_cast<char*>(out);
                size_t inLeft = 2, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || outLeft != 2)
                    continue;
                const uint16_t cp = static_cast<uint16_t>(out[0] | (out[1] << 8));
                const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
                if (cp < 0x80)
                    continue;
                tables->toUnicode[code - 0x8000] = cp;
                if (tables->toGbk[cp] == 0)
                    tables->toGbk[cp] = code;
            }
        }
        iconv_close(cd);
        // The first plane's characters GBK lacks (Hangul, Thai, …), as GB18030 writes them.
        iconv_t four = iconv_open("GB18030", "UCS-2LE");
        if (four == reinterpret_cast<iconv_t>(-1))
            return;
        for (unsigned cp = 0x80; cp < 0x10000; ++cp) {
            if (tables->toGbk[cp] != 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                continue;
            char in[2] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
            unsigned char out[8];
            char* pin = in;
            char* pout = reinterpret_cast<char*>(out);
            size_t inLeft = 2, outLeft = sizeof out;
            iconv(four, nullptr, nullptr, nullptr, nullptr);
            if (iconv(four, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || sizeof out - outLeft != 4)
                continue; // a code point GB18030 gives two bytes that GBK reads otherwise stays unwritten
            const uint32_t linear = FourLinear(out);
            if (linear >= kFourInPlane)
                continue;
            tables->toFour[cp] = linear + 1;
            tables->fourToUnicode[linear] = static_cast<uint16_t>(cp);
        }
        iconv_close(four);
    });
    return *tables;
}

bool IsFourByteCode(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    return i + 3 < s.size() && IsGbkLeadByte(at(0)) && at(1) >= 0x30 && at(1) <= 0x39 && IsGbkLeadByte(at(2)) &&
           at(3) >= 0x30 && at(3) <= 0x39;
}

// Decodes one UTF-8 character at s[i]; returns its code point and advances i, or returns -1 and
// advances i past the malformed part (at least one byte).
long DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    long cp;
    long min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return -1;
    }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            i = j; // the maximal malformed prefix counts as one bad character
            return -1;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    return cp;
}

void AppendUtf8(std::string& out, unsigned cp) {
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
}

std::string ToGbk(std::string_view utf8, bool fourByteCodes) {
    const GbkTables& t = Tables();
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of ASCII are copied as they stand.
        size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80)
            ++j;
        out.append(utf8, i, j - i);
        i = j;
        if (i >= utf8.size())
            break;
        const long cp = DecodeUtf8(utf8, i);
        const uint16_t code = (cp > 0 && cp < 0x10000) ? t.toGbk[static_cast<size_t>(cp)] : 0;
        if (code) {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else if (fourByteCodes && cp >= 0x10000) {
            AppendFour(out, kFirstSupplementary + static_cast<uint32_t>(cp - 0x10000));
        } else if (fourByteCodes && cp > 0 && t.toFour[static_cast<size_t>(cp)] != 0) {
            AppendFour(out, t.toFour[static_cast<size_t>(cp)] - 1);
        } else {
            out += '?';
        }
    }
    return out;
}

} // namespace

std::string Utf8ToGbk(std::string_view utf8) { return ToGbk(utf8, true); }

std::string Utf8ToGbkOnly(std::string_view utf8) { return ToGbk(utf8, false); }

std::string GbkToUtf8(std::string_view gbk) {
    const GbkTables& t = Tables();
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    for (size_t i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (IsFourByteCode(gbk, i)) {
            const uint32_t linear = FourLinear(reinterpret_cast<const unsigned char*>(gbk.data()) + i);
            if (linear >= kFirstSupplementary && linear - kFirstSupplementary <= 0x10FFFF - 0x10000)
                AppendUtf8(out, 0x10000 + (linear - kFirstSupplementary));
            else if (linear < kFourInPlane && t.fourToUnicode[linear] != 0)
                AppendUtf8(out, t.fourToUnicode[linear]);
            else
                out += '?';
            i += 4;
        } else if (IsGbkLeadByte(b) && i + 1 < gbk.size()) {
            const unsigned code = (b << 8) | static_cast<unsigned char>(gbk[i + 1]);
            const uint16_t cp = t.toUnicode[code - 0x8000];
            if (cp)
                AppendUtf8(out, cp);
            else
                out += '?';
            i += 2;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string Utf8WithinGbk(std::string_view utf8) { return GbkToUtf8(Utf8ToGbkOnly(utf8)); }
