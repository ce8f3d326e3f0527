/*
 * Reads pages, posts forms and downloads files through RunTransfer, and turns each transfer's end
 * into an HttpResult with a reason in plain words. OpenExchange parses the address and fills a
 * TransferRequest whose outputs point into the Exchange and the result. A sink then takes the
 * status and body: CPageSink collects lines in memory, and CFileSink writes to disk. When
 * RunTransfer returns, TakeOutcome copies the outputs and builds the reason through ReasonOf, and
 * each operation then sets ok and error by outcome.
 */
#include "net/HttpClient.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/Tr.h"
#include "net/Url.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

// The header block's lines, in order; libcurl sends them in place of its own.
std::vector<std::string> HeaderLines(const char* block) {
    // Only lines ended by CRLF are kept, and text after the last CRLF is dropped: "A: 1\r\nB:
    // 2\r\n" gives {"A: 1", "B: 2"}.
    std::vector<std::string> lines;
    std::string s(block);
    size_t start = 0;
    for (size_t e; (e = s.find("\r\n", start)) != std::string::npos; start = e + 2)
        lines.push_back(s.substr(start, e - start));
    return lines;
}

// Splits a body into lines as they arrive: LF ends a line, every CR is dropped, a NUL ends the line's
// text. Each line is appended to out with "\r\n".
class CPageSink : public ITransferSink {
public:
    // The status is written through the reference as soon as it arrives, so the caller sees it
    // even when the transfer ends early.
    CPageSink(CString& out, uint32_t& status, size_t maxBytes) : m_out(out), m_status(status), m_nMaxBytes(maxBytes) {}
    // The body passed the limit: the transfer was ended, whatever the server would still send.
    bool TooLarge() const { return m_bTooLarge; }
    bool OnResponse(long status) override {
        m_status = static_cast<uint32_t>(status);
        // A status outside 200..299 ends the transfer as EndedBySink, so an error page's body is
        // never read.
        return status >= 200 && status < 300;
    }
    bool OnBody(const char* data, size_t size) override {
        // Counting comes before any byte is used, so a chunk that crosses the limit is dropped
        // whole: with a limit of 100, chunks of 60 and 60 reach 120, and the second adds nothing.
        m_nBytes += size;
        if (m_nBytes > m_nMaxBytes) {
            m_bTooLarge = true;
            return false;
        }
        for (size_t i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                EndLine();
            } else {
                // Any byte but LF marks a line as begun, even a CR. After a NUL the rest of the
                // line is dropped up to the next LF: "ab\0cd\n" gives "ab\r\n".
                m_bPending = true;
                if (c == '\0')
                    m_bLineCut = true;
                else if (c != '\r' && !m_bLineCut)
                    m_line += c;
            }
        }
        return true;
    }
    // A last line without LF is still a line.
    void FlushLastLine() {
        // Called only after a complete transfer, so a partial last line of a failed one is not
        // added.
        if (m_bPending)
            EndLine();
    }

private:
    void EndLine() {
        m_out += m_line;
        m_out += "\r\n";
        m_line.clear();
        m_bPending = false;
        m_bLineCut = false;
    }
    CString& m_out;
    uint32_t& m_status;
    std::string m_line;
    size_t m_nMaxBytes;
    size_t m_nBytes = 0;
    bool m_bTooLarge = false;
    bool m_bPending = false;
    bool m_bLineCut = false;
};

// Writes the body straight to the file, which it creates or truncates once the status is known.
class CFileSink : public ITransferSink {
public:
    // The file is opened only in OnResponse, so a failed connection leaves no file. Any status
    // opens it, so a non-2xx answer still creates or truncates it before ending the transfer.
    CFileSink(const CString& path, uint32_t& status) : m_path(path), m_status(status) {}
    ~CFileSink() override { Close(); }
    bool OnResponse(long status) override {
        m_status = static_cast<uint32_t>(status);
        m_fd = open(ToFsPath(m_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        // A failed open keeps its errno and ends the transfer, which RunTransfer reports as
        // EndedBySink.
        if (m_fd < 0) {
            m_bOpenFailed = true;
            m_nErrno = errno;
            return false;
        }
        return status >= 200 && status < 300;
    }
    bool OnBody(const char* data, size_t size) override {
        while (size > 0) {
            // Partial writes advance through the chunk and EINTR retries. A write of zero bytes is
            // taken as a full disk (ENOSPC).
            const ssize_t n = write(m_fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_bWriteFailed = true;
                m_nErrno = n < 0 ? errno : ENOSPC;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    bool Close() {
        if (m_fd < 0)
            return true;
        // Close runs once. The destructor's call then does nothing, and an error from close is
        // kept only when no earlier error was recorded, so the first error wins.
        const bool ok = close(m_fd) == 0;
        if (!ok && !m_nErrno)
            m_nErrno = errno;
        m_fd = -1;
        return ok;
    }
    int Errno() const { return m_nErrno; }
    bool OpenFailed() const { return m_bOpenFailed; }
    bool WriteFailed() const { return m_bWriteFailed; }

private:
    CString m_path;
    uint32_t& m_status;
    int m_fd = -1;
    bool m_bOpenFailed = false;
    bool m_bWriteFailed = false;
    int m_nErrno = 0;
};

} // namespace

// The lines end in CRLF so that HeaderLines keeps every one. This block is sent only by the
// profile without bModern.
const char* const CHttpClient::s_szPageHeaders =
    "Accept: text/*\r\nPragma:no-cache\r\nCache-Control:no-cache\r\nExpires:0\r\nUser-Agent: RVK's Datamere Http "
    "Client\r\n";
// OpenExchange tells a download from a page by comparing the pointer to this constant, so callers
// must pass the constant itself, not a copy of its text.
const char* const CHttpClient::s_szDownloadHeaders =
    "Accept: text/*\r\nUser-Agent: RVK's Datamere Http Client\r\nConnection: close\r\nRANGE: bytes=0-\r\n";

// Returned with its "User-Agent: " prefix, since it goes into the request's header lines as it is.
const char* ModernUserAgent() {
    return "User-Agent: Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 "
           "Safari/537.36";
}

CString HttpStatusText(uint32_t code) {
    // Built once, on the first call. TR_NOOP only marks the texts, and Tr translates them at
    // lookup. Codes not listed, such as 2xx, 3xx or 429, give an empty text, which ReasonOf and
    // FailureText take as "no known text".
    static const std::map<uint32_t, std::string> table = [] {
        const std::pair<uint32_t, const char*> rows[] = {
            {100, TR_NOOP("HttpStatus", "客户方错误-继续 [Continue]")},
            {101, TR_NOOP("HttpStatus", "客户方错误-交换协议 [witching Protocols]")},
            {400, TR_NOOP("HttpStatus", "错误请求 [Bad Request]")},
            {401, TR_NOOP("HttpStatus", "网页需要验证信息 [Unauthorized]")},
            {402, TR_NOOP("HttpStatus", "网页需要付费 [Payment Required]")},
            {403, TR_NOOP("HttpStatus", "禁止访问 [Forbidden]")},
            {404, TR_NOOP("HttpStatus", "没有找到网页 [Not Found]")},
            {405, TR_NOOP("HttpStatus", "不允许Http访问该文件 [Method Not Allowed]")},
            {406, TR_NOOP("HttpStatus", "该文件不允许访问 [Not Acceptable]")},
            {407, TR_NOOP("HttpStatus", "该文件需要代理认证 [Proxy Authentication Required]")},
            {408, TR_NOOP("HttpStatus", "对该文件请求超时 [Request Time-out]")},
            {409, TR_NOOP("HttpStatus", "对该文件访问冲突 [Conflict]")},
            {410, TR_NOOP("HttpStatus", "对该文件访问失败 [Gone]")},
            {411, TR_NOOP("HttpStatus", "该文件需要长度信息 [Length Required]")},
            {412, TR_NOOP("HttpStatus", "请求条件失败 [Precondition Failed]")},
            {413, TR_NOOP("HttpStatus", "请求文件实体太大 [Request Entity Too Large]")},
            {414, TR_NOOP("HttpStatus", "请求的URI太长 [Request-URI Too Large]")},
            {415, TR_NOOP("HttpStatus", "不支持媒体类型 [Unsupported Media Type]")},
            {416, TR_NOOP("HttpStatus", "队列请求失败 [Requested range not satisfiable]")},
            {417, TR_NOOP("HttpStatus", "预期失败 [Expectation Failed]")},
            {500, TR_NOOP("HttpStatus", "服务器内部错误 [Internal Server Error]")},
            {501, TR_NOOP("HttpStatus", "未实现请求 [Not Implemented]")},
            {502, TR_NOOP("HttpStatus", "网关失败 [Bad Gateway]")},
            {503, TR_NOOP("HttpStatus", "没有找到服务器 [Service Unavailable]")},
            {504, TR_NOOP("HttpStatus", "网关超时 [Gateway Time-out]")},
            {505, TR_NOOP("HttpStatus", "服务器不支持系统使用的HTTP版本 [HTTP Version not supported]")},
        };
        std::map<uint32_t, std::string> m;
        for (const auto& row : rows)
            m.emplace(row.first, row.second);
        return m;
    }();
    const auto it = table.find(code);
    return it == table.end() ? CString() : Tr("HttpStatus", it->second.c_str());
}

namespace {

// Why a request failed, in plain words, from how its transfer ended.
CString ReasonOf(TransferOutcome outcome, const HttpResult& r, const ParsedUrl& url, const std::string& failureText) {
    const CString host(url.host);
    // The host with its port, such as "h:80", for the connection failures.
    const CString server = host + CString::Formatted(":%u", static_cast<unsigned>(url.port));
    switch (outcome) {
    case TransferOutcome::Complete:
    case TransferOutcome::Stopped:
        return CString();
    case TransferOutcome::EndedBySink:
        // Only a recorded status outside 200..299 gives a reason here. A sink that ends a 2xx
        // transfer (file error, page too large) gives none.
        if (r.status != kNoStatus && (r.status < 200 || r.status > 299)) {
            const CString code = Num(static_cast<long long>(r.status));
            if (const CString text = HttpStatusText(r.status); !text.IsEmpty())
                return Fill(Tr("HttpClient", "服务器回答 %1：%2"), {code, text});
            // These codes have no row in the table, so they get their own text.
            if (r.status == 429 || r.status == 567)
                return Fill(Tr("HttpClient", "服务器回答 %1：请求太多，服务器要求稍后再来 [Too Many Requests]"), {code});
            return Fill(Tr("HttpClient", "服务器回答 %1"), {code});
        }
        return CString();
    case TransferOutcome::NoResponse:
    case TransferOutcome::BodyFailed:
        break;
    }
    // For NoResponse and BodyFailed, the reason comes from the failure kind RunTransfer wrote
    // through request.pFailure into result.failure. Certificate and Tls add libcurl's own text.
    switch (r.failure) {
    case TransferFailure::Refused:
        return Fill(Tr("HttpClient", "无法连接到服务器 %1（连接被拒绝或无法到达）"), {server});
    case TransferFailure::NoHost:
        return Fill(Tr("HttpClient", "找不到服务器 %1"), {host});
    case TransferFailure::NoProxy:
        return Tr("HttpClient", "找不到代理服务器");
    case TransferFailure::Certificate:
        return Fill(Tr("HttpClient", "证书无法验证：%1（%2）"), {host, CString(failureText)});
    case TransferFailure::Tls:
        return Fill(Tr("HttpClient", "无法与服务器 %1 建立安全连接（%2）"), {server, CString(failureText)});
    case TransferFailure::ConnectTimeout:
        return Fill(Tr("HttpClient", "连接服务器 %1 超时"), {server});
    case TransferFailure::Silent:
        return Fill(Tr("HttpClient", "服务器 %1 长时间没有回应"), {server});
    case TransferFailure::Dropped:
        return Fill(Tr("HttpClient", "服务器 %1 断开了连接"), {server});
    case TransferFailure::None:
    case TransferFailure::Other:
        break;
    }
    return Fill(Tr("HttpClient", "网络错误（%1）"), {server});
}

// What the transfer's own outputs land in while it runs.
struct TransferOutputs {
    ParsedUrl url;
    std::string retryAfter, location, disposition, failureText;
};

// The 2010 pages are read through GBK alone: a character GBK cannot hold becomes "?".
void KeepWithinGbk(CString& text) { text = CString(Utf8WithinGbk(text.View())); }

// One request on its way: what libcurl is asked, and where it puts what it hears.
struct Exchange {
    // The request points at this struct's own strings, so an Exchange must stay where it is from
    // OpenExchange until TakeOutcome: a copy's request would still write into the first one.
    TransferRequest request;
    ParsedUrl url;
    std::string retryAfter, location, disposition, failureText;
};

// Prepares the exchange; false (with the result's texts set) when the address is not one.
bool OpenExchange(const CString& url, const HttpProfile& profile, const HttpTimeouts& timeouts,
                         const char* headerBlock, const CStopToken* pStop, Exchange& ex, HttpResult& result) {
    // A bad address fills both texts and runs no transfer.
    if (!ParseHttpUrl(url, ex.url)) {
        result.error = Tr("HttpClient", "非法的URL");
        result.reason = Fill(Tr("HttpClient", "地址有误：%1"), {url});
        return false;
    }
    TransferRequest& request = ex.request;
    request.url = ex.url.Canonical();
    // The modern profile replaces the header block completely. The profile's own headers come
    // after the built-in lines.
    if (profile.bModern) {
        // A browser's request: servers of today refuse or slow down a client they do not know.
        request.bModern = true;
        request.headers = {ModernUserAgent(),
                           headerBlock == CHttpClient::s_szDownloadHeaders
                               ? "Accept: image/*,*/*;q=0.8"
                               : "Accept: text/html,application/xhtml+xml,*/*;q=0.8",
                           "Accept-Language: zh-CN,zh;q=0.9,en;q=0.6"};
        request.headers.insert(request.headers.end(), profile.headers.begin(), profile.headers.end());
        // Downloads are not decoded, so the file holds the bytes exactly as the server sent them.
        request.bDecodeBody = headerBlock != CHttpClient::s_szDownloadHeaders; // files are stored as sent
    } else {
        request.headers = HeaderLines(headerBlock);
    }
    request.pFailureText = &ex.failureText;
    request.timeouts = timeouts;
    request.pStop = pStop;
    request.pRetryAfter = &ex.retryAfter;
    request.pLocation = &ex.location;
    request.pDisposition = &ex.disposition;
    // The failure kind goes straight into the result, while the other outputs go through the
    // Exchange and are copied by TakeOutcome.
    request.pFailure = &result.failure;
    return true;
}

// The result's fields every operation fills the same way once the transfer has ended.
void TakeOutcome(TransferOutcome outcome, const Exchange& ex, HttpResult& result) {
    // Runs after RunTransfer, since ReasonOf reads the status and failure that the transfer wrote
    // into the result.
    result.stopped = outcome == TransferOutcome::Stopped;
    result.retryAfter = CString(ex.retryAfter);
    result.location = ex.location;
    result.reason = ReasonOf(outcome, result, ex.url, ex.failureText);
}

} // namespace

HttpResult CHttpClient::GetPage(const CString& url, CString& out, const CStopToken* pStop) const {
    return ReadPage(url, nullptr, out, pStop);
}

HttpResult CHttpClient::PostForm(const CString& url, const std::string& body, CString& out,
                                 const CStopToken* pStop) const {
    return ReadPage(url, &body, out, pStop);
}

HttpResult CHttpClient::ReadPage(const CString& url, const std::string* postBody, CString& out,
                                 const CStopToken* pStop) const {
    HttpResult result;
    Exchange ex;
    if (!OpenExchange(url, m_profile, m_timeouts, s_szPageHeaders, pStop, ex, result))
        return result;
    if (postBody) {
        ex.request.pPostBody = postBody;
        ex.request.headers.push_back("Content-Type: application/x-www-form-urlencoded;charset=UTF-8");
    }
    CString body;
    // The profile's limit counts only when nonzero, and it can only lower the client's: a profile
    // limit of 2 MB against 8 MB gives 2 MB, and 0 gives 8 MB.
    const size_t maxBytes = m_profile.nMaxPageBytes ? std::min(m_profile.nMaxPageBytes, m_nMaxPageBytes) : m_nMaxPageBytes;
    CPageSink sink(body, result.status, maxBytes);
    const TransferOutcome outcome = RunTransfer(ex.request, sink);
    TakeOutcome(outcome, ex, result);
    if (sink.TooLarge()) {
        // No page is this large: memory stays bounded whatever the server sends, and asking again
        // would bring the same.
        out.Empty();
        result.tooLarge = true;
        result.error = Tr("HttpClient", "页面太大");
        // The shift rounds down to whole MB: a limit of 3.5 MB is shown as 3.
        result.reason = Fill(Tr("HttpClient", "页面超过 %1 MB，已放弃读取"), {Num(static_cast<long long>(maxBytes >> 20))});
        return result;
    }
    switch (outcome) {
    case TransferOutcome::Complete:
        sink.FlushLastLine();
        if (!m_profile.bUtf8Pages)
            KeepWithinGbk(body);
        out += body;
        result.ok = true;
        break;
    // An unlisted status gives an empty error here; FailureText then falls back to the reason.
    case TransferOutcome::EndedBySink: // a status outside 200..299
        out.Empty();
        result.error = HttpStatusText(result.status);
        break;
    case TransferOutcome::NoResponse:
        out.Empty();
        // When SecureFailure holds, the error repeats the full reason instead of the general text.
        result.error = result.SecureFailure() ? result.reason : Tr("HttpClient", "网络错误－无法查询反馈代码");
        break;
    case TransferOutcome::BodyFailed:
        // The lines read so far stay, in the same code page as every other page text.
        if (!m_profile.bUtf8Pages)
            KeepWithinGbk(body);
        out += body;
        result.error = Tr("HttpClient", "接收数据错误");
        break;
    // out stays as it was; TakeOutcome has already set result.stopped.
    case TransferOutcome::Stopped:
        break;
    }
    return result;
}

HttpResult CHttpClient::DownloadFile(const CString& url, const CString& path, const CStopToken* pStop) const {
    HttpResult result;
    Exchange ex;
    if (!OpenExchange(url, m_profile, m_timeouts, s_szDownloadHeaders, pStop, ex, result))
        return result;
    CFileSink sink(path, result.status);
    const TransferOutcome outcome = RunTransfer(ex.request, sink);
    // Closing before reading Errno brings a close error into fileErrno. On Complete the result is
    // ok only if the close worked too.
    const bool closed = sink.Close();
    result.fileErrno = sink.Errno();
    // Taken whatever the outcome; it is "" when the answer had no such header.
    result.dispositionName = DispositionFileName(ex.disposition);
    TakeOutcome(outcome, ex, result);
    switch (outcome) {
    case TransferOutcome::Complete:
        result.ok = closed;
        break;
    case TransferOutcome::NoResponse:
        result.error = result.SecureFailure() ? result.reason : Tr("HttpClient", "网络错误－无法查询反馈代码");
        break;
    case TransferOutcome::BodyFailed:
        result.error = Tr("HttpClient", "网络错误");
        break;
    // File failures show through fileErrno rather than an error text.
    case TransferOutcome::EndedBySink: // status outside 200..299, no file, or a failed write: no text
    case TransferOutcome::Stopped:
        break;
    }
    return result;
}

CString HttpResult::FailureText() const {
    // A status counts as an answer only in 100..999 and outside 200..299. For such an answer with
    // no table text (429, say), or when error is empty, the reason is returned; a 404 instead
    // returns its table text.
    const bool answered = status >= 100 && status <= 999 && (status < 200 || status > 299);
    if ((answered && HttpStatusText(status).IsEmpty()) || error.IsEmpty())
        return reason;
    return error;
}
