#include "core/HtmlText.h"

#include <string>

// Names as pages write them, character references and all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString decoded = DecodeHtmlEntities(CString(std::string(reinterpret_cast<const char*>(data), size)));
    // A reference never grows the text: the longest named one (&nbsp;) is six bytes for one.
    if (decoded.GetLength() > static_cast<int>(size) + 0)
        __builtin_trap();
    return 0;
}
