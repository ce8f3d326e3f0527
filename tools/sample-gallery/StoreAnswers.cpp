// The sample gallery's answers for today's Yupoo stores, reached over TLS through its tunnel.
#include "tools/sample-gallery/SampleGallery.h"
#include "tools/sample-gallery/YupooStorePages.h"

#include <cstdlib>

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The number after "page=" in a query; 1 when there is none.
int PageOf(const std::string& query) {
    // Only a "page=" at the start or after '&' counts, so "subpage=3" is skipped; atoi yields 0
    // for a non-number, which callers reject as below 1.
    for (size_t p = query.find("page="); p != std::string::npos; p = query.find("page=", p + 1))
        if (p == 0 || query[p - 1] == '&')
            return atoi(query.c_str() + p + 5);
    return 1;
}

// Splits the path after its leading slash: "/albums/k" gives "albums" and "k", "/" gives one empty
// part, and a trailing slash adds an empty last part.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

} // namespace

// Routes a store request by host: image hosts go to AnswerStoreImage, the video host gets fixed
// bytes, and a store subdomain gets its list, category or album page. When cut is set, any such
// page is sent half-finished.
bool CSampleGallery::AnswerStore(CHttpExchange& ex, const std::string& host, const std::string& path,
                                 const std::string& query, bool cut) {
    const auto page = [&](const std::string& html) {
        if (!cut)
            return ex.Respond(200, html);
        // Cut off in the middle, as a server that drops the connection without saying how long the page is.
        ex.Send("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n");
        return ex.Send(std::string_view(html).substr(0, html.size() / 2));
    };
    if (host == "photo.yupoo.com" || host == "photo3.yupoo.com")
        return AnswerStoreImage(ex, path);
    if (host == "uvd.yupoo.com")
        return ex.Respond(200, std::string(4096, 'v'), "video/mp4"), true;
    if (!EndsWith(host, ".x.yupoo.com") || ex.Method() != "GET")
        return false;
    // Strips the 12 characters of ".x.yupoo.com", so "shop.x.yupoo.com" looks up the user "shop".
    const SampleUser* store = m_catalog.FindUser(SampleService::YupooStore, host.substr(0, host.size() - 12));
    if (!store)
        return false;
    if (store->redesigned)
        return page(StoreRedesignedPage(*store)), true;
    const std::vector<std::string> parts = Segments(path);
    const int n = PageOf(query);
    if (path == "/" || path == "/albums") {
        // Ceiling division with at least one page: 25 albums at 10 a page make 3 pages, so page=4
        // is refused.
        const int pages = std::max<int>(1, (static_cast<int>(store->albums.size()) + store->albumsPerPage - 1) /
                                               std::max(1, store->albumsPerPage));
        // The comma makes the expression true once the page is sent; a page out of range sends
        // nothing and returns false.
        return n >= 1 && n <= pages && (page(StoreListPage(*store, nullptr, n)), true);
    }
    if (parts.size() == 2 && parts[0] == "categories") {
        for (const SampleCategory& c : store->categories)
            if (std::to_string(c.id) == parts[1])
                return n >= 1 && (page(StoreListPage(*store, &c, n)), true);
        return false;
    }
    if (parts.size() == 2 && parts[0] == "albums") {
        for (const SampleAlbum& a : store->albums)
            if (a.key == parts[1])
                return n >= 1 && n <= StoreAlbumPages(a) && (page(StoreAlbumPage(*store, a, n)), true);
    }
    return false;
}

bool CSampleGallery::AnswerStoreImage(CHttpExchange& ex, const std::string& path) {
    const std::vector<std::string> parts = Segments(path); // USER, HASH, NAME
    if (parts.size() != 3 || ex.Method() != "GET")
        return false;
    // The store's own subdomain as the Referer, or nothing.
    if (ex.Header("Referer").rfind("https://" + parts[0] + ".x.yupoo.com/", 0) != 0)
        return ex.Respond(403, "<html><body>403 Forbidden</body></html>"), true;
    const SamplePhoto* photo = m_catalog.FindPhotoByHash(parts[1]);
    if (!photo)
        return false;
    // Every named size gets the same preview bytes.
    for (const char* size : {"square.jpg", "small.jpg", "thumb.jpg", "medium.jpg", "big.jpg"})
        if (parts[2] == size)
            return ex.Respond(200, m_images.Preview(*photo), "image/jpeg"), true;
    // The original is served only under its exact file name, and never for videos or photos marked
    // missing.
    if (parts[2] != photo->originalName || photo->video || photo->missing)
        return false;
    const std::string body = m_images.Full(*photo);
    if (!m_images.ServeFault(ex, body))
        ex.Respond(200, body, "image/jpeg");
    return true;
}
