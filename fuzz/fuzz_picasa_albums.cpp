/*
 * Runs the Picasa album list reader on any bytes as a page.
 */
#include "fuzz/FuzzInput.h"
#include "sites/PageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AlbumList albums;
    ParsePicasaAlbums(TakePage(data, size), albums);
    return 0;
}
