// The language the program speaks, from the desktop's environment or the user's choice, and the
// places a translated text fills in.
#include "core/Tr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Environment {
    const char *language, *all, *messages, *lang;
    Language expected;
};

void Set(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(Tr, TheDesktopsLanguage) {
    const Environment cases[] = {
        {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "en_GB", Language::English},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, nullptr, "C", Language::Chinese},
        {nullptr, nullptr, nullptr, "C.UTF-8", Language::Chinese},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", Language::Chinese},
        {nullptr, nullptr, nullptr, nullptr, Language::Chinese},
        {nullptr, "C", nullptr, "en_US.UTF-8", Language::Chinese},       // LC_ALL outweighs LANG
        {nullptr, "", "en_US.UTF-8", "zh_CN.UTF-8", Language::English},  // an empty one is not set
        {"en", nullptr, nullptr, "C", Language::English},                // LANGUAGE's list first
        {"pt_BR:en:zh", nullptr, nullptr, "zh_CN.UTF-8", Language::English},
        {"zh_TW:en", nullptr, nullptr, "en_US.UTF-8", Language::Chinese},
        {"fr:de", nullptr, nullptr, "en_US.UTF-8", Language::English},   // none of ours: the locale
        {"", nullptr, nullptr, "en_US.UTF-8", Language::English},
    };
    for (const Environment& e : cases) {
        Set("LANGUAGE", e.language);
        Set("LC_ALL", e.all);
        Set("LC_MESSAGES", e.messages);
        Set("LANG", e.lang);
        EXPECT_EQ(SystemLanguage(), e.expected) << (e.language ? e.language : "-") << " " << (e.all ? e.all : "-")
                                                << " " << (e.lang ? e.lang : "-");
        EXPECT_EQ(LanguageFor(LanguageChoice::FollowSystem), e.expected);
        EXPECT_EQ(LanguageFor(LanguageChoice::English), Language::English);
        EXPECT_EQ(LanguageFor(LanguageChoice::Chinese), Language::Chinese);
    }
    Set("LANGUAGE", nullptr);
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", nullptr);
    Set("LANG", "C.UTF-8");
}

TEST(Tr, FillPutsEachValueInItsPlace) {
    EXPECT_EQ(Fill("相册“%1”第%2页读取失败：%3", {"旅行", Num(2), "404"}), CString("相册“旅行”第2页读取失败：404"));
    EXPECT_EQ(Fill("Page %2 of album \"%1\"", {"Travel", Num(2)}), CString("Page 2 of album \"Travel\""));
    EXPECT_EQ(Fill("%1 of %1", {"a"}), CString("a of a"));
    // A value holding a place is not filled again, and a place without a value stays.
    EXPECT_EQ(Fill("%1 %2", {"%2", "x"}), CString("%2 x"));
    EXPECT_EQ(Fill("100% %3 %", {"a"}), CString("100% %3 %"));
    EXPECT_EQ(Num(-12), CString("-12"));
}

TEST(Tr, WithoutACatalogueTextsStayAsWritten) {
    SetLanguage(Language::English);
    EXPECT_EQ(Tr("DownloadJob", "下载完成！"), CString("下载完成！"));
    SetLanguage(Language::Chinese);
}

} // namespace
