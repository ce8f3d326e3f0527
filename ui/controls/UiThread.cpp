#include "ui/controls/UiThread.h"

#include <QCoreApplication>
#include <QThread>

// Ends the program when called away from the application object's thread; without an application
// object, nothing is checked.
void AssertUiThread(const char* where) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        qFatal("%s runs on the UI thread only", where);
}
