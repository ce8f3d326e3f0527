#pragma once
// A small HTTP server on a loopback port, one thread per connection, for the sample gallery and the
// tests. It reads a request head (and a body of a stated length) and hands it to the handler, which
// answers with raw bytes and may stall, trickle or reset. One request per connection, unless keep-alive
// is on: then an HTTP/1.1 request answered by Respond (a whole answer of a stated length) leaves the
// connection open for the next one, as real servers do; an answer of raw bytes still ends it. Given a tunnel, it is also an
// HTTPS proxy for the hosts the tunnel names: a CONNECT to one of them is answered, TLS is taken up
// with the tunnel's certificate, and the request inside is handed to the handler like any other.
// Stop() ends every stall and connection and joins every thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CMiniHttpServer;
struct ssl_st;
struct ssl_ctx_st;

class CHttpExchange {
public:
    const std::string& RawRequest() const { return m_raw; }  // the head, up to and including the blank line
    const std::string& Method() const { return m_method; }
    const std::string& Target() const { return m_target; }   // as sent: "/path?q" or "http://host/path?q"
    const std::string& Version() const { return m_version; }
    const std::string& Body() const { return m_body; }
    // Inside a CONNECT tunnel: the host the client asked for ("" for a plain request).
    const std::string& TunnelHost() const { return m_tunnelHost; }
    std::string Header(std::string_view name) const;         // first value, "" when absent
    int RequestOnConnection() const { return m_nOnConnection; } // 1 for a connection's first request
    bool IsProxyRequest() const { return m_target.rfind("http://", 0) == 0; }
    std::string Path() const;  // target without scheme, host and query
    std::string Query() const; // after "?", "" when none

    // Raw bytes: the connection ends after this exchange.
    bool Send(std::string_view bytes);
    bool Respond(int status, std::string_view body, std::string_view contentType = "text/html; charset=utf-8",
                 std::string_view extraHeaders = "");
    // Sends the body in pieces of the given size with a pause between them.
    bool Trickle(std::string_view bytes, size_t pieceSize, int pauseMs);
    // Waits; false when the server is stopping.
    bool Sleep(int ms);
    // Ends the connection with a reset instead of an orderly close.
    void Reset();

private:
    friend class CMiniHttpServer;
    CMiniHttpServer* m_server = nullptr;
    int m_fd = -1;
    ssl_st* m_ssl = nullptr;
    bool m_bReset = false;
    bool m_bKeepAlive = false; // the request may leave the connection open
    int m_nOnConnection = 0;
    bool m_bRaw = false;       // the handler sent raw bytes
    bool m_bAnswered = false;  // Respond sent a whole answer
    bool Write(std::string_view bytes);
    std::string m_raw, m_method, m_target, m_version, m_body, m_tunnelHost;
};

class CMiniHttpServer {
public:
    using Handler = std::function<void(CHttpExchange&)>;

    // The TLS context for a host a CONNECT asks for, or nullptr to refuse it (403).
    using Tunnel = std::function<ssl_ctx_st*(const std::string& host)>;

    explicit CMiniHttpServer(Handler handler, Tunnel tunnel = nullptr);
    ~CMiniHttpServer();
    CMiniHttpServer(const CMiniHttpServer&) = delete;
    CMiniHttpServer& operator=(const CMiniHttpServer&) = delete;

    // Listens on 127.0.0.1 (port 0: an ephemeral port). False when the port cannot be bound.
    bool Start(uint16_t port = 0);
    // Keeps HTTP/1.1 connections open between whole answers (before Start).
    void SetKeepAlive(bool on) { m_bKeepAliveOn = on; }
    // Connections accepted so far (a CONNECT tunnel is the connection it came on).
    size_t ConnectionCount() const;
    void Stop();
    uint16_t Port() const { return m_nPort; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }

    // The raw request heads received so far, in order of arrival.
    std::vector<std::string> Requests() const;
    size_t RequestCount() const;
    void ClearRequests();

private:
    friend class CHttpExchange;
    void AcceptLoop();
    void Serve(int fd);
    bool Stopping() const { return m_bStopping.load(); }
    bool WaitStop(int ms);

    bool ReadRequest(CHttpExchange& ex);
    // Hands requests on one connection (or tunnel) to the handler while keep-alive allows.
    void ServeRequests(CHttpExchange& ex);
    void ServeTunnel(CHttpExchange& ex);

    Handler m_handler;
    Tunnel m_tunnel;
    int m_listenFd = -1;
    uint16_t m_nPort = 0;
    std::atomic<bool> m_bStopping{false};
    bool m_bKeepAliveOn = false;
    size_t m_nConnections = 0;
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::list<std::thread> m_threads;
    std::vector<int> m_openFds;
    std::vector<std::thread::id> m_finished;
    std::vector<std::string> m_requests;
};
