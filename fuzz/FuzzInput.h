#pragma once
// Splits a fuzzer input into a small signed number and the rest as a page.
#include "core/CString.h"
#include <cstddef>
#include <cstdint>

inline int TakeSmallInt(const uint8_t*& data, size_t& size) {
    if (size == 0)
        return 0;
    const int value = static_cast<int8_t>(data[0]);
    ++data;
    --size;
    return value;
}

inline CString TakePage(const uint8_t* data, size_t size) {
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(size));
}
