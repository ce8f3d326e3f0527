#pragma once
// The window's jobs, one of each kind at most, keyed by kind. A job the window stops (or lets go once
// its result is in) is moved aside and never waited for; it is joined when its "ended" call reaches
// the UI thread, or when the window closes (StopAll), so no thread outlives the window.
// UI thread only; the bodies run on the jobs' own threads.

#include "ui/main_dialog/JobThread.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class IDialogHost;
class QObject;

enum class Job { Search, Album, Download, Thumbnails, Update, Vendor };

class CJobSet {
public:
    using Body = std::function<void(const std::shared_ptr<const CStopToken>&)>;
    // changed() is called on the UI thread after every job's end, once its thread has been joined.
    CJobSet(IDialogHost& host, QObject* context, std::function<void()> changed);
    ~CJobSet(); // stops and joins everything

    // Starts body on a thread of its own; false when no thread could be made. A job of the same kind
    // still running is stopped first.
    bool Start(Job job, Body body);
    bool Running(Job job) const { return m_running[Index(job)] != nullptr; }
    // Ends the job early: its stop is set, its later changes are dropped.
    void Stop(Job job);
    // The job's result is in and it only winds down: it no longer counts as running.
    void LetGo(Job job);
    // Stops every job and waits for each; the set then holds no thread.
    void StopAll();
    // Jobs running, stopped or let go but not yet joined.
    int LiveCount() const;

private:
    static constexpr size_t kKinds = 6;
    static size_t Index(Job job) { return static_cast<size_t>(job); }
    void OnEnded(uint64_t id);

    IDialogHost& m_host;
    QObject* m_context;
    std::function<void()> m_changed;
    std::array<std::unique_ptr<CJobThread>, kKinds> m_running;
    std::vector<std::unique_ptr<CJobThread>> m_windingDown;
};
