// Shared Google Photos albums, where Picasa's public albums went: https://photos.app.goo.gl/CODE
// (one redirection, followed only to photos.google.com) or https://photos.google.com/share/ID?key=K.
// The gallery is that one album: its page embeds the first items, the rest come page by page from
// the paging request (a POST) until no token is left.
#include "sites/services/Services.h"

#include "core/CodePage.h"
#include "sites/GooglePhotosReaders.h"
#include "sites/ServicePages.h"
#include "sites/WebAddress.h"
#include "core/Tr.h"

#include <set>

namespace {

const char kAlbumOrigin[] = "https://photos.google.com/";

struct SharedAddress {
    bool shortLink = false;
    std::string address; // https://, as it is to be asked for
    std::string albumId;
};

bool ParseShared(const CString& text, SharedAddress& out) {
    WebAddress parts;
    if (!SplitWebAddress(text, parts))
        return false;
    // The address is sent as it stands: nothing that a request line cannot carry.
    const std::string rest = parts.path + (parts.query.empty() ? "" : "?" + parts.query);
    for (unsigned char c : rest)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\')
            return false;
    if (parts.host == "photos.app.goo.gl" && parts.path.size() > 1 && parts.path.find('/', 1) == std::string::npos) {
        out.shortLink = true;
        out.address = "https://photos.app.goo.gl" + parts.path;
        return true;
    }
    if (parts.host == "photos.google.com" && parts.path.rfind("/share/", 0) == 0) {
        out.albumId = parts.path.substr(7, parts.path.find('/', 7) - 7);
        if (out.albumId.empty())
            return false;
        out.address = "https://photos.google.com" + rest;
        return true;
    }
    return false;
}

// Reads the album page and every page after it into the album; fills `details` (when given) with
// the album's details and the newest item's time.
void ReadSharedAlbum(CAlbumPages& pages, SharedAlbumPage* details) {
    CString page;
    if (!pages.Fetch(pages.Address(), 1, page) || pages.LastFailed())
        return;
    SharedAlbumPage read = ParseSharedAlbumPage(page.View());
    if (!read.recognised || read.albumId.empty()) {
        pages.Unrecognised(pages.Address(), 1);
        return;
    }
    const std::string albumId = read.albumId, key = read.key;
    long long newest = read.newest;
    if (details) {
        // The details without the items: those go into the album, not into a copy.
        std::vector<PhotoInfo> items;
        items.swap(read.items);
        *details = read;
        read.items.swap(items);
    }
    const CString batch = CString((std::string(kAlbumOrigin) + "_/PhotosUi/data/batchexecute?rpcids=snAcKc&source-path=/share/" +
                                   albumId)
                                      .c_str());
    std::set<std::string> tokens; // a token that comes again would never end
    for (int n = 1;; ++n) {
        for (PhotoInfo& photo : read.items)
            photo.m_strAlbumName = pages.PagePhotos().m_strName;
        pages.PagePhotos().m_photos = std::move(read.items);
        bool added = false;
        if (!pages.Append(added))
            return;
        if (read.token.empty() || (n > 1 && !added) || !tokens.insert(read.token).second)
            break;
        if (n >= kMaxPages) {
            pages.CapPages(kMaxPages + 1);
            break;
        }
        const std::string body = SharedAlbumBatchBody(albumId, read.token, key);
        if (!pages.Fetch(batch, n + 1, page, nullptr, &body))
            return;
        if (pages.LastFailed())
            return; // the pages after it cannot be asked for without its token
        read = ParseSharedAlbumBatch(page.View());
        if (!read.recognised) {
            pages.Unrecognised(batch, n + 1);
            return;
        }
        newest = std::max(newest, read.newest);
    }
    if (details)
        details->newest = newest;
}

class CGooglePhotosShared : public IPhotoService {
public:
    SiteKind Kind() const override { return SiteKind::GooglePhotos; }

    bool Recognize(const CString& address, CString& user) const override {
        SharedAddress shared;
        if (!ParseShared(address, shared))
            return false;
        user = CString(); // the album's title, once its page is read
        return true;
    }

    void ReadGallery(CGalleryPages& pages) const override {
        SharedAddress shared;
        if (!ParseShared(pages.Address(), shared))
            return;
        std::string address = shared.address;
        if (shared.shortLink && !FollowShortLink(pages, shared.address, address))
            return;
        SharedAlbumPage details;
        const AlbumPtr album = pages.ReadWholeAlbum(
            CString(address), [&](CAlbumPages& albumPages) { ReadSharedAlbum(albumPages, &details); });
        if (pages.Stopped() || !details.recognised)
            return;
        album->m_nPhotoCount = details.count;
        album->m_strUpdated = SharedAlbumDate(details.newest);
        if (!details.cover.empty())
            album->m_strCover = CString(details.cover + "=w160-h160");
        const CString name = details.title.IsEmpty() ? CString(details.albumId) : details.title;
        pages.SetUser(name);
        pages.PublishOnly(album, name);
    }

    void ReadAlbum(CAlbumPages& pages) const override { ReadSharedAlbum(pages, nullptr); }

    HttpProfile Profile(const CString&) const override {
        HttpProfile profile;
        profile.bModern = true;
        profile.bUtf8Pages = true;
        return profile;
    }

    bool RefusalsFinal() const override { return true; }

private:
    // A short link answers with one redirection, which is followed only to the album's own site.
    static bool FollowShortLink(CGalleryPages& pages, const std::string& link, std::string& address) {
        CString page;
        const CString linkText(link.c_str());
        const HttpResult answer = pages.Http().GetPage(linkText, page, &pages.Stop());
        if (pages.Stopped())
            return false;
        const uint32_t status = answer.status;
        const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        SharedAddress target;
        if (!redirect) {
            pages.Fail(linkText, 1, answer.reason.IsEmpty() ? Tr("GooglePhotosShared", "短链接没有转到相册") : answer.reason);
            return false;
        }
        if (answer.location.rfind(std::string(kAlbumOrigin) + "share/", 0) != 0 ||
            !ParseShared(CString(answer.location.c_str()), target) || target.shortLink) {
            pages.Fail(linkText, 1, Fill(Tr("GooglePhotosShared", "短链接转到了 Google 相册以外的地址，不会跟去：%1"), {CString(answer.location.substr(0, 200).c_str())}));
            return false;
        }
        address = target.address;
        return true;
    }
};

} // namespace

const IPhotoService& GooglePhotosSharedService() {
    static const CGooglePhotosShared service;
    return service;
}
