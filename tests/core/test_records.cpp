/*
 * Tests the lookups that return null outside a list's bounds, prefix search in an entry list, and
 * the decoding of HTML character references into text.
 */
#include "core/HtmlText.h"
#include "tests/testlib/TestUtils.h"
#include "core/EntryList.h"
#include "core/Records.h"

#include <gtest/gtest.h>

// AlbumAt and PhotoAt give nullptr for any index outside the list, including index 0 of an empty
// list.
TEST(Records, LookupOutsideTheListYieldsNoRecord) {
    AlbumList albums;
    EXPECT_EQ(AlbumAt(albums, 0), nullptr);
    albums.push_back(std::make_shared<AlbumInfo>());
    albums.push_back(std::make_shared<AlbumInfo>());
    albums[1]->m_strName = "second";
    EXPECT_EQ(AlbumAt(albums, -1), nullptr);
    EXPECT_EQ(AlbumAt(albums, 2), nullptr);
    ASSERT_NE(AlbumAt(albums, 1), nullptr);
    EXPECT_EQ(AlbumAt(albums, 1)->m_strName, "second");

    AlbumInfo& album = *albums[0];
    EXPECT_TRUE(album.m_strName.IsEmpty());
    EXPECT_EQ(album.m_bPhotosLoaded, 0);
    album.m_photos.push_back(PhotoInfo());
    EXPECT_NE(PhotoAt(album, 0), nullptr);
    EXPECT_EQ(PhotoAt(album, 1), nullptr);
    EXPECT_EQ(PhotoAt(album, -1), nullptr);
}

// FindEntryWithPrefix returns the index of an entry that starts with the prefix, or -1; a prefix
// longer than the entry never matches.
TEST(EntryList, PrefixSearchIgnoresAsciiCaseOnly) {
    CVectorEntryList list;
    list.AddEntry("http://... prompt");
    list.AddEntry("D:/Pics/2010");
    EXPECT_EQ(FindEntryWithPrefix(list, "d:/pics"), 1);
    EXPECT_EQ(FindEntryWithPrefix(list, "d:/pics/2010/x"), -1);
    EXPECT_EQ(FindEntryWithPrefix(list, "HTTP://"), 0);
    list.AddEntry("\xC4\xE3");
    EXPECT_EQ(FindEntryWithPrefix(list, "\xC4\xC3"), -1); // bytes above ASCII compare exactly
}

// Only the named references shown and well-formed numeric ones are decoded; anything unknown or
// malformed stays as written, and decoding is done in a single pass.
TEST(HtmlText, CharacterReferencesBecomeTheirCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"&quot;Best&quot; &lt;2010&gt; it&apos;s", "\"Best\" <2010> it's"},
        {"a&nbsp;b&#160;c", "a b c"},
        {"&#26149;&#x5929; &#X41;", "春天 A"},
        {"&#128512;", "?"},                     // no GBK character for it
        {"&copy; &amp &#; &#xZZ; &#0; AT&T", "&copy; &amp &#; &#xZZ; &#0; AT&T"}, // left as written
        {"&amp;amp;", "&amp;"},                  // decoded once
        {"春&amp;秋", "春&秋"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(G(c.first)), G(c.second)) << c.first;
}
