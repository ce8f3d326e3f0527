#pragma once
// What the GUI tests put in the desktop's place: message boxes are recorded, the folder browser
// answers with a folder chosen by the test, documents are only noted, and thread creation can be
// made to fail. Nothing modal ever opens.
#include "ui/main_dialog/DialogHost.h"

#include <QStringList>

#include <atomic>

class CTestHost : public IDialogHost {
public:
    void MessageBox(QWidget*, const QString& text, Icon icon) override {
        messages.append(text);
        lastIcon = icon;
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString& title, const QString& initial, bool) override {
        browseTitle = title;
        browseInitial = initial;
        return folder;
    }
    void OpenDocument(const QString& path) override { opened.append(path); }
    bool StartThread(std::thread& thread, std::function<void()> body) override {
        if (failThreads)
            return false;
        thread = std::thread(std::move(body));
        return true;
    }

    QStringList messages;
    Icon lastIcon = Icon::Information;
    std::optional<QString> folder;
    QString browseTitle, browseInitial;
    QStringList opened;
    bool failThreads = false;
};
