/*
 * Keeps the catalogue hook and the language in atomics, so job threads can call Tr while the UI
 * thread switches language. Tr gives the Chinese source when the language is Chinese, when no
 * lookup is set, or when the catalogue has no entry. Fill substitutes %1 to %9, and SystemLanguage
 * reads the locale environment.
 */
#include "core/Tr.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<TextLookup> g_lookup{nullptr};
std::atomic<Language> g_language{Language::Chinese};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }
} // namespace

void SetTextLookup(TextLookup lookup) { g_lookup.store(lookup); }
void SetLanguage(Language language) { g_language.store(language); }
Language CurrentLanguage() { return g_language.load(); }

CString Tr(const char* context, const char* source) {
    const TextLookup lookup = g_lookup.load();
    if (g_language.load() == Language::English && lookup != nullptr) {
        CString english = lookup(context, source);
        // An empty answer means the catalogue lacks the text, so the source is shown rather than a
        // blank.
        if (!english.IsEmpty())
            return english;
    }
    return CString(source);
}

CString Fill(const CString& text, std::initializer_list<CString> values) {
    const std::string& in = text.Str();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char next = i + 1 < in.size() ? in[i + 1] : '\0';
        // Only %1 to %9 are placeholders. %0, or a digit past the values given, stays as written:
        // Fill("%1 of %3", {"2"}) gives "2 of %3".
        const size_t which = next >= '1' && next <= '9' ? static_cast<size_t>(next - '1') : values.size();
        if (in[i] == '%' && which < values.size()) {
            out += (values.begin() + which)->Str();
            ++i;
        } else {
            out += in[i];
        }
    }
    return CString(out);
}

CString Num(long long value) { return CString::Formatted("%lld", value); }

Language SystemLanguage() {
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
        // LANGUAGE is a colon-separated list. Entries naming neither language, such as fr, are
        // passed over, and the first en or zh decides.
        for (const char* entry = list; *entry != '\0';) {
            if (StartsWith(entry, "en"))
                return Language::English;
            if (StartsWith(entry, "zh"))
                return Language::Chinese;
            const char* colon = std::strchr(entry, ':');
            if (colon == nullptr)
                break;
            entry = colon + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable is skipped like an unset one. The first one set decides alone, so
        // LC_ALL=C gives Chinese even when LANG begins with en.
        if (value != nullptr && *value != '\0')
            return StartsWith(value, "en") ? Language::English : Language::Chinese;
    }
    return Language::Chinese;
}

Language LanguageFor(LanguageChoice choice) {
    switch (choice) {
    case LanguageChoice::Chinese:
        return Language::Chinese;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::FollowSystem:
        break;
    }
    return SystemLanguage();
}
