/*
 * Forms the vendor site's image and marker addresses by appending fixed paths to the configured
 * base address. It keeps the banner's local copy inside pic/ by reducing the configured name to
 * one harmless component, and it checks a link's scheme before the link is opened.
 */
#include "ui/main_dialog/VendorImages.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/FsPath.h"
#include "net/ImageFetch.h"

#include <cctype>
#include <cstring>
#include <sys/stat.h>

CString VendorBannerAddress(const VendorSettings& vendor) {
    return vendor.m_strSiteAddress + "/image/" + vendor.m_strBannerImage;
}
CString VendorSiteImageAddress(const VendorSettings& vendor) { return vendor.m_strSiteAddress + "/image/sitpic.jpg"; }
CString VendorUpdateMarkerAddress(const VendorSettings& vendor) {
    return vendor.m_strSiteAddress + "/" + "download/update35.jpg";
}

CString SafeBannerName(const CString& name) {
    // The last component after either separator; "." and ".." name no file.
    std::string s = name.Str();
    const size_t cut = s.find_last_of("/\\");
    if (cut != std::string::npos)
        s = s.substr(cut + 1);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    // After the cut, "..\\.." leaves "..", which is cleared, so the caller sees no banner.
    if (s == "." || s == "..")
        s.clear();
    return CString(s);
}

CString LocalBannerPath(const VendorSettings& vendor) {
    const CString name = SafeBannerName(vendor.m_strBannerImage);
    return name.IsEmpty() ? CString() : CString("pic/") + name;
}

void DownloadBannerImage(const VendorSettings& vendor, const CStopToken* stop) {
    const CString path = LocalBannerPath(vendor);
    // With no usable name or no site address there is nothing to fetch. The path is relative to
    // the working directory.
    if (path.IsEmpty() || vendor.m_strSiteAddress.IsEmpty())
        return;
    if (!PathExists("pic"))
        mkdir("pic", 0777);
    DownloadToFile(VendorBannerAddress(vendor), path, stop);
}

bool IsOpenableLink(const CString& link) {
    auto startsWith = [&](const char* scheme) {
        const std::string s = link.Str();
        const size_t n = strlen(scheme);
        if (s.size() <= n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (tolower(static_cast<unsigned char>(s[i])) != scheme[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}
