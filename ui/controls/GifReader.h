#pragma once
// The block structure of a GIF (versions 87a and 89a): walking its frames and cutting each one out
// as a GIF of its own, so that a still-image decoder can decode the frames one by one. No toolkit:
// the animated image control decodes and plays what this yields, and a fuzzer feeds it anything.
// Any thread: a reader holds no shared state.
//
// Every length is checked against the end of the data; a block that would end beyond it, an unknown
// block, and an image whose LZW code size is over 11 end the walk.

#include <cstddef>
#include <cstdint>
#include <string>

struct GifFrameInfo {
    int left = 0, top = 0, width = 0, height = 0; // from the image descriptor; 0 for a plain-text frame
    int delay = -1;    // hundredths of a second from the graphic control extension; -1 without one
    int disposal = 0;  // 0..7, bits 2-4 of the graphic control extension's packed byte
    bool bImage = false; // the frame ends in an image (not in a plain text extension)
    size_t descriptor = 0; // where the image descriptor starts in the frame's own GIF (bImage only)
};

class CGifReader {
public:
    // True when the data starts with "GIF87a" or "GIF89a" and holds a logical screen descriptor and
    // the global colour table it announces. The reader keeps a pointer to the data, not a copy.
    bool Open(const uint8_t* data, size_t size);

    int Width() const { return m_nWidth; }   // the logical screen
    int Height() const { return m_nHeight; }
    size_t GlobalTableSize() const { return m_nGlobalTable; }

    void Rewind() { m_nOffset = 13 + m_nGlobalTable; }
    // Moves past one frame; false at the trailer, at an unknown block or at a block past the end.
    bool SkipFrame();
    // The next frame as a GIF of its own (header, logical screen, global colour table, the frame's
    // blocks, trailer), with its geometry, delay and disposal; false as SkipFrame.
    bool ExtractFrame(std::string& gif, GifFrameInfo& info);
    // The frames from the start, at most `limit` of them.
    int CountFrames(int limit);

private:
    enum class Block { Application, Comment, GraphicControl, PlainText, Image, Trailer, Unknown };
    Block KindAt(size_t at) const;
    // The block's length; false for an unknown block or one that ends beyond the data.
    bool LengthAt(size_t at, size_t& length) const;
    bool ChainLength(size_t at, size_t& length) const;
    bool Skip();
    // Skips application and comment extensions; false at anything unknown or past the end.
    bool SkipExtensions();
    // From a graphic control extension, skips on past the next image or plain text extension.
    bool SkipToFrameEnd();
    unsigned Word(size_t at) const { return m_data[at] | (static_cast<unsigned>(m_data[at + 1]) << 8); }

    const uint8_t* m_data = nullptr;
    size_t m_nSize = 0;
    size_t m_nOffset = 0;
    size_t m_nGlobalTable = 0;
    int m_nWidth = 0, m_nHeight = 0;
};
