#include "sites/HtmlNesting.h"
#include "tests/testlib/GumboDepth.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The estimate that keeps deep pages from the parser must hold the parser's real depth within a
// small margin (its own html and body, and the few elements it makes up itself) whatever the markup:
// a page it underestimates without bound would reach the parser's quadratic time and recursive free.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    const size_t estimate = HtmlNestingDepth(page, kMaxHtmlDepth);
    if (estimate > kMaxHtmlDepth)
        return 0; // never parsed
    if (GumboDepth(page) > 2 * estimate + 16)
        __builtin_trap();
    return 0;
}
