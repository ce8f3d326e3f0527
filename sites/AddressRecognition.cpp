/*
 * Classifies the typed gallery address by asking RecognizeService for a service and a user part.
 * Only an accepted address is passed to the history callback and added to the address list. Its
 * user and service kind are then copied into the gallery record, and the photo count is reset to
 * zero.
 */
#include "sites/AddressRecognition.h"
#include "core/CodePage.h"
#include "sites/PhotoService.h"
#include "core/Tr.h"

const char* const g_szYupooMarker = ".yupoo.com/";
const char* const g_szPicasaPrefix = "http://picasaweb.google";

CString UnrecognisedAddressMessage() { return Tr("AddressRecognition", "输入的相册地址有误！"); }

Recognition RecognizeGalleryAddress(GalleryInfo& gallery, IEntryList& addressList, const HistoryCall& history) {
    const CString& text = gallery.m_strAddress;
    if (text == "")
        return Recognition::Empty;
    CString user;
    const IPhotoService* service = RecognizeService(text, user);
    if (!service)
        return Recognition::Unrecognised;
    history(text);
    addressList.AddEntry(text);
    gallery.m_strUser = user;
    gallery.m_siteKind = service->Kind();
    gallery.m_nTotalPhotos = 0;
    return Recognition::Accepted;
}
