#pragma once
// A job's view behind its stop: each call is passed on only while the job has not been stopped, so a
// stopped job shows nothing more, whatever view it was given (the window, the terminal, a test's
// record). One guard serves every view interface:
//     CStopGuard<IScanView> show(view, stop);
//     show(&IScanView::ShowStatus, text);
// Called on the job's thread; it adds no lock of its own.

#include "net/StopToken.h"

#include <utility>

template <class View>
class CStopGuard {
public:
    CStopGuard(View& view, const CStopToken& stop) : m_view(view), m_stop(stop) {}

    template <class... Params, class... Args>
    void operator()(void (View::*method)(Params...), Args&&... args) const {
        if (!m_stop.IsStopped())
            (m_view.*method)(std::forward<Args>(args)...);
    }

private:
    View& m_view;
    const CStopToken& m_stop;
};
