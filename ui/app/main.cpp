// albumdownload: the window.
#include "ui/app/AlbumDownloadApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("albumdownload"));
    QApplication::setApplicationDisplayName(QStringLiteral("霁帆相册下载"));
    QApplication::setDesktopFileName(QStringLiteral("albumdownload"));
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    CAlbumDownloadApp theApp;
    if (!theApp.ReadSettings(QApplication::arguments()))
        return 2;
    theApp.InitInstance();
    return 0;
}
