#pragma once
// The program's own texts are written in Chinese where they are used; Tr gives one in the language
// the program speaks. The catalogue that knows the English of each (lang/) is plugged in once at
// start; without it, and whenever the language is Chinese, Tr gives the text as written.
//
//   status = Tr("ScanJobs", "正在分析相册地址......");
//
// A text kept in a table is marked with TR_NOOP (the catalogue's tool finds it) and passed through
// Tr where it is shown, with the same context.
#include "core/CString.h"

#include <initializer_list>

#define TR_NOOP(context, source) source

enum class Language { Chinese, English };

// What download.ini keeps: follow the desktop's language, or one of the two.
enum class LanguageChoice { FollowSystem = 0, Chinese = 1, English = 2 };

// Gives the English of a text, or an empty string when the catalogue has none. Called from any
// thread; it must read only what it loaded before SetTextLookup.
using TextLookup = CString (*)(const char* context, const char* source);

// Once, at start, before any job thread runs.
void SetTextLookup(TextLookup lookup);
// Any thread; later texts come in this language (texts already made stay as they are).
void SetLanguage(Language language);
Language CurrentLanguage();

CString Tr(const char* context, const char* source);

// The text with %1, %2 ... replaced by the values in order (a translation may move them about).
//   Fill(Tr("PageFetch", "相册列表第%1页读取失败："), {Num(page)})
CString Fill(const CString& text, std::initializer_list<CString> values);
CString Num(long long value);

// The desktop's language: the first of LANGUAGE's list that is Chinese or English, else LC_ALL,
// LC_MESSAGES, LANG (the first that is set): English when it begins "en", else Chinese ("C" too).
Language SystemLanguage();
Language LanguageFor(LanguageChoice choice);
