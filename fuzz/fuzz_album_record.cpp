#include "download/AlbumRecord.h"

#include <string>

// The update record as an adversary may leave it in an album folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CAlbumRecord record;
    if (record.Parse(std::string(reinterpret_cast<const char*>(data), size))) {
        // Whatever parsed names a file inside the folder.
        (void)record.HoldsFile("..");
        (void)record.HoldsFile("/");
    }
    return 0;
}
