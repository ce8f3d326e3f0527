// The banner and site image from the vendor web site, their links, and the update check, against a
// vendor site on 127.0.0.1.
#include "tests/gui/GuiTestHost.h"
#include "tools/sample-gallery/GifBuilder.h"
#include "tests/testlib/TestUtils.h"
#include "tests/testlib/RouteServer.h"
#include "tools/sample-gallery/Jpeg.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"
#include "ui/main_dialog/VendorImages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

// Qt Test runs initTestCase once, then each private slot as one test with init before and cleanup
// after it; the one route server in m_site is shared by all of them, so init resets its routes and
// delay.
class TestVendor : public QObject {
    Q_OBJECT

    std::unique_ptr<CSandbox> m_box;
    std::unique_ptr<CTestHost> m_host;
    // Members are destroyed in reverse order, and cleanup resets the dialog before the sandbox, so
    // the dialog always ends while its working directory still exists.
    std::unique_ptr<CAlbumDownloadDlg> m_dlg;
    CRouteServer m_site;

    void Serve(const std::string& path, const std::string& body) { m_site.Serve(path, body); }
    // Builds vendor settings whose site is the local route server; the banner is only a file name,
    // and the default link uses the reserved .invalid domain, which never resolves.
    VendorSettings Vendor(const std::string& banner, const std::string& link = "http://example.invalid/banner") {
        return VendorSettings{CString(m_site.BaseUrl()), CString(banner), CString(link)};
    }
    // Waits up to 20 s for the vendor image downloads to finish, so the checks that follow see the
    // final files and widgets.
    void Open(const VendorSettings& vendor) {
        m_dlg = std::make_unique<CAlbumDownloadDlg>(*m_host, vendor);
        m_dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->VendorImagesLoading(), 20000);
    }
    QLabel* SiteImage() const { return ControlOf<QLabel>(*m_dlg, IDC_SITE_IMAGE); }
    QPushButton* Button(int id) const { return ButtonOf(*m_dlg, id); }
    // A looping 40x20 GIF with two full-canvas frames, each after its own control block; tests
    // compare saved files with a fresh call, so each call must yield the same bytes.
    static std::string Animation() {
        return CGifBuilder(40, 20).Loop().Control(5, 1).Image(0, 0, 40, 20, 1).Control(5, 1).Image(0, 0, 40, 20, 2).End();
    }

private slots:
    void initTestCase() { QVERIFY(m_site.Start()); }
    // A fresh sandbox becomes the working directory for each test, so relative paths such as pic/
    // and any .ini file land inside it.
    void init() {
        m_box = std::make_unique<CSandbox>();
        m_box->EnterAsWorkingDirectory();
        m_host = std::make_unique<CTestHost>();
        // The server outlives each test, so a delay set by an earlier test (see the update check)
        // is undone here.
        m_site.Stall(0);
        m_site.Clear();
    }
    void cleanup() {
        m_dlg.reset();
        m_box.reset();
    }

    void withoutAVendorSiteNothingIsAskedOrMade() {
        // The dialog is built with empty settings and never shown; that alone must create no pic
        // folder, no site image and no banner frames.
        m_dlg = std::make_unique<CAlbumDownloadDlg>(*m_host, VendorSettings{});
        QVERIFY(!m_dlg->VendorImagesLoading());
        QVERIFY(!FileExists(m_box->File("pic")));
        QVERIFY(SiteImage()->pixmap().isNull());
        QCOMPARE(m_dlg->Banner()->FrameCount(), 0);
    }

    void theBannerIsSavedAndPlaysAndTheSiteImageIsFitted() {
        Serve("/image/banner.gif", Animation());
        Serve("/image/sitpic.jpg", EncodeSampleJpeg(400, 100, 3));
        Open(Vendor("banner.gif"));
        QCOMPARE(ReadFileBytes(m_box->File("pic/banner.gif")), Animation());
        QVERIFY(m_dlg->Banner()->IsAnimating());
        QCOMPARE(m_dlg->Banner()->size(), QSize(40, 20));
        // The source JPEG is 400x100, yet the label is 790x80: it takes the area's size, not the
        // image's.
        QCOMPARE(SiteImage()->size(), QSize(790, 80));
        // Closing the window while the banner plays ends its thread with the window.
        m_dlg->close();
        m_dlg.reset();
    }

    void anOlderBannerStaysWhenTheDownloadFails() {
        fs::create_directory(m_box->File("pic"));
        // The site serves no banner in this test, so the download fails; the older file must stay
        // byte for byte, and no .part file may be left.
        WriteFileBytes(m_box->File("pic/banner.gif"), Animation());
        Open(Vendor("banner.gif")); // the site has no banner now
        QCOMPARE(ReadFileBytes(m_box->File("pic/banner.gif")), Animation());
        QVERIFY(m_dlg->Banner()->IsAnimating());
        QVERIFY(!FileExists(m_box->File("pic/banner.gif.part")));
    }

    void aBannerNameNeverLeavesPic() {
        // Both the raw address and its resolved form serve the banner, so a banner arrives
        // whichever one the client asks for; the test is only about where the file is written.
        Serve("/image/../../evil.gif", Animation());
        Serve("/evil.gif", Animation()); // where the address leads once its dot segments are resolved
        // Only the last path part is kept, split on both / and \: "a\\..\\b.gif" gives "b.gif",
        // and ".." gives an empty name.
        QCOMPARE(SafeBannerName(CString("../../evil.gif")), CString("evil.gif"));
        QCOMPARE(SafeBannerName(CString("..")), CString());
        QCOMPARE(SafeBannerName(CString("a\\..\\b.gif")), CString("b.gif"));
        Open(Vendor("../../evil.gif"));
        QVERIFY(!FileExists(m_box->Path() + "/../evil.gif"));
        QVERIFY(!FileExists(m_box->File("evil.gif")));
        QCOMPARE(ReadFileBytes(m_box->File("pic/evil.gif")), Animation());
        // rfind(prefix, 0) == 0 is a starts-with test: every entry must lie under pic or be an
        // .ini file.
        for (const auto& entry : fs::recursive_directory_iterator(m_box->Path()))
            QVERIFY2(entry.path().string().rfind(m_box->File("pic"), 0) == 0 || entry.path().extension() == ".ini",
                     entry.path().c_str());
    }

    void clicksOpenTheLinksOfTheAreasOnly() {
        Serve("/image/banner.gif", Animation());
        Serve("/image/sitpic.jpg", EncodeSampleJpeg(400, 100, 3));
        Open(Vendor("banner.gif", "http://127.0.0.1:9/promotion"));
        const QRect banner = m_dlg->Banner()->geometry();
        QTest::mouseClick(m_dlg.get(), Qt::LeftButton, {}, banner.center());
        QCOMPARE(m_host->opened, QStringList{QStringLiteral("http://127.0.0.1:9/promotion")});
        // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 and left() - 1 are
        // just outside it; neither click may open a link.
        QTest::mouseClick(m_dlg.get(), Qt::LeftButton, {}, QPoint(banner.left() - 1, banner.center().y()));
        QTest::mouseClick(m_dlg.get(), Qt::LeftButton, {}, QPoint(banner.center().x(), banner.bottom() + 1));
        QCOMPARE(m_host->opened.size(), 1);
        QTest::mouseClick(m_dlg.get(), Qt::LeftButton, {}, SiteImage()->geometry().center() + QPoint(0, 20));
        QCOMPARE(m_host->opened.last(), QString::fromStdString(m_site.BaseUrl()));
        // A link that is no web address is never handed to the desktop.
        m_host->opened.clear();
        m_dlg.reset();
        // A file: link must be refused even though the banner is clicked inside its area.
        Open(Vendor("banner.gif", "file:///etc/passwd"));
        QTest::mouseClick(m_dlg.get(), Qt::LeftButton, {}, m_dlg->Banner()->geometry().center());
        QVERIFY(m_host->opened.isEmpty());
    }

    void theUpdateCheckAsksTheSiteOffTheUiThread() {
        Open(Vendor(""));
        // No marker on the site.
        QTest::mouseClick(Button(IDC_CHECK_UPDATE), Qt::LeftButton);
        // No route exists yet for the marker served below, so the check reports no update.
        QTRY_COMPARE_WITH_TIMEOUT(m_host->messages, QStringList{QStringLiteral("没有更新！")}, 20000);
        // A marker: the message names the site.
        Serve("/download/update35.jpg", EncodeSampleJpeg(10, 10, 1));
        QTest::mouseClick(Button(IDC_CHECK_UPDATE), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_host->messages.size(), 2, 20000);
        QCOMPARE(m_host->messages.last(), QStringLiteral("有新的版本请到网站下载更新！请到 ") +
                                              QString::fromStdString(m_site.BaseUrl()) +
                                              QStringLiteral("下载 ，点击顶部的图片即可到达！"));
        // A slow site: the button waits, the window does not.
        m_site.Stall(400);
        QTest::mouseClick(Button(IDC_CHECK_UPDATE), Qt::LeftButton);
        QVERIFY(!Button(IDC_CHECK_UPDATE)->isEnabled());
        QTest::mouseClick(Button(IDC_SELECT_ALL), Qt::LeftButton); // handled at once
        QCOMPARE(m_host->messages.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_host->messages.size(), 3, 20000);
        QVERIFY(Button(IDC_CHECK_UPDATE)->isEnabled());
        // A site that cannot be reached.
        m_site.Stall(0);
        m_dlg.reset();
        // A server started and then stopped gives a local address whose port was just freed, so
        // the connection is refused.
        CMiniHttpServer gone([](CHttpExchange&) {});
        QVERIFY(gone.Start());
        const std::string closed = gone.BaseUrl();
        gone.Stop();
        m_dlg = std::make_unique<CAlbumDownloadDlg>(*m_host, VendorSettings{CString(closed), CString(), CString()});
        QTest::mouseClick(Button(IDC_CHECK_UPDATE), Qt::LeftButton);
        // Not "no update": the check itself could not be made, and the user is told why.
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.last().startsWith(QStringLiteral("无法检查更新：无法连接到服务器 127.0.0.1:")),
                                 20000);
        QVERIFY(m_host->lastIcon == IDialogHost::Icon::Error);
        // No vendor site at all: nothing is asked of the network.
        m_dlg = std::make_unique<CAlbumDownloadDlg>(*m_host, VendorSettings{});
        QTest::mouseClick(Button(IDC_CHECK_UPDATE), Qt::LeftButton);
        QCOMPARE(m_host->messages.last(), QStringLiteral("这个版本没有设置检查更新的网站"));
        // No job was started for the check.
        QCOMPARE(m_dlg->LiveJobCount(), 0);
    }
};

// QTEST_MAIN supplies main() and runs every slot; the .moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_MAIN(TestVendor)
#include "test_vendor.moc"
