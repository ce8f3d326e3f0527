#pragma once
// One HTTP exchange a call: HTTP/1.0 GETs with the 2010 header blocks, each on a fresh connection, or,
// under a service's profile of today, HTTP/1.1 or HTTP/2 with a browser's headers and the service's
// own (a Referer) on the connections the process keeps. Redirections are never followed; every 2xx is
// success. Each call returns what happened as an `HttpResult` the caller owns: the client keeps no
// state of a request, so one client serves any number of threads at once.
//
// A stop token passed to a call ends it at once (the result is then `stopped`, with no text).

#include "core/CString.h"
#include "net/CurlTransfer.h"
#include "net/StopToken.h"

#include <cstdint>
#include <string>
#include <vector>

// How a service of today wants to be asked. The default profile is the 2010 requests, byte for byte.
struct HttpProfile {
    bool bModern = false;             // HTTP/1.1, a browser's User-Agent, compressed pages decoded
    bool bUtf8Pages = false;          // pages stay in the server's UTF-8 for readers that decode themselves
    std::vector<std::string> headers; // added to every request, as "Name: value"
    size_t nMaxPageBytes = 0;         // a page's bound for this service, when below the client's own
};

// The status of a result that got no answer.
const uint32_t kNoStatus = 0xFFFFFFFF;

// What one request brought.
struct HttpResult {
    bool ok = false;          // a 2xx answer read to its end (a file: written and closed)
    bool stopped = false;     // the stop token ended it
    uint32_t status = kNoStatus;
    // The failure's text as the status table and the client's own texts name it ("没有找到网页 [Not
    // Found]", "非法的URL", "网络错误"…); empty when this failure names none (a status without a row
    // of the table, a file that could not be made, a stop).
    CString error;
    // Why it failed, in plain words for the user: the server that could not be reached or found,
    // a time-out, the status the server answered. Empty after a success.
    CString reason;
    CString retryAfter;          // the answer's Retry-After, as sent; empty when none
    std::string location;        // the answer's Location (a redirection, never followed)
    std::string dispositionName; // the file name its Content-Disposition gives (UTF-8), or ""
    int fileErrno = 0;           // a file that could not be created, written or closed: the system's error number
    bool tooLarge = false;       // a page over the bound (asking again brings the same)
    TransferFailure failure = TransferFailure::None; // why no answer came (None when one came)

    explicit operator bool() const { return ok; }
    // The failure where failures are listed: the status table's text where it has a row, else the
    // plain reason.
    CString FailureText() const;
    // The plain reason, or the text when the failure has no reason (an address that is not one).
    const CString& ReasonOrText() const { return reason.IsEmpty() ? error : reason; }
    // The secure connection failed (a certificate that cannot be verified): the reason is the text.
    bool SecureFailure() const { return failure == TransferFailure::Certificate || failure == TransferFailure::Tls; }
};

class CHttpClient {
public:
    explicit CHttpClient(HttpProfile profile = HttpProfile()) : m_profile(std::move(profile)) {}

    // Appends the page to `out` (emptied on a failure): the server's UTF-8, taken through GBK alone
    // as the 2010 pages always were (characters GBK lacks become "?"), or as sent under a profile
    // with bUtf8Pages. Lines end in "\r\n".
    HttpResult GetPage(const CString& url, CString& out, const CStopToken* pStop = nullptr) const;
    // Writes the body byte for byte to `path`, created or truncated once the answer's status is known.
    HttpResult DownloadFile(const CString& url, const CString& path, const CStopToken* pStop = nullptr) const;
    // A POST of a form body, read back as GetPage reads a page (modern profiles only).
    HttpResult PostForm(const CString& url, const std::string& body, CString& out, const CStopToken* pStop = nullptr) const;

    // How requests are made. Set before the requests, never by them.
    const HttpProfile& Profile() const { return m_profile; }
    void SetProfile(HttpProfile profile) { m_profile = std::move(profile); }
    const HttpTimeouts& Timeouts() const { return m_timeouts; }
    void SetTimeouts(const HttpTimeouts& timeouts) { m_timeouts = timeouts; }
    // The largest page GetPage takes (far above any real page); a larger one fails at that size.
    void SetMaxPageBytes(size_t bytes) { m_nMaxPageBytes = bytes; }

    static const char* const s_szPageHeaders;
    static const char* const s_szDownloadHeaders;

private:
    HttpResult ReadPage(const CString& url, const std::string* postBody, CString& out, const CStopToken* pStop) const;

    HttpProfile m_profile;
    HttpTimeouts m_timeouts;
    size_t m_nMaxPageBytes = 32u << 20;
};

// The file name of a Content-Disposition value: filename*=UTF-8''… decoded, else filename=, quoted or
// not; only its last path segment. "" when it names none.
std::string DispositionFileName(const std::string& value);

// The User-Agent header line of a browser, sent to the services of today.
const char* ModernUserAgent();

// The status table's text for a code, or nullptr when the code has no row.
CString HttpStatusText(uint32_t code); // in the language spoken; empty for a status without a row
