#pragma once
// A local web server with sample galleries in both services' page shapes. It answers as an ordinary
// server, with the service's host as the first path segment
//     http://127.0.0.1:PORT/www.yupoo.com/photos/demo/albums/
//     http://127.0.0.1:PORT/http://picasaweb.google.com/alice
// and as an HTTP proxy for the services' own addresses (http_proxy=http://127.0.0.1:PORT). Links in
// its pages lead back to it the same way the page was asked for.
//
// Today's Yupoo stores are served over TLS on their real host names (USER.x.yupoo.com,
// photo.yupoo.com, uvd.yupoo.com), reached through the gallery as the HTTPS proxy
// (https_proxy=http://127.0.0.1:PORT, CONNECT) with a certificate of its own CA, whose file
// CaFile() names (CURL_CA_BUNDLE). Store images are refused (403) without the store's Referer.
// Shared Google Photos albums are served the same way (photos.app.goo.gl, photos.google.com,
// lh3.googleusercontent.com).

#include "tools/minihttp/MiniHttpServer.h"
#include "tools/sample-gallery/Catalog.h"
#include "tools/sample-gallery/SampleImages.h"
#include "tools/sample-gallery/TlsAuthority.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>

class CSampleGallery {
public:
    CSampleGallery(const SampleCatalogOptions& catalog = SampleCatalogOptions(), const SampleFaults& faults = SampleFaults());
    ~CSampleGallery();

    // caFile: where the CA certificate goes ("" for a file of the gallery's own in the temporary folder).
    bool Start(uint16_t port = 0, const std::string& caFile = "");
    // Before Start only: the faults it serves with.
    void SetFaults(const SampleFaults& faults) { m_faults = faults; }
    void Stop();
    uint16_t Port() const { return m_server.Port(); }
    std::string BaseUrl() const { return m_server.BaseUrl(); }
    const std::string& CaFile() const { return m_caFile; }
    const CSampleCatalog& Catalog() const { return m_catalog; }
    CMiniHttpServer& Server() { return m_server; }

    // The gallery address of a user as typed into the program (the direct form; a store's own https:// address).
    std::string GalleryAddress(const SampleUser& user) const;
    // The bytes served for a photo's full-size image.
    std::string PhotoBytes(const SamplePhoto& photo);
    // The next `times` requests for a service path (host and path without the query, as
    // "www.yupoo.com/photos/demo/albums/page2/") are answered with `status` (and a Retry-After
    // header when retryAfter is not empty); -1: every request from now on.
    void FailRequests(const std::string& key, int times, int status = 503, const std::string& retryAfter = "");
    // The next `times` answers for a service path are cut off in the middle of the page.
    void TruncateRequests(const std::string& key, int times);
    // Every request so far: its service path and when it arrived.
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<std::string, Clock::time_point>> RequestLog() const;
    // Every address asked for over TLS (https://HOST/PATH?QUERY), in order of arrival: what a mirror
    // of the stores for another server needs.
    std::vector<std::string> TlsAddresses() const;
    // The most requests that were being answered at the same moment (counted with a latency only).
    int MaxConcurrentRequests() const { return m_nMaxConcurrent.load(); }
    // The most store requests (Yupoo's hosts over TLS) that were being answered at once, and the
    // number answered 429 for going past three.
    int MaxStoreRequestsAtOnce() const { return m_nStoreMax.load(); }
    int StoreRefusals() const { return m_nStoreRefusals.load(); }
    // The page tokens of the shared albums' paging requests, in order ("" for a request from the start).
    std::vector<std::string> BatchTokens() const;

private:
    void Handle(CHttpExchange& ex);
    void Answer(CHttpExchange& ex);
    bool Answer(CHttpExchange& ex, const std::string& key, const std::string& query, const std::string& base);
    bool AnswerStore(CHttpExchange& ex, const std::string& host, const std::string& path, const std::string& query,
                     bool cut);
    bool AnswerStoreImage(CHttpExchange& ex, const std::string& path);
    bool AnswerShared(CHttpExchange& ex, const std::string& host, const std::string& path, const std::string& query);

    CSampleCatalog m_catalog;
    SampleFaults m_faults;
    CSampleImages m_images{m_catalog.Seed(), m_faults}; // after the catalog and the faults it reads
    std::unique_ptr<CTlsAuthority> m_tls;
    std::string m_caFile;
    bool m_bOwnCaFile = false;
    CMiniHttpServer m_server;
    mutable std::mutex m_mutex;
    struct Failure {
        int times = 0;
        int status = 503;
        std::string retryAfter;
        bool truncate = false;
    };
    std::map<std::string, Failure> m_failures;
    std::atomic<int> m_nConcurrent{0}, m_nMaxConcurrent{0};
    std::atomic<int> m_nStoreNow{0}, m_nStoreMax{0}, m_nStoreRefusals{0};
    std::vector<std::pair<std::string, Clock::time_point>> m_log;
    std::vector<std::string> m_tlsAddresses;
    std::vector<std::string> m_batchTokens;
};
