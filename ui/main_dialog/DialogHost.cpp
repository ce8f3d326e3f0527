/*
 * Implements the desktop side of IDialogHost with Qt. It builds message boxes with the
 * application's title, the quit question with its tick box, and the folder chooser. It opens
 * documents through xdg-open or the platform's URL handler and sends notifications over the
 * session bus, falling back to a tray message. Notification clicks come back as ActionInvoked
 * signals to a single CNotificationActions object, which maps each notification id to its
 * callback. OfferBox and QuitQuestion build their boxes without showing them, so they can be
 * examined before exec().
 */
#include "ui/main_dialog/DialogHost.h"

#include <map>

#include "core/WorkerPool.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QSystemTrayIcon>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include <memory>
#include <system_error>
#include "ui/controls/Translations.h"

// Translated each time it is called, so message boxes follow the current language.
QString ApplicationTitle() { return TrQ("DialogHost", "霁帆相册下载"); }

// exec() blocks until the box is closed; the result is not needed because the only button is OK.
void CDesktopHost::MessageBox(QWidget* owner, const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, ApplicationTitle(), text,
                    QMessageBox::Ok, owner);
    box.exec();
}

// The box always keeps OK; the actions are added after it with the action role, in the order they
// are given.
std::unique_ptr<QMessageBox> OfferBox(QWidget* owner, const QString& text, IDialogHost::Icon icon, const QStringList& actions) {
    auto box = std::make_unique<QMessageBox>(icon == IDialogHost::Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                                             ApplicationTitle(), text, QMessageBox::Ok, owner);
    for (const QString& action : actions)
        box->addButton(action, QMessageBox::ActionRole);
    return box;
}

// Returns -1 when no button was clicked or when OK was.
int CDesktopHost::MessageBoxOffering(QWidget* owner, const QString& text, Icon icon, const QStringList& actions) {
    const std::unique_ptr<QMessageBox> box = OfferBox(owner, text, icon, actions);
    box->exec();
    // An action's button carries its text (the actions differ from each other and from OK).
    QAbstractButton* clicked = box->clickedButton();
    // The index is found by matching the clicked button's text against actions. With actions
    // {"打开","重试"}, clicking 重试 returns 1.
    return clicked && box->buttonRole(clicked) == QMessageBox::ActionRole ? static_cast<int>(actions.indexOf(clicked->text())) : -1;
}

// NoButton leaves the box with only the two buttons added here.
std::unique_ptr<QMessageBox> QuitQuestion(QWidget* owner, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, owner);
    box->addButton(TrQ("DialogHost", "退出"), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(TrQ("DialogHost", "取消"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    // Making 取消 both the default and the escape button means Enter or Esc cancels the quit.
    box->setEscapeButton(cancel);
    // The tick box is a child of the message box, so it is destroyed with it.
    box->setCheckBox(new QCheckBox(TrQ("DialogHost", "不再询问"), box.get()));
    return box;
}

bool CDesktopHost::ConfirmQuit(QWidget* owner, const QString& text, bool& dontAskAgain) {
    const std::unique_ptr<QMessageBox> box = QuitQuestion(owner, text);
    box->exec();
    // The tick is reported whether the user quits or cancels.
    dontAskAgain = box->checkBox()->isChecked();
    // Only the 退出 button carries the accept role, so any other way out answers false.
    return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

// An empty path from the chooser is taken as cancelled.
std::optional<QString> CDesktopHost::BrowseForFolder(QWidget* owner, const QString& title, const QString& initial,
                                                     bool allowNewFolder) {
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!allowNewFolder)
        options |= QFileDialog::ReadOnly; // the dialog then offers no new folder
    const QString path = QFileDialog::getExistingDirectory(owner, title, initial, options);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Candidates in order: the working directory, the program's directory, and ../share/albumdownload
// beside it. The first one that is an existing file wins, as an absolute path.
QString LocateDocument(const QString& name) {
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {QDir::current().filePath(name), QDir(programDir).filePath(name),
                                     QDir(programDir).filePath(QStringLiteral("../share/albumdownload/") + name)}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return name;
}

// Web addresses go to the platform's URL handler, and its boolean return alone decides whether
// ifNotOpened runs. Everything else is treated as a file path.
void CDesktopHost::OpenDocument(const QString& pathOrUrl, std::function<void()> ifNotOpened) {
    if (pathOrUrl.startsWith(QLatin1String("http://")) || pathOrUrl.startsWith(QLatin1String("https://"))) {
        if (!QDesktopServices::openUrl(QUrl(pathOrUrl)) && ifNotOpened)
            ifNotOpened();
        return;
    }
    // Qt's own opener starts xdg-open and forgets it; its failure would only reach stderr.
    auto* opener = new QProcess(qApp);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QFileInfo(pathOrUrl).absoluteFilePath()});
    // xdg-open's own output is discarded; the exit status below tells success from failure.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // Both handlers share one callback. Qt does not emit finished for a process that failed to
    // start, so only one of the two handlers can run it.
    auto failed = std::make_shared<std::function<void()>>(std::move(ifNotOpened));
    // Only a failure to start is handled here; other errors are followed by finished, which is
    // handled below.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash ends in finished() too
        if (*failed)
            (*failed)();
        opener->deleteLater();
    });
    // A crash or a nonzero exit code both count as not opened.
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && *failed)
            (*failed)();
        opener->deleteLater();
    });
    opener->start();
}

// The desktop's notifications' actions, taken back from the session bus: which notification runs
// what when its action is taken. One, for the process, on the UI thread.
class CNotificationActions : public QObject {
    Q_OBJECT
public:
    // Created on first use, as a child of the application, and connected to the bus's
    // ActionInvoked signal at that time.
    static CNotificationActions& Instance();
    // A second Add for the same id replaces the earlier callback.
    void Add(uint id, std::function<void()> action) { m_actions[id] = std::move(action); }

public slots:
    // Connected by signature string, because QDBusConnection::connect takes a SLOT name.
    void Invoked(uint id, const QString& key);

private:
    using QObject::QObject;
    std::map<uint, std::function<void()>> m_actions;
};

// Signals for ids this process never registered, or for other action keys, are ignored.
void CNotificationActions::Invoked(uint id, const QString& key) {
    const auto it = m_actions.find(id);
    if (it == m_actions.end() || (key != QLatin1String("default") && key != QLatin1String("open")))
        return;
    // The action is copied and erased before it runs, so it runs at most once, and an action that
    // calls Add cannot invalidate the iterator.
    const std::function<void()> action = it->second;
    m_actions.erase(it);
    if (action)
        action();
}

// The static local is initialised once, so the bus connection is made only once per process.
CNotificationActions& CNotificationActions::Instance() {
    static auto* actions = [] {
        auto* made = new CNotificationActions(qApp);
        QDBusConnection::sessionBus().connect(QStringLiteral("org.freedesktop.Notifications"),
                                              QStringLiteral("/org/freedesktop/Notifications"),
                                              QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"),
                                              made, SLOT(Invoked(uint, QString)));
        return made;
    }();
    return *actions;
}

// Tries the session bus's notification service first; the tray is used only if that call did not
// succeed.
void CDesktopHost::Notify(QWidget* owner, const QString& title, const QString& text, const QString& action,
                          std::function<void()> onAction) {
    QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                           QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
    bool shown = false;
    if (service.isValid()) {
        // The action as a button ("open") and as a click on the notification ("default").
        const QStringList actions = action.isEmpty() ? QStringList() : QStringList{QStringLiteral("default"), action,
                                                                                   QStringLiteral("open"), action};
        // The listener is created before the call so it is already connected when an ActionInvoked
        // for this notification can arrive.
        CNotificationActions& listener = CNotificationActions::Instance();
        // The arguments are app name, replaces id 0 (a new notification), icon name, summary,
        // body, actions, no hints, and -1 for the server's default timeout.
        const QDBusMessage reply =
            service.call(QStringLiteral("Notify"), TrQ("DialogHost", "霁帆相册下载"), 0u, QStringLiteral("albumdownload"), title,
                         text, actions, QVariantMap(), -1);
        // An error reply counts as not shown and leads to the tray fallback.
        shown = reply.type() == QDBusMessage::ReplyMessage;
        // The reply's first argument is the new notification's id, the key under which the
        // callback is stored.
        if (shown && onAction && !reply.arguments().isEmpty())
            listener.Add(reply.arguments().first().toUInt(), std::move(onAction));
    }
    if (!shown && QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
        // One tray icon and one callback for the process. Each message replaces the callback, so
        // only the latest message's click runs anything.
        static QSystemTrayIcon* tray = nullptr;
        static std::function<void()> clicked;
        if (!tray) {
            tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/res/albumdownload.svg")), qApp);
            QObject::connect(tray, &QSystemTrayIcon::messageClicked, tray, [] {
                if (clicked)
                    clicked();
            });
        }
        clicked = std::move(onAction);
        // The icon must be visible before showMessage can display a message.
        tray->show();
        tray->showMessage(title, text, QSystemTrayIcon::Information);
    }
    // The taskbar alert is raised whichever way the notification went, and even when neither route
    // was available.
    if (owner)
        QApplication::alert(owner->window());
}

// Whether a thread could be started is decided entirely by CWorkGroup::Run.
bool CDesktopHost::StartThread(CWorkGroup& work, std::function<void()> body) { return work.Run(std::move(body)); }

#include "DialogHost.moc"
