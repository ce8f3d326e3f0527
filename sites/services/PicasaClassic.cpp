// Picasa Web Albums galleries, http://picasaweb.google.com/USER: one gallery page (or its show-all
// page), one page per album, read with the marker readers of PageReaders.
#include "sites/services/Services.h"

#include "sites/AddressRecognition.h"
#include "sites/PageReaders.h"
#include "sites/ServicePages.h"

#include <cstring>

namespace {

class CPicasaClassic : public IPhotoService {
public:
    SiteKind Kind() const override { return SiteKind::Picasa; }

    bool Recognize(const CString& text, CString& user) const override {
        const int p = text.Find(g_szPicasaPrefix);
        if (p == -1)
            return false;
        // The user part starts past the rest of the host name.
        user = text.Mid(p + static_cast<int>(strlen(g_szPicasaPrefix)) + 4);
        return true;
    }

    void ReadGallery(CGalleryPages& pages) const override {
        CString page;
        if (!pages.Fetch(pages.Address(), 1, page))
            return;
        if (page.Find("showall=true") != -1)
            pages.Fetch(pages.Address() + "?showall=true#100", 0, page);
        AlbumList pageAlbums;
        if (!pages.Stopped())
            ParsePicasaAlbums(page, pageAlbums);
        pages.Publish(pageAlbums, 1);
    }

    void ReadAlbum(CAlbumPages& pages) const override {
        CString page;
        if (!pages.Fetch(pages.Address(), 1, page))
            return;
        ParsePicasaPhotos(pages.PagePhotos(), page);
        pages.Append();
    }
};

} // namespace

const IPhotoService& PicasaClassicService() {
    static const CPicasaClassic service;
    return service;
}
