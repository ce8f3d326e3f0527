#pragma once
// One HTTP/1.0 GET exchange over a fresh libcurl handle: no connection is kept or reused. The
// transfer runs on libcurl's multi interface so that a stop token ends it at once (the stopping
// thread wakes the poll), also while connecting or while the server stalls.

#include "net/StopToken.h"

#include <string>
#include <vector>

struct HttpTimeouts {
    int nConnectMs = 10000; // per connection attempt
    int nConnectRetries = 3; // further attempts after a failed connect
    int nBackoffMs = 1000;  // pause before each further attempt
    int nReceiveMs = 60000; // no byte for this long ends the transfer
};

class ITransferSink {
public:
    virtual ~ITransferSink() = default;
    // The final status line and headers have arrived. false ends the transfer.
    virtual bool OnResponse(long status) = 0;
    // A chunk of the body. false ends the transfer.
    virtual bool OnBody(const char* data, size_t size) = 0;
};

enum class TransferOutcome {
    Complete,      // the whole body was delivered
    NoResponse,    // no connection, or the connection ended before a status line arrived
    BodyFailed,    // the status arrived, then the connection failed or went silent
    EndedBySink,   // the sink asked to end
    Stopped,       // the stop token was set
};

// Why a transfer got no answer or lost it, for a reason in plain words.
enum class TransferFailure {
    None,
    Refused,        // the server refused the connection, or could not be reached
    NoHost,         // the host name is unknown
    NoProxy,        // the proxy's host name is unknown
    ConnectTimeout, // no connection within the limit
    Silent,         // connected, then no byte for the receive limit
    Dropped,        // the connection ended early
    Other,
};

struct TransferRequest {
    std::string url;                  // canonical http:// address
    std::vector<std::string> headers; // replace libcurl's own; only Host is added
    HttpTimeouts timeouts;
    const CStopToken* pStop = nullptr;
    std::string* pRetryAfter = nullptr; // receives the answer's Retry-After value ("" when none)
    TransferFailure* pFailure = nullptr; // receives why a NoResponse or BodyFailed outcome came
};

TransferOutcome RunTransfer(const TransferRequest& request, ITransferSink& sink);
