#pragma once
// One HTTP exchange over libcurl. The 2010 services are asked in HTTP/1.0 exactly as they always
// were, each request on a fresh connection; today's services speak HTTP/2 where the server offers it
// and HTTP/1.1 otherwise, on the connections the process keeps and shares (`SharedConnections`), over
// TLS whose certificates are always verified (against the system's store, and the extra CA file that
// CURL_CA_BUNDLE names, as curl's own tool reads it). The proxy variables (http_proxy, https_proxy,
// no_proxy) are honoured as libcurl honours them. A stop token ends a transfer at once (the stopping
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
    Certificate,    // the server's certificate could not be verified (never asked again)
    Tls,            // the secure connection could not be set up
    Other,
};

struct TransferRequest {
    std::string url;                  // canonical http:// or https:// address
    std::vector<std::string> headers; // replace libcurl's own; only Host is added
    bool bModern = false;             // HTTP/1.1 instead of 1.0
    bool bDecodeBody = false;         // offer gzip and deflate, and hand the body on decoded
    const std::string* pPostBody = nullptr; // a POST with this body instead of a GET
    HttpTimeouts timeouts;
    const CStopToken* pStop = nullptr;
    std::string* pRetryAfter = nullptr; // receives the answer's Retry-After value ("" when none)
    std::string* pLocation = nullptr;   // receives the answer's Location value ("" when none)
    std::string* pDisposition = nullptr; // receives the answer's Content-Disposition value ("" when none)
    TransferFailure* pFailure = nullptr; // receives why a NoResponse or BodyFailed outcome came
    std::string* pFailureText = nullptr; // receives libcurl's own words for it ("" when none)
};

// The extra CA file that CURL_CA_BUNDLE names, or "" when it is not set.
std::string ExtraCaFile();

TransferOutcome RunTransfer(const TransferRequest& request, ITransferSink& sink);
