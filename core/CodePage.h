#pragma once
// Conversions between UTF-8 (pages, the file system, the window) and the text inside: GBK, extended
// as GB18030 extends it, with four-byte codes (lead, digit, lead, digit) for every character GBK
// lacks. A text of GBK characters is the same bytes in both; Korean, Thai, emoji and every other
// script are kept whole instead of becoming "?".
#include "core/CString.h"
#include <string>
#include <string_view>

// UTF-8 to the text inside. Every malformed UTF-8 sequence becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// UTF-8 to GBK alone, as the 2010 pages were read: a character GBK cannot hold becomes "?".
std::string Utf8ToGbkOnly(std::string_view utf8);
// The text inside to UTF-8. A byte pair or four-byte code that names no character, and a lone lead
// byte at the end, become "?".
std::string GbkToUtf8(std::string_view gbk);

// A GBK text from a UTF-8 literal of the source, for the system's own Chinese texts.
inline CString FromUtf8(std::string_view utf8) { return CString(Utf8ToGbk(utf8)); }
inline std::string ToUtf8(const CString& gbk) { return GbkToUtf8(gbk.View()); }
