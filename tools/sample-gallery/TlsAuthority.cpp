/*
 * Generates at construction an EC P-256 CA and a server certificate it signs. It keeps the CA in
 * PEM form and the server certificate with its key in an OpenSSL server context. Any failure
 * returns early and leaves the context null, which Ok reports; the write methods then put the PEM
 * forms into files.
 */
#include "tools/sample-gallery/TlsAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace {

// These deleters let unique_ptr free the OpenSSL objects on every early return.
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Setting both issuer and subject lets the extension code read the issuer's key identifier
    // when it builds an authority key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A version value of 2 means X.509 v3, which extensions require; with no issuer the certificate
// names itself as issuer, making it self-signed.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, long serial) {
    Cert cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, to tolerate a clock a little behind, until thirty days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("albumdownload sample gallery"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

} // namespace

CTlsAuthority::CTlsAuthority(const std::vector<std::string>& names) {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey)
        return;
    Cert ca = MakeCertificate(caKey.get(), "albumdownload sample gallery CA", nullptr, 1);
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The CA's own subject key identifier is what the server's authority key identifier, added
    // with keyid, points back to.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        return;

    // The common name is the first name, or "localhost" when none are given.
    Cert server = MakeCertificate(serverKey.get(), names.empty() ? "localhost" : names.front().c_str(), ca.get(), 2);
    std::string alt;
    for (const std::string& n : names) {
        // A dotted address is an IP name (a server on 127.0.0.1 the tests start), else a DNS name.
        const bool ip = !n.empty() && n.find_first_not_of("0123456789.") == std::string::npos;
        alt += (alt.empty() ? "" : ",") + std::string(ip ? "IP:" : "DNS:") + n;
    }
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    if (!alt.empty())
        AddExtension(server.get(), ca.get(), NID_subject_alt_name, alt.c_str());
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        return;

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, ca.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The memory BIO owns the data pointer, so the bytes are copied before BIO_free.
    m_caPem.assign(data, static_cast<size_t>(size));
    BIO_free(bio);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return;
    // The context takes its own references to the certificate and key, so the unique_ptrs may
    // still free theirs on return.
    if (SSL_CTX_use_certificate(context, server.get()) != 1 || SSL_CTX_use_PrivateKey(context, serverKey.get()) != 1) {
        SSL_CTX_free(context);
        return;
    }
    m_context = context;
}

CTlsAuthority::~CTlsAuthority() {
    if (m_context)
        SSL_CTX_free(m_context);
}

bool CTlsAuthority::WriteServerFiles(const std::string& certPath, const std::string& keyPath) const {
    if (!m_context)
        return false;
    bool ok = true;
    // If the key file cannot be opened later, the certificate file already written stays behind
    // and false is returned.
    if (FILE* f = fopen(certPath.c_str(), "wb")) {
        ok = PEM_write_X509(f, SSL_CTX_get0_certificate(m_context)) == 1;
        ok = fclose(f) == 0 && ok;
    } else {
        return false;
    }
    if (FILE* f = fopen(keyPath.c_str(), "wb")) {
        // The key is written without encryption; ok keeps any earlier failure.
        ok = PEM_write_PrivateKey(f, SSL_CTX_get0_privatekey(m_context), nullptr, nullptr, 0, nullptr, nullptr) == 1 && ok;
        ok = fclose(f) == 0 && ok;
    } else {
        return false;
    }
    return ok;
}

bool CTlsAuthority::WriteCaFile(const std::string& path) const {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(m_caPem.data(), 1, m_caPem.size(), f) == m_caPem.size();
    return fclose(f) == 0 && ok;
}
