#pragma once
// The certificates a TLS connection trusts: the system's store (read once per process, not once per
// connection: reading it costs more than a small transfer) and the extra CA file that CURL_CA_BUNDLE
// names. Verification itself stays libcurl's, always on.

#include <string>

struct x509_store_st;

// A store with the system's certificates and those of extraFile ("" for none), shared by every
// connection asking for the same file; one reference is the caller's. nullptr when the system's
// store or the extra file cannot be read.
x509_store_st* TrustStore(const std::string& extraFile);

// The system's CA bundle as libcurl was built to read it.
const std::string& SystemCaFile();
