#pragma once
// A fake web server for the tests, on 127.0.0.1 with an ephemeral port: a table of routes (path ->
// body and type), 404 for anything else, answers held back for a while on the paths that begin
// with a chosen prefix, and a count of requests by path prefix. Thread-safe.
#include "tools/minihttp/MiniHttpServer.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

class CRouteServer {
public:
    CRouteServer();
    bool Start() { return m_server.Start(); }
    std::string Url(const std::string& path) const { return m_server.BaseUrl() + path; }
    std::string BaseUrl() const { return m_server.BaseUrl(); }

    // type: the Content-Type; by default the one its extension suggests (html for no extension).
    void Serve(const std::string& path, const std::string& body, const std::string& type = std::string());
    void Clear();
    // Answers to paths beginning with prefix wait ms first (0: at once); with jitter, a random
    // 0..ms each.
    void Stall(int ms, const std::string& prefix = std::string(), bool jitter = false);
    // Requests so far whose path begins with prefix.
    int Requests(const std::string& prefix = std::string()) const;

private:
    void Handle(CHttpExchange& ex);
    struct Route {
        std::string body, type;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int> m_hits; // by path
    std::string m_stallPrefix;
    int m_nStallMs = 0;
    bool m_bJitter = false;
    unsigned m_nSeed = 12345;
    CMiniHttpServer m_server;
};
