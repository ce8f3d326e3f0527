#include "net/SharedConnections.h"
#include "core/WorkerPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long> g_connectionsOpened{0};

// One multi handle and the thread that drives it. Callers hand in transfers and wait for their end;
// only the thread touches the multi handle (apart from curl_multi_wakeup, which any thread may call).
class CConnectionThread {
public:
    CConnectionThread() {
        m_multi = curl_multi_init();
        curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, 32L);
        m_share = curl_share_init();
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, ShareLock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, ShareUnlock);
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        // Without a thread to drive it no transfer would ever end: as a failed thread start always was.
        if (!m_drive.Run([this] { Drive(); }))
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }

    // At the process's end, before libcurl's and OpenSSL's own clean-up: transfers still handed in
    // end as stopped, and the thread is joined (an idle connection is never read after OpenSSL is gone).
    void Shut() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bQuit = true;
        }
        curl_multi_wakeup(m_multi);
        m_drive.Wait();
    }

    SharedRunEnd Carry(CURL* easy, SharedTransferWatch& watch, const CStopToken* stop, int& code) {
        curl_easy_setopt(easy, CURLOPT_SHARE, m_share);
        curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L); // wait for a connection that can carry it too
        Entry entry{easy, &watch};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bQuit) // the process is ending
                return SharedRunEnd::Stopped;
            m_incoming.push_back(&entry);
        }
        curl_multi_wakeup(m_multi);
        int waker = 0;
        if (stop)
            waker = stop->AddWaker([this, &entry] {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    entry.bCancel = true;
                }
                curl_multi_wakeup(m_multi);
            });
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ended.wait(lock, [&] { return entry.bDone; });
        }
        if (stop)
            stop->RemoveWaker(waker);
        curl_easy_setopt(easy, CURLOPT_SHARE, nullptr);
        code = entry.code;
        return entry.end;
    }

private:
    struct Entry {
        CURL* easy;
        SharedTransferWatch* watch;
        bool bCancel = false;
        bool bDone = false;
        bool bAdded = false;
        int code = CURLE_OK;
        SharedRunEnd end = SharedRunEnd::Done;
    };

    static void ShareLock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<CConnectionThread*>(user)->m_shareLocks[data % kLocks].lock();
    }
    static void ShareUnlock(CURL*, curl_lock_data data, void* user) {
        static_cast<CConnectionThread*>(user)->m_shareLocks[data % kLocks].unlock();
    }

    // Under m_mutex: the transfer leaves the multi handle and its caller is woken.
    void Retire(Entry& e, SharedRunEnd end, int code) {
        if (e.bAdded) {
            long connects = 0;
            curl_easy_getinfo(e.easy, CURLINFO_NUM_CONNECTS, &connects);
            g_connectionsOpened += connects;
            curl_multi_remove_handle(m_multi, e.easy);
        }
        e.end = end;
        e.code = code;
        e.bDone = true;
        m_active.erase(std::remove(m_active.begin(), m_active.end(), &e), m_active.end());
    }

    void Drive() {
        for (;;) {
            bool ended = false;
            int waitMs = 1000;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_bQuit) {
                    for (Entry* e : m_incoming)
                        Retire(*e, SharedRunEnd::Stopped, CURLE_OK);
                    while (!m_active.empty())
                        Retire(*m_active.back(), SharedRunEnd::Stopped, CURLE_OK);
                    m_incoming.clear();
                    m_ended.notify_all();
                    return;
                }
                for (Entry* e : m_incoming) {
                    if (e->bCancel) {
                        Retire(*e, SharedRunEnd::Stopped, CURLE_OK);
                        ended = true;
                        continue;
                    }
                    e->watch->lastActivity = Clock::now();
                    curl_multi_add_handle(m_multi, e->easy);
                    e->bAdded = true;
                    m_active.push_back(e);
                }
                m_incoming.clear();
                const auto now = Clock::now();
                for (size_t i = 0; i < m_active.size();) {
                    Entry& e = *m_active[i];
                    if (e.bCancel)
                        Retire(e, SharedRunEnd::Stopped, CURLE_OK); // leaves m_active
                    else if (e.watch->Silent(now, waitMs))
                        Retire(e, SharedRunEnd::Silent, CURLE_OPERATION_TIMEDOUT);
                    else {
                        ++i;
                        continue;
                    }
                    ended = true;
                }
            }
            if (ended)
                m_ended.notify_all();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            ended = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                    if (msg->msg != CURLMSG_DONE)
                        continue;
                    for (Entry* e : m_active)
                        if (e->easy == msg->easy_handle) {
                            Retire(*e, SharedRunEnd::Done, msg->data.result);
                            ended = true;
                            break;
                        }
                }
            }
            if (ended) {
                m_ended.notify_all();
                continue; // what was waiting for the ended transfers may be handed in already
            }
            curl_multi_poll(m_multi, nullptr, 0, waitMs, nullptr);
        }
    }

    static constexpr int kLocks = 8;
    std::mutex m_shareLocks[kLocks];
    CURLM* m_multi = nullptr;
    CURLSH* m_share = nullptr;
    std::mutex m_mutex;
    bool m_bQuit = false;
    std::condition_variable m_ended;
    std::vector<Entry*> m_incoming;
    std::vector<Entry*> m_active;
    CWorkGroup m_drive;
};

} // namespace

SharedRunEnd RunOnSharedConnections(const std::string& extraCa, CURL* easy, SharedTransferWatch& watch,
                                    const CStopToken* stop, int& code) {
    static std::mutex mutex;
    // Never destroyed (a job may still wind down while the process ends); their threads are joined
    // by an exit handler, registered after libcurl set up OpenSSL and so run before its clean-up.
    static auto* threads = new std::map<std::string, std::unique_ptr<CConnectionThread>>();
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        atexit([] {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& entry : *threads)
                entry.second->Shut();
        });
    });
    CConnectionThread* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto& slot = (*threads)[extraCa];
        if (!slot)
            slot = std::make_unique<CConnectionThread>();
        thread = slot.get();
    }
    return thread->Carry(easy, watch, stop, code);
}

long SharedConnectionsOpened() { return g_connectionsOpened.load(); }
