/*
 * Runs a loopback HTTP server: one accept thread starts a thread per connection, and each runs
 * Serve. Serve reads a request, then either tunnels a CONNECT through TLS or passes requests to
 * the handler while keep-alive allows. CHttpExchange holds one request's head and body and writes
 * over a plain socket or an SSL stream. Every write and pause checks the server's stop flag. The
 * open sockets, thread list, finished thread ids, recorded heads and connection count are guarded
 * by m_mutex. Stop sets the flag, shuts the sockets to unblock reads and accept, then joins every
 * thread.
 */
#include "tools/minihttp/MiniHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <csignal>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char* ReasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
} // namespace

// Starts after the first CRLF, which skips the request line, and scans header lines until the
// blank line ends the head. A match needs the colon exactly at name.size() and a case-insensitive
// name, so "Content-Length2:" never matches "Content-Length". Leading spaces of the value are
// dropped; the first match wins.
std::string CHttpExchange::Header(std::string_view name) const {
    size_t pos = m_raw.find("\r\n");
    while (pos != std::string::npos && pos + 2 < m_raw.size()) {
        const size_t start = pos + 2;
        const size_t end = m_raw.find("\r\n", start);
        if (end == std::string::npos || end == start)
            break;
        const std::string_view line(m_raw.data() + start, end - start);
        const size_t colon = line.find(':');
        if (colon == name.size() && strncasecmp(line.data(), name.data(), name.size()) == 0) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            return std::string(line.substr(v));
        }
        pos = end;
    }
    return std::string();
}

std::string CHttpExchange::Path() const {
    std::string t = m_target;
    if (IsProxyRequest()) {
        const size_t slash = t.find('/', 7);
        t = slash == std::string::npos ? "/" : t.substr(slash);
    }
    return t.substr(0, t.find('?'));
}

// Taken from the whole target, so it works the same for proxy targets.
std::string CHttpExchange::Query() const {
    const size_t q = m_target.find('?');
    return q == std::string::npos ? std::string() : m_target.substr(q + 1);
}

// Marks the exchange raw, which makes ServeRequests end the connection once the handler returns.
bool CHttpExchange::Send(std::string_view bytes) {
    m_bRaw = true;
    return Write(bytes);
}

// Loops because send and SSL_write may take fewer bytes than given. SSL_write takes an int length,
// so each call is capped at 1 MiB. EINTR is retried only on a plain socket. Returns false once the
// server is stopping or a write fails.
bool CHttpExchange::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_server->Stopping())
            return false;
        const ssize_t n = m_ssl ? SSL_write(m_ssl, bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), 1 << 20)))
                                : send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR && !m_ssl)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool CHttpExchange::Respond(int status, std::string_view body, std::string_view contentType,
                            std::string_view extraHeaders) {
    // The status line says HTTP/1.1 only when the connection stays open; otherwise it says
    // HTTP/1.0, which tells the client the connection is not reused. extraHeaders is inserted
    // verbatim, so each of its lines must end in CRLF.
    std::string head = std::string(m_bKeepAlive ? "HTTP/1.1 " : "HTTP/1.0 ") + std::to_string(status) + " " +
                       ReasonPhrase(status) + "\r\n";
    if (!contentType.empty())
        head += "Content-Type: " + std::string(contentType) + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    head += extraHeaders;
    head += "\r\n";
    // m_bAnswered is true only when both head and body went out, and only then can ServeRequests
    // keep the connection.
    m_bAnswered = Write(head) && Write(body);
    return m_bAnswered;
}

// Goes through Send, so a trickled answer always ends the connection. There is no pause after the
// last piece; 10 bytes in pieces of 4 go out as 4, pause, 4, pause, 2.
bool CHttpExchange::Trickle(std::string_view bytes, size_t pieceSize, int pauseMs) {
    while (!bytes.empty()) {
        const size_t n = std::min(pieceSize, bytes.size());
        if (!Send(bytes.substr(0, n)))
            return false;
        bytes.remove_prefix(n);
        if (!bytes.empty() && !Sleep(pauseMs))
            return false;
    }
    return true;
}

// WaitStop is true only when the whole wait passed without a stop.
bool CHttpExchange::Sleep(int ms) { return m_server->WaitStop(ms); }

// Only sets a flag; Serve applies it when it closes the socket, and ServeTunnel skips the TLS
// close for it.
void CHttpExchange::Reset() { m_bReset = true; }

CMiniHttpServer::CMiniHttpServer(Handler handler, Tunnel tunnel)
    : m_handler(std::move(handler)), m_tunnel(std::move(tunnel)) {}

CMiniHttpServer::~CMiniHttpServer() { Stop(); }

bool CMiniHttpServer::Start(uint16_t port) {
    // A client that goes away mid-answer fails the write (TLS writes too) instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    int one = 1;
    // Lets a restarted server bind a port that still has connections closing.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listenFd, 128) != 0) {
        close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    // Reads back the port the kernel chose when port 0 was asked for. It is set before the accept
    // thread starts, so Port() is valid when Start returns.
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_nPort = ntohs(addr.sin_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CMiniHttpServer::Stop() {
    // Returns at once if the server never started or is already stopped, which keeps the
    // destructor's call harmless.
    if (m_listenFd < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set and the open sockets are shut under the same lock AcceptLoop holds. A
        // new connection is therefore either shut here or sees the flag and is closed.
        m_bStopping = true;
        for (int fd : m_openFds)
            shutdown(fd, SHUT_RDWR);
    }
    m_cv.notify_all();
    // Makes the blocked accept4 fail, so AcceptLoop returns and can be joined.
    shutdown(m_listenFd, SHUT_RDWR);
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    close(m_listenFd);
    m_listenFd = -1;
    // Once the accept thread is joined, no thread is added. The list is swapped out and joined
    // without the lock, because each Serve takes m_mutex before it ends; joining while holding the
    // lock would wait forever.
    std::list<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (std::thread& t : threads)
        t.join();
}

bool CMiniHttpServer::WaitStop(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the predicate's value, so true means stopping; the result is negated.
    return !m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Stopping(); });
}

std::vector<std::string> CMiniHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t CMiniHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void CMiniHttpServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void CMiniHttpServer::AcceptLoop() {
    for (;;) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Only these errors are retried; any other, including the failure caused by Stop's
            // shutdown, ends the loop.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (Stopping()) {
            close(fd);
            return;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Threads whose connection has ended are joined here, so a long-running server keeps none.
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            // Serve pushes its id as its last step, so a listed thread has returned or is about
            // to, and join does not block long.
            if (std::find(m_finished.begin(), m_finished.end(), it->get_id()) != m_finished.end()) {
                it->join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
        // Cleared after the sweep, since every id in it now belongs to a joined thread.
        m_finished.clear();
        // The socket is listed before its thread starts, so Stop can shut it even before Serve
        // runs.
        m_openFds.push_back(fd);
        ++m_nConnections;
        m_threads.emplace_back([this, fd] { Serve(fd); });
    }
}

bool CMiniHttpServer::ReadRequest(CHttpExchange& ex) {
    std::string& raw = ex.m_raw;
    raw.clear();
    char buf[4096];
    auto receive = [&]() -> ssize_t {
        for (;;) {
            const ssize_t n = ex.m_ssl ? SSL_read(ex.m_ssl, buf, sizeof buf) : recv(ex.m_fd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR && !ex.m_ssl)
                continue;
            return n;
        }
    };
    size_t headEnd = std::string::npos;
    // Reads until the blank line that ends the head. Gives up once 64 KiB have arrived without
    // one, or when the peer closes or a read fails.
    while (headEnd == std::string::npos && raw.size() < 65536) {
        const ssize_t n = receive();
        if (n <= 0)
            return false;
        raw.append(buf, static_cast<size_t>(n));
        headEnd = raw.find("\r\n\r\n");
    }
    if (headEnd == std::string::npos)
        return false;
    // Bytes already read past the blank line are the start of the body; the head is cut to end
    // with the blank line.
    ex.m_body = raw.substr(headEnd + 4);
    raw.resize(headEnd + 4);
    const size_t sp1 = raw.find(' ');
    const size_t sp2 = raw.find(' ', sp1 + 1);
    const size_t eol = raw.find("\r\n");
    // The request line is parsed only when it has two spaces before its first CRLF.
    if (sp1 != std::string::npos && sp2 != std::string::npos && sp2 < eol) {
        ex.m_method = raw.substr(0, sp1);
        ex.m_target = raw.substr(sp1 + 1, sp2 - sp1 - 1);
        ex.m_version = raw.substr(sp2 + 1, eol - sp2 - 1);
    }
    // A body of a stated length (bounded: this server takes forms, not uploads).
    const size_t length = std::min<size_t>(strtoul(ex.Header("Content-Length").c_str(), nullptr, 10), 1 << 20);
    while (ex.m_body.size() < length) {
        const ssize_t n = receive();
        if (n <= 0)
            return false;
        ex.m_body.append(buf, static_cast<size_t>(n));
    }
    ex.m_body.resize(std::min(ex.m_body.size(), length));
    std::string connection = ex.Header("Connection");
    for (char& c : connection)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // Keep-alive needs the server option, a version of exactly "HTTP/1.1" and a Connection header
    // other than "close" in any case.
    ex.m_bKeepAlive = m_bKeepAliveOn && ex.m_version == "HTTP/1.1" && connection != "close";
    // Cleared for each request, so flags from a previous request on the same connection do not
    // carry over.
    ex.m_bRaw = ex.m_bAnswered = false;
    ++ex.m_nOnConnection;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the head is recorded, under the lock, since tests read the list from another thread.
    m_requests.push_back(raw);
    return true;
}

void CMiniHttpServer::ServeTunnel(CHttpExchange& ex) {
    // The host is the target before its last colon: "h:443" gives "h", and a target without a
    // colon is kept whole.
    const std::string host = ex.m_target.substr(0, ex.m_target.rfind(':'));
    ssl_ctx_st* context = m_tunnel ? m_tunnel(host) : nullptr;
    if (!context) {
        ex.Respond(403, "no tunnel to that host");
        return;
    }
    if (!ex.Send("HTTP/1.1 200 Connection established\r\n\r\n"))
        return;
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, ex.m_fd);
    if (SSL_accept(ssl) == 1) {
        // The inner exchange shares the socket but has its own state and count, so the first
        // request in a tunnel reports 1.
        CHttpExchange inner;
        inner.m_server = this;
        inner.m_fd = ex.m_fd;
        inner.m_ssl = ssl;
        inner.m_tunnelHost = host;
        if (ReadRequest(inner) && !Stopping())
            ServeRequests(inner);
        // A reset skips the TLS close message, and the flag is passed out so Serve closes the
        // socket with a reset.
        if (!inner.m_bReset)
            SSL_shutdown(ssl);
        ex.m_bReset = inner.m_bReset;
    }
    SSL_free(ssl);
}

void CMiniHttpServer::ServeRequests(CHttpExchange& ex) {
    for (;;) {
        m_handler(ex);
        // The connection is kept only when keep-alive holds, Respond sent a whole answer, no raw
        // bytes or reset were used, and the server is not stopping.
        if (!ex.m_bKeepAlive || !ex.m_bAnswered || ex.m_bRaw || ex.m_bReset || Stopping())
            return;
        if (!ReadRequest(ex) || Stopping())
            return;
    }
}

size_t CMiniHttpServer::ConnectionCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counted at accept, so a CONNECT tunnel adds nothing.
    return m_nConnections;
}

void CMiniHttpServer::Serve(int fd) {
    CHttpExchange ex;
    ex.m_server = this;
    ex.m_fd = fd;
    if (ReadRequest(ex) && !Stopping()) {
        if (ex.m_method == "CONNECT")
            ServeTunnel(ex);
        else
            ServeRequests(ex);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken off the list before close, so Stop never shuts a number the kernel may have given to a
    // new socket.
    m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
    if (ex.m_bReset) {
        // Linger on with a zero timeout makes close send a reset instead of an orderly close.
        linger l{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else {
        // Sends the FIN before close so the client reads the end of the answer.
        shutdown(fd, SHUT_WR);
    }
    close(fd);
    // Done last and under the lock, so AcceptLoop joins this thread only after it has finished
    // with the socket.
    m_finished.push_back(std::this_thread::get_id());
}
