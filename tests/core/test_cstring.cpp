/*
 * Checks CString's byte-based search, cutting, replacing, trimming, number parsing and formatting,
 * plus ExtractField, with tables of cases traced one by one. Every position these calls take or
 * return counts bytes of UTF-8 text, so a Chinese character moves a position by three and an emoji
 * by four. Where a call gets a negative, past-the-end or empty argument, the cases pin down the
 * result rather than leaving it to chance.
 */
#include "core/CString.h"
#include "core/ExtractField.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// One Find call: the text, what to look for, the byte to start from, and the byte index expected,
// or -1 for no match.
struct FindCase {
    const char* text;
    const char* sub;
    int start;
    int expected;
};

// Worked case: in "한국 相册" each Korean character takes three bytes and the space one, so 相 starts
// at 7 and 册 at 10. In "😀x😀x" a start of 1 falls inside the four-byte emoji, so the search resumes
// at the next whole character and finds "😀x" at 5.
TEST(CStringFind, EdgePositionsAndCharacterStepping) {
    const FindCase cases[] = {
        {"abcde", "e", 0, 4},
        {"abcde", "e", 5, -1},   // start at the end: nothing follows
        {"abcde", "", 5, 5},     // an empty sub is found at start
        {"abcde", "a", 6, -1},   // start past the end
        {"abcde", "a", -1, -1},  // negative start
        {"abcde", "cdef", 2, -1},
        {"相ab", "ab", 0, 3}, // positions are bytes: a Chinese character takes three
        {"相相a", "相a", 0, 3},
        {"ab相", "相", 0, 2},
        {"한국 相册", "册", 0, 10},
        {"😀x😀x", "😀x", 1, 5}, // from inside a character on, the next whole one
        {"xxabab", "ab", 3, 4},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected)
            << "text=" << c.text << " sub=" << c.sub << " start=" << c.start;
    }
}

// 5000 copies of the three-byte 你 fill bytes 0 to 14999, so 好 lies at 15000; "你好" must then match
// the last 你 at 14997, with a start of 1 skipping the first character.
TEST(CStringFind, LongRunOfCharactersStaysCorrect) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "你";
    text += "好";
    EXPECT_EQ(CString(text).Find("好"), 15000);
    EXPECT_EQ(CString(text).Find("你好", 1), 14997);
    EXPECT_EQ(CString(text).Find("好你"), -1);
}

// A negative start is clamped to 0 with the count kept as given, so Mid(-2, 2) is "ab". A negative
// count, or a start at or past the end, gives an empty string.
TEST(CStringCut, MidLeftRightClampLikeThePlatform) {
    const CString t("abcde");
    EXPECT_EQ(t.Mid(3, -4), "");
    EXPECT_EQ(t.Mid(10, 2), "");
    EXPECT_EQ(t.Mid(3, 10), "de");
    EXPECT_EQ(t.Mid(-2, 2), "ab");
    EXPECT_EQ(t.Mid(5, 1), "");
    EXPECT_EQ(t.Mid(2), "cde");
    EXPECT_EQ(t.Mid(-3), "abcde");
    EXPECT_EQ(t.Left(-1), "");
    EXPECT_EQ(t.Left(2), "ab");
    EXPECT_EQ(t.Left(9), "abcde");
    EXPECT_EQ(t.Right(-1), "");
    EXPECT_EQ(t.Right(2), "de");
    EXPECT_EQ(t.Right(9), "abcde");
}

// Replace returns how many matches it replaced. Scanning goes on after the inserted text, so "aaa"
// with "aa" becomes "ba", and an empty pattern replaces nothing.
TEST(CStringReplace, NoOverlapNoRescanAndCharacterStepping) {
    CString a("a\\x2Fb\\x2Fc");
    EXPECT_EQ(a.Replace("x2F", ""), 2);
    EXPECT_EQ(a, "a\\b\\c");

    CString b("small/x/small.jpg");
    EXPECT_EQ(b.Replace("small", "large"), 2);
    EXPECT_EQ(b, "large/x/large.jpg");

    CString c("aaaa");
    EXPECT_EQ(c.Replace("aa", "a"), 2); // "aa|aa", the replaced text is not searched again
    EXPECT_EQ(c, "aa");

    CString d("aaa");
    EXPECT_EQ(d.Replace("aa", "b"), 1);
    EXPECT_EQ(d, "ba");

    // The two literals join into "相abab"; matches begin on character boundaries, giving two
    // replacements.
    CString e("相ab" "ab");
    EXPECT_EQ(e.Replace("ab", "册"), 2);
    EXPECT_EQ(e, "相册册");

    CString f("abc");
    EXPECT_EQ(f.Replace("", "X"), 0);
    EXPECT_EQ(f.Replace("zz", "X"), 0);
    EXPECT_EQ(f, "abc");
}

// The white space trimmed is space, tab, CR, LF, VT and FF; the ideographic space is kept.
TEST(CStringTrim, WhiteSpaceSetAndCharacters) {
    CString a(" \t\r\n\v\fabc \t\r\n\v\f");
    EXPECT_EQ(a.TrimLeft(), "abc \t\r\n\v\f");
    EXPECT_EQ(a.TrimRight(), "abc");
    CString b("x相 ");
    EXPECT_EQ(b.TrimRight(), "x相");
    CString c(" 　相\t"); // an ideographic space is no white space of the line files
    EXPECT_EQ(c.Trim(), "　相");
    CString d("  ");
    EXPECT_EQ(d.TrimRight(), "");
}

// Parsing as atoi: leading white space and one sign are accepted, and digits are read up to the
// first non-digit. Input with no digits gives 0, and values out of range are clamped to INT_MAX or
// INT_MIN.
TEST(CStringNumbers, AtoiSemantics) {
    const std::pair<const char*, int> cases[] = {
        {"12,", 12},  {"34<", 34}, {"56\xD5\xC5", 56}, {"-7", -7}, {"", 0},  {"abc", 0},
        {"  +8x", 8}, {"\t-0", 0}, {"- 3", 0},         {"0012", 12},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.first).ToInt(), c.second) << c.first;
}

TEST(CStringFormat, PrintfPatternsAndConcatenation) {
    CString s;
    s.Format("page%d/", 12);
    EXPECT_EQ(s, "page12/");
    EXPECT_EQ(CString::Formatted("%d%%", 66), "66%");
    // A 600-character result checks that Formatted is not cut to a short fixed buffer.
    EXPECT_EQ(CString::Formatted("%s", std::string(600, 'x').c_str()).GetLength(), 600);
    EXPECT_EQ(CString("ab") + CString("cd") + "e", "abcde");
    EXPECT_TRUE(CString("") == "");
    EXPECT_FALSE(CString("x.jpg") == ".jpg");
}

// Arguments of one ExtractField call (text, from, marker, skip, terminator) with the expected
// value and the returned position.
struct FieldCase {
    const char* text;
    int from;
    const char* marker;
    int skip;
    const char* terminator;
    const char* value;
    int position;
};

// Trace: in "xxtitle:'abc'" the marker is found at 2, and skip 7 puts the value's start at 9. The
// value runs to the terminator at 12, giving "abc", and 9 is returned. When the marker is not
// found, the cut begins at skip - 1.
TEST(ExtractFieldTest, ValueAndNewPositionIncludingFallbacks) {
    const FieldCase cases[] = {
        {"xxtitle:'abc'", 0, "title:", 7, "'", "abc", 9},
        {"012345ab'zz", 0, "nomark", 7, "'", "ab", 6},     // missing marker: cut from skip - 1
        {"xxtitle:'abc", 0, "title:", 7, "'", "", 9},      // missing terminator: empty, position kept
        {"title:'", 0, "title:", 9, "'", "", 9},           // start past the end
        {"title:'a' title:'b'", 3, "title:", 7, "'", "b", 17}, // search begins at from
        {"abc", -1, "a", 1, "c", "ab", 0},                   // a negative from finds nothing: skip - 1
    };
    for (const FieldCase& c : cases) {
        // The value starts as "old", so every case shows that it is overwritten, even when the
        // result is empty.
        CString value("old");
        const int pos = ExtractField(CString(c.text), c.from, c.marker, c.skip, c.terminator, value);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(pos, c.position) << c.text;
    }
}

} // namespace
