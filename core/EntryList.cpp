/*
 * Scans the entries in order and returns the first whose leading bytes equal text. Only A to Z are
 * folded; other bytes must match exactly.
 */
#include "core/EntryList.h"

namespace {
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

int FindEntryWithPrefix(const IEntryList& list, const CString& text) {
    const int n = list.GetCount();
    for (int i = 0; i < n; ++i) {
        const CString entry = list.GetEntry(i);
        // An entry shorter than text cannot begin with it. An empty text matches the first entry.
        if (entry.GetLength() < text.GetLength())
            continue;
        bool same = true;
        for (int k = 0; k < text.GetLength() && same; ++k)
            same = FoldAscii(entry[k]) == FoldAscii(text[k]);
        if (same)
            return i;
    }
    return -1;
}
