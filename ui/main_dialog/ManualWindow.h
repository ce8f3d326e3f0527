#pragma once
// The user's manual in a window of the program's own, for a system that has no application for the
// manual's file: its text (built into the program) with its headings, and a search box that finds
// the next place a word stands (Return, or the button; wraps round at the end). UI thread only.

#include <QDialog>

class QLineEdit;
class QTextBrowser;

class CManualWindow : public QDialog {
    Q_OBJECT
public:
    explicit CManualWindow(QWidget* parent = nullptr);
    QTextBrowser* Text() const { return m_pText; }
    QLineEdit* SearchBox() const { return m_pSearch; }
    // Selects the next place after the cursor where `word` stands, from the start when none is left;
    // false when it stands nowhere.
    bool FindNext(const QString& word);

    // The manual as Markdown, from the program's resources.
    static QString ManualText();

private:
    QTextBrowser* m_pText = nullptr;
    QLineEdit* m_pSearch = nullptr;
};
