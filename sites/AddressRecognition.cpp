#include "sites/AddressRecognition.h"
#include "core/CodePage.h"

#include <cstring>

const char* const g_szYupooMarker = ".yupoo.com/";
const char* const g_szPicasaPrefix = "http://picasaweb.google";

CString UnrecognisedAddressMessage() { return FromUtf8("输入的相册地址有误！"); }

Recognition RecognizeGalleryAddress(GalleryInfo& gallery, IEntryList& addressList, const HistoryCall& history) {
    const CString& text = gallery.m_strAddress;
    if (text == "")
        return Recognition::Empty;

    int p = text.Find(g_szYupooMarker);
    if (p != -1) {
        history(text);
        addressList.AddEntry(text);
        const int s = p + static_cast<int>(strlen(g_szYupooMarker)) + 7;
        const int e = text.Find("/", s);
        gallery.m_strUser = text.Mid(s, e - s);
        gallery.m_nSiteKind = SiteKind_Yupoo;
    } else if ((p = text.Find(g_szPicasaPrefix)) != -1) {
        history(text);
        addressList.AddEntry(text);
        gallery.m_strUser = text.Mid(p + static_cast<int>(strlen(g_szPicasaPrefix)) + 4);
        gallery.m_nSiteKind = SiteKind_Picasa;
    } else {
        return Recognition::Unrecognised;
    }
    gallery.m_nTotalPhotos = 0;
    return Recognition::Accepted;
}
