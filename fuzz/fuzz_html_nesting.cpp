#include "sites/HtmlNesting.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The depth of the tree the parser builds (walked without recursion).
size_t ParsedDepth(const std::string& html) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    size_t deepest = 0;
    std::vector<std::pair<const GumboNode*, size_t>> stack{{out->root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        for (unsigned i = 0; i < node->v.element.children.length; ++i)
            stack.emplace_back(static_cast<const GumboNode*>(node->v.element.children.data[i]), depth + 1);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return deepest;
}

} // namespace

// The estimate that keeps deep pages from the parser must hold the parser's real depth within a
// small margin (its own html and body, and the few elements it makes up itself) whatever the markup:
// a page it underestimates without bound would reach the parser's quadratic time and recursive free.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    const size_t estimate = HtmlNestingDepth(page, kMaxHtmlDepth);
    if (estimate > kMaxHtmlDepth)
        return 0; // never parsed
    if (ParsedDepth(page) > 2 * estimate + 16)
        __builtin_trap();
    return 0;
}
