/*
 * Formats scan results for command-line output: tab-separated lines, JSON arrays of album and
 * photo records, a JSON report of a failed search, and the parsing of an album selection such as
 * "1-3,5". Album and photo records become objects through RecordJson, which walks a shared column
 * table in order, so the JSON keys follow that table. Every JSON text is dumped with a two-space
 * indent, non-ASCII kept as is, and the replace error handler, so invalid UTF-8 in a string is
 * substituted instead of throwing.
 */
#include "cli/CliOutput.h"
#include "core/CodePage.h"

#include "core/RecordColumns.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

// Tabs, CRs and LFs inside a cell become spaces, so a cell can never split a column or a line; the
// line always ends in a newline, even with no cells.
std::string TsvLine(const std::vector<CString>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += '\t';
        std::string cell = cells[i].Str();
        std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        line += cell;
    }
    return line + "\n";
}

namespace {

// One record as a JSON object: the fields of the column table, in its order.
template <typename Record>
nlohmann::ordered_json RecordJson(const std::vector<RecordColumn<Record>>& columns, const Record& record, int index) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const RecordColumn<Record>& c : columns) {
        // A column with no JSON name is left out; one with a number getter gives a JSON number,
        // any other gives its cell text for this record and index.
        if (!c.json)
            continue;
        if (c.number)
            out[c.json] = c.number(record);
        else
            out[c.json] = c.cell(record, index).Str();
    }
    return out;
}

} // namespace

std::string AlbumsJson(const AlbumList& albums) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (size_t i = 0; i < albums.size(); ++i)
        out.push_back(RecordJson(AlbumColumns(), *albums[i], static_cast<int>(i)));
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string SearchFailureJson(const std::string& kind, const std::string& message, const std::string& address,
                              const std::vector<std::vector<std::string>>& failures) {
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const std::vector<std::string>& f : failures)
        pages.push_back({{"page", f.at(0)}, {"address", f.at(1)}, {"error", f.at(2)}});
    const nlohmann::ordered_json out = {
        {"error", kind}, {"message", message}, {"address", address}, {"failures", pages}};
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PhotosJson(const std::vector<PhotoInfo>& photos) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (size_t i = 0; i < photos.size(); ++i)
        out.push_back(RecordJson(PhotoColumns(), photos[i], static_cast<int>(i)));
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Reads 1-based items and ranges separated by commas into 0-based positions, ascending and without
// duplicates; "3,1-2,2" with count 5 gives {0, 1, 2}. positions is filled only at the end, so it
// is empty whenever this returns false.
bool ParseAlbumSelection(const std::string& text, int count, std::vector<int>& positions) {
    positions.clear();
    // A trailing comma is rejected here because getline would not report the empty part after it.
    if (text.empty() || text.back() == ',')
        return false;
    // The clamp keeps a negative count from turning into a huge size_t.
    std::vector<bool> chosen(static_cast<size_t>(std::max(count, 0)), false);
    std::stringstream parts(text);
    std::string part;
    auto number = [](const std::string& s, int& value) {
        // Digits only and at most nine of them, so stoi cannot overflow; signs, spaces and empty
        // parts are refused.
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
        // Every number must lie in 1..count, so a count of zero rejects any selection.
        if (first < 1 || last > count)
            return false;
        for (int n = first; n <= last; ++n)
            chosen[static_cast<size_t>(n - 1)] = true;
        any = true;
    }
    if (!any)
        return false;
    // Reading the flags in index order gives the ascending, duplicate-free result.
    for (int i = 0; i < count; ++i)
        if (chosen[static_cast<size_t>(i)])
            positions.push_back(i);
    return true;
}
