#include "sites/YupooStoreReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const YupooStoreAlbum album = ParseYupooStoreAlbum(page, CString("album"));
    for (const PhotoInfo& photo : album.photos) {
        // Nothing is listed without an address to fetch it from.
        if (photo.m_strImageAddress.IsEmpty())
            __builtin_trap();
    }
    return 0;
}
