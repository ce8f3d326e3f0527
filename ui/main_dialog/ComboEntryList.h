#pragma once
// A combo box's drop-down list as the engine's entry list: the address and folder histories.
// UI thread only.
#include "core/EntryList.h"

class QComboBox;

class CComboEntryList : public IEntryList {
public:
    explicit CComboEntryList(QComboBox& combo) : m_combo(combo) {}
    int GetCount() const override;
    CString GetEntry(int index) const override;
    void AddEntry(const CString& text) override;
    void RemoveAll() override;

private:
    QComboBox& m_combo;
};
