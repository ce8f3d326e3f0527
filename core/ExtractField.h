#pragma once
#include "core/CString.h"

// The marker / skip / terminator step of every page reader. The value is the text from
// Find(marker, from) + skip up to the next terminator; the skip is added even when the marker is
// missing (the value is then cut from skip - 1). Returns the new position: the first byte of the
// value, where the reader's next search begins.
int ExtractField(const CString& text, int from, std::string_view marker, int skip,
                 std::string_view terminator, CString& value);
