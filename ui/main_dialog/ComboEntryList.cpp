/*
 * Presents a QComboBox's items as an IEntryList, reading, appending and clearing them as text
 * converted between CString and QString.
 */
#include "ui/main_dialog/ComboEntryList.h"
#include "ui/main_dialog/QtText.h"

#include <QComboBox>

int CComboEntryList::GetCount() const { return m_combo.count(); }
CString CComboEntryList::GetEntry(int index) const { return FromQt(m_combo.itemText(index)); }
void CComboEntryList::AddEntry(const CString& text) { m_combo.addItem(ToQt(text)); }
void CComboEntryList::RemoveAll() { m_combo.clear(); }
