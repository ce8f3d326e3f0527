#include "core/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseRoundTripsThroughGbk) {
    const std::string utf8 = "相册 album 图片";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk, "\xCF\xE0\xB2\xE1 album \xCD\xBC\xC6\xAC");
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

TEST(CodePage, EveryScriptIsKeptWithFourByteCodes) {
    // Korean, kana, Thai, Greek, Cyrillic, accented Latin, Devanagari, emoji: GB18030's bytes inside.
    for (const char* text : {"한국 사진", "東京ワンピース", "ภาพถ่าย", "Ελλάδα", "Фото", "Café Crème Été",
                             "अ", "🌸😀🗼", "mixed 相册 한 😀 end"}) {
        const std::string inside = Utf8ToGbk(text);
        EXPECT_EQ(inside.find('?'), std::string::npos) << text;
        EXPECT_EQ(GbkToUtf8(inside), text);
    }
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a\x94\x39\xFC\x36" "b");      // GB18030's own code for U+1F600
    EXPECT_EQ(Utf8ToGbk("\xEA\xB0\x80"), "\x82\x37\xCF\x35"); // 가 (U+AC00)
    // A text of GBK characters is the same bytes either way.
    EXPECT_EQ(Utf8ToGbk("相册 × Ж ü"), Utf8ToGbkOnly("相册 × Ж ü"));
    // A four-byte code that names nothing, and one cut short, are no character.
    EXPECT_EQ(GbkToUtf8("\xFE\x39\xFE\x39"), "?");
    EXPECT_EQ(GbkToUtf8("x\x94\x39\xFC"), "x??");
}

TEST(CodePage, GbkAloneAndMalformedInputBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbkOnly("a😀b"), "a?b");           // outside the BMP
    EXPECT_EQ(Utf8ToGbkOnly("a\xE0\xA4\x85" "b"), "a?b"); // Devanagari: not in GBK
    EXPECT_EQ(Utf8ToGbk("a\xFF" "b"), "a?b");        // not UTF-8 at all
    EXPECT_EQ(Utf8ToGbk("a\xE4\xB8"), "a?");         // cut short at the end
    EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "?");       // an encoded surrogate
    EXPECT_EQ(Utf8ToGbk("×"), "\xA1\xC1");
    EXPECT_EQ(GbkToUtf8("ab\xB0"), "ab?");           // lone lead byte at the end
    EXPECT_EQ(GbkToUtf8("\x80"), "?");
}
