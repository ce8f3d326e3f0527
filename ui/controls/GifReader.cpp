/*
 * Walks a GIF's blocks by offset, in bytes it borrows. Open checks the header and the global
 * colour table and rewinds to just after them. KindAt names the block at an offset, LengthAt sizes
 * it as a fixed part plus a sub-block chain, and Skip moves m_nOffset past it. SkipFrame and
 * ExtractFrame each consume one frame: leading application and comment extensions, then an
 * optional graphic control extension with the blocks after it, up to and including an image or
 * plain-text extension. All calls share the one cursor, which CountFrames rewinds both before and
 * after its count.
 */
#include "ui/controls/GifReader.h"

#include <cstring>

bool CGifReader::Open(const uint8_t* data, size_t size) {
    m_data = data;
    m_nSize = size;
    // 13 bytes: the 6-byte signature plus the 7-byte logical screen descriptor.
    if (size < 13 || memcmp(data, "GIF", 3) != 0 || (memcmp(data + 3, "87a", 3) != 0 && memcmp(data + 3, "89a", 3) != 0))
        return false;
    m_nWidth = static_cast<int>(Word(6));
    m_nHeight = static_cast<int>(Word(8));
    // Bit 7 of the packed byte announces the table; its low 3 bits N give 2^(N+1) entries of 3
    // bytes each, e.g. N = 7 gives 3 << 8 = 768 bytes.
    m_nGlobalTable = (data[10] & 0x80) ? 3u << ((data[10] & 7) + 1) : 0;
    if (13 + m_nGlobalTable > size)
        return false;
    Rewind();
    return true;
}

CGifReader::Block CGifReader::KindAt(size_t at) const {
    if (at >= m_nSize)
        return Block::Unknown;
    // 0x2C opens an image descriptor and 0x3B is the trailer; 0x21 introduces an extension whose
    // label is the next byte.
    switch (m_data[at]) {
    case 0x2C:
        return Block::Image;
    case 0x3B:
        return Block::Trailer;
    case 0x21:
        if (at + 1 >= m_nSize)
            return Block::Unknown;
        switch (m_data[at + 1]) {
        case 0xFF: return Block::Application;
        case 0xFE: return Block::Comment;
        case 0xF9: return Block::GraphicControl;
        case 0x01: return Block::PlainText;
        default: return Block::Unknown;
        }
    default:
        return Block::Unknown;
    }
}

bool CGifReader::ChainLength(size_t at, size_t& length) const {
    size_t pos = at;
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // chain: for 3, a, b, c, 0 the position goes 0 → 4 → 5, so the length is 5.
    while (true) {
        if (pos >= m_nSize)
            return false; // the chain runs past the end
        const size_t n = m_data[pos];
        pos += n + 1;
        if (n == 0)
            break;
    }
    length = pos - at;
    return true;
}

bool CGifReader::LengthAt(size_t at, size_t& length) const {
    size_t fixed = 0;
    switch (KindAt(at)) {
    // The fixed parts are the introducer and label, plus a size byte and 11 bytes for an
    // application extension and a size byte and 12 bytes for plain text.
    case Block::Application: fixed = 14; break;
    case Block::Comment: fixed = 2; break;
    case Block::PlainText: fixed = 15; break;
    // The graphic control extension is taken whole as 8 fixed bytes, terminator included, so no
    // chain is walked for it.
    case Block::GraphicControl: length = 8; return at + 8 <= m_nSize;
    case Block::Trailer: length = 1; return true;
    case Block::Image: {
        if (at + 11 > m_nSize)
            return false;
        const uint8_t packed = m_data[at + 9];
        const size_t local = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
        // 10 bytes of image descriptor plus any local colour table, sized as the global one is.
        fixed = 10 + local;
        // The LZW minimum code size: codes are at most 12 bits wide, so anything over 11 is no GIF.
        if (at + fixed >= m_nSize || m_data[at + fixed] > 11)
            return false;
        fixed += 1;
        break;
    }
    case Block::Unknown:
        return false;
    }
    size_t chain = 0;
    if (!ChainLength(at + fixed, chain))
        return false;
    length = fixed + chain;
    // The chain's data bytes can run past the end even when every length byte was in range, so the
    // total is checked again.
    return at + length <= m_nSize;
}

bool CGifReader::Skip() {
    size_t length = 0;
    if (!LengthAt(m_nOffset, length))
        return false;
    // The cursor moves only on success, so a failed walk leaves it on the block that failed.
    m_nOffset += length;
    return true;
}

bool CGifReader::SkipExtensions() {
    while (KindAt(m_nOffset) == Block::Application || KindAt(m_nOffset) == Block::Comment)
        if (!Skip())
            return false;
    const Block kind = KindAt(m_nOffset);
    // True only when a graphic control extension, an image or a plain-text extension comes next.
    return kind != Block::Unknown && kind != Block::Trailer;
}

bool CGifReader::SkipToFrameEnd() {
    if (!Skip()) // the graphic control extension
        return false;
    while (true) {
        const Block kind = KindAt(m_nOffset);
        if (kind == Block::Unknown || kind == Block::Trailer)
            return false;
        // The image or plain-text block ends the frame once it has itself been skipped.
        const bool last = kind == Block::Image || kind == Block::PlainText;
        if (!Skip())
            return false;
        if (last)
            return true;
    }
}

bool CGifReader::SkipFrame() {
    if (!SkipExtensions())
        return false;
    if (KindAt(m_nOffset) == Block::GraphicControl)
        return SkipToFrameEnd();
    return Skip(); // an image or plain text extension without graphic control
}

bool CGifReader::ExtractFrame(std::string& gif, GifFrameInfo& info) {
    // Fields the frame does not supply keep their defaults, e.g. a delay of -1 without a graphic
    // control extension.
    info = GifFrameInfo();
    if (!SkipExtensions())
        return false;
    const size_t start = m_nOffset;
    size_t last = m_nOffset;
    if (KindAt(m_nOffset) == Block::GraphicControl) {
        if (m_nOffset + 8 > m_nSize)
            return false;
        // Bytes 4 and 5 hold the delay little-endian; bits 2-4 of byte 3 hold the disposal.
        info.delay = static_cast<int>(Word(m_nOffset + 4));
        info.disposal = (m_data[m_nOffset + 3] >> 2) & 7;
        if (!Skip())
            return false;
        while (true) {
            const Block kind = KindAt(m_nOffset);
            if (kind == Block::Unknown || kind == Block::Trailer)
                return false;
            if (kind == Block::Image || kind == Block::PlainText)
                break;
            if (!Skip())
                return false;
        }
    }
    last = m_nOffset;
    // The descriptor's bytes 1-8 hold left, top, width and height, each little-endian.
    if (KindAt(last) == Block::Image && last + 9 <= m_nSize) {
        info.bImage = true;
        info.left = static_cast<int>(Word(last + 1));
        info.top = static_cast<int>(Word(last + 3));
        info.width = static_cast<int>(Word(last + 5));
        info.height = static_cast<int>(Word(last + 7));
    }
    if (!Skip())
        return false;
    // The new GIF's head is the header, the screen descriptor and the global table, so with a
    // 768-byte table and an 8-byte graphic control extension the descriptor lands at 781 + 8 =
    // 789.
    const size_t head = 13 + m_nGlobalTable;
    if (info.bImage)
        info.descriptor = head + (last - start);
    gif.assign(reinterpret_cast<const char*>(m_data), head);
    gif.append(reinterpret_cast<const char*>(m_data + start), m_nOffset - start);
    // A trailer makes the cut-out a complete GIF.
    gif.push_back('\x3B');
    return true;
}

int CGifReader::CountFrames(int limit) {
    Rewind();
    int frames = 0;
    // Stops at the limit or at the first frame that fails to walk.
    while (frames < limit && SkipFrame())
        ++frames;
    Rewind();
    return frames;
}
