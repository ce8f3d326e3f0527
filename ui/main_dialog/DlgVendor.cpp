// The two images from the vendor web site at the top of the window, their links, and the update
// check. Everything that touches the network runs off the UI thread: the window shows at once and
// the images appear when they arrive; an empty base address asks nothing of the network.
#include "ui/main_dialog/AlbumDownloadDlg.h"
#include "ui/main_dialog/VendorImages.h"

#include "core/FsPath.h"
#include "net/HttpClient.h"
#include "ui/controls/UiThread.h"

#include <QLabel>
#include <QMouseEvent>
#include "ui/controls/Translations.h"

void CAlbumDownloadDlg::StartVendorImages() {
    const VendorSettings vendor = m_vendor;
    if (vendor.m_strSiteAddress.IsEmpty() && vendor.m_strBannerImage.IsEmpty())
        return;
    // The banner keeps its slot: what of the image lies outside it is never decoded or drawn.
    const QSize slot = m_ctl.banner->size();
    StartJob(Job::Vendor, [this, vendor, slot](const std::shared_ptr<const CStopToken>& stop) {
        DownloadBannerImage(vendor, stop.get());
        // The local copy, fresh or left by an earlier run.
        auto banner = std::make_shared<AnimatedImage>();
        std::string bytes;
        const CString path = LocalBannerPath(vendor);
        if (!path.IsEmpty() && ReadWholeFile(path, bytes, 64u << 20))
            *banner = DecodeAnimatedImage(bytes, slot);
        QImage site;
        if (!vendor.m_strSiteAddress.IsEmpty())
            site = LoadFittedImage(VendorSiteImageAddress(vendor), 790, 80, stop.get());
        CUiChannel(this, stop).Post([this, banner, site] { OnVendorImages(banner, site); });
    });
}

void CAlbumDownloadDlg::OnVendorImages(const std::shared_ptr<AnimatedImage>& banner, const QImage& site) {
    AssertUiThread("CAlbumDownloadDlg::OnVendorImages");
    if (m_ctl.banner->SetImage(std::move(*banner)))
        m_ctl.banner->Show();
    if (!site.isNull()) {
        m_ctl.siteImage->setPixmap(QPixmap::fromImage(site));
        m_ctl.siteImage->resize(site.size());
        update();
    }
}

void CAlbumDownloadDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // Each area on its own, the banner first; only web links are handed to the desktop.
        for (QWidget* area : {static_cast<QWidget*>(m_ctl.banner), static_cast<QWidget*>(m_ctl.siteImage)}) {
            if (!area->geometry().contains(point))
                continue;
            const CString link = area == m_ctl.banner ? m_vendor.m_strBannerLink : m_vendor.m_strSiteAddress;
            if (IsOpenableLink(link))
                m_host.OpenDocument(ToQt(link));
        }
    }
    QDialog::mousePressEvent(event);
}

void CAlbumDownloadDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_ctl.banner->geometry().contains(point) || m_ctl.siteImage->geometry().contains(point))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

void CAlbumDownloadDlg::OnCheckUpdate() {
    AssertUiThread("CAlbumDownloadDlg::OnCheckUpdate");
    // The probe runs off the UI thread; the button waits for its answer.
    if (m_jobs.Running(Job::Update))
        return;
    if (m_vendor.m_strSiteAddress.IsEmpty()) {
        m_host.MessageBox(this, TrQ("DlgVendor", "这个版本没有设置检查更新的网站"), IDialogHost::Icon::Information);
        return;
    }
    const CString marker = VendorUpdateMarkerAddress(m_vendor);
    StartJob(Job::Update, [this, marker](const std::shared_ptr<const CStopToken>& stop) {
        // The marker image is there when a new version is: 404 says there is none, anything else
        // that fails says the check itself could not be made.
        CString body;
        bool found = false;
        QString failure;
        const HttpResult answer = CHttpClient().GetPage(marker, body, stop.get());
        if (answer)
            found = !LoadFittedImage(marker, 1, 1, stop.get()).isNull();
        else if (answer.status != 404 && answer.status != 410)
            failure = ToQt(answer.ReasonOrText());
        CUiChannel(this, stop).Post([this, found, failure] { OnUpdateAnswer(found, failure); });
    });
    UpdateControls();
}

void CAlbumDownloadDlg::OnUpdateAnswer(bool found, const QString& failure) {
    AssertUiThread("CAlbumDownloadDlg::OnUpdateAnswer");
    m_jobs.LetGo(Job::Update);
    UpdateControls();
    QString text;
    if (found)
        text = TrQ("DlgVendor", "有新的版本请到网站下载更新！请到 ") + ToQt(m_vendor.m_strSiteAddress) +
               TrQ("DlgVendor", "下载 ，点击顶部的图片即可到达！");
    else if (!failure.isEmpty())
        text = TrQ("DlgVendor", "无法检查更新：") + failure;
    else
        text = TrQ("DlgVendor", "没有更新！");
    m_host.MessageBox(this, text, failure.isEmpty() ? IDialogHost::Icon::Information : IDialogHost::Icon::Error);
}
