#pragma once
// GIFs built byte by byte, for the tests and the screenshots: a header with a four-colour global table, then blocks added
// one by one. Image data is LZW-coded with literal codes only (a clear code every two pixels keeps
// the code size fixed), which every decoder reads.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CGifBuilder {
public:
    // Colours 0..3: white, red, green, blue.
    CGifBuilder(int width, int height, const char* version = "89a") {
        m_bytes = std::string("GIF") + version;
        Word(width);
        Word(height);
        m_bytes += static_cast<char>(0x81); // a global table of 2^(1+1) = 4 colours
        m_bytes += '\0';
        m_bytes += '\0';
        const unsigned char table[] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
        m_bytes.append(reinterpret_cast<const char*>(table), sizeof table);
    }
    CGifBuilder& Loop() { // an application extension (NETSCAPE2.0), which the player skips
        m_bytes += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        return *this;
    }
    CGifBuilder& Control(int delay, int disposal) {
        m_bytes += "\x21\xF9\x04";
        m_bytes += static_cast<char>((disposal & 7) << 2);
        Word(delay);
        m_bytes += '\0';
        m_bytes += '\0';
        return *this;
    }
    CGifBuilder& Image(int left, int top, int width, int height, int colour) {
        m_bytes += '\x2C';
        Word(left);
        Word(top);
        Word(width);
        Word(height);
        m_bytes += '\0';
        m_bytes += '\x02'; // LZW minimum code size
        AddSubBlocks(Lzw(static_cast<size_t>(width) * static_cast<size_t>(height), colour));
        return *this;
    }
    CGifBuilder& Raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    std::string End() const { return m_bytes + ';'; }
    std::string Bytes() const { return m_bytes; }

private:
    void Word(int v) {
        m_bytes += static_cast<char>(v & 0xFF);
        m_bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    static std::string Lzw(size_t pixels, int colour) {
        std::vector<int> codes;
        for (size_t i = 0; i < pixels; ++i) {
            if (i % 2 == 0)
                codes.push_back(4); // clear
            codes.push_back(colour);
        }
        codes.push_back(5); // end of information
        std::string out;
        uint32_t buffer = 0;
        int bits = 0;
        for (int code : codes) {
            buffer |= static_cast<uint32_t>(code) << bits;
            bits += 3;
            while (bits >= 8) {
                out += static_cast<char>(buffer & 0xFF);
                buffer >>= 8;
                bits -= 8;
            }
        }
        if (bits > 0)
            out += static_cast<char>(buffer & 0xFF);
        return out;
    }
    void AddSubBlocks(const std::string& data) {
        for (size_t i = 0; i < data.size(); i += 255) {
            const size_t n = std::min<size_t>(255, data.size() - i);
            m_bytes += static_cast<char>(n);
            m_bytes += data.substr(i, n);
        }
        m_bytes += '\0';
    }
    std::string m_bytes;
};
