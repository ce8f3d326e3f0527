/*
 * Drives ExtractField with offsets, marker and terminator taken from the input, and traps if the
 * value comes out longer than the text. It then runs Replace and both trims on the same bytes.
 */
#include "core/ExtractField.h"
#include "fuzz/FuzzInput.h"

#include <string>

// Input: from, skip, marker length, terminator length, then marker, terminator and text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int from = TakeSmallInt(data, size);
    const int skip = TakeSmallInt(data, size);
    // The marker is 0..7 bytes and may be empty; the terminator is 1..4 bytes and never empty.
    const size_t markerLen = static_cast<size_t>(TakeSmallInt(data, size) & 7);
    const size_t termLen = static_cast<size_t>(TakeSmallInt(data, size) & 3) + 1;
    // Inputs too short for both are skipped.
    if (size < markerLen + termLen)
        return 0;
    const std::string marker(reinterpret_cast<const char*>(data), markerLen);
    const std::string terminator(reinterpret_cast<const char*>(data) + markerLen, termLen);
    const CString text = TakePage(data + markerLen + termLen, size - markerLen - termLen);
    CString value;
    const int pos = ExtractField(text, from, marker, skip, terminator, value);
    if (value.GetLength() > text.GetLength())
        __builtin_trap();
    (void)pos;
    CString copy = text;
    copy.Replace(marker, terminator);
    copy.TrimRight();
    copy.TrimLeft();
    return 0;
}
