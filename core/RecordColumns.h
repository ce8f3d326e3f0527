#pragma once
// The columns of the album and photo lists, one table for every place that shows them: the window's
// report view (header, width), the command line's table (header, cell text) and its JSON (the name
// and the value of each field). A column without a header is a field of the JSON alone; one without
// a JSON name is a column of the tables alone. To add a column: a row here.
#include "core/Records.h"
#include <vector>

template <typename Record>
struct RecordColumn {
    const char* header; // nullptr: in the JSON only
    int width;          // in the report view; -1: what the other columns leave
    const char* json;   // nullptr: not in the JSON
    CString (*cell)(const Record& record, int index); // index from 0; the tables show it from 1
    // The JSON's value when it is a number (nullptr: the cell's text).
    long long (*number)(const Record& record) = nullptr;
};

const std::vector<RecordColumn<AlbumInfo>>& AlbumColumns();
const std::vector<RecordColumn<PhotoInfo>>& PhotoColumns();

// The headers and the cells of one row of a table (the columns with a header), in order.
template <typename Record>
std::vector<CString> ColumnHeaders(const std::vector<RecordColumn<Record>>& columns) {
    std::vector<CString> out;
    for (const RecordColumn<Record>& c : columns)
        if (c.header)
            out.emplace_back(c.header);
    return out;
}
template <typename Record>
std::vector<CString> RowCells(const std::vector<RecordColumn<Record>>& columns, const Record& record, int index) {
    std::vector<CString> out;
    for (const RecordColumn<Record>& c : columns)
        if (c.header)
            out.push_back(c.cell(record, index));
    return out;
}
