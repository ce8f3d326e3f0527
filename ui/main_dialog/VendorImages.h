#pragma once
// The vendor web site's addresses, formed from its base address, and the local copy of the banner.
// Any thread: the banner's download runs on the vendor job's thread.
#include "core/CString.h"
#include "net/StopToken.h"

struct VendorSettings;

// base + "/image/" + name, base + "/image/sitpic.jpg", base + "/download/update35.jpg".
CString VendorBannerAddress(const VendorSettings& vendor);
CString VendorSiteImageAddress(const VendorSettings& vendor);
CString VendorUpdateMarkerAddress(const VendorSettings& vendor);

// The banner's file name as a name inside pic/: its last path component, with nothing that could
// lead out of the folder; empty when nothing usable is left.
CString SafeBannerName(const CString& name);
// "pic/" + the safe name; empty when there is no banner.
CString LocalBannerPath(const VendorSettings& vendor);

// Makes pic/ in the working directory if nothing of that name exists and downloads the banner into
// it. A failed download keeps the copy an earlier run left. Runs on a worker thread.
void DownloadBannerImage(const VendorSettings& vendor, const CStopToken* stop);

// Whether a link may be handed to the desktop: http and https addresses only.
bool IsOpenableLink(const CString& link);
