/*
 * Serves fixed bodies by exact path on a local test server and counts every request by path.
 * Serve, Clear and Stall change the tables under the mutex; Handle runs for each request, reads
 * them under the same lock, then waits and answers outside it.
 */
#include "tests/testlib/RouteServer.h"

namespace {

// Suffixes are compared case-sensitively, so ".JPG" gets the html type.
std::string TypeOf(const std::string& path) {
    const auto ends = [&](const char* suffix) {
        const std::string s(suffix);
        return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
    };
    if (ends(".gif"))
        return "image/gif";
    if (ends(".jpg") || ends(".jpeg"))
        return "image/jpeg";
    if (ends(".png"))
        return "image/png";
    return "text/html; charset=utf-8";
}

} // namespace

CRouteServer::CRouteServer() : m_server([this](CHttpExchange& ex) { Handle(ex); }) {}

void CRouteServer::Serve(const std::string& path, const std::string& body, const std::string& type) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Serving a path again replaces its body and type.
    m_routes[path] = Route{body, type.empty() ? TypeOf(path) : type};
}

void CRouteServer::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes.clear();
}

void CRouteServer::Stall(int ms, const std::string& prefix, bool jitter) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nStallMs = ms;
    m_stallPrefix = prefix;
    m_bJitter = jitter;
}

// Counts requests by path prefix; an empty prefix counts all of them, 404s included.
int CRouteServer::Requests(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& [path, hits] : m_hits)
        if (path.rfind(prefix, 0) == 0)
            n += hits;
    return n;
}

void CRouteServer::Handle(CHttpExchange& ex) {
    const std::string path = ex.Path();
    int stallMs = 0;
    Route route;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The hit is counted before lookup, so missing paths count too.
        ++m_hits[path];
        if (path.rfind(m_stallPrefix, 0) == 0) {
            stallMs = m_nStallMs;
            if (m_bJitter && stallMs > 0) {
                // A linear congruential step on a seed shared by all requests, so the delays
                // depend on request order; ms 100 gives a delay in 0..100.
                m_nSeed = m_nSeed * 1103515245u + 12345u;
                stallMs = static_cast<int>((m_nSeed >> 8) % static_cast<unsigned>(stallMs + 1));
            }
        }
        const auto it = m_routes.find(path);
        found = it != m_routes.end();
        if (found)
            route = it->second;
    }
    // The lock is not held while sleeping, so other requests go on; when Sleep returns false,
    // nothing is sent.
    if (stallMs > 0 && !ex.Sleep(stallMs))
        return;
    if (found)
        ex.Respond(200, route.body, route.type);
    else
        ex.Respond(404, "missing");
}
