/*
 * Implements CString's out-of-line operations over the std::string it wraps. Offsets outside the
 * text are clamped or answered with -1 or an empty string, never an exception. Replace builds the
 * result in a second buffer and swaps it in only when something matched. Format and Formatted
 * share VFormat, which formats into a stack buffer first and makes a second pass only for longer
 * results. ToInt parses like atoi but saturates.
 */
#include "core/CString.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

int CString::Find(std::string_view sub, int start) const {
    const int len = GetLength();
    // start == len is allowed, so an empty sub is found at len; any start past the end gives -1.
    if (start < 0 || start > len)
        return -1;
    const size_t at = m_s.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Both arguments are clamped. For "abcdef", Mid(4, 10) cuts count to 2 and gives "ef", and Mid(-3,
// 2) starts at 0 and gives "ab".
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
    // For "abcdef", Right(2) takes substr(4), which is "ef".
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

int CString::Replace(std::string_view oldText, std::string_view newText) {
    // An empty oldText would match at from on every pass without moving from, so the loop would
    // never end.
    if (oldText.empty())
        return 0;
    int count = 0;
    std::string out;
    int from = 0;
    // The search resumes after each match, so matches never overlap: replacing "aa" with "b" in
    // "aaa" hits once at 0 and gives "ba".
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
    // White space is ASCII, and no byte of a character beyond ASCII is.
    size_t keep = m_s.size();
    while (keep > 0 && IsTrimSpace(static_cast<unsigned char>(m_s[keep - 1])))
        --keep;
    m_s.resize(keep);
    return *this;
}

namespace {
std::string VFormat(const char* pattern, va_list args) {
    va_list copy;
    // The first vsnprintf uses up a va_list, so it works on a copy and leaves args for the second
    // pass.
    va_copy(copy, args);
    char buf[256];
    const int n = vsnprintf(buf, sizeof buf, pattern, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n excludes the terminator, so a result fits the buffer only when n is at most 255. A longer
    // one gets n + 1 bytes for the NUL and is then cut back to n.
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
    // Only one sign is read. "  -12abc" gives -12, and "--5" gives 0 because the second '-' is not
    // a digit.
    if (i < n && (m_s[i] == '+' || m_s[i] == '-')) {
        negative = m_s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && m_s[i] >= '0' && m_s[i] <= '9'; ++i) {
        value = value * 10 + (m_s[i] - '0');
        // Capping at INT_MAX + 1 keeps a long digit run from overflowing long long. It also lets
        // "-2147483648" return exactly INT_MIN, while the positive case is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
