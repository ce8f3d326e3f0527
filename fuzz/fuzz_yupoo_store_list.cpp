#include "sites/YupooStoreReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The store's list reader takes the page's own bytes (UTF-8, unchecked) as the client keeps them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const YupooStoreList list = ParseYupooStoreList(page, "https://u.x.yupoo.com");
    for (const AlbumPtr& album : list.albums) {
        // Every album the reader keeps is on the store's own host.
        if (album->m_strAddress.Find("https://u.x.yupoo.com/") != 0)
            __builtin_trap();
    }
    YupooStorePageWhole(page);
    return 0;
}
