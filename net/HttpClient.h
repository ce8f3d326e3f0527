#pragma once
// Reads pages as GBK text and stores files byte for byte, each call one complete HTTP exchange from
// a fresh connection: HTTP/1.0 GETs with the described header blocks, or, under a service's profile
// of today, HTTP/1.1 with a browser's headers and the service's own (a Referer). Redirections are never followed; every 2xx is success. The
// operations return 1 or 0 and leave a Chinese failure text in m_strLastError, which is never
// cleared and only overwritten on the failures that name a text.
//
// One client serves one operation at a time; it holds no lock. A stop token passed to an operation
// ends it at once (the operation then returns 0 and sets no text).

#include "core/CString.h"
#include "net/CurlTransfer.h"
#include "net/StopToken.h"

#include <cstdint>
#include <string>
#include <vector>

// How a service of today wants to be asked. The default profile is the described requests, byte for byte.
struct HttpProfile {
    bool bModern = false;             // HTTP/1.1, a browser's User-Agent, compressed pages decoded
    bool bUtf8Pages = false;          // pages stay in the server's UTF-8 for readers that decode themselves
    std::vector<std::string> headers; // added to every request, as "Name: value"
    size_t nMaxPageBytes = 0;         // a page's bound for this service, when below the client's own
};

class CHttpClient {
public:
    CHttpClient();

    int GetPage(const CString& url, CString& out, const CStopToken* pStop = nullptr);
    int DownloadFile(const CString& url, const CString& path, const CStopToken* pStop = nullptr);
    // A POST of a form body, read back as GetPage reads a page (modern profiles only).
    int PostForm(const CString& url, const std::string& body, CString& out, const CStopToken* pStop = nullptr);

    HttpProfile m_profile;

    // What the last failure is called where a failure is listed: m_strLastError, or for a status the
    // status table has no text for (429, 567, …) the plain reason.
    CString FailureText() const;

    CString m_strLastError;
    CString m_strServer;
    uint16_t m_nPort = 80;
    CString m_strObject;
    uint32_t m_dwRequestFlags = 0;
    uint32_t m_dwStatusCode = 0xFFFFFFFF;
    uint32_t m_dwServiceType = 0;
    CString m_strLine;

    // After DownloadFile: the system's error number when the file could not be created, written or
    // closed (a full disk, a folder that is gone), 0 otherwise. Such a failure is not the network's.
    int m_nFileErrno = 0;
    // Why the last operation failed, in plain words for the user (GBK): the server that could not be
    // reached or found, a time-out, the status the server answered. Empty after a success.
    CString m_strReason;
    // The Retry-After header of the last answer, as sent; empty when it had none.
    CString m_strRetryAfter;
    // The Location header of the last answer (a redirection, never followed here); empty when none.
    std::string m_location;
    // The file name the last answer's Content-Disposition gives (UTF-8, as sent); empty when none.
    std::string m_dispositionName;

    // Connect and receive limits; the tests shorten them.
    HttpTimeouts m_timeouts;
    // The largest page GetPage takes (far above any real page); a larger one fails at that size.
    size_t m_nMaxPageBytes = 32u << 20;
    // After GetPage: the page passed m_nMaxPageBytes (a failure that asking again cannot mend).
    bool m_bTooLarge = false;
    // Why the last transfer got no answer (None when it got one).
    TransferFailure Failure() const { return m_failure; }
    // The secure connection failed (a certificate that cannot be verified): the reason is the text.
    bool SecureFailure() const { return m_failure == TransferFailure::Certificate || m_failure == TransferFailure::Tls; }

    // Sets the text of a status code from the status table; a code without a row changes nothing.
    void ReportStatus(uint32_t code);
    // Converts a text from UTF-8 to GBK in place; characters GBK cannot hold become "?".
    static void Utf8ToLocal(CString& text);

    static const char* const s_szPageHeaders;
    static const char* const s_szDownloadHeaders;

private:
    std::string m_retryAfter;
    TransferFailure m_failure = TransferFailure::None;
    void SetReason(TransferOutcome outcome);
    // Steps shared by both operations: resets the status fields and parses the address. On failure
    // sets "非法的URL" and returns false.
    bool OpenRequest(const CString& url, TransferRequest& request, const char* headerBlock, const CStopToken* pStop);
    int ReadPage(TransferRequest& request, CString& out);
    std::string m_failureText;
    std::string m_disposition;
};

// The file name of a Content-Disposition value: filename*=UTF-8''… decoded, else filename=, quoted or
// not; only its last path segment. "" when it names none.
std::string DispositionFileName(const std::string& value);

// The User-Agent header line of a browser, sent to the services of today.
const char* ModernUserAgent();

// The status table's text for a code, or nullptr when the code has no row. GBK.
const char* HttpStatusText(uint32_t code);
