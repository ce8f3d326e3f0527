/*
 * Builds the JSON and HTML for a shared album page and for its paging answers, from a sample user
 * holding one album. Data slices the album's photos into an items array plus a continuation token
 * "page-N". SharedAlbumHtml embeds the first albumsPerPage items in a script block.
 * SharedAlbumBatchAnswer serves later slices of 100 by that token, and ReadSharedBatchBody pulls
 * the token back out of a request body.
 */
#include "tools/sample-gallery/SharedAlbumPages.h"

#include "net/Url.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

using nlohmann::json;

const long long kBaseTime = 1767225600000LL; // 2026-01-01, ms

// Each item's time is the base plus one hour per index, so items 0 and 2 are two hours apart; only
// videos carry the extra meta entry.
json Item(const SamplePhoto& p, int index) {
    json meta = json::object();
    if (p.video)
        meta["76647426"] = json::array({12000, nullptr, p.width, p.height});
    return json::array({SharedItemId(p), json::array({SharedItemImage(p), p.width, p.height}),
                        kBaseTime + index * 3600000LL, "dedup" + std::to_string(p.id), 0, kBaseTime, "uploader", meta});
}

// The data array for the items from `from`, at most `count`, and the token of what follows.
json Data(const SampleUser& album, size_t from, size_t count) {
    const std::vector<SamplePhoto>& photos = album.albums.front().photos;
    json items = json::array();
    for (size_t i = from; i < photos.size() && i < from + count; ++i)
        items.push_back(Item(photos[i], static_cast<int>(i)));
    // The token names the first index not yet sent: 250 photos read from 0 by 100 give items 0 to
    // 99 and "page-100", while from 200 the end 300 passes 250 and the token is null.
    const std::string token = from + count < photos.size() ? "page-" + std::to_string(from + count) : "";
    json details = json::array();
    for (int i = 0; i < 33; ++i)
        details.push_back(nullptr);
    details[0] = album.albumId;
    details[1] = album.albums.front().title;
    details[2] = json::array({kBaseTime, kBaseTime + static_cast<long long>(photos.size()) * 3600000LL});
    // details reads front() of albums and photos, so the album needs at least one photo.
    details[4] = json::array({SharedItemImage(photos.front()), 512, 512});
    details[19] = album.key;
    details[21] = static_cast<int>(photos.size());
    details[32] = "https://photos.app.goo.gl/" + album.shortCode;
    return json::array({nullptr, items, token.empty() ? json(nullptr) : json(token), details, nullptr, 0});
}


} // namespace

std::string SharedItemId(const SamplePhoto& photo) { return "AF1QipItem" + std::to_string(photo.id); }
std::string SharedItemImage(const SamplePhoto& photo) {
    return "https://lh3.googleusercontent.com/pw/" + SharedItemId(photo);
}

std::string SharedAlbumHtml(const SampleUser& album) {
    if (album.legacyBlock) // before 2023: one block, ds:0, holding the album
        return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + album.albums.front().title +
               " - Google Photos</title>\n<script>AF_initDataKeys = [\"ds:0\"];</script>\n"
               "<script nonce=\"n\">AF_initDataCallback({key: 'ds:0', isError:  false , hash: '1', data:" +
               Data(album, 0, static_cast<size_t>(album.albumsPerPage)).dump() +
               ", sideChannel: {}});</script>\n</head><body></body></html>\n";
    std::string html = "<!doctype html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" + album.albums.front().title +
                       " - Google 相册</title>\n<script>AF_initDataKeys = [\"ds:0\",\"ds:1\"];</script>\n";
    // ds:0 holds only a placeholder array, so a reader must take the album from ds:1.
    html += "<script class=\"ds:0\" nonce=\"n\">AF_initDataCallback({key: 'ds:0', hash: '1', data:[[\"x\"]], sideChannel: {}});</script>\n";
    if (album.redesigned) // the data moved behind a function call: no longer a literal
        return html + "<script class=\"ds:1\" nonce=\"n\">AF_initDataCallback({key: 'ds:1', hash: '2', data:function(){return "
                      "window.__d}, sideChannel: {}});</script>\n</head><body></body></html>\n";
    html += "<script class=\"ds:1\" nonce=\"n\">AF_initDataCallback({key: 'ds:1', hash: '2', data:" +
            Data(album, 0, static_cast<size_t>(album.albumsPerPage)).dump() + ", sideChannel: {}});</script>\n";
    return html + "</head><body><div id=\"yDmH0d\"></div></body></html>\n";
}

std::string SharedAlbumBatchAnswer(const SampleUser& album, const std::string& token) {
    // Any token without the "page-" prefix, including "", starts from 0; "page-100" reads 100.
    const size_t from = token.rfind("page-", 0) == 0 ? strtoul(token.c_str() + 5, nullptr, 10) : 0;
    // inner is dumped to a string and placed as one element, so the album data is JSON encoded
    // inside JSON.
    const std::string inner = Data(album, from, 100).dump();
    const std::string line = json::array({json::array({"wrb.fr", "snAcKc", inner, nullptr, nullptr, nullptr, "generic"}),
                                          json::array({"di", 42})})
                                 .dump();
    // The number after the fixed guard prefix is the byte length of the line that follows.
    return ")]}'\n\n" + std::to_string(line.size()) + "\n" + line + "\n";
}

bool ReadSharedBatchBody(const std::string& body, std::string& albumId, std::string& token) {
    if (body.rfind("f.req=", 0) != 0)
        return false;
    // The form value runs to the first '&' and is percent-decoded; parsing with exceptions off
    // yields a discarded value on bad JSON, which the next check rejects.
    const json request = json::parse(PercentDecode(body.substr(6, body.find('&') == std::string::npos ? std::string::npos
                                                                                                  : body.find('&') - 6)),
                                     nullptr, false);
    if (request.is_discarded() || !request.is_array() || request.empty() || !request[0].is_array() ||
        request[0].empty() || !request[0][0].is_array() || request[0][0].size() < 2 || !request[0][0][1].is_string())
        return false;
    // The second element of the first inner array is itself a JSON string holding the arguments.
    const json args = json::parse(request[0][0][1].get<std::string>(), nullptr, false);
    if (args.is_discarded() || !args.is_array() || args.size() < 4 || !args[0].is_string())
        return false;
    albumId = args[0].get<std::string>();
    // A token that is not a string, such as null on a first-page request, becomes "".
    token = args[1].is_string() ? args[1].get<std::string>() : "";
    return true;
}
