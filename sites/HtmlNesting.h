#pragma once
// How deep a page's elements would nest once an HTML5 parser has built its tree, estimated from the
// tags alone in one linear pass, before the page is handed to the parser. The parser the readers use
// takes time that grows with the square of the depth and frees its tree recursively, so a page nested
// a few hundred thousand deep would take minutes or end the process; real pages nest a few dozen
// levels. The estimate errs upwards: end tags that the markup leaves out (p, li, td, …) are implied as
// a parser implies them, and a formatting element left open when its parent closes still counts,
// since the parser opens it again for the text that follows (more than a couple of dozen of those
// count as too deep: each is built again for every piece of text).

#include <cstddef>
#include <string_view>

// The deepest nesting found, counted until it passes `limit` (the count then stops: limit + 1).
size_t HtmlNestingDepth(std::string_view html, size_t limit);

// Deeper than this, a page is not parsed at all: nothing real nests so deep.
constexpr size_t kMaxHtmlDepth = 400;
