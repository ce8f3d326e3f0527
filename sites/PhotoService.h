#pragma once
// A photo service as the program sees it: how its addresses look, how its album list and its albums
// are read page by page, and how it wants to be asked. The jobs, the window and the command line
// know the services only through this interface and the registry below; adding a service is a class
// in sites/services/ and a line in the registry.

#include "core/CString.h"
#include "core/Records.h"
#include "net/HttpClient.h"

#include <vector>

class CGalleryPages;
class CAlbumPages;

class IPhotoService {
public:
    virtual ~IPhotoService() = default;
    // The value a gallery of this service keeps in GalleryInfo::m_siteKind; unique in the registry.
    virtual SiteKind Kind() const = 0;
    // Whether the address (as typed or pasted) is one of this service's galleries; sets the user part
    // that 相册名 shows. Touches no network.
    virtual bool Recognize(const CString& address, CString& user) const = 0;
    // Reads the gallery's album list: every page of it, published page by page.
    virtual void ReadGallery(CGalleryPages& pages) const = 0;
    // Reads one album's photos: every page of it.
    virtual void ReadAlbum(CAlbumPages& pages) const = 0;
    // How its pages and files are asked for, given the gallery's address (a Referer of the store's own).
    virtual HttpProfile Profile(const CString& galleryAddress) const {
        (void)galleryAddress;
        return HttpProfile();
    }
    // The most requests the service takes at once before it refuses; 0 for no limit of its own. The
    // user's own choice of transfers overrides it.
    virtual int MaxTransfers() const { return 0; }
    // Whether a refusal (4xx other than 408 and 429) of a photo is final: asking again brings the same.
    virtual bool RefusalsFinal() const { return false; }
};

// The services in the order addresses are tried on them: today's before the 2010 ones, whose
// markers are looser.
const std::vector<const IPhotoService*>& PhotoServices();
// The service of a gallery's m_siteKind, or nullptr.
const IPhotoService* ServiceOfKind(SiteKind kind);
// The first service that recognises the address, or nullptr.
const IPhotoService* RecognizeService(const CString& address, CString& user);

// How many photos a download fetches at once: the user's number when they chose one, else the
// program's default held to the service's limit.
int TransfersFor(const IPhotoService* service, int transfers, bool chosen);
