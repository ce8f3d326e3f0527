#include "ui/main_dialog/DialogHost.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QMessageBox>

#include <system_error>

QString ApplicationTitle() { return QStringLiteral("霁帆相册下载"); }

void CDesktopHost::MessageBox(QWidget* owner, const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, ApplicationTitle(), text,
                    QMessageBox::Ok, owner);
    box.exec();
}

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

QString LocateDocument(const QString& name) {
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {QDir::current().filePath(name), QDir(programDir).filePath(name),
                                     QDir(programDir).filePath(QStringLiteral("../share/albumdownload/") + name)}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return name;
}

void CDesktopHost::OpenDocument(const QString& pathOrUrl) {
    const QUrl url = pathOrUrl.startsWith(QLatin1String("http://")) || pathOrUrl.startsWith(QLatin1String("https://"))
                         ? QUrl(pathOrUrl)
                         : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    QDesktopServices::openUrl(url);
}

bool CDesktopHost::StartThread(std::thread& thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
