#pragma once
// A certificate authority of the sample gallery's own, made afresh at each start: a CA certificate
// written to a file (what CURL_CA_BUNDLE names for the program), and one server certificate it signs
// for the real host names the gallery answers for. Nothing here is trusted by the system: a client
// that is not given the CA file refuses the gallery, as it must.

#include <string>
#include <vector>

struct ssl_ctx_st;

class CTlsAuthority {
public:
    // Makes the CA and a server certificate for the names (a leading "*." is a wildcard, a dotted
    // address an IP name).
    explicit CTlsAuthority(const std::vector<std::string>& names);
    ~CTlsAuthority();
    CTlsAuthority(const CTlsAuthority&) = delete;
    CTlsAuthority& operator=(const CTlsAuthority&) = delete;

    bool Ok() const { return m_context != nullptr; }
    // Writes the CA certificate (PEM) to the file; false when it cannot be written.
    bool WriteCaFile(const std::string& path) const;
    // Writes the server certificate and its key (PEM), for a server of its own to use (nginx in the tests).
    bool WriteServerFiles(const std::string& certPath, const std::string& keyPath) const;
    const std::string& CaPem() const { return m_caPem; }
    // The server side's TLS context, with the server certificate and its key.
    ssl_ctx_st* Context() const { return m_context; }

private:
    std::string m_caPem;
    ssl_ctx_st* m_context = nullptr;
};
