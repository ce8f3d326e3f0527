#pragma once
// What the window asks of the desktop: message boxes, the folder browser, and worker threads. The
// program uses CDesktopHost; tests put their own in its place so that nothing modal ever blocks
// and a thread that cannot be started can be imitated.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
class CWorkGroup;

class QWidget;

class IDialogHost {
public:
    enum class Icon { Information, Error };
    virtual ~IDialogHost() = default;
    // A modal message box with an OK button and the application's title as its caption.
    virtual void MessageBox(QWidget* owner, const QString& text, Icon icon) = 0;
    // The same with a button for each of `actions` beside OK: the index of the one the user chose, or
    // -1 for OK.
    virtual int MessageBoxOffering(QWidget* owner, const QString& text, Icon icon, const QStringList& actions) = 0;
    // A question with the buttons 退出 and 取消 (the default) and a 不再询问 tick: true for 退出;
    // dontAskAgain receives the tick.
    virtual bool ConfirmQuit(QWidget* owner, const QString& text, bool& dontAskAgain) = 0;
    // The folder browser, opened on `initial` (empty: nothing preselected). No value when cancelled.
    virtual std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title, const QString& initial,
                                                   bool allowNewFolder) = 0;
    // Opens a document or a web page with the desktop's application for it. ifNotOpened (when given)
    // runs on the UI thread, later, when the desktop has no application for it or it failed.
    virtual void OpenDocument(const QString& pathOrUrl, std::function<void()> ifNotOpened = nullptr) = 0;
    // Runs body as a piece of work (a window's job); false when no thread could be made.
    virtual bool StartThread(CWorkGroup& work, std::function<void()> body) = 0;
    // A desktop notification (the user is elsewhere), and the window's taskbar entry asking for
    // attention.
    // `action` (when given) is offered with it: the notification's button, or a click on the
    // notification, runs onAction on the UI thread.
    virtual void Notify(QWidget* owner, const QString& title, const QString& text, const QString& action = QString(),
                        std::function<void()> onAction = nullptr) = 0;
};

class CDesktopHost : public IDialogHost {
public:
    void MessageBox(QWidget* owner, const QString& text, Icon icon) override;
    int MessageBoxOffering(QWidget* owner, const QString& text, Icon icon, const QStringList& actions) override;
    bool ConfirmQuit(QWidget* owner, const QString& text, bool& dontAskAgain) override;
    std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title, const QString& initial,
                                           bool allowNewFolder) override;
    // A file through xdg-open, whose failure (no opener, no application, no file) is heard.
    void OpenDocument(const QString& pathOrUrl, std::function<void()> ifNotOpened = nullptr) override;
    bool StartThread(CWorkGroup& work, std::function<void()> body) override;
    // Through the freedesktop notification service on the session bus; a tray message where no
    // service answers.
    void Notify(QWidget* owner, const QString& title, const QString& text, const QString& action = QString(),
                std::function<void()> onAction = nullptr) override;
};

// Where a document the program opens by bare name is: the working directory first (where the
// program keeps its files), then beside the program and in its installed data folder. The name
// itself when it is nowhere.
QString LocateDocument(const QString& name);

// The application's title: the caption of every message box.
QString ApplicationTitle();

// The question ConfirmQuit asks (退出, 取消 as the default, a 不再询问 tick), not yet shown.
class QMessageBox;
std::unique_ptr<QMessageBox> QuitQuestion(QWidget* owner, const QString& text);
// The message box MessageBoxOffering shows: OK, and a button for each action after it.
std::unique_ptr<QMessageBox> OfferBox(QWidget* owner, const QString& text, IDialogHost::Icon icon, const QStringList& actions);
