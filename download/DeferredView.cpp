/*
 * Holds each view call until Show, then passes the calls on in order under one mutex, dropping any
 * once the job's stop is set.
 */
#include "download/DeferredView.h"

void CDeferredView::Pass(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bShown) {
        if (!m_stop.IsStopped())
            call();
    }
    else
        m_held.push_back(std::move(call));
}

void CDeferredView::Show() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bShown = true;
    for (const std::function<void()>& call : m_held)
        if (!m_stop.IsStopped())
            call();
    m_held.clear();
}
