// Today's Yupoo stores: https://USER.x.yupoo.com/ (the front page, which lists the albums in the
// "album" or the "commerce" layout) or its album list (/albums?page=N, 120 albums a page), a category (/categories/ID?page=N) or one album (/albums/ID?uid=1, then &page=N), read with
// the HTML readers of YupooStoreReaders. Images are refused without the store's own Referer, and
// more than three requests at once draw 429.
#include "sites/services/Services.h"

#include "core/CodePage.h"
#include "sites/ServicePages.h"
#include "sites/WebAddress.h"
#include "sites/YupooStoreReaders.h"
#include "core/Tr.h"

#include <cctype>

namespace {

const char kStoreDomain[] = ".x.yupoo.com";

struct StoreAddress {
    std::string user;   // the store's subdomain label
    std::string origin; // "https://USER.x.yupoo.com"
    WebAddress parts;
};

// Reads an address with or without its scheme; false when its host is no store.
bool ParseStoreAddress(const CString& text, StoreAddress& out) {
    if (!SplitWebAddress(text, out.parts))
        return false;
    const std::string& host = out.parts.host;
    const size_t domain = host.size() > sizeof kStoreDomain - 1 ? host.size() - (sizeof kStoreDomain - 1) : 0;
    if (domain == 0 || host.compare(domain, std::string::npos, kStoreDomain) != 0)
        return false;
    out.user = host.substr(0, domain);
    for (char c : out.user)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    out.origin = "https://" + host;
    return true;
}

// The digits that follow a path prefix ("/albums/" → the album's id); "" when none.
std::string IdAfter(const std::string& path, const char* prefix) {
    const std::string p(prefix);
    if (path.compare(0, p.size(), p) != 0)
        return "";
    const std::string rest = path.substr(p.size());
    const size_t e = rest.find_first_not_of("0123456789");
    return rest.substr(0, e);
}

bool PageWhole(const CString& page) { return YupooStorePageWhole(page.View()); }

CString WithPage(const CString& address, int n) {
    if (n <= 1)
        return address;
    return address + (address.Find("?") == -1 ? "?" : "&") + CString::Formatted("page=%d", n);
}

// Reads the pages of one album into `album`'s photo list (pages.PagePhotos() first).
void ReadAlbumPages(CAlbumPages& pages, CString* title) {
    CString page;
    if (!pages.Fetch(pages.Address(), 1, page, PageWhole) || pages.LastFailed())
        return;
    YupooStoreAlbum read = ParseYupooStoreAlbum(page.View(), pages.PagePhotos().m_strName, &pages.Stop());
    if (read.locked) {
        pages.MarkLocked();
        return;
    }
    if (!read.recognised) {
        pages.Unrecognised(pages.Address(), 1);
        return;
    }
    if (title)
        *title = read.title;
    pages.PagePhotos().m_photos = std::move(read.photos);
    if (!pages.Append())
        return;
    const int last = pages.CapPages(read.pages);
    int failedInARow = 0;
    for (int n = 2; n <= last; ++n) {
        const CString address = WithPage(pages.Address(), n);
        if (!pages.Fetch(address, n, page, PageWhole))
            return;
        if (pages.LastFailed()) {
            if (++failedInARow >= kMaxFailedInARow)
                return;
            continue;
        }
        failedInARow = 0;
        read = ParseYupooStoreAlbum(page.View(), pages.PagePhotos().m_strName, &pages.Stop());
        if (!read.recognised) {
            pages.Unrecognised(address, n);
            return;
        }
        pages.PagePhotos().m_photos = std::move(read.photos);
        bool added = false;
        if (!pages.Append(added) || !added)
            return; // a page that gives nothing new ends the album's pages
    }
}

class CYupooStore : public IPhotoService {
public:
    SiteKind Kind() const override { return SiteKind::YupooStore; }

    bool Recognize(const CString& address, CString& user) const override {
        StoreAddress store;
        if (!ParseStoreAddress(address, store))
            return false;
        user = CString(store.user);
        return true;
    }

    void ReadGallery(CGalleryPages& pages) const override {
        StoreAddress store;
        if (!ParseStoreAddress(pages.Address(), store))
            return;
        const std::string albumId = IdAfter(store.parts.path, "/albums/");
        if (!albumId.empty()) {
            ReadOneAlbum(pages, store.origin + "/albums/" + albumId + "?uid=1");
            return;
        }
        const std::string category = IdAfter(store.parts.path, "/categories/");
        // The store's front page lists its albums itself (in either layout), as /albums does.
        const bool front = store.parts.path.empty() || store.parts.path == "/";
        std::string list = store.origin + (front ? "/" : "/albums");
        if (!category.empty())
            list = store.origin + "/categories/" + category + (store.parts.query.find("isSubCate=true") != std::string::npos
                                                                    ? "?isSubCate=true"
                                                                    : "");
        ReadList(pages, CString(list), store.origin);
    }

    void ReadAlbum(CAlbumPages& pages) const override { ReadAlbumPages(pages, nullptr); }

    HttpProfile Profile(const CString& address) const override {
        HttpProfile profile;
        profile.bModern = true;
        profile.bUtf8Pages = true;
        // A store's page is a few hundred kilobytes; the HTML parser's time grows with the page.
        profile.nMaxPageBytes = 8u << 20;
        StoreAddress store;
        if (ParseStoreAddress(address, store))
            profile.headers.push_back("Referer: " + store.origin + "/");
        return profile;
    }

    int MaxTransfers() const override { return 3; }
    bool RefusalsFinal() const override { return true; }

private:
    static void ReadList(CGalleryPages& pages, const CString& list, const std::string& origin) {
        int last = 1;
        int failedInARow = 0;
        for (int n = 1; n <= last; ++n) {
            if (pages.Stopped())
                return;
            if (n > 1)
                pages.ShowStatus(ScanStatusPage(n, last));
            CString page;
            const CString address = WithPage(list, n);
            if (!pages.Fetch(address, n, page, PageWhole)) {
                if (pages.Stopped() || n == 1 || ++failedInARow >= kMaxFailedInARow)
                    return;
                continue;
            }
            failedInARow = 0;
            YupooStoreList read = ParseYupooStoreList(page.View(), origin, &pages.Stop());
            if (!read.recognised) {
                pages.Unrecognised(address, n);
                return;
            }
            if (n == 1) {
                last = pages.CapPages(std::max(1, read.pages));
                if (last > 1)
                    pages.ShowStatus(ScanStatusPaged());
            }
            // Every page's albums are remembered; from the second on, a page of nothing new ends the list.
            const bool nothingNew = pages.AddsNothing(read.albums) && n > 1;
            if (!pages.Publish(read.albums, n == 1 ? last : 0) || nothingNew)
                return;
        }
    }

    // The gallery of a single album's address: that album, its photos read with it.
    static void ReadOneAlbum(CGalleryPages& pages, const std::string& address) {
        CString title;
        const AlbumPtr album =
            pages.ReadWholeAlbum(CString(address), [&](CAlbumPages& albumPages) { ReadAlbumPages(albumPages, &title); });
        if (pages.Stopped())
            return;
        if (!pages.failures.empty() && album->m_photos.empty() && !album->m_bLocked)
            return; // nothing was read: the failure says why
        if (album->m_bLocked)
            album->m_strAccess = Tr("Records", "加密");
        // An album without a title is still named, by its number.
        const size_t id = address.rfind('/') + 1;
        pages.PublishOnly(album, title.IsEmpty() ? CString(address.substr(id, address.find('?') - id)) : title);
    }
};

} // namespace

const IPhotoService& YupooStoreService() {
    static const CYupooStore service;
    return service;
}
