/*
 * Renders a store's HTML as the gallery serves it: the album list, per category or for the whole
 * store, in a plain or a commerce card layout; each album's photo pages; and a redesigned page
 * with none of those cards. Image addresses are built from the store name and each photo's hash
 * under photo.yupoo.com. The page counts here match the ones the request handler checks.
 */
#include "tools/sample-gallery/YupooStorePages.h"
#include "tools/sample-gallery/Markup.h"

#include <algorithm>

namespace {


std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
           "</title></head>\n<body>\n";
}

std::string ImageBase(const SampleUser& store, const SamplePhoto& photo) {
    // The address is protocol-relative, so the client supplies the scheme; callers append a size
    // name or the original file name.
    return "//photo.yupoo.com/" + store.name + "/" + photo.Hash() + "/";
}

std::string Pagination(int page, int pages) {
    return "<div class=\"pagination__main\"><span>共" + std::to_string(pages) +
           "页</span><form class=\"pagination__jumpwrap\" action=\"\"><input type=\"number\" name=\"page\" min=\"1\" max=\"" +
           std::to_string(pages) + "\" value=\"" + std::to_string(page) + "\"><button>跳转</button></form></div>\n";
}

// A card of the commerce layout: the cover's real address only in data-origin-src (src is a data:
// placeholder), the count still in album__photonumber, and four previews of the album's photos.
std::string CommerceCard(const SampleUser& store, const SampleAlbum& a, const std::string& cover) {
    std::string card = "<a class=\"album3__main\" data-album-id=\"" + a.key + "\" title=\"" + HtmlEscape(a.title) +
                       "\" href=\"/albums/" + a.key + "?uid=1\"><div class=\"album3__imgwrap\">"
                       "<img class=\"album__absolute album__img autocover\" src=\"data:image/png;base64,iVBORw0KGgo=\" "
                       "data-origin-src=\"" + cover + "\"></div><div class=\"album3__previews\">";
    // At most four previews; an album with two photos gets two.
    for (size_t p = 0; p < 4 && p < a.photos.size(); ++p)
        card += "<img class=\"album3__img\" data-src=\"" + ImageBase(store, a.photos[p]) + "small.jpg\" data-origin-src=\"" +
                ImageBase(store, a.photos[p]) + "square.jpg\">";
    // The count shown comes from statedCount, not from the number of photos.
    return card + "</div><div class=\"album3__title\">" + HtmlEscape(a.title) +
           "</div><div class=\"text_overflow album__photonumber\">" + std::to_string(a.statedCount) + "</div></a>\n";
}

} // namespace

// Ceiling division with a minimum of 1: 45 photos at 20 a page make 3 pages, and an empty album
// still has 1; a photosPerPage below 1 counts as 1.
int StoreAlbumPages(const SampleAlbum& album) {
    const int per = std::max(1, album.photosPerPage);
    return std::max(1, static_cast<int>((album.photos.size() + static_cast<size_t>(per) - 1) / static_cast<size_t>(per)));
}

std::string StoreListPage(const SampleUser& store, const SampleCategory* category, int page) {
    std::vector<int> albums;
    // A category lists indices into store.albums; without a category, every album is listed in
    // store order.
    if (category)
        albums = category->albums;
    else
        for (int i = 0; i < static_cast<int>(store.albums.size()); ++i)
            albums.push_back(i);
    const int per = std::max(1, store.albumsPerPage);
    const int pages = std::max(1, static_cast<int>((albums.size() + static_cast<size_t>(per) - 1) / static_cast<size_t>(per)));
    std::string html = Head(store.name + " 的相册");
    html += "<div class=\"showheader__headerTop\"><h1 class=\"showheader__nickname\">" + store.name + "</h1></div>\n";
    html += category ? "<div class=\"categories__box\"><h2>" + HtmlEscape(category->name) + "</h2>\n"
                     : "<div class=\"showindex__children\">\n";
    // Page n covers indices (n-1)*per up to n*per-1 of that list: page 2 at 10 a page lists 10 to
    // 19, fewer on the last page.
    for (int i = (page - 1) * per; i < page * per && i < static_cast<int>(albums.size()); ++i) {
        const SampleAlbum& a = store.albums[static_cast<size_t>(albums[static_cast<size_t>(i)])];
        // An album with no photos gets an empty cover address.
        const std::string cover = a.photos.empty() ? "" : ImageBase(store, a.photos.front()) + "medium.jpg";
        if (store.commerceLayout) {
            html += CommerceCard(store, a, cover);
            continue;
        }
        // In the plain layout, locked albums also show a lock marker and label.
        html += "<a class=\"album__main\" title=\"" + HtmlEscape(a.title) + "\" href=\"/albums/" + a.key + "?uid=1\">" +
                "<div class=\"album__imgwrap\"><img class=\"album__img autocover\" alt=\"" + HtmlEscape(a.title) +
                "\" data-src=\"" + cover + "\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"></div>" +
                (a.locked ? "<i class=\"album__lock\"></i><span>加密相册</span>" : "") +
                "<div class=\"text_overflow album__title\">" + HtmlEscape(a.title) +
                "</div><div class=\"album__photonumber\">" + std::to_string(a.statedCount) + "</div></a>\n";
    }
    // Only an empty list gets the empty tip; a page past the end gets no cards and no tip.
    if (albums.empty())
        html += "<div class=\"empty__tip\">暂无相册</div>\n";
    html += "</div>\n";
    if (pages > 1) {
        // Categories show "page / pages" text and the whole list shows the pagination form, each
        // only when there is more than one page.
        html += category ? "<span class=\"categories__box-right-pagination-span\">" + std::to_string(page) + " / " +
                               std::to_string(pages) + "</span>\n"
                         : Pagination(page, pages);
    }
    return html + "</body>\n</html>\n";
}

std::string StoreAlbumPage(const SampleUser& store, const SampleAlbum& a, int page) {
    std::string html = Head(a.title);
    html += "<div class=\"showalbumheader__main\"><h2 class=\"showalbumheader__gallerytitle\"><span data-name=\"" +
            HtmlEscape(a.title) + "\">" + HtmlEscape(a.title) + "</span></h2></div>\n";
    // A locked album shows only the password form, with no photos or pagination.
    if (a.locked)
        return html + "<form class=\"showalbum__password\"><p>加密相册，请输入密码</p><input type=\"password\" "
                      "name=\"password\"><button>确定</button></form>\n</body>\n</html>\n";
    html += "<div class=\"showalbum__parent\">\n";
    const size_t per = static_cast<size_t>(std::max(1, a.photosPerPage));
    // The slicing matches the list pages: page 3 at 20 a page shows photos 40 to 59.
    for (size_t i = static_cast<size_t>(page - 1) * per; i < static_cast<size_t>(page) * per && i < a.photos.size(); ++i) {
        const SamplePhoto& p = a.photos[i];
        const std::string base = ImageBase(store, p);
        // A video gives its original's path in data-path and carries no data-origin-src.
        if (p.video) {
            html += "<div class=\"showalbum__children image__main\" data-id=\"" + std::to_string(p.id) +
                    "\" data-type=\"video\" data-path=\"/" + store.name + "/" + p.Hash() + "/" + p.originalName +
                    "\" data-videoformats=\"mp4\"><img alt=\"" + HtmlEscape(p.title) + "\" data-src=\"" + base +
                    "medium.jpg\"></div>\n";
            continue;
        }
        html += "<div class=\"showalbum__children image__main\" data-id=\"" + std::to_string(p.id) +
                "\"><div class=\"image__imagewrap\"><img class=\"autocover image__img\" alt=\"" + HtmlEscape(p.title) +
                "\" data-origin-src=\"" + base + p.originalName + "\" data-src=\"" + base +
                "medium.jpg\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"></div></div>\n";
    }
    html += "</div>\n";
    if (StoreAlbumPages(a) > 1)
        html += Pagination(page, StoreAlbumPages(a));
    return html + "</body>\n</html>\n";
}

// The markup is fixed for every store, with none of the album classes the other pages use and an
// empty state object.
std::string StoreRedesignedPage(const SampleUser& store) {
    return Head(store.name) + "<div id=\"app\" data-v-3f1a>" +
           "<section class=\"gallery-grid-v2\"><article class=\"card-v2\"><a href=\"/g/97001\">新版</a></article></section>"
           "</div>\n<script>window.__NUXT__={};</script>\n</body>\n</html>\n";
}
