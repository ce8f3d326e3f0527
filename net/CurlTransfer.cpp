#include "net/CurlTransfer.h"
#include "net/SharedConnections.h"
#include "net/TlsTrust.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// State of one attempt, reached from libcurl's callbacks on the calling thread.
struct Attempt {
    ITransferSink* sink = nullptr;
    CURL* easy = nullptr;
    SharedTransferWatch watch; // connected, and the last byte's time
    bool bResponse = false;
    bool bEndedBySink = false;
    std::string* pRetryAfter = nullptr;
    std::string* pLocation = nullptr;
    std::string* pDisposition = nullptr;
};

// The value of a header line of the given name (lower case, with its colon), trimmed; false for any
// other line.
bool HeaderValue(const char* name, const char* data, size_t len, std::string& value) {
    const size_t n = strlen(name);
    if (len < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower(static_cast<unsigned char>(data[i])) != name[i])
            return false;
    size_t b = n, e = len;
    while (b < e && (data[b] == ' ' || data[b] == '\t'))
        ++b;
    while (e > b && (data[e - 1] == '\r' || data[e - 1] == '\n' || data[e - 1] == ' '))
        --e;
    value.assign(data + b, e - b);
    return true;
}

int OnConnected(void* user, char*, char*, int, int) {
    auto* a = static_cast<Attempt*>(user);
    a->watch.bConnected = true;
    a->watch.lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* a = static_cast<Attempt*>(user);
    const size_t len = size * n;
    a->watch.lastActivity = Clock::now();
    const bool blank = (len == 2 && data[0] == '\r' && data[1] == '\n') || (len == 1 && data[0] == '\n');
    if (!blank) {
        if (a->pRetryAfter)
            HeaderValue("retry-after:", data, len, *a->pRetryAfter);
        if (a->pLocation)
            HeaderValue("location:", data, len, *a->pLocation);
        if (a->pDisposition)
            HeaderValue("content-disposition:", data, len, *a->pDisposition);
        return len;
    }
    long status = 0;
    curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return len; // an interim answer; the final one follows
    a->bResponse = true;
    if (!a->sink->OnResponse(status)) {
        a->bEndedBySink = true;
        return 0;
    }
    return len;
}

size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* a = static_cast<Attempt*>(user);
    const size_t len = size * n;
    a->watch.lastActivity = Clock::now();
    if (!a->bResponse) {
        // A response without a header block still has a status by now.
        long status = 0;
        curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &status);
        a->bResponse = true;
        if (!a->sink->OnResponse(status)) {
            a->bEndedBySink = true;
            return 0;
        }
    }
    if (!a->sink->OnBody(data, len)) {
        a->bEndedBySink = true;
        return 0;
    }
    return len;
}

enum class AttemptResult { Done, ConnectFailed, Failed, Stopped };

// Hands the connection the process's trust store (the system's certificates, read once, and the extra
// CA file's): the file adds trust, it never replaces the system's.
CURLcode UseTrustStore(CURL*, void* sslContext, void* file) {
    X509_STORE* store = TrustStore(static_cast<const char*>(file));
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store); // takes the reference
    return CURLE_OK;
}

// Sets the options every attempt has; `extraCa` must outlive the transfer.
void SetUpEasy(CURL* h, const TransferRequest& req, curl_slist* headers, Attempt& a, char* errorText,
               const std::string& extraCa) {
    curl_easy_setopt(h, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Today's services: HTTP/2 where the server offers it (ALPN), else HTTP/1.1.
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, req.bModern ? CURL_HTTP_VERSION_2TLS : CURL_HTTP_VERSION_1_0);
    if (req.pPostBody) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.pPostBody->size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, req.pPostBody->data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    if (req.bDecodeBody)
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // Verification stays on (libcurl's default, said here so that no one turns it off by accident).
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (req.url.compare(0, 8, "https://") == 0) {
        // libcurl would read the system's bundle again for every connection; the store is given instead.
        curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, UseTrustStore);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, const_cast<char*>(extraCa.c_str()));
    }
    errorText[0] = '\0';
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy's answer to CONNECT is no answer of the server's: only the server's reach the sink.
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!req.bModern) {
        // The 2010 services: one connection per request, as they were always asked.
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    }
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.timeouts.nConnectMs));
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 64L * 1024);
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &a);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &a);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a);
}

// A request of today's services, on the process's kept connections.
AttemptResult RunSharedAttempt(const TransferRequest& req, CURL* h, Attempt& a, CURLcode& code,
                               const std::string& extraCa) {
    a.watch.receiveLimit = std::chrono::milliseconds(req.timeouts.nReceiveMs);
    int result = CURLE_OK;
    const SharedRunEnd end = RunOnSharedConnections(extraCa, h, a.watch, req.pStop, result);
    code = static_cast<CURLcode>(result);
    if (end == SharedRunEnd::Stopped)
        return AttemptResult::Stopped;
    if (end == SharedRunEnd::Silent)
        return AttemptResult::Failed;
    if (code != CURLE_OK)
        return a.watch.bConnected ? AttemptResult::Failed : AttemptResult::ConnectFailed;
    return AttemptResult::Done;
}

AttemptResult RunAttempt(const TransferRequest& req, curl_slist* headers, Attempt& a, CURLcode& code,
                         char* errorText) {
    EasyHandle easy(curl_easy_init());
    if (!easy)
        return AttemptResult::ConnectFailed;
    CURL* h = easy.get();
    a.easy = h;
    const std::string extraCa = ExtraCaFile(); // read afresh: a test may set it
    SetUpEasy(h, req, headers, a, errorText, extraCa);
    code = CURLE_OK;
    if (req.bModern)
        return RunSharedAttempt(req, h, a, code, extraCa);

    MultiHandle multi(curl_multi_init());
    if (!multi)
        return AttemptResult::ConnectFailed;
    curl_multi_add_handle(multi.get(), h);

    int waker = 0;
    if (req.pStop) {
        CURLM* m = multi.get();
        waker = req.pStop->AddWaker([m] { curl_multi_wakeup(m); });
    }

    AttemptResult result = AttemptResult::Done;
    int running = 1;
    a.watch.receiveLimit = std::chrono::milliseconds(req.timeouts.nReceiveMs);
    for (;;) {
        if (req.pStop && req.pStop->IsStopped()) {
            result = AttemptResult::Stopped;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = AttemptResult::Failed;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
                if (msg->msg == CURLMSG_DONE)
                    code = msg->data.result;
            }
            if (code != CURLE_OK)
                result = a.watch.bConnected ? AttemptResult::Failed : AttemptResult::ConnectFailed;
            break;
        }
        int waitMs = 1000;
        if (a.watch.Silent(Clock::now(), waitMs)) {
            code = CURLE_OPERATION_TIMEDOUT;
            result = AttemptResult::Failed;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, waitMs, nullptr);
    }

    if (req.pStop)
        req.pStop->RemoveWaker(waker);
    curl_multi_remove_handle(multi.get(), h);
    return result;
}

// Waits the back-off before the next connection attempt; false when the stop came meanwhile.
bool PauseBeforeRetry(const TransferRequest& req) {
    const std::chrono::milliseconds pause(req.timeouts.nBackoffMs);
    if (req.pStop)
        return !req.pStop->WaitFor(pause);
    std::this_thread::sleep_for(pause);
    return true;
}

} // namespace

namespace {

TransferFailure FailureOf(CURLcode code, bool connected) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return TransferFailure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
        return TransferFailure::NoHost;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TransferFailure::NoProxy;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return TransferFailure::Certificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        return TransferFailure::Tls;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? TransferFailure::Silent : TransferFailure::ConnectTimeout;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return TransferFailure::Dropped;
    default:
        return TransferFailure::Other;
    }
}

} // namespace

std::string ExtraCaFile() {
    const char* file = getenv("CURL_CA_BUNDLE");
    return file ? file : "";
}

TransferOutcome RunTransfer(const TransferRequest& req, ITransferSink& sink) {
    GlobalInit();
    HeaderList headers;
    for (const std::string& line : req.headers)
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    // Over a proxy an HTTP/1.0 request carries nothing but the absolute address and Host: libcurl's
    // own Proxy-Connection header is removed.
    headers.reset(curl_slist_append(headers.release(), "Proxy-Connection:"));

    for (int attempt = 0;; ++attempt) {
        Attempt a;
        a.sink = &sink;
        a.pRetryAfter = req.pRetryAfter;
        if (req.pRetryAfter)
            req.pRetryAfter->clear();
        a.pLocation = req.pLocation;
        if (req.pLocation)
            req.pLocation->clear();
        a.pDisposition = req.pDisposition;
        if (req.pDisposition)
            req.pDisposition->clear();
        CURLcode code = CURLE_OK;
        char errorText[CURL_ERROR_SIZE];
        const AttemptResult r = RunAttempt(req, headers.get(), a, code, errorText);
        const TransferFailure failure = code == CURLE_OK
                                            ? (r == AttemptResult::Done ? TransferFailure::None : TransferFailure::Other)
                                            : FailureOf(code, a.watch.bConnected);
        if (req.pFailure)
            *req.pFailure = failure;
        if (req.pFailureText)
            *req.pFailureText = code == CURLE_OK ? std::string() : errorText[0] ? errorText : curl_easy_strerror(code);
        if (r == AttemptResult::Stopped)
            return TransferOutcome::Stopped;
        if (a.bEndedBySink)
            return TransferOutcome::EndedBySink;
        if (r == AttemptResult::Done)
            return a.bResponse ? TransferOutcome::Complete : TransferOutcome::NoResponse;
        if (r == AttemptResult::Failed)
            return a.bResponse ? TransferOutcome::BodyFailed : TransferOutcome::NoResponse;
        // No connection could be made: try again after the back-off, as often as allowed. A certificate
        // that cannot be verified stays so.
        if (attempt >= req.timeouts.nConnectRetries || failure == TransferFailure::Certificate)
            return TransferOutcome::NoResponse;
        if (!PauseBeforeRetry(req))
            return TransferOutcome::Stopped;
    }
}
