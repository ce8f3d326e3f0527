#pragma once
// The about box: the icon, the program's name and version, and a read-only text with contacts.
// UI thread only.
#include <QDialog>

class QPlainTextEdit;

class CAboutBoxDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBoxDlg(QWidget* parent = nullptr);
    QString ContactText() const { return m_strContact; }
    QPlainTextEdit* ContactEdit() const { return m_pEdit; }

private:
    void OnInitDialog();
    QString m_strContact;
    QPlainTextEdit* m_pEdit = nullptr;
};
