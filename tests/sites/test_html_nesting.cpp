// The nesting estimate that keeps deep pages away from the HTML parser: it must never say less than the
// tree the parser builds (checked against gumbo itself on tricky markup), must not reject the sloppy
// markup of real pages, and must answer at once for a page of hostile depth.
#include "sites/HtmlDocument.h"
#include "sites/HtmlNesting.h"
#include "tests/testlib/GumboDepth.h"
#include "sites/YupooStoreReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(HtmlNesting, NeverBelowTheParsersTree) {
    // Markup that makes the parser nest in ways a naive count of tags misses. 150 repetitions keep
    // gumbo quick and stay under the limit.
    const std::vector<std::string> pages = {
        Repeat("<div>", 150),
        Repeat("<div/>", 150),
        Repeat("<span><i>", 150),
        Repeat("<div><b id=x>t</div>", 150),
        Repeat("<div><b id=", 1) + "0>" + Repeat("<div><b class=q>t</div>", 150),
        Repeat("<b><div></b>", 150),
        Repeat("<a><div></a>", 150),
        Repeat("<p><span>", 150),
        Repeat("<ul><li><span>", 150),
        Repeat("<table><tr><td><div>", 60),
        Repeat("<select><option><div>", 150),
        "<svg><title>" + Repeat("<div>", 150),
        "<svg>" + Repeat("<g/>", 150) + Repeat("<div/>", 150),
        "<noscript>" + Repeat("<div>", 150),
        "<x a\">" + Repeat("<div>", 150),
        "<!-->" + Repeat("<div>", 150),
        "<div a='>'>" + Repeat("<em>", 150),
        Repeat("<font size=1><td>", 150),
        Repeat("<nobr><div></nobr>", 150),
    };
    for (const std::string& page : pages) {
        const size_t actual = GumboDepth(page);
        // html and body are the parser's own two levels.
        EXPECT_GE(HtmlNestingDepth(page, 100000) + 2, actual) << page.substr(0, 60);
    }
}

TEST(HtmlNesting, SloppyRealMarkupStaysShallow) {
    const std::vector<std::pair<std::string, size_t>> pages = {
        {"<ul>" + Repeat("<li>item", 2000) + "</ul>", 2},
        {Repeat("<p>para", 2000), 1},
        {"<table>" + Repeat("<tr><td><font>x</td><td>y", 2000) + "</table>", 5},
        {Repeat("<div><b>t</div>", 2000), 5},         // the same formatting element is active three times at most
        {Repeat("<br><img src=a><input>", 2000), 0},
        {"<script>" + Repeat("<div>", 2000) + "</SCRIPT><div></div>", 1},
        {"<!-- " + Repeat("<div>", 2000) + " -->", 0},
        {"<select>" + Repeat("<option>o", 2000) + "</select>", 2},
        {"<svg>" + Repeat("<path d='M0'/>", 2000) + "</svg>", 1},
    };
    for (const auto& [page, depth] : pages)
        EXPECT_EQ(HtmlNestingDepth(page, kMaxHtmlDepth), depth) << page.substr(0, 60);
}

TEST(HtmlNesting, HostileDepthIsNotParsed) {
    // Hundreds of thousands of levels: the parser would take minutes or overflow the stack freeing them.
    std::string reopened; // formatting elements the parser opens again, each of its own
    for (int i = 0; i < 100000; ++i)
        reopened += "<div><b id=" + std::to_string(i) + ">t</div>";
    for (const std::string& deep : {Repeat("<span>", 300000), Repeat("<div>", 200000), reopened}) {
        std::string page = "<html><body>" + deep + "<div class=\"album__main\"></div>";
        EXPECT_EQ(HtmlNestingDepth(page, kMaxHtmlDepth), kMaxHtmlDepth + 1);
        const CHtmlDocument doc(page);
        EXPECT_TRUE(doc.TooDeep());
        EXPECT_EQ(CHtmlDocument::FirstWithClass(doc.Root(), "album__main"), nullptr);
    }
    // A store page of that shape reads as a page the reader does not know.
    const std::string store = "<html><body>" + Repeat("<span>", 300000) +
                              "<div class=\"album__main\"><a href=\"/albums/1\" title=\"t\"></a></div></body></html>";
    EXPECT_FALSE(ParseYupooStoreList(store, "https://a.x.yupoo.com").recognised);
}

} // namespace

namespace {

// Markup the parser is slow on (about a second a megabyte): formatting elements it reopens for every text.
std::string SlowMarkup(size_t bytes) {
    return Repeat("<div><b id=1><b id=2><b id=3><i id=1><i id=2><i id=3>t</div>", bytes / 62);
}

TEST(HtmlDocumentStop, AStopEndsALargeParseAtOnce) {
    const std::string page = SlowMarkup(4 << 20) + "<div class=\"album__main\"></div>";
    CStopToken stop;
    stop.Stop();
    // The document comes back empty without waiting for the parse, which would take seconds.
    const CHtmlDocument doc(page, &stop);
    EXPECT_TRUE(doc.Stopped());
    EXPECT_EQ(CHtmlDocument::FirstWithClass(doc.Root(), "album__main"), nullptr);
}

TEST(HtmlDocumentStop, ALargePageIsReadWhole) {
    const std::string page = Repeat("<div class=\"album__main\"><a href=\"/albums/1\">x</a></div>\n", 20000);
    ASSERT_GT(page.size(), CHtmlDocument::kParseInline);
    CStopToken stop;
    const CHtmlDocument doc(page, &stop);
    EXPECT_FALSE(doc.Stopped());
    EXPECT_EQ(CHtmlDocument::WithClass(doc.Root(), "album__main").size(), 20000u);
}

} // namespace
