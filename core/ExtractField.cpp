/*
 * When the terminator is missing, end is -1, Mid's negative count clamps to 0, and the value is
 * empty.
 */
#include "core/ExtractField.h"

int ExtractField(const CString& text, int from, std::string_view marker, int skip,
                 std::string_view terminator, CString& value) {
    const int m = text.Find(marker, from);
    const int start = m + skip;
    const int end = text.Find(terminator, start);
    value = text.Mid(start, end - start);
    return start;
}
