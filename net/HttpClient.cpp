#include "net/HttpClient.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "net/Url.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

const uint32_t kFlagExistingConnect = 0x20000000;
const uint32_t kFlagNoAutoRedirect = 0x00200000;
const uint32_t kServiceHttp = 3;

CString Text(const char* utf8) { return FromUtf8(utf8); }

// The header block's lines, in order; libcurl sends them in place of its own.
std::vector<std::string> HeaderLines(const char* block) {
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
    CPageSink(CString& out, uint32_t& status, size_t maxBytes) : m_out(out), m_status(status), m_nMaxBytes(maxBytes) {}
    // The body passed the limit: the transfer was ended, whatever the server would still send.
    bool TooLarge() const { return m_bTooLarge; }
    bool OnResponse(long status) override {
        m_status = static_cast<uint32_t>(status);
        return status >= 200 && status < 300;
    }
    bool OnBody(const char* data, size_t size) override {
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
    CFileSink(const CString& path, uint32_t& status) : m_path(path), m_status(status) {}
    ~CFileSink() override { Close(); }
    bool OnResponse(long status) override {
        m_status = static_cast<uint32_t>(status);
        m_fd = open(ToFsPath(m_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_bOpenFailed = true;
            m_nErrno = errno;
            return false;
        }
        return status >= 200 && status < 300;
    }
    bool OnBody(const char* data, size_t size) override {
        while (size > 0) {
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

const char* const CHttpClient::s_szPageHeaders =
    "Accept: text/*\r\nPragma:no-cache\r\nCache-Control:no-cache\r\nExpires:0\r\nUser-Agent: RVK's Datamere Http "
    "Client\r\n";
const char* const CHttpClient::s_szDownloadHeaders =
    "Accept: text/*\r\nUser-Agent: RVK's Datamere Http Client\r\nConnection: close\r\nRANGE: bytes=0-\r\n";

const char* ModernUserAgent() {
    return "User-Agent: Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 "
           "Safari/537.36";
}

const char* HttpStatusText(uint32_t code) {
    static const std::map<uint32_t, std::string> table = [] {
        const std::pair<uint32_t, const char*> rows[] = {
            {100, "客户方错误-继续 [Continue]"},
            {101, "客户方错误-交换协议 [witching Protocols]"},
            {400, "错误请求 [Bad Request]"},
            {401, "网页需要验证信息 [Unauthorized]"},
            {402, "网页需要付费 [Payment Required]"},
            {403, "禁止访问 [Forbidden]"},
            {404, "没有找到网页 [Not Found]"},
            {405, "不允许Http访问该文件 [Method Not Allowed]"},
            {406, "该文件不允许访问 [Not Acceptable]"},
            {407, "该文件需要代理认证 [Proxy Authentication Required]"},
            {408, "对该文件请求超时 [Request Time-out]"},
            {409, "对该文件访问冲突 [Conflict]"},
            {410, "对该文件访问失败 [Gone]"},
            {411, "该文件需要长度信息 [Length Required]"},
            {412, "请求条件失败 [Precondition Failed]"},
            {413, "请求文件实体太大 [Request Entity Too Large]"},
            {414, "请求的URI太长 [Request-URI Too Large]"},
            {415, "不支持媒体类型 [Unsupported Media Type]"},
            {416, "队列请求失败 [Requested range not satisfiable]"},
            {417, "预期失败 [Expectation Failed]"},
            {500, "服务器内部错误 [Internal Server Error]"},
            {501, "未实现请求 [Not Implemented]"},
            {502, "网关失败 [Bad Gateway]"},
            {503, "没有找到服务器 [Service Unavailable]"},
            {504, "网关超时 [Gateway Time-out]"},
            {505, "服务器不支持系统使用的HTTP版本 [HTTP Version not supported]"},
        };
        std::map<uint32_t, std::string> m;
        for (const auto& row : rows)
            m.emplace(row.first, Utf8ToGbk(row.second));
        return m;
    }();
    const auto it = table.find(code);
    return it == table.end() ? nullptr : it->second.c_str();
}

CHttpClient::CHttpClient() : m_dwRequestFlags(kFlagExistingConnect | kFlagNoAutoRedirect) {}

void CHttpClient::ReportStatus(uint32_t code) {
    if (const char* text = HttpStatusText(code))
        m_strLastError = text;
}

void CHttpClient::SetReason(TransferOutcome outcome) {
    const CString server = m_strServer + CString::Formatted(":%u", static_cast<unsigned>(m_nPort));
    switch (outcome) {
    case TransferOutcome::Complete:
    case TransferOutcome::Stopped:
        m_strReason.Empty();
        return;
    case TransferOutcome::EndedBySink:
        if (m_dwStatusCode != 0xFFFFFFFF && (m_dwStatusCode < 200 || m_dwStatusCode > 299)) {
            m_strReason = CString::Formatted(Utf8ToGbk("服务器回答 %u").c_str(), static_cast<unsigned>(m_dwStatusCode));
            if (const char* text = HttpStatusText(m_dwStatusCode))
                m_strReason += Text("：") + CString(text);
            else if (m_dwStatusCode == 429 || m_dwStatusCode == 567)
                m_strReason += Text("：请求太多，服务器要求稍后再来 [Too Many Requests]");
        }
        return;
    case TransferOutcome::NoResponse:
    case TransferOutcome::BodyFailed:
        break;
    }
    switch (m_failure) {
    case TransferFailure::Refused:
        m_strReason = Text("无法连接到服务器 ") + server + Text("（连接被拒绝或无法到达）");
        break;
    case TransferFailure::NoHost:
        m_strReason = Text("找不到服务器 ") + m_strServer;
        break;
    case TransferFailure::NoProxy:
        m_strReason = Text("找不到代理服务器");
        break;
    case TransferFailure::Certificate:
        m_strReason = Text("证书无法验证：") + m_strServer + Text("（") + CString(m_failureText) + Text("）");
        break;
    case TransferFailure::Tls:
        m_strReason = Text("无法与服务器 ") + server + Text(" 建立安全连接（") + CString(m_failureText) + Text("）");
        break;
    case TransferFailure::ConnectTimeout:
        m_strReason = Text("连接服务器 ") + server + Text(" 超时");
        break;
    case TransferFailure::Silent:
        m_strReason = Text("服务器 ") + server + Text(" 长时间没有回应");
        break;
    case TransferFailure::Dropped:
        m_strReason = Text("服务器 ") + server + Text(" 断开了连接");
        break;
    case TransferFailure::None:
    case TransferFailure::Other:
        m_strReason = Text("网络错误（") + server + Text("）");
        break;
    }
}

void CHttpClient::Utf8ToLocal(CString& text) { text = CString(Utf8ToGbkOnly(text.View())); }

bool CHttpClient::OpenRequest(const CString& url, TransferRequest& request, const char* headerBlock,
                              const CStopToken* pStop) {
    m_dwStatusCode = 0xFFFFFFFF;
    m_dwServiceType = 0;
    m_strReason.Empty();
    m_failure = TransferFailure::None;
    m_failureText.clear();
    m_bTooLarge = false;
    ParsedUrl parsed;
    if (!ParseHttpUrl(url, parsed)) {
        m_strLastError = Text("非法的URL");
        m_strReason = Text("地址有误：") + url;
        return false;
    }
    m_dwServiceType = kServiceHttp;
    m_strServer = CString(parsed.host);
    m_nPort = parsed.port;
    m_strObject = CString(parsed.object);
    request.url = parsed.Canonical();
    if (m_profile.bModern) {
        // A browser's request: servers of today refuse or slow down a client they do not know.
        request.bModern = true;
        request.headers = {ModernUserAgent(),
                           headerBlock == s_szDownloadHeaders ? "Accept: image/*,*/*;q=0.8"
                                                              : "Accept: text/html,application/xhtml+xml,*/*;q=0.8",
                           "Accept-Language: zh-CN,zh;q=0.9,en;q=0.6"};
        request.headers.insert(request.headers.end(), m_profile.headers.begin(), m_profile.headers.end());
        request.bDecodeBody = headerBlock != s_szDownloadHeaders; // files are stored as sent
    } else {
        request.headers = HeaderLines(headerBlock);
    }
    request.pFailureText = &m_failureText;
    request.timeouts = m_timeouts;
    request.pStop = pStop;
    request.pRetryAfter = &m_retryAfter;
    request.pLocation = &m_location;
    request.pDisposition = &m_disposition;
    request.pFailure = &m_failure;
    return true;
}

int CHttpClient::GetPage(const CString& url, CString& out, const CStopToken* pStop) {
    TransferRequest request;
    if (!OpenRequest(url, request, s_szPageHeaders, pStop))
        return 0;
    return ReadPage(request, out);
}

int CHttpClient::PostForm(const CString& url, const std::string& body, CString& out, const CStopToken* pStop) {
    TransferRequest request;
    if (!OpenRequest(url, request, s_szPageHeaders, pStop))
        return 0;
    request.pPostBody = &body;
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded;charset=UTF-8");
    return ReadPage(request, out);
}

int CHttpClient::ReadPage(TransferRequest& request, CString& out) {
    CString body;
    const size_t maxBytes = m_profile.nMaxPageBytes ? std::min(m_profile.nMaxPageBytes, m_nMaxPageBytes) : m_nMaxPageBytes;
    CPageSink sink(body, m_dwStatusCode, maxBytes);
    const TransferOutcome outcome = RunTransfer(request, sink);
    m_strRetryAfter = CString(m_retryAfter);
    SetReason(outcome);
    m_bTooLarge = sink.TooLarge();
    if (m_bTooLarge) {
        // No page is this large: memory stays bounded whatever the server sends, and asking again
        // would bring the same.
        out.Empty();
        m_strLastError = Text("页面太大");
        m_strReason = CString::Formatted(Utf8ToGbk("页面超过 %d MB，已放弃读取").c_str(),
                                         static_cast<int>(maxBytes >> 20));
        return 0;
    }
    switch (outcome) {
    case TransferOutcome::Complete:
        sink.FlushLastLine();
        if (!m_profile.bUtf8Pages)
            Utf8ToLocal(body);
        out += body;
        return 1;
    case TransferOutcome::EndedBySink: // a status outside 200..299
        out.Empty();
        ReportStatus(m_dwStatusCode);
        return 0;
    case TransferOutcome::NoResponse:
        out.Empty();
        m_strLastError = SecureFailure() ? m_strReason : Text("网络错误－无法查询反馈代码");
        return 0;
    case TransferOutcome::BodyFailed:
        // The lines read so far stay, in the same code page as every other page text.
        if (!m_profile.bUtf8Pages)
            Utf8ToLocal(body);
        out += body;
        m_strLastError = Text("接收数据错误");
        return 0;
    case TransferOutcome::Stopped:
        return 0;
    }
    return 0;
}

int CHttpClient::DownloadFile(const CString& url, const CString& path, const CStopToken* pStop) {
    m_nFileErrno = 0;
    TransferRequest request;
    if (!OpenRequest(url, request, s_szDownloadHeaders, pStop))
        return 0;
    CFileSink sink(path, m_dwStatusCode);
    const TransferOutcome outcome = RunTransfer(request, sink);
    const bool closed = sink.Close();
    m_nFileErrno = sink.Errno();
    m_strRetryAfter = CString(m_retryAfter);
    m_dispositionName = DispositionFileName(m_disposition);
    SetReason(outcome);
    switch (outcome) {
    case TransferOutcome::Complete:
        return closed ? 1 : 0;
    case TransferOutcome::NoResponse:
        m_strLastError = SecureFailure() ? m_strReason : Text("网络错误－无法查询反馈代码");
        return 0;
    case TransferOutcome::BodyFailed:
        m_strLastError = Text("网络错误");
        return 0;
    case TransferOutcome::EndedBySink: // status outside 200..299, no file, or a failed write
    case TransferOutcome::Stopped:
        return 0;
    }
    return 0;
}

CString CHttpClient::FailureText() const {
    // The status table's text where it has a row; else the plain reason ("服务器回答 429：…"), since
    // the table's text of an earlier failure may still stand.
    const bool status = m_dwStatusCode >= 100 && m_dwStatusCode <= 999 && (m_dwStatusCode < 200 || m_dwStatusCode > 299);
    if ((status && !HttpStatusText(m_dwStatusCode)) || m_strLastError.IsEmpty())
        return m_strReason;
    return m_strLastError;
}
