/*
 * Builds OpenSSL certificate stores for TLS connections. The system CA bundle, found through
 * libcurl, is parsed once. Each distinct extra CA file gets one store holding both sets of
 * certificates, cached for the process and shared by later calls. Each call hands the caller an
 * extra reference to the cached store.
 */
#include "net/TlsTrust.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
using Cert = std::unique_ptr<X509, CertDeleter>;
struct StoreDeleter {
    void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
using Store = std::unique_ptr<X509_STORE, StoreDeleter>;

// Every certificate of a PEM file; empty when the file cannot be read or holds none.
std::vector<Cert> ReadPem(const std::string& path) {
    std::vector<Cert> certs;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return certs;
    // Reading stops at the first null PEM_read_X509 returns, at end of file or on a block that
    // does not parse; the certificates read before it are kept.
    while (X509* c = PEM_read_X509(f, nullptr, nullptr, nullptr))
        certs.emplace_back(c);
    fclose(f);
    return certs;
}

} // namespace

const std::string& SystemCaFile() {
    // The static initialiser runs once, so libcurl is asked for its built-in CA path on a fresh
    // handle only once per process; the fixed path is used when it reports none.
    static const std::string file = [] {
        std::string path;
        if (CURL* h = curl_easy_init()) {
            char* cainfo = nullptr;
            if (curl_easy_getinfo(h, CURLINFO_CAINFO, &cainfo) == CURLE_OK && cainfo)
                path = cainfo;
            curl_easy_cleanup(h);
        }
        return path.empty() ? std::string("/etc/ssl/certs/ca-certificates.crt") : path;
    }();
    return file;
}

x509_store_st* TrustStore(const std::string& extraFile) {
    static std::mutex mutex;
    static std::vector<Cert> system;
    static bool systemRead = false;
    static std::map<std::string, Store> stores; // kept for the process's life (a reference of their own)
    std::lock_guard<std::mutex> lock(mutex);
    if (!systemRead) {
        system = ReadPem(SystemCaFile());
        systemRead = true;
    }
    // operator[] inserts an empty entry for a new file name, which the null check below then
    // fills.
    Store& store = stores[extraFile];
    if (!store) {
        std::vector<Cert> extra;
        if (!extraFile.empty()) {
            extra = ReadPem(extraFile);
            if (extra.empty()) {
                stores.erase(extraFile); // asked again next time: the file may appear
                return nullptr;
            }
        }
        store.reset(X509_STORE_new());
        for (const Cert& c : system)
            X509_STORE_add_cert(store.get(), c.get());
        for (const Cert& c : extra)
            X509_STORE_add_cert(store.get(), c.get());
    }
    // The map keeps its own reference; the one added here belongs to the caller.
    X509_STORE_up_ref(store.get());
    return store.get();
}
