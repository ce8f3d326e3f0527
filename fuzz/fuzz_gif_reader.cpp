// The GIF block reader on any bytes: open, count, then cut out every frame.
#include "ui/controls/GifReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGifReader reader;
    if (!reader.Open(data, size))
        return 0;
    const int frames = reader.CountFrames(5000);
    std::string gif;
    GifFrameInfo info;
    int extracted = 0;
    while (extracted < frames && reader.ExtractFrame(gif, info)) {
        // A frame is the head, its own blocks and the trailer: never more than the input and two bytes.
        if (gif.size() > size + 2 || gif.back() != ';')
            __builtin_trap();
        ++extracted;
    }
    if (extracted != frames)
        __builtin_trap();
    return 0;
}
