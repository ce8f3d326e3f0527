// albumdownload: the window.
#include "ui/app/AlbumDownloadApp.h"
#include "lang/Catalogue.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // A TLS connection the server has closed fails a write with EPIPE instead of ending the program
    // (libcurl is told not to touch signals, since jobs run on threads of their own).
    signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title, and the titles are the program's own.
    QApplication::setApplicationName(QStringLiteral("albumdownload"));
    QApplication::setDesktopFileName(QStringLiteral("albumdownload"));
    // The desktop's language until download.ini is read (the help text of --help speaks it).
    LoadCatalogue();
    UseLanguage(SystemLanguage());
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    CAlbumDownloadApp theApp;
    if (!theApp.ReadSettings(QApplication::arguments()))
        return 2;
    theApp.InitInstance();
    return 0;
}
