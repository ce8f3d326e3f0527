#pragma once
// What the GUI tests put in the desktop's place: message boxes are recorded, the folder browser
// answers with a folder chosen by the test, documents are only noted, and thread creation can be
// made to fail. Nothing modal ever opens.
#include "core/WorkerPool.h"
#include "ui/main_dialog/DialogHost.h"

#include <QStringList>

#include <atomic>

class CTestHost : public IDialogHost {
public:
    void MessageBox(QWidget*, const QString& text, Icon icon) override {
        messages.append(text);
        lastIcon = icon;
    }
    int MessageBoxOffering(QWidget* owner, const QString& text, Icon icon, const QStringList& actions) override {
        MessageBox(owner, text, icon);
        offers.append(actions.join(QLatin1Char('|')));
        if (offersToTake > 0 && offersToTake-- > 0)
            return std::min<int>(actionTaken, static_cast<int>(actions.size()) - 1);
        return -1;
    }
    bool ConfirmQuit(QWidget*, const QString& text, bool& dontAskAgain) override {
        questions.append(text);
        dontAskAgain = tickDontAsk;
        return answerQuit;
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString& title, const QString& initial, bool) override {
        browseTitle = title;
        browseInitial = initial;
        return folder;
    }
    void OpenDocument(const QString& path, std::function<void()> ifNotOpened) override {
        opened.append(path);
        if (noOpener && ifNotOpened)
            ifNotOpened();
    }
    void Notify(QWidget*, const QString& title, const QString& text, const QString& action,
                std::function<void()> onAction) override {
        notifications.append(title + "|" + text);
        notificationActions.append(action);
        lastNotificationAction = std::move(onAction);
    }
    bool StartThread(CWorkGroup& work, std::function<void()> body) override {
        if (failThreads)
            return false;
        return work.Run(std::move(body));
    }

    QStringList messages;
    QStringList questions; // the quit questions asked
    QStringList offers;    // the actions closing messages offered
    int offersToTake = 0; // how many offers the user takes, one after the other
    int actionTaken = 0;  // which of the actions offered the user takes
    bool answerQuit = true;
    bool tickDontAsk = false;
    Icon lastIcon = Icon::Information;
    std::optional<QString> folder;
    QString browseTitle, browseInitial;
    QStringList opened;
    QStringList notifications;
    QStringList notificationActions;              // what each notification offered
    std::function<void()> lastNotificationAction; // what taking the last one's offer does
    bool failThreads = false;
    bool noOpener = false; // the desktop has no application for a document
};

// What every window test needs: the window opened and shown, and its controls by id, typed and
// checked (a wrong kind fails the test instead of casting blindly).
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

inline std::unique_ptr<CAlbumDownloadDlg> OpenWindow(IDialogHost& host, const VendorSettings& vendor = VendorSettings()) {
    auto dlg = std::make_unique<CAlbumDownloadDlg>(host, vendor);
    dlg->show();
    if (!QTest::qWaitForWindowExposed(dlg.get()))
        qWarning("the window was not exposed");
    return dlg;
}

template <class T>
T* ControlOf(const CAlbumDownloadDlg& dlg, int id) {
    T* control = qobject_cast<T*>(dlg.Control(id));
    if (!control)
        qFatal("control %d is not of the kind asked for", id);
    return control;
}
inline QPushButton* ButtonOf(const CAlbumDownloadDlg& dlg, int id) { return ControlOf<QPushButton>(dlg, id); }
inline QComboBox* ComboOf(const CAlbumDownloadDlg& dlg, int id) { return ControlOf<QComboBox>(dlg, id); }
inline CXListCtrl* ListOf(const CAlbumDownloadDlg& dlg) { return ControlOf<CXListCtrl>(dlg, IDC_LIST); }
