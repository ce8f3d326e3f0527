#pragma once
// An ordered list of text entries: the drop-down list of an address or folder box. The window's
// combo boxes implement it; the command line and the tests use CVectorEntryList.

#include "core/CString.h"
#include <vector>

class IEntryList {
public:
    virtual ~IEntryList() = default;
    virtual int GetCount() const = 0;
    virtual CString GetEntry(int index) const = 0;
    virtual void AddEntry(const CString& text) = 0;
    virtual void RemoveAll() = 0;
};

class CVectorEntryList : public IEntryList {
public:
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    CString GetEntry(int index) const override { return m_entries.at(static_cast<size_t>(index)); }
    void AddEntry(const CString& text) override { m_entries.push_back(text); }
    void RemoveAll() override { m_entries.clear(); }
    const std::vector<CString>& Entries() const { return m_entries; }

private:
    std::vector<CString> m_entries;
};

// The list's own prefix search: the index of an entry that begins with text, ASCII letters compared
// without regard to case; -1 when none does.
int FindEntryWithPrefix(const IEntryList& list, const CString& text);
