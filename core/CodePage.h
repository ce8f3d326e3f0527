#pragma once
// Conversions between UTF-8 (pages, the file system, the window) and GBK (everything inside).
#include "core/CString.h"
#include <string>
#include <string_view>

// UTF-8 to GBK. A character GBK cannot hold, and every malformed UTF-8 sequence, becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// GBK to UTF-8. A byte pair that names no character, and a lone lead byte at the end, become "?".
std::string GbkToUtf8(std::string_view gbk);

// A GBK text from a UTF-8 literal of the source, for the system's own Chinese texts.
inline CString FromUtf8(std::string_view utf8) { return CString(Utf8ToGbk(utf8)); }
inline std::string ToUtf8(const CString& gbk) { return GbkToUtf8(gbk.View()); }
