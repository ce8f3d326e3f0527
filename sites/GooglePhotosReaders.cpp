#include "sites/GooglePhotosReaders.h"

#include "core/CodePage.h"
#include "core/PortableName.h"
#include "net/Url.h"
#include "core/Tr.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

using nlohmann::json;

// Text of the page as the records keep it: every letter, in its composed form.
CString TextOf(const std::string& utf8) { return CString(Nfc(utf8)); }

const json* At(const json& j, size_t i) { return j.is_array() && i < j.size() ? &j[i] : nullptr; }

std::string StringAt(const json& j, size_t i) {
    const json* v = At(j, i);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// A number of the data, 0 when it is none or beyond any sane size (a count, a size, a time in ms).
long long NumberAt(const json& j, size_t i) {
    const json* v = At(j, i);
    const long long limit = 1LL << 52;
    if (!v)
        return 0;
    if (v->is_number_unsigned())
        return v->get<unsigned long long>() <= static_cast<unsigned long long>(limit) ? v->get<long long>() : 0;
    if (v->is_number_integer()) {
        const long long n = v->get<long long>();
        return n >= -limit && n <= limit ? n : 0;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        return d >= -static_cast<double>(limit) && d <= static_cast<double>(limit) ? static_cast<long long>(d) : 0;
    }
    return 0;
}

// An image address the program may fetch: https only.
bool UsableImage(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() < 4096; }

// One item: [id, [url, w, h, ...], taken, dedup, tz, added, uploader, ..., {metadata}].
bool ReadItem(const json& item, PhotoInfo& photo, long long& taken) {
    const std::string id = StringAt(item, 0);
    const json* image = At(item, 1);
    if (id.empty() || id.size() > 256 || !image)
        return false;
    const std::string url = StringAt(*image, 0);
    if (!UsableImage(url))
        return false;
    bool video = false;
    for (size_t i = item.size(); i-- > 0;) {
        if (item[i].is_object()) { // the metadata: its index has moved over the years
            video = item[i].contains("76647426");
            break;
        }
    }
    const long long w = NumberAt(*image, 1), h = NumberAt(*image, 2);
    taken = NumberAt(item, 2);
    photo.m_bVideo = video ? 1 : 0;
    photo.m_bNameFromAnswer = 1; // the listing has no file name; the original's answer may give one
    photo.m_strImageAddress = CString(url + (video ? "=dv" : "=d"));
    photo.m_strThumbAddress = CString(url + "=w160-h160");
    photo.m_strAlbumFileName = CString(id + (video ? ".mp4" : ".jpg"));
    photo.m_strOriginalName = photo.m_strAlbumFileName;
    photo.m_strSize = video ? Tr("Records", "视频")
                            : CString::Formatted("%lld", w) + CString("×") + CString::Formatted("%lld", h);
    return true;
}

// The data array: [null, items, token, details, ...].
SharedAlbumPage ReadData(const json& data) {
    SharedAlbumPage page;
    const json* items = At(data, 1);
    const json* details = At(data, 3);
    if (!data.is_array() || !(items && (items->is_array() || items->is_null())))
        return page;
    if (const json* token = At(data, 2); token && token->is_string())
        page.token = token->get<std::string>();
    if (details && details->is_array()) {
        page.albumId = StringAt(*details, 0);
        page.title = TextOf(StringAt(*details, 1));
        page.key = StringAt(*details, 19);
        page.count = static_cast<int>(std::min<long long>(NumberAt(*details, 21), 1000000000));
        if (const json* cover = At(*details, 4); cover && UsableImage(StringAt(*cover, 0)))
            page.cover = StringAt(*cover, 0);
    }
    if (items->is_array()) {
        for (const json& item : *items) {
            PhotoInfo photo;
            long long taken = 0;
            if (!ReadItem(item, photo, taken))
                continue;
            page.newest = std::max(page.newest, taken);
            page.items.push_back(std::move(photo));
        }
    }
    page.recognised = true;
    return page;
}

} // namespace

SharedAlbumPage ParseSharedAlbumPage(std::string_view html) {
    // The block is picked by its key and its layout, never by its place: today the album is ds:1;
    // pages saved before 2023 have no ds:1 and carry it in ds:0, in the same layout.
    for (const char* key : {"ds:1", "ds:0"}) {
        const std::string k(key);
        for (const std::string& marker : {"key: '" + k + "'", "key:'" + k + "'", "key: \"" + k + "\"", "key:\"" + k + "\""}) {
            const size_t at = html.find(marker);
            if (at == std::string_view::npos)
                continue;
            const size_t data = html.find("data:", at);
            const size_t end = data == std::string_view::npos ? data : html.find(", sideChannel:", data);
            if (end == std::string_view::npos)
                break;
            const json parsed = json::parse(html.substr(data + 5, end - data - 5), nullptr, false);
            if (parsed.is_discarded())
                break;
            SharedAlbumPage page = ReadData(parsed);
            if (page.recognised && !page.albumId.empty())
                return page; // the album's layout: items, and details naming the album
            break;
        }
    }
    return SharedAlbumPage();
}

SharedAlbumPage ParseSharedAlbumBatch(std::string_view body) {
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view line = body.substr(start, end - start);
        start = end + 1;
        if (line.find("\"wrb.fr\"") == std::string_view::npos)
            continue;
        const json outer = json::parse(line, nullptr, false);
        if (outer.is_discarded())
            return SharedAlbumPage();
        const json* first = At(outer, 0);
        const std::string inner = first ? StringAt(*first, 2) : std::string();
        const json data = json::parse(inner, nullptr, false);
        return data.is_discarded() ? SharedAlbumPage() : ReadData(data);
    }
    return SharedAlbumPage();
}

std::string SharedAlbumBatchBody(const std::string& albumId, const std::string& token, const std::string& key) {
    const json args = json::array({albumId, token.empty() ? json(nullptr) : json(token), nullptr, key});
    const json request = json::array({json::array({json::array({"snAcKc", args.dump(), nullptr, "generic"})})});
    return "f.req=" + FormEncode(request.dump());
}

CString SharedAlbumDate(long long ms) {
    if (ms <= 0)
        return CString();
    const time_t seconds = static_cast<time_t>(ms / 1000);
    struct tm t {};
    if (!gmtime_r(&seconds, &t))
        return CString();
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return CString(text);
}
