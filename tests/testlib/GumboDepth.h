#pragma once
// The depth of the element tree gumbo builds for a page (walked without recursion): what the nesting
// estimate is held against, by the tests and the fuzz target alike. Header-only: the fuzz build
// links no test library.
#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

inline size_t GumboDepth(const std::string& html) {
    GumboOutput* out = gumbo_parse(html.c_str());
    size_t deepest = 0;
    std::vector<std::pair<const GumboNode*, size_t>> stack{{out->root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        for (unsigned i = 0; i < node->v.element.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(node->v.element.children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
                stack.emplace_back(child, depth + 1);
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return deepest;
}
