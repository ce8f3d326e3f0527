#pragma once
// An image file made ready to be shown: a still image, or the decoded frames of an animated GIF
// with their geometry, delays and disposal. Built from bytes with QImage only, so any thread may
// build one.
//
// Limits against hostile files: a logical screen or image larger than kMaxSide on either side, or
// of more than kMaxPixels, is refused; at most kMaxFrames frames are played, and decoding stops
// once the frames hold kMaxFrameBytes; frames of zero size are left out.

#include <QImage>

#include <string>
#include <vector>

struct AnimationFrame {
    QImage image; // the frame's own rectangle (what of it can be seen), decoded
    int width = 0, height = 0, left = 0, top = 0;
    int delay = -1;
    int disposal = 0;
};

struct AnimatedImage {
    static const int kMaxSide = 4096;
    static const long long kMaxPixels = 16LL << 20;
    static const int kMaxFrames = 1000;
    static const long long kMaxFrameBytes = 256LL << 20;

    QSize size;    // the canvas: the GIF's logical screen, or the still image's size
    QImage still;  // a still image (any format, or a GIF of one frame)
    std::vector<AnimationFrame> frames; // an animation: two or more frames

    bool IsNull() const { return still.isNull() && frames.empty(); }
    bool IsAnimation() const { return still.isNull() && frames.size() >= 2; }
};

// Decodes the bytes of an image file; a null image when they are no image this program reads. With
// a visible size, only what shows in that area from the top left is kept: the canvas is no larger,
// frames are cut to it and frames wholly outside it are left out.
AnimatedImage DecodeAnimatedImage(const std::string& bytes, const QSize& visible = QSize());

// How long a frame stays, in milliseconds: delay × 10, but 100 for a delay below 5 (taken as an
// unsigned 32-bit number, so a frame without delay, -1, stays until the animation is stopped).
unsigned long long FrameWaitMs(int delay);
