#pragma once
// Fetching images outside the page client: thumbnails, the site image, the update probe and the
// banner. Addresses follow the same rules as CHttpClient (canonical form, proxy from the
// environment, redirections not followed, HTTP/1.0 on a fresh connection).

#include "core/CString.h"
#include "net/CurlTransfer.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"

#include <string>

// The bytes of an image from an http:// address (a 2xx answer) or from a local file path. At most
// nMaxBytes are accepted; a larger image fails. Returns false on any failure or a stop.
// A modern profile asks as the service wants (HTTP/1.1, a browser's headers, its Referer).
bool FetchImageBytes(const CString& address, std::string& bytes, const CStopToken* pStop = nullptr,
                     const HttpTimeouts& timeouts = HttpTimeouts(), size_t nMaxBytes = 64u << 20,
                     const HttpProfile* profile = nullptr);

// Downloads an http:// address to path. The file is written beside path and moved into place only
// once the whole body has arrived, so a failed download never leaves a broken image behind.
bool DownloadToFile(const CString& address, const CString& path, const CStopToken* pStop = nullptr,
                    const HttpTimeouts& timeouts = HttpTimeouts());
