/*
 * Wraps the host's folder browser. The constructor fixes the start folder, DoModal asks the host
 * and keeps the answer, and GetPath reads it back.
 */
#include "ui/main_dialog/FolderPicker.h"
#include "ui/main_dialog/DialogHost.h"

#include <QDir>

CFolderPicker::CFolderPicker(IDialogHost& host, int bNoNewFolder, const QString& initialFolder, QWidget* owner)
    : m_host(host), m_bNoNewFolder(bNoNewFolder), m_pOwner(owner) {
    m_strInitialFolder = initialFolder.isEmpty() ? QDir::currentPath() : initialFolder;
}

int CFolderPicker::DoModal() {
    m_strPath.clear();
    // New folders are allowed only when bNoNewFolder is 0. An empty answer counts as cancelled.
    if (const auto chosen = m_host.BrowseForFolder(m_pOwner, m_strTitle, m_strInitialFolder, m_bNoNewFolder == 0))
        m_strPath = *chosen;
    return m_strPath.isEmpty() ? kCancelled : kChosen;
}
