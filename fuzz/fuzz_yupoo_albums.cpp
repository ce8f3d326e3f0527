/*
 * Runs the Yupoo album list reader on any bytes, under a fixed list address.
 */
#include "fuzz/FuzzInput.h"
#include "sites/PageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AlbumList albums;
    ParseYupooAlbums("http://www.yupoo.com/photos/u/albums/", TakePage(data, size), albums);
    return 0;
}
