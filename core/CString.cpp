#include "core/CString.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Whether q is a character boundary, given that anchor <= q is one. Every byte before q that is not
// in the lead range (0x81..0xFE) ends a character, so the boundary status of q depends only on the
// run of lead-range bytes right before it: an even run is whole characters.
bool IsBoundary(const unsigned char* s, size_t anchor, size_t q) {
    size_t j = q;
    while (j > anchor && IsGbkLeadByte(s[j - 1]))
        --j;
    return ((q - j) & 1) == 0;
}

} // namespace

int FindInGbk(std::string_view text, std::string_view sub, int start) {
    const int len = static_cast<int>(text.size());
    if (start < 0 || start > len)
        return -1;
    if (sub.empty())
        return start;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t anchor = static_cast<size_t>(start); // a known character boundary
    size_t from = anchor;
    while (from + sub.size() <= text.size()) {
        const void* hit = memmem(s + from, text.size() - from, sub.data(), sub.size());
        if (!hit)
            return -1;
        const size_t q = static_cast<size_t>(static_cast<const unsigned char*>(hit) - s);
        if (IsBoundary(s, anchor, q))
            return static_cast<int>(q);
        // q is the second byte of a character, so the byte after it begins the next character.
        anchor = q + 1;
        from = anchor;
    }
    return -1;
}

int CString::Find(std::string_view sub, int start) const { return FindInGbk(m_s, sub, start); }

CString CString::Mid(int first, int count) const {
    const int len = GetLength();
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first > len)
        return CString();
    if (count > len - first)
        count = len - first;
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int n) const {
    if (n < 0)
        n = 0;
    if (n >= GetLength())
        return *this;
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
    if (n < 0)
        n = 0;
    if (n >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

int CString::Replace(std::string_view oldText, std::string_view newText) {
    if (oldText.empty())
        return 0;
    int count = 0;
    std::string out;
    int from = 0;
    for (int hit = Find(oldText, 0); hit != -1; hit = Find(oldText, from)) {
        if (count == 0)
            out.reserve(m_s.size());
        out.append(m_s, static_cast<size_t>(from), static_cast<size_t>(hit - from));
        out.append(newText);
        from = hit + static_cast<int>(oldText.size());
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(m_s, static_cast<size_t>(from), std::string::npos);
    m_s.swap(out);
    return count;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsTrimSpace(static_cast<unsigned char>(m_s[i])))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    // Walk forward character by character, remembering where the trailing white space begins, so
    // that the second byte of a two-byte character is never taken for white space.
    const auto* s = reinterpret_cast<const unsigned char*>(m_s.data());
    const size_t n = m_s.size();
    size_t keep = 0;
    size_t i = 0;
    while (i < n) {
        if (IsGbkLeadByte(s[i]) && i + 1 < n) {
            i += 2;
            keep = i;
        } else {
            if (!IsTrimSpace(s[i]))
                keep = i + 1;
            ++i;
        }
    }
    m_s.resize(keep);
    return *this;
}

namespace {
std::string VFormat(const char* pattern, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buf[256];
    const int n = vsnprintf(buf, sizeof buf, pattern, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(out.data(), out.size(), pattern, args);
    out.resize(static_cast<size_t>(n));
    return out;
}
} // namespace

void CString::Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    m_s = VFormat(pattern, args);
    va_end(args);
}

CString CString::Formatted(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    CString out(VFormat(pattern, args));
    va_end(args);
    return out;
}

int CString::ToInt() const {
    size_t i = 0;
    const size_t n = m_s.size();
    while (i < n && IsTrimSpace(static_cast<unsigned char>(m_s[i])))
        ++i;
    bool negative = false;
    if (i < n && (m_s[i] == '+' || m_s[i] == '-')) {
        negative = m_s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && m_s[i] >= '0' && m_s[i] <= '9'; ++i) {
        value = value * 10 + (m_s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
