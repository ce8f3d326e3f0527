#pragma once
// A UTF-8 byte string, the text inside: names, titles, addresses and messages of every script, with
// the operations every page reader is built from. Positions and counts are signed byte offsets; -1
// means "not found". A search for a UTF-8 text never matches inside a character (no character's
// first byte is another's continuation byte). Cutting is by bytes.

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_s(psz ? psz : "") {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(const char* p, int n) : m_s(p, n > 0 ? static_cast<size_t>(n) : 0) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& Str() const { return m_s; }
    std::string_view View() const { return m_s; }
    char operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
    void Empty() { m_s.clear(); }

    int Find(std::string_view sub, int start = 0) const;
    int Find(const CString& sub, int start = 0) const { return Find(sub.View(), start); }
    int Find(const char* sub, int start = 0) const { return Find(std::string_view(sub), start); }

    CString Mid(int first, int count) const;
    CString Mid(int first) const { return Mid(first, GetLength() - first); }
    CString Left(int n) const;
    CString Right(int n) const;

    int Replace(std::string_view oldText, std::string_view newText);
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }

    void Format(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

    // atoi semantics; a digit run beyond 32 bits saturates at INT_MAX / INT_MIN.
    int ToInt() const;

    CString& operator+=(const CString& o) { m_s += o.m_s; return *this; }
    CString& operator+=(std::string_view o) { m_s += o; return *this; }
    CString& operator+=(const std::string& o) { m_s += o; return *this; }
    CString& operator+=(const char* o) { m_s += o; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + b); }
    friend CString operator+(const char* a, const CString& b) { return CString(a + b.m_s); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == b; }
    friend bool operator!=(const CString& a, const char* b) { return a.m_s != b; }

private:
    std::string m_s;
};

// The bytes of the UTF-8 character at text[i]: its lead byte's length, held to the continuation bytes
// that follow it; 1 for a stray byte.
inline int CharacterLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        length = 4;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xC0 && lead <= 0xDF)
        length = 2;
    size_t n = 1;
    while (n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return static_cast<int>(n);
}

// True for the single-byte white space that TrimLeft and TrimRight remove: 0x09..0x0D and 0x20.
inline bool IsTrimSpace(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }
