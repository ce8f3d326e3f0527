#pragma once
// The columns of the album and photo lists, one table for every place that shows them: the window's
// report view (header, width), the command line's table (header, cell text) and its JSON (the name
// and the value of each field). A column without a header is a field of the JSON alone; one without
// a JSON name is a column of the tables alone. To add a column: a row here.
#include "core/Records.h"
#include "core/Tr.h"
#include <vector>

template <typename Record>
struct RecordColumn {
    const char* header; // as written (Chinese; ColumnHeaders gives it in the language spoken); nullptr: in the JSON only
    int width;          // in the report view; -1: what the other columns leave
    const char* json;   // nullptr: not in the JSON
    CString (*cell)(const Record& record, int index); // index from 0; the tables show it from 1
    // The JSON's value when it is a number (nullptr: the cell's text).
    long long (*number)(const Record& record) = nullptr;
};

const std::vector<RecordColumn<AlbumInfo>>& AlbumColumns();
const std::vector<RecordColumn<PhotoInfo>>& PhotoColumns();

// What the tables show of each column with a header, in order: pick(column).
template <typename Record, typename Pick>
auto TableColumns(const std::vector<RecordColumn<Record>>& columns, Pick pick) {
    std::vector<decltype(pick(columns.front()))> out;
    for (const RecordColumn<Record>& c : columns)
        if (c.header)
            out.push_back(pick(c));
    return out;
}

// The headers and widths of a table, and the cells of one row.
template <typename Record>
std::vector<CString> ColumnHeaders(const std::vector<RecordColumn<Record>>& columns) {
    return TableColumns(columns, [](const RecordColumn<Record>& c) { return Tr("RecordColumns", c.header); });
}
template <typename Record>
std::vector<int> ColumnWidths(const std::vector<RecordColumn<Record>>& columns) {
    return TableColumns(columns, [](const RecordColumn<Record>& c) { return c.width; });
}
template <typename Record>
std::vector<CString> RowCells(const std::vector<RecordColumn<Record>>& columns, const Record& record, int index) {
    return TableColumns(columns, [&](const RecordColumn<Record>& c) { return c.cell(record, index); });
}
