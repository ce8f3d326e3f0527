#include "ui/controls/UiPost.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>

void PostToUiThread(QObject* context, std::function<void()> call) {
    // Qt's event queue synchronises the two threads with locks the thread checker cannot see; this
    // mutex, held while the call is posted and taken before it runs, makes the hand-over visible.
    auto handoff = std::make_shared<std::mutex>();
    std::lock_guard<std::mutex> lock(*handoff);
    QMetaObject::invokeMethod(
        context,
        [handoff, call = std::move(call)] {
            { std::lock_guard<std::mutex> taken(*handoff); }
            call();
        },
        Qt::QueuedConnection);
}
