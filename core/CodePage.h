#pragma once
// Conversions between the text inside (UTF-8, as pages, the file system and the window have it) and
// the GBK of the files and pages that are GBK: the three line files and the album records keep GBK
// extended as GB18030 extends it, with four-byte codes (lead, digit, lead, digit) for every character
// GBK lacks, so that Korean, Thai, emoji and every other script are kept whole; the 2010 pages are
// read through GBK alone.
#include "core/CString.h"
#include <string>
#include <string_view>

// UTF-8 to GBK with GB18030's four-byte codes. Every malformed UTF-8 sequence becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// UTF-8 to GBK alone, as the 2010 pages were read: a character GBK cannot hold becomes "?".
std::string Utf8ToGbkOnly(std::string_view utf8);
// GBK (with four-byte codes) to UTF-8. A byte pair or four-byte code that names no character, and a
// lone lead byte at the end, become "?".
std::string GbkToUtf8(std::string_view gbk);
// A UTF-8 text as the 2010 pages were read: every character GBK cannot hold, and every malformed
// sequence, becomes "?"; the rest stays as it is.
std::string Utf8WithinGbk(std::string_view utf8);
