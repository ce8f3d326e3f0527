#include "core/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseRoundTripsThroughGbk) {
    const std::string utf8 = "相册 album 图片";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk, "\xCF\xE0\xB2\xE1 album \xCD\xBC\xC6\xAC");
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

TEST(CodePage, CharactersOutsideGbkAndMalformedInputBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");           // outside the BMP
    EXPECT_EQ(Utf8ToGbk("a\xE0\xA4\x85" "b"), "a?b"); // Devanagari: not in GBK
    EXPECT_EQ(Utf8ToGbk("a\xFF" "b"), "a?b");        // not UTF-8 at all
    EXPECT_EQ(Utf8ToGbk("a\xE4\xB8"), "a?");         // cut short at the end
    EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "?");       // an encoded surrogate
    EXPECT_EQ(Utf8ToGbk("×"), "\xA1\xC1");
    EXPECT_EQ(GbkToUtf8("ab\xB0"), "ab?");           // lone lead byte at the end
    EXPECT_EQ(GbkToUtf8("\x80"), "?");
}
