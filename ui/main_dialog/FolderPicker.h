#pragma once
// The folder browser of the browse command: opens on a preselected folder and returns the folder
// the user chose. UI thread only.
#include <QString>

class IDialogHost;
class QWidget;

class CFolderPicker {
public:
    enum { kChosen = 1, kCancelled = 2 };
    // bNoNewFolder: 0 lets the browser make new folders. An empty initial folder preselects the
    // process's current directory.
    CFolderPicker(IDialogHost& host, int bNoNewFolder, const QString& initialFolder, QWidget* owner);
    virtual ~CFolderPicker() = default;
    void SetTitle(const QString& title) { m_strTitle = title; }
    virtual int DoModal();
    QString GetPath() const { return m_strPath; }

private:
    IDialogHost& m_host;
    int m_bNoNewFolder;
    QWidget* m_pOwner;
    QString m_strTitle;
    QString m_strPath;
    QString m_strInitialFolder; // preselected when the browser opens
};
