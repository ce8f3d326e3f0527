#include "fuzz/FuzzInput.h"
#include "sites/PageReaders.h"

// The first byte is the album's stated count, negative counts included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AlbumInfo album;
    album.m_nPhotoCount = TakeSmallInt(data, size);
    ParsePicasaPhotos(album, TakePage(data, size));
    return 0;
}
