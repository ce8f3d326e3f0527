#include "net/ImageFetch.h"

#include "core/FsPath.h"
#include "net/HttpClient.h"
#include "net/RetryPolicy.h"
#include "net/Url.h"


namespace {

class CMemorySink : public ITransferSink {
public:
    CMemorySink(std::string& bytes, size_t max, uint32_t& status) : m_bytes(bytes), m_max(max), m_status(status) {}
    // Records every status, but accepts the body only of a 2xx answer.
    bool OnResponse(long status) override {
        m_status = static_cast<uint32_t>(status);
        return status >= 200 && status < 300;
    }
    bool OnBody(const char* data, size_t size) override {
        // Refuses a chunk that would pass the bound, appending nothing: with max 100 and 90 bytes
        // held, a 20-byte chunk ends the transfer.
        if (m_bytes.size() + size > m_max)
            return false;
        m_bytes.append(data, size);
        return true;
    }

private:
    std::string& m_bytes;
    size_t m_max;
    uint32_t& m_status;
};

// The images of a service of today are asked again as its pages are, but briefly: a thumbnail is
// not worth a long wait. The 2010 images are asked once.
RetryPolicy ImageRetry(bool modern) {
    RetryPolicy policy;
    // The counter counts the first request as attempt 1, so 1 allows no retry and 3 allows two,
    // after pauses of 500 and 1000 ms.
    policy.attempts = modern ? 3 : 1;
    policy.firstPause = std::chrono::milliseconds(500);
    policy.maxRetryAfter = std::chrono::milliseconds(10000);
    return policy;
}

} // namespace

bool FetchImageBytes(const CString& address, std::string& bytes, const CStopToken* pStop,
                     const HttpTimeouts& timeouts, size_t nMaxBytes, const HttpProfile* profile) {
    bytes.clear();
    if (!LooksLikeHttpUrl(address))
        return ReadWholeFile(address, bytes, nMaxBytes);
    ParsedUrl url;
    if (!ParseHttpUrl(address, url))
        return false;
    TransferRequest request;
    request.url = url.Canonical();
    request.headers = {"Accept: */*", "User-Agent: RVK's Datamere Http Client"};
    if (profile && profile->bModern) {
        request.bModern = true;
        // The modern headers replace the default pair entirely; the profile's own headers follow
        // them.
        request.headers = {"Accept: image/*,*/*;q=0.8", ModernUserAgent()};
        request.headers.insert(request.headers.end(), profile->headers.begin(), profile->headers.end());
    }
    request.timeouts = timeouts;
    request.pStop = pStop;
    std::string retryAfter;
    request.pRetryAfter = &retryAfter;
    CRetryCounter retries(ImageRetry(request.bModern));
    while (true) {
        // A fresh result for each attempt keeps the previous attempt's status and failure out of
        // the counter's decision.
        HttpResult result;
        request.pFailure = &result.failure;
        bytes.clear();
        CMemorySink sink(bytes, nMaxBytes, result.status);
        const TransferOutcome outcome = RunTransfer(request, sink);
        if (outcome == TransferOutcome::Complete)
            return true;
        bytes.clear();
        // An image over the bound is over it the next time too.
        result.tooLarge = outcome == TransferOutcome::EndedBySink && result.status >= 200 && result.status < 300;
        result.retryAfter = CString(retryAfter);
        const RetryStep step = retries.After(result);
        if (outcome == TransferOutcome::Stopped || !step.again)
            return false;
        // Without a token the pause is still slept, on one that is never stopped.
        const CStopToken never;
        if ((pStop ? *pStop : never).WaitFor(step.Wait()))
            return false;
    }
}

bool DownloadToFile(const CString& address, const CString& path, const CStopToken* pStop,
                    const HttpTimeouts& timeouts) {
    const CString partPath = path + ".part";
    CHttpClient client;
    client.SetTimeouts(timeouts);
    const bool ok = client.DownloadFile(address, partPath, pStop).ok;
    const std::string fsPart = ToFsPath(partPath);
    if (!ok || rename(fsPart.c_str(), ToFsPath(path).c_str()) != 0) {
        remove(fsPart.c_str());
        return false;
    }
    return true;
}
