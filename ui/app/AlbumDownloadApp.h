#pragma once
// The application object: the vendor site's settings, and the main window run modally. The process
// ends when the window closes. UI (main) thread only.
#include "ui/main_dialog/AlbumDownloadDlg.h"

class CAlbumDownloadApp {
public:
    // The vendor settings come from the command line (--site, --banner, --banner-link) or the
    // environment (ALBUMDOWNLOAD_SITE, ALBUMDOWNLOAD_BANNER, ALBUMDOWNLOAD_BANNER_LINK); all are
    // empty by default, so that a program started offline asks nothing of the network.
    bool ReadSettings(const QStringList& arguments);
    // Runs the main window; always false: there is no loop of the application's own after it.
    bool InitInstance();

    VendorSettings m_vendor;
    // --address and --folder: put first in their lists for this run, not written to the histories.
    QStringList m_firstAddresses;
    QString m_strFirstFolder;
    int m_nDownloadTransfers = 0; // --jobs N: photos of an album fetched at once for this run (0: download.ini's)
};
