#include "sites/GooglePhotosReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The shared album's readers: the page's embedded data, and an answer of the paging request.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const SharedAlbumPage& page : {ParseSharedAlbumPage(text), ParseSharedAlbumBatch(text)}) {
        for (const PhotoInfo& photo : page.items) {
            // Only https addresses are ever listed for fetching.
            if (photo.m_strImageAddress.Find("https://") != 0)
                __builtin_trap();
        }
        SharedAlbumDate(page.newest);
    }
    return 0;
}
