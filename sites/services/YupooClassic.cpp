// The Yupoo galleries of http://www.yupoo.com/photos/USER/albums/: album-list pages "pageN/", album
// pages "pageN/?style=detail", read with the marker readers of PageReaders.
#include "sites/services/Services.h"

#include "sites/PageReaders.h"
#include "sites/ServicePages.h"
#include "sites/AddressRecognition.h"

#include <cstring>

namespace {

// The number written from `from` up to the terminator; 0 when there are no digits.
int NumberAt(const CString& page, int from, const char* terminator) {
    return page.Mid(from, page.Find(terminator, from) - from).ToInt();
}

class CYupooClassic : public IPhotoService {
public:
    SiteKind Kind() const override { return SiteKind::Yupoo; }

    bool Recognize(const CString& text, CString& user) const override {
        const int p = text.Find(g_szYupooMarker);
        if (p == -1)
            return false;
        // The user name follows the marker and the path segment before it.
        const int s = p + static_cast<int>(strlen(g_szYupooMarker)) + 7;
        const int e = text.Find("/", s);
        user = text.Mid(s, e - s);
        return true;
    }

    void ReadGallery(CGalleryPages& pages) const override {
        CString page;
        if (!pages.Fetch(pages.Address(), 1, page))
            return;
        AlbumList pageAlbums;
        ParseYupooAlbums(pages.Address(), page, pageAlbums);
        pages.AddsNothing(pageAlbums);
        const int p = page.Find("pages");
        const int e = p == -1 ? -1 : page.Find("end", p);
        const int last = e == -1 ? 1 : pages.CapPages(std::max(1, NumberAt(page, e + 5, "</a>")));
        if (!pages.Publish(pageAlbums, last) || p == -1)
            return;
        pages.ShowStatus(ScanStatusPaged());
        if (e == -1)
            return;
        int failedInARow = 0;
        for (int n = 2; n <= last; ++n) {
            if (pages.Stopped())
                return;
            pages.ShowStatus(ScanStatusPage(n, last));
            const bool read = pages.Fetch(pages.Address() + CString::Formatted("page%d/", n), n, page);
            if (pages.Stopped())
                return;
            failedInARow = read ? 0 : failedInARow + 1;
            ParseYupooAlbums(pages.Address(), page, pageAlbums);
            const bool nothingNew = read && pages.AddsNothing(pageAlbums);
            if (!pages.Publish(pageAlbums) || nothingNew || failedInARow >= kMaxFailedInARow)
                return;
        }
    }

    void ReadAlbum(CAlbumPages& pages) const override {
        CString page;
        if (!pages.Fetch(pages.Address(), 1, page))
            return;
        ParseYupooPhotos(pages.PagePhotos(), page);
        if (!pages.Append())
            return;
        const int e = page.Find("end\">");
        const int last = pages.CapPages(e == -1 ? 0 : NumberAt(page, e + 5, "<"));
        int failedInARow = 0;
        for (int n = 2; n <= last; ++n) {
            CString pageAddress = pages.Address();
            pageAddress.Replace("?style=detail", CString::Formatted("page%d/?style=detail", n).View());
            if (!pages.Fetch(pageAddress, n, page))
                return;
            ParseYupooPhotos(pages.PagePhotos(), page);
            bool added = false;
            if (!pages.Append(added))
                return;
            // A page read whole that added no photo not seen before ends the album's pages, and so do
            // pages that keep failing one after the other.
            failedInARow = pages.LastFailed() ? failedInARow + 1 : 0;
            if ((!added && !pages.LastFailed()) || failedInARow >= kMaxFailedInARow)
                return;
        }
    }
};

} // namespace

const IPhotoService& YupooClassicService() {
    static const CYupooClassic service;
    return service;
}
