// The sample gallery's answers for shared Google Photos albums, reached over TLS through its tunnel.
#include "tools/sample-gallery/SampleGallery.h"
#include "tools/sample-gallery/SharedAlbumPages.h"

// Answers by host: short links redirect to the album page, photos.google.com serves the album page
// and its paging requests, and the image host serves originals and previews. True means an answer
// was sent; false means the request is not one of these.
bool CSampleGallery::AnswerShared(CHttpExchange& ex, const std::string& host, const std::string& path,
                                  const std::string& query) {
    if (host == "photos.app.goo.gl") {
        // Drops the leading slash, so "/Abc" gives the code "Abc".
        const std::string code = path.substr(1);
        if (code == "EvilCode")
            return ex.Respond(302, "", "", "Location: https://evil.example.com/share/AF1QipX?key=y\r\n"), true;
        for (const SampleUser& u : m_catalog.Users())
            if (u.service == SampleService::GooglePhotos && u.shortCode == code)
                return ex.Respond(302, "", "", "Location: https://photos.google.com/share/" + u.albumId + "?key=" + u.key + "\r\n"),
                       true;
        return false;
    }
    if (host == "photos.google.com") {
        if (path == "/_/PhotosUi/data/batchexecute" && ex.Method() == "POST") {
            std::string albumId, token;
            if (!ReadSharedBatchBody(ex.Body(), albumId, token))
                return ex.Respond(400, "bad request"), true;
            const SampleUser* album = m_catalog.FindSharedAlbum(albumId);
            if (!album)
                return false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Every accepted token is recorded in arrival order for BatchTokens, "" for a
                // first-page request.
                m_batchTokens.push_back(token);
            }
            return ex.Respond(200, SharedAlbumBatchAnswer(*album, token), "application/json; charset=utf-8"), true;
        }
        if (path.rfind("/share/", 0) != 0 || ex.Method() != "GET")
            return false;
        const SampleUser* album = m_catalog.FindSharedAlbum(path.substr(7));
        // The key only has to appear somewhere in the query, as "key=" followed by the album's
        // key.
        if (!album || query.find("key=" + album->key) == std::string::npos)
            return false;
        return ex.Respond(200, SharedAlbumHtml(*album)), true;
    }
    if (host == "lh3.googleusercontent.com" && path.rfind("/pw/AF1QipItem", 0) == 0) {
        const size_t eq = path.find('=');
        if (eq == std::string::npos)
            return false;
        // Skips the 14 characters of "/pw/AF1QipItem"; atoi reads the id's digits and stops at
        // "=".
        const SamplePhoto* photo = m_catalog.FindPhoto(atoi(path.c_str() + 14));
        if (!photo)
            return false;
        const std::string size = path.substr(eq + 1);
        // A video's "=d" matches neither this branch nor the "w" one below, so it goes unanswered.
        if (size == "d" && !photo->video) {
            // Most originals say their file's name, as the service does; every third one does not.
            const std::string body = m_images.Full(*photo);
            const std::string disposition =
                photo->id % 3 == 0 ? "" : "Content-Disposition: attachment; filename=\"" + photo->originalName + "\"\r\n";
            if (!m_images.ServeFault(ex, body))
                ex.Respond(200, body, "image/jpeg", disposition);
            return true;
        }
        if (size.rfind("w", 0) == 0)
            return ex.Respond(200, m_images.Preview(*photo), "image/jpeg"), true;
    }
    return false;
}

std::vector<std::string> CSampleGallery::BatchTokens() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so callers can read it while requests keep adding
    // tokens.
    return m_batchTokens;
}
