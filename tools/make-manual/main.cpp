// make-manual SOURCE OUTPUT: turns the user's manual from its plain-text source into a Rich Text
// document, which word processors open whatever its file name ends in.
//   "# ", "## ", "### " start headings; "- " starts a list item; other non-empty lines are paragraphs.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The text of one line as RTF: ASCII as it is (with \ { } escaped), everything else as \uN?.
std::string RtfText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned long cp = c;
        size_t len = 1;
        if (c >= 0xF0) {
            cp = ((c & 0x07ul) << 18) | ((utf8[i + 1] & 0x3Ful) << 12) | ((utf8[i + 2] & 0x3Ful) << 6) | (utf8[i + 3] & 0x3Ful);
            len = 4;
        } else if (c >= 0xE0) {
            cp = ((c & 0x0Ful) << 12) | ((utf8[i + 1] & 0x3Ful) << 6) | (utf8[i + 2] & 0x3Ful);
            len = 3;
        } else if (c >= 0xC0) {
            cp = ((c & 0x1Ful) << 6) | (utf8[i + 1] & 0x3Ful);
            len = 2;
        }
        i += len;
        // Backslash and braces are RTF control characters, so a backslash goes before each of
        // them.
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            out += "\\u" + std::to_string(static_cast<short>(cp)) + "?";
        } else {
            cp -= 0x10000;
            out += "\\u" + std::to_string(static_cast<short>(0xD800 + (cp >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<short>(0xDC00 + (cp & 0x3FF))) + "?";
        }
    }
    return out;
}

// True when s begins with prefix; rfind starting at position 0 can only match there.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make-manual SOURCE OUTPUT\n");
        return 2;
    }
    // Opened in binary so the UTF-8 bytes, and any CR before a newline, reach the loop unchanged.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        fprintf(stderr, "make-manual: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream rtf;
    rtf << "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fswiss\\fcharset134 Microsoft YaHei;}}\n"
           "{\\info{\\title " << RtfText("霁帆相册下载使用手册") << "}}\n"
           "\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440\\margb1440\n";
    std::string line;
    while (std::getline(in, line)) {
        // Drops the CR of a CRLF source, so a line holding only a CR is skipped as empty below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines only separate; each other line becomes its own paragraph group.
        if (line.empty())
            continue;
        if (StartsWith(line, "### "))
            rtf << "{\\pard\\keepn\\sb240\\sa120\\f1\\b\\fs26 " << RtfText(line.substr(4)) << "\\par}\n";
        else if (StartsWith(line, "## "))
            rtf << "{\\pard\\keepn\\sb360\\sa160\\f1\\b\\fs32 " << RtfText(line.substr(3)) << "\\par}\n";
        else if (StartsWith(line, "# "))
            rtf << "{\\pard\\qc\\sb240\\sa360\\f1\\b\\fs44 " << RtfText(line.substr(2)) << "\\par}\n";
        else if (StartsWith(line, "- "))
            rtf << "{\\pard\\li720\\fi-360\\sa80\\sl360\\slmult1\\f0\\fs22 \\bullet\\tab " << RtfText(line.substr(2))
                << "\\par}\n";
        else
            rtf << "{\\pard\\fi440\\sa160\\sl360\\slmult1\\f0\\fs22 " << RtfText(line) << "\\par}\n";
    }
    rtf << "}\n";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << rtf.str();
    // Exit status 1 when the output could not be opened or written, since either failure leaves
    // the stream failed.
    return out ? 0 : 1;
}
