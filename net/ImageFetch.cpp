#include "net/ImageFetch.h"

#include "core/FsPath.h"
#include "net/HttpClient.h"
#include "net/Url.h"


namespace {

class CMemorySink : public ITransferSink {
public:
    CMemorySink(std::string& bytes, size_t max) : m_bytes(bytes), m_max(max) {}
    bool OnResponse(long status) override { return status >= 200 && status < 300; }
    bool OnBody(const char* data, size_t size) override {
        if (m_bytes.size() + size > m_max)
            return false;
        m_bytes.append(data, size);
        return true;
    }

private:
    std::string& m_bytes;
    size_t m_max;
};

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
        request.headers = {"Accept: image/*,*/*;q=0.8", ModernUserAgent()};
        request.headers.insert(request.headers.end(), profile->headers.begin(), profile->headers.end());
    }
    request.timeouts = timeouts;
    request.pStop = pStop;
    CMemorySink sink(bytes, nMaxBytes);
    return RunTransfer(request, sink) == TransferOutcome::Complete;
}

bool DownloadToFile(const CString& address, const CString& path, const CStopToken* pStop,
                    const HttpTimeouts& timeouts) {
    const CString partPath = path + ".part";
    CHttpClient client;
    client.m_timeouts = timeouts;
    const int ok = client.DownloadFile(address, partPath, pStop);
    const std::string fsPart = ToFsPath(partPath);
    if (!ok || rename(fsPart.c_str(), ToFsPath(path).c_str()) != 0) {
        remove(fsPart.c_str());
        return false;
    }
    return true;
}
