#include "ui/controls/AnimatedImage.h"
#include "ui/controls/GifReader.h"

namespace {

bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= AnimatedImage::kMaxSide && height <= AnimatedImage::kMaxSide &&
           static_cast<long long>(width) * height <= AnimatedImage::kMaxPixels;
}

QImage Decode(const std::string& bytes, const char* format = nullptr) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), format);
    if (!image.isNull() && !SizeAllowed(image.width(), image.height()))
        return QImage();
    return image;
}

} // namespace

unsigned long long FrameWaitMs(int delay) {
    const uint32_t hundredths = static_cast<uint32_t>(delay);
    if (hundredths < 5)
        return 100;
    return static_cast<uint32_t>(hundredths * 10u);
}

AnimatedImage DecodeAnimatedImage(const std::string& bytes) {
    AnimatedImage result;
    CGifReader gif;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!gif.Open(data, bytes.size())) {
        result.still = Decode(bytes);
        result.size = result.still.size();
        return result;
    }
    if (!SizeAllowed(gif.Width(), gif.Height()))
        return result;
    const int frames = gif.CountFrames(AnimatedImage::kMaxFrames);
    if (frames == 0)
        return result;
    if (frames == 1) {
        result.still = Decode(bytes, "GIF");
        if (!result.still.isNull())
            result.size = QSize(gif.Width(), gif.Height());
        return result;
    }
    long long decodedBytes = 0;
    std::string frameGif;
    GifFrameInfo info;
    for (int n = 0; n < frames && gif.ExtractFrame(frameGif, info); ++n) {
        if (info.bImage && (info.width == 0 || info.height == 0))
            continue;
        QImage image = Decode(frameGif, "GIF");
        if (image.isNull())
            continue;
        decodedBytes += image.sizeInBytes();
        if (decodedBytes > AnimatedImage::kMaxFrameBytes)
            break;
        if (!info.bImage) // a plain-text frame: its rectangle is the whole screen
            info.width = gif.Width(), info.height = gif.Height();
        result.frames.push_back(
            AnimationFrame{std::move(image), info.width, info.height, info.left, info.top, info.delay, info.disposal});
    }
    if (!result.frames.empty())
        result.size = QSize(gif.Width(), gif.Height());
    // Only one frame decoded: it is shown still.
    if (result.frames.size() == 1) {
        result.still = result.frames.front().image;
        result.frames.clear();
    }
    return result;
}
