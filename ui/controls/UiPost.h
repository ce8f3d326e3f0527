#pragma once
// Posting a call from a worker thread to the UI thread of a QObject.
#include <functional>

class QObject;

// Posts call to the UI thread of context without waiting for it. The call is dropped if context is
// destroyed first.
void PostToUiThread(QObject* context, std::function<void()> call);
