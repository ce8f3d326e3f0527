#include "sites/YupooStoreReaders.h"

#include "core/CodePage.h"
#include "core/PortableName.h"
#include "net/Url.h"
#include "sites/HtmlDocument.h"
#include "core/Tr.h"

#include <cctype>
#include <cstdlib>

namespace {

using Doc = CHtmlDocument;

// Text of the page as the records keep it: every letter, in its composed form.
CString TextOf(const std::string& utf8) { return CString(Nfc(utf8)); }
// A photo's name as a file name any file system takes.
CString FileName(const std::string& utf8) { return WithoutRefusedCharacters(TextOf(utf8)); }

// A count as the page writes it: the first run of digits, held to a sane size.
int Number(const std::string& text) {
    const size_t d = text.find_first_of("0123456789");
    if (d == std::string::npos)
        return 0;
    const size_t e = text.find_first_not_of("0123456789", d);
    const std::string digits = text.substr(d, std::min<size_t>(9, (e == std::string::npos ? text.size() : e) - d));
    return atoi(digits.c_str());
}

// The number of pages: the jump form's max, the text "共N页", or a category's "x / N".
int PageCount(Doc::Node root, std::string_view html) {
    for (Doc::Node form : Doc::WithClass(root, "pagination__jumpwrap"))
        for (Doc::Node input : Doc::WithTag(form, "input"))
            if (Doc::Attribute(input, "name") == "page" && Doc::HasAttribute(input, "max"))
                return Number(Doc::Attribute(input, "max"));
    for (Doc::Node span : Doc::WithClass(root, "categories__box-right-pagination-span")) {
        const std::string text = Doc::Text(span);
        const size_t slash = text.find('/');
        if (slash != std::string::npos)
            return Number(text.substr(slash + 1));
    }
    static const std::string total = "\xE5\x85\xB1"; // 共
    for (size_t p = html.find(total); p != std::string_view::npos; p = html.find(total, p + 1)) {
        size_t d = p + total.size();
        while (d < html.size() && html[d] == ' ')
            ++d;
        size_t e = d;
        while (e < html.size() && e - d < 9 && isdigit(static_cast<unsigned char>(html[e])))
            ++e;
        if (e > d && html.substr(e).find("\xE9\xA1\xB5") == 0) // 页
            return atoi(std::string(html.substr(d, e - d)).c_str());
    }
    return 0;
}

// The last segment of an address's path, its %XX sequences decoded.
std::string FileNameOf(const std::string& address) {
    const std::string path = address.substr(0, address.find_first_of("?#"));
    return PercentDecode(path.substr(path.rfind('/') + 1));
}

std::string Extension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || fileName.size() - dot > 6 ? std::string(".jpg") : fileName.substr(dot);
}

// The big copy beside a sized copy ("…/HASH/medium.jpg" → "…/HASH/big.jpg").
std::string BigCopy(const std::string& sized) {
    const size_t slash = sized.rfind('/');
    if (slash == std::string::npos)
        return sized;
    const std::string name = sized.substr(slash + 1);
    for (const char* size : {"square.jpg", "small.jpg", "thumb.jpg", "medium.jpg", "big.jpg"})
        if (name == size)
            return sized.substr(0, slash + 1) + "big.jpg";
    return sized;
}

// The first of an image's addresses that is a real one: the original's, the lazy loader's, then the
// plain source (a data: placeholder never counts). "" when it has none.
std::string ImageAddress(Doc::Node img, const std::string& origin) {
    for (const char* name : {"data-origin-src", "data-src", "src"}) {
        const std::string address = AbsoluteAddress(Doc::Attribute(img, name), origin);
        if (!address.empty())
            return address;
    }
    return "";
}

// A card's cover: its album__img (the commerce layout's album3__img are previews of its photos, not
// the cover), or, in a card without one, its first image that is not a preview.
std::string CoverOf(Doc::Node card, const std::string& origin) {
    for (Doc::Node img : Doc::WithClass(card, "album__img"))
        if (std::string address = ImageAddress(img, origin); !address.empty())
            return address;
    for (Doc::Node img : Doc::WithTag(card, "img"))
        if (!Doc::ClassContains(img, "album3__img"))
            if (std::string address = ImageAddress(img, origin); !address.empty())
                return address;
    return "";
}

bool IsLockMarker(Doc::Node element) {
    return Doc::ClassContains(element, "lock") || Doc::ClassContains(element, "encrypt") ||
           Doc::ClassContains(element, "password");
}

} // namespace

bool YupooStorePageWhole(std::string_view html) {
    // Only the end of the page counts: a page cut short has no closing tag there.
    std::string tail(html.substr(html.size() > 4096 ? html.size() - 4096 : 0));
    for (char& c : tail)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return tail.find("</html>") != std::string::npos;
}

YupooStoreList ParseYupooStoreList(std::string_view html, const std::string& origin, const CStopToken* stop) {
    YupooStoreList list;
    const CHtmlDocument doc(html, stop);
    const Doc::Node root = doc.Root();
    for (const char* cardClass : {"album__main", "album3__main"}) {
        const std::string prefix = std::string(cardClass).substr(0, std::string(cardClass).find("__"));
        for (Doc::Node card : Doc::WithClass(root, cardClass)) {
            list.recognised = true;
            const std::string address = AbsoluteAddress(Doc::Attribute(card, "href"), origin);
            if (address.rfind(origin + "/", 0) != 0)
                continue; // an album of the store is a page on the store's own host, over https
            auto album = std::make_shared<AlbumInfo>();
            album->m_strAddress = CString(address);
            std::string title = Doc::Attribute(card, "title");
            if (Doc::Node t = Doc::FirstWithClass(card, prefix + "__title"); title.empty() && t)
                title = Doc::Text(t);
            album->m_strName = TextOf(title);
            // Either layout writes the count as album__photonumber (album3__photonumber is allowed for).
            Doc::Node number = Doc::FirstWithClass(card, "album__photonumber");
            if (!number)
                number = Doc::FirstWithClass(card, "album3__photonumber");
            if (number)
                album->m_nPhotoCount = Number(Doc::Text(number));
            album->m_strCover = CString(CoverOf(card, origin));
            bool locked = false;
            for (Doc::Node e : Doc::WithAttribute(card, "class"))
                locked = locked || IsLockMarker(e);
            if (locked) {
                album->m_bLocked = 1;
                album->m_strAccess = Tr("Records", "加密");
            }
            list.albums.push_back(std::move(album));
        }
    }
    list.pages = PageCount(root, html);
    if (list.pages > 0 || Doc::FirstWithClass(root, "pagination__jumpwrap"))
        list.recognised = true;
    for (Doc::Node e : Doc::WithAttribute(root, "class"))
        if (Doc::ClassContains(e, "empty__"))
            list.recognised = true;
    return list;
}

YupooStoreAlbum ParseYupooStoreAlbum(std::string_view html, const CString& albumName, const CStopToken* stop) {
    YupooStoreAlbum album;
    const CHtmlDocument doc(html, stop);
    const Doc::Node root = doc.Root();
    if (Doc::Node header = Doc::FirstWithClass(root, "showalbumheader__gallerytitle")) {
        album.recognised = true;
        std::string title = Doc::Text(header);
        for (Doc::Node named : Doc::WithAttribute(header, "data-name"))
            title = Doc::Attribute(named, "data-name");
        album.title = TextOf(title);
    }
    for (Doc::Node input : Doc::WithTag(root, "input"))
        if (Doc::Attribute(input, "type") == "password")
            album.locked = true;
    album.recognised = album.recognised || album.locked;
    for (Doc::Node item : Doc::WithClass(root, "showalbum__children")) {
        album.recognised = true;
        PhotoInfo photo;
        photo.m_strAlbumName = albumName;
        if (Doc::Attribute(item, "data-type") == "video") {
            const std::string path = AbsoluteAddress(Doc::Attribute(item, "data-path"), "https://uvd.yupoo.com");
            photo.m_bVideo = 1;
            photo.m_strSize = Tr("Records", "视频"); // the photo view says what the row is
            photo.m_strImageAddress = CString(path);
            photo.m_strAlbumFileName = TextOf(FileNameOf(path));
            photo.m_strOriginalName = photo.m_strAlbumFileName;
        }
        for (Doc::Node img : Doc::WithTag(item, "img")) {
            const std::string origin = AbsoluteAddress(Doc::Attribute(img, "data-origin-src"), "https://photo.yupoo.com");
            std::string sized = AbsoluteAddress(Doc::Attribute(img, "data-src"), "https://photo.yupoo.com");
            if (sized.empty())
                sized = AbsoluteAddress(Doc::Attribute(img, "src"), "https://photo.yupoo.com");
            photo.m_strThumbAddress = CString(BigCopy(sized.empty() ? origin : sized));
            const std::string title = Doc::Attribute(img, "alt");
            if (!photo.m_bVideo) {
                photo.m_strImageAddress = CString(origin.empty() ? photo.m_strThumbAddress.Str() : origin);
                const std::string fileName = FileNameOf(photo.m_strImageAddress.Str());
                photo.m_strAlbumFileName = FileName(fileName);
                photo.m_strOriginalName = FileName(title + Extension(fileName));
                if (title.empty() || photo.m_strOriginalName == CString(Extension(fileName)))
                    photo.m_strOriginalName = photo.m_strAlbumFileName; // no title, or nothing of it a file can hold
            } else if (!title.empty()) {
                photo.m_strOriginalName = FileName(title + Extension(photo.m_strAlbumFileName.Str()));
            }
            break;
        }
        if (photo.m_strImageAddress.IsEmpty())
            continue; // an item without any address is nothing to list
        album.photos.push_back(std::move(photo));
    }
    album.pages = PageCount(root, html);
    return album;
}
