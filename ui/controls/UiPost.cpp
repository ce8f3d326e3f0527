#include "ui/controls/UiPost.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>

namespace {
// Qt's event queue synchronises the two threads with locks the thread checker cannot see (Qt is
// not built with it). This mutex, held while a call is posted and taken before it runs, makes the
// hand-over visible. It is one for all calls: the receiving side must reach it without reading
// anything the posting thread wrote.
std::mutex g_handoff;
} // namespace

void PostToUiThread(QObject* context, std::function<void()> call) {
    std::lock_guard<std::mutex> lock(g_handoff);
    QMetaObject::invokeMethod(
        context,
        [call = std::move(call)] {
            { std::lock_guard<std::mutex> taken(g_handoff); }
            call();
        },
        Qt::QueuedConnection);
}
