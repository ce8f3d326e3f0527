#include "cli/CliOutput.h"
#include "core/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

std::string TsvLine(const std::vector<CString>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += '\t';
        std::string cell = ToUtf8(cells[i]);
        std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        line += cell;
    }
    return line + "\n";
}

namespace {

std::string JsonString(const CString& gbk) {
    std::string out = "\"";
    for (unsigned char c : ToUtf8(gbk)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

template <typename Items, typename Write>
std::string JsonArray(const Items& items, Write write) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        write(out, item);
        out += "}";
    }
    return out + (first ? "]\n" : "\n]\n");
}

} // namespace

std::string AlbumsJson(const AlbumList& albums) {
    return JsonArray(albums, [](std::string& out, const AlbumPtr& a) {
        out += "\"name\": " + JsonString(a->m_strName) + ", \"address\": " + JsonString(a->m_strAddress) +
               ", \"cover\": " + JsonString(a->m_strCover) + ", \"access\": " + JsonString(a->m_strAccess) +
               ", \"photoCount\": " + std::to_string(a->m_nPhotoCount) + ", \"updated\": " + JsonString(a->m_strUpdated);
    });
}

std::string PhotosJson(const std::vector<PhotoInfo>& photos) {
    return JsonArray(photos, [](std::string& out, const PhotoInfo& p) {
        out += "\"albumName\": " + JsonString(p.m_strAlbumName) + ", \"albumFileName\": " +
               JsonString(p.m_strAlbumFileName) + ", \"originalName\": " + JsonString(p.m_strOriginalName) +
               ", \"imageAddress\": " + JsonString(p.m_strImageAddress) + ", \"thumbAddress\": " +
               JsonString(p.m_strThumbAddress) + ", \"size\": " + JsonString(p.m_strSize);
    });
}

bool ParseAlbumSelection(const std::string& text, int count, std::vector<int>& positions) {
    positions.clear();
    if (text.empty() || text.back() == ',')
        return false;
    std::vector<bool> chosen(static_cast<size_t>(std::max(count, 0)), false);
    std::stringstream parts(text);
    std::string part;
    auto number = [](const std::string& s, int& value) {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(s);
        return true;
    };
    bool any = false;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!number(part, first))
                return false;
            last = first;
        } else if (!number(part.substr(0, dash), first) || !number(part.substr(dash + 1), last) || last < first) {
            return false;
        }
        if (first < 1 || last > count)
            return false;
        for (int n = first; n <= last; ++n)
            chosen[static_cast<size_t>(n - 1)] = true;
        any = true;
    }
    if (!any)
        return false;
    for (int i = 0; i < count; ++i)
        if (chosen[static_cast<size_t>(i)])
            positions.push_back(i);
    return true;
}
