#pragma once
// The connections of today's services, kept and shared by the whole process: one libcurl multi handle
// driven by one thread of its own. Every request of a modern profile (pages, photos, thumbnails) runs
// on it, so that an HTTP/1.1 connection is kept alive and used again, HTTP/2 (offered by ALPN) carries
// several requests on one connection, a proxy's CONNECT tunnel stays open, and TLS sessions and DNS
// answers are shared. The requests of the 2010 services never come here: each keeps its own
// connection, as it always did.

#include "net/StopToken.h"

#include <algorithm>
#include <chrono>
#include <string>

typedef void CURL;

// What the shared thread watches of one transfer while it runs: the transfer's callbacks (on the
// shared thread) set these; the caller reads them once Run has returned.
struct SharedTransferWatch {
    bool bConnected = false;
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    std::chrono::milliseconds receiveLimit{60000}; // no byte for this long once connected ends it

    // Whether the transfer, connected, has been silent past the limit; if not, waitMs is lowered to
    // the time left, so that a poll wakes when the limit is reached.
    bool Silent(std::chrono::steady_clock::time_point now, int& waitMs) const {
        if (!bConnected)
            return false;
        const auto idle = now - lastActivity;
        if (idle >= receiveLimit)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(receiveLimit - idle);
        waitMs = static_cast<int>(std::min<long long>(waitMs, left.count() + 1));
        return false;
    }
};

enum class SharedRunEnd { Done, Stopped, Silent };

// Runs an easy handle, set up by the caller, to its end on the connections kept for the given extra CA
// file (a trust of its own never meets a connection verified under another). Blocks the caller; the
// stop token ends the transfer at once. `code` receives libcurl's result when the end is Done.
SharedRunEnd RunOnSharedConnections(const std::string& extraCa, CURL* easy, SharedTransferWatch& watch,
                                    const CStopToken* stop, int& code);

// Connections opened by the shared thread since the process started (for the tests and benchmarks).
long SharedConnectionsOpened();
