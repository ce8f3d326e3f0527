#include "ui/controls/AnimatedImage.h"
#include "ui/controls/GifReader.h"

#include <QPainter>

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

// A little-endian 16-bit field of a GIF.
void PutWord(std::string& gif, size_t at, int value) {
    if (at + 1 < gif.size()) {
        gif[at] = static_cast<char>(value & 0xFF);
        gif[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
}

} // namespace

unsigned long long FrameWaitMs(int delay) {
    const uint32_t hundredths = static_cast<uint32_t>(delay);
    if (hundredths < 5)
        return 100;
    return static_cast<uint32_t>(hundredths * 10u);
}

AnimatedImage DecodeAnimatedImage(const std::string& bytes, const QSize& visible) {
    AnimatedImage result;
    CGifReader gif;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // What can be seen: the logical screen, within the visible area when one is given.
    const auto shown = [&](const QSize& screen) {
        return visible.isValid() ? QRect(QPoint(0, 0), screen.boundedTo(visible)) : QRect(QPoint(0, 0), screen);
    };
    if (!gif.Open(data, bytes.size())) {
        result.still = Decode(bytes);
        if (!result.still.isNull())
            result.still = result.still.copy(shown(result.still.size()));
        result.size = result.still.size();
        return result;
    }
    if (!SizeAllowed(gif.Width(), gif.Height()))
        return result;
    const int frames = gif.CountFrames(AnimatedImage::kMaxFrames);
    if (frames == 0)
        return result;
    const QRect screen = shown(QSize(gif.Width(), gif.Height()));
    if (frames == 1) {
        result.still = Decode(bytes, "GIF");
        if (!result.still.isNull()) {
            result.still = result.still.copy(screen);
            result.size = screen.size();
        }
        return result;
    }
    long long decodedBytes = 0;
    std::string frameGif;
    GifFrameInfo info;
    for (int n = 0; n < frames && gif.ExtractFrame(frameGif, info); ++n) {
        if (info.bImage && (info.width == 0 || info.height == 0))
            continue;
        if (!info.bImage) // a plain-text frame: its rectangle is the whole screen
            info.width = gif.Width(), info.height = gif.Height();
        // Only the part of the frame that can be seen is kept: a frame outside it changes nothing
        // on the screen, and is not even decoded.
        const QRect frame(info.left, info.top, info.width, info.height);
        const QRect area = frame.intersected(screen);
        if (area.isEmpty())
            continue;
        QImage image;
        if (info.bImage) {
            // Decoded at its own size: the frame's GIF is given a screen of the frame's size, and the
            // frame is put at its top left.
            PutWord(frameGif, 6, info.width);
            PutWord(frameGif, 8, info.height);
            PutWord(frameGif, info.descriptor + 1, 0);
            PutWord(frameGif, info.descriptor + 3, 0);
            image = Decode(frameGif, "GIF");
            if (!image.isNull())
                image = image.copy(area.translated(-frame.topLeft()));
        } else {
            image = Decode(frameGif, "GIF");
            if (!image.isNull())
                image = image.copy(area);
        }
        if (image.isNull())
            continue;
        decodedBytes += image.sizeInBytes();
        if (decodedBytes > AnimatedImage::kMaxFrameBytes)
            break;
        result.frames.push_back(
            AnimationFrame{image, area.width(), area.height(), area.left(), area.top(), info.delay, info.disposal});
    }
    if (!result.frames.empty())
        result.size = screen.size();
    // Only one frame decoded (or visible): it is shown still, on the screen as the frame left it.
    if (result.frames.size() == 1) {
        const AnimationFrame& f = result.frames.front();
        result.still = QImage(result.size, QImage::Format_ARGB32);
        result.still.fill(Qt::transparent);
        QPainter(&result.still).drawImage(f.left, f.top, f.image);
        result.frames.clear();
    }
    return result;
}
