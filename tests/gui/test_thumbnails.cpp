// The thumbnail view and the fitted images behind it.
#include "tests/gui/GuiTestHost.h"
#include "tests/testlib/TestUtils.h"
#include "tests/testlib/RouteServer.h"
#include "tools/sample-gallery/Jpeg.h"
#include "tools/sample-gallery/SampleGallery.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"
#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/ThumbnailDiskCache.h"

#include <QDir>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);

QImage Solid(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0x20, 0x60, 0xA0));
    return image;
}

// The box of non-white, non-frame pixels: where the scaled image landed.
QRect PictureRect(const QImage& box) {
    QRect r;
    for (int y = 1; y < box.height() - 1; ++y)
        for (int x = 1; x < box.width() - 1; ++x)
            if (box.pixel(x, y) != kWhite && box.pixel(x, y) != kSilver)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// A Yupoo album list with the given covers, each album stating one photo.
std::string AlbumListPage(const std::vector<std::string>& covers) {
    std::string html = "<html><body>\r\n";
    for (size_t i = 0; i < covers.size(); ++i) {
        const std::string key = std::to_string(100 + i);
        html += "<div class=\"SetCase\">\r\n  <a href=\"/photos/t/albums/" + key + "/\" title=\"A" + key +
                "\"><img src=\"" + covers[i] + "\" alt=\"A" + key + "\" /></a>\r\n  <p>共 <b>1</b> 张</p>\r\n</div>\r\n";
    }
    return html + "</body></html>\r\n";
}

} // namespace

class TestThumbnails : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CSandbox> m_box;
    std::unique_ptr<CTestHost> m_host;
    std::unique_ptr<CAlbumDownloadDlg> m_dlg;
    CRouteServer m_server;

    void Serve(const std::string& path, const std::string& body) { m_server.Serve(path, body); }
    std::string Url(const std::string& path) const { return m_server.Url(path); }
    CXListCtrl* List() const { return ListOf(*m_dlg); }
    QPushButton* Button(int id) const { return ButtonOf(*m_dlg, id); }
    void Search(const QString& address, int rows) {
        ComboOf(*m_dlg, IDC_ADDRESS)->setEditText(address);
        m_dlg->OnSearch();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->IsSearching() && m_dlg->LiveJobCount() == 0 && List()->GetItemCount() == rows,
                                 20000);
    }
    void WaitForThumbnails(int items) {
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->LiveJobCount() == 0 && List()->GetItemCount() == items, 20000);
    }
    bool HasImage(int row) const { return !List()->Model().Image(row).isNull(); }

private slots:
    void initTestCase() { QVERIFY(m_server.Start()); }
    void init() {
        m_box = std::make_unique<CSandbox>();
        m_box->EnterAsWorkingDirectory();
        m_host = std::make_unique<CTestHost>();
        m_server.Stall(0);
        m_dlg = OpenWindow(*m_host);
    }
    void cleanup() {
        m_dlg.reset();
        m_box.reset();
    }

    void fittingPlacesTheImageInsideAFrame() {
        // 400 × 100 into 80 × 80: 80 × 20, 30 pixels down, white above and below, the frame visible.
        QImage box = FitImage(Solid(400, 100), 80, 80);
        QCOMPARE(box.size(), QSize(80, 80));
        QCOMPARE(PictureRect(box), QRect(1, 30, 78, 20));
        QCOMPARE(box.pixel(40, 10), kWhite);
        QCOMPARE(box.pixel(40, 70), kWhite);
        QCOMPARE(box.pixel(40, 0), kSilver);
        QCOMPARE(box.pixel(40, 79), kSilver);
        QVERIFY(box.pixel(0, 40) != kSilver); // where the image reaches the edge it covers the frame
        // 100 × 400 into 80 × 80: 20 × 80, 30 pixels from the left.
        box = FitImage(Solid(100, 400), 80, 80);
        QCOMPARE(PictureRect(box), QRect(30, 1, 20, 78));
        QCOMPARE(box.pixel(0, 40), kSilver);
        QVERIFY(box.pixel(40, 0) != kSilver);
        // 400 × 100 into 790 × 80: r = 0.25 > 80 / 790, so 320 × 80, 235 pixels from the left.
        box = FitImage(Solid(400, 100), 790, 80);
        QCOMPARE(PictureRect(box), QRect(235, 1, 320, 78));
        QVERIFY(FitImage(QImage(), 80, 80).isNull());
    }

    void addressesFromPagesAreNeverReadAsLocalFiles() {
        const std::string png = m_box->File("secret.png");
        QVERIFY(Solid(40, 40).save(QString::fromStdString(png)));
        QVERIFY(LoadFittedImage(CString(png), 80, 80, nullptr).isNull());
        QVERIFY(LoadFittedImage(CString("file://" + png), 80, 80, nullptr).isNull());
        QVERIFY(!LoadFittedImage(CString(png), 80, 80, nullptr, true).isNull()); // only when asked for
        // A gallery page naming that file as a cover: the item has no image.
        Serve("/img/ok.jpg", EncodeSampleJpeg(60, 40, 1));
        Serve("/www.yupoo.com/photos/t/albums/", AlbumListPage({png, Url("/img/ok.jpg")}));
        Search(QString::fromStdString(Url("/www.yupoo.com/photos/t/albums/")), 2);
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(2);
        QVERIFY(!HasImage(0));
        QVERIFY(HasImage(1));
    }

    void aFailingCoverLeavesItsItemWithoutAnImage() {
        Serve("/img/1.jpg", EncodeSampleJpeg(90, 60, 1));
        Serve("/img/3.jpg", EncodeSampleJpeg(60, 90, 3));
        Serve("/www.yupoo.com/photos/t/albums/",
              AlbumListPage({Url("/img/1.jpg"), Url("/img/missing.jpg"), Url("/img/3.jpg")}));
        Search(QString::fromStdString(Url("/www.yupoo.com/photos/t/albums/")), 3);
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(3);
        QCOMPARE(List()->GetItemText(0, 0), QStringLiteral("(1)A100(共1张)"));
        QCOMPARE(List()->GetItemText(1, 0), QStringLiteral("(2)A101(共1张)"));
        QCOMPARE(List()->GetItemText(2, 0), QStringLiteral("(3)A102(共1张)"));
        QVERIFY(HasImage(0));
        QVERIFY(!HasImage(1));
        QVERIFY(HasImage(2));
        QCOMPARE(List()->Model().Image(0).size(), QSize(80, 80));
        QCOMPARE(m_dlg->Text(IDC_ALBUM_PERCENT), QStringLiteral("100%"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(List()->GetCheck(i));

        // A second rebuild comes from the kept images; only the failed cover is asked for again.
        const int requests = m_server.Requests("/img/");
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(3);
        QCOMPARE(m_server.Requests("/img/"), requests + 1);
        QVERIFY(HasImage(0) && HasImage(2));
        QVERIFY(m_dlg->ThumbnailCache().Bytes() > 0);
    }

    void photoThumbnailsCountTheirWayToTheEnd() {
        SampleCatalogOptions catalog;
        CSampleGallery gallery(catalog);
        QVERIFY(gallery.Start());
        Search(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::Picasa, "bob"))), 2);
        QStringList percents;
        connect(ControlOf<QLineEdit>(*m_dlg, IDC_PHOTO_PERCENT), &QLineEdit::textChanged, this,
                [&](const QString& text) { percents.append(text); });
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(2);
        // Each build starts from nothing (the search cleared the field; the build keeps it at 0%).
        QCOMPARE(m_dlg->Text(IDC_PHOTO_PERCENT), QStringLiteral("0%"));
        List()->SelectItem(0);
        m_dlg->OnListDblClick();
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->LiveJobCount() == 0 && m_dlg->IsShowingPhotos() && List()->GetItemCount() == 3 &&
                                     Button(IDC_UP)->isEnabled(),
                                 20000);
        QCOMPARE(percents, (QStringList{QStringLiteral("33%"), QStringLiteral("66%"), QStringLiteral("100%")}));
        QVERIFY(HasImage(0) && HasImage(2));
        QVERIFY(Button(IDC_REPORT_MODE)->isEnabled() && Button(IDC_THUMB_MODE)->isEnabled());
        dlgClose();
    }

    void anAlbumWithoutPhotosEnablesTheButtons() {
        SampleCatalogOptions catalog;
        CSampleGallery gallery(catalog);
        QVERIFY(gallery.Start());
        Search(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::Yupoo, "demo"))), 7);
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(7);
        List()->SelectItem(2); // 空相册, which states no photos
        m_dlg->OnListDblClick();
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->LiveJobCount() == 0 && Button(IDC_UP)->isEnabled(), 20000);
        QCOMPARE(List()->GetItemCount(), 0);
        QVERIFY(Button(IDC_REPORT_MODE)->isEnabled());
        QVERIFY(Button(IDC_THUMB_MODE)->isEnabled());
        QVERIFY(Button(IDC_SEARCH)->isEnabled());
        dlgClose();
    }

    void thumbnailsArriveInRecordOrderWhateverTheLatencies() {
        std::vector<std::string> covers;
        for (int i = 0; i < 24; ++i) {
            Serve("/img/c" + std::to_string(i) + ".jpg", EncodeSampleJpeg(60 + i, 40, 1 + i));
            covers.push_back(Url("/img/c" + std::to_string(i) + ".jpg"));
        }
        Serve("/www.yupoo.com/photos/t/albums/", AlbumListPage(covers));
        Search(QString::fromStdString(Url("/www.yupoo.com/photos/t/albums/")), 24);
        m_server.Stall(40, "/img/", true);
        // Rows may only ever be added in order: each time one is, it is the next record's.
        std::vector<QString> seen;
        connect(&List()->Model(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                seen.push_back(List()->GetItemText(row, 0));
        });
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(24);
        QCOMPARE(static_cast<int>(seen.size()), 24);
        for (int i = 0; i < 24; ++i) {
            QVERIFY2(seen[static_cast<size_t>(i)].startsWith(QStringLiteral("(%1)A%2").arg(i + 1).arg(100 + i)),
                     qPrintable(seen[static_cast<size_t>(i)]));
            // The image is the record's own: fitted from a cover 60 + i wide.
            const std::string cover = EncodeSampleJpeg(60 + i, 40, 1 + i);
            const QImage expected = FitImage(QImage::fromData(QByteArray::fromStdString(cover)), 80, 80);
            QCOMPARE(PictureRect(List()->Model().Image(i).toImage()).size(), PictureRect(expected).size());
        }
        m_server.Stall(0);
    }

    void thumbnailsAreKeptOnDiskAcrossRuns() {
        std::vector<std::string> covers;
        for (int i = 0; i < 6; ++i) {
            Serve("/img/k" + std::to_string(i) + ".jpg", EncodeSampleJpeg(90, 60, 1 + i));
            covers.push_back(Url("/img/k" + std::to_string(i) + ".jpg"));
        }
        Serve("/www.yupoo.com/photos/t/albums/", AlbumListPage(covers));
        const QString gallery = QString::fromStdString(Url("/www.yupoo.com/photos/t/albums/"));
        Search(gallery, 6);
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(6);
        const QString folder = CThumbnailDiskCache::DefaultFolder();
        QVERIFY(folder.startsWith(QString::fromStdString(m_box->Path())));
        QStringList entries = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(entries.size(), 6);
        // The next run: every thumbnail from the disk, not one request.
        m_dlg = OpenWindow(*m_host);
        Search(gallery, 6);
        int before = m_server.Requests("/img/");
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(6);
        QCOMPARE(m_server.Requests("/img/"), before);
        for (int i = 0; i < 6; ++i)
            QVERIFY(HasImage(i));
        // A damaged entry is dropped and fetched again; the others still come from the disk.
        WriteFileBytes((folder + QLatin1Char('/') + entries.first()).toStdString(), "not a png");
        m_dlg = OpenWindow(*m_host);
        Search(gallery, 6);
        before = m_server.Requests("/img/");
        m_dlg->OnThumbnailMode();
        WaitForThumbnails(6);
        QCOMPARE(m_server.Requests("/img/"), before + 1);
        for (int i = 0; i < 6; ++i)
            QVERIFY(HasImage(i));
    }

    void theDiskCacheKeepsItsBound() {
        const QString folder = QString::fromStdString(m_box->Path()) + QStringLiteral("/bounded");
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        int64_t one = 0;
        {
            CThumbnailDiskCache probe(folder + QStringLiteral("-probe"));
            probe.Add("x", image);
            one = probe.Bytes();
        }
        QVERIFY(one > 0);
        CThumbnailDiskCache cache(folder, one * 3);
        for (int i = 0; i < 10; ++i)
            cache.Add("key" + std::to_string(i), image);
        QVERIFY(cache.Bytes() <= one * 3);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 3);
        // The least recently used go first: the last three stay, a Find keeps one fresh.
        QVERIFY(!cache.Find("key9", QSize(80, 80)).isNull());
        QVERIFY(cache.Find("key0", QSize(80, 80)).isNull());
        QVERIFY(!cache.Find("key7", QSize(80, 80)).isNull());
        cache.Add("key10", image); // key8 is now the least recently used
        QVERIFY(cache.Find("key8", QSize(80, 80)).isNull());
        QVERIFY(!cache.Find("key7", QSize(80, 80)).isNull());
        // An entry of another size is not trusted.
        QVERIFY(cache.Find("key9", QSize(40, 40)).isNull());
        // A new object over the same folder finds what the old one kept.
        CThumbnailDiskCache again(folder, one * 3);
        QVERIFY(!again.Find("key10", QSize(80, 80)).isNull());
    }

    void theDiskCacheReadsOnlyItsOwnFiles() {
        // Entries another program put there: a link to a FIFO, a FIFO, a link to a good PNG elsewhere.
        const QString folder = QString::fromStdString(m_box->Path()) + QStringLiteral("/planted");
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        {
            CThumbnailDiskCache probe(folder);
            for (const char* key : {"fifo", "link", "good"})
                probe.Add(key, image);
        }
        const QStringList made = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(made.size(), 3);
        const std::string elsewhere = m_box->Path() + "/elsewhere.png";
        QVERIFY(image.save(QString::fromStdString(elsewhere), "PNG"));
        const std::string fifo = m_box->Path() + "/fifo";
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        // Each entry replaced by what another program might leave under its name.
        std::vector<std::string> paths;
        for (const QString& entry : made)
            paths.push_back((folder + QLatin1Char('/') + entry).toStdString());
        QVERIFY(unlink(paths[0].c_str()) == 0 && symlink(fifo.c_str(), paths[0].c_str()) == 0);
        QVERIFY(unlink(paths[1].c_str()) == 0 && mkfifo(paths[1].c_str(), 0600) == 0);
        QVERIFY(unlink(paths[2].c_str()) == 0 && symlink(elsewhere.c_str(), paths[2].c_str()) == 0);
        // Neither blocks nor follows: every key reads as missing, and the entries are gone.
        CThumbnailDiskCache cache(folder);
        for (const char* key : {"fifo", "link", "good"})
            QVERIFY(cache.Find(key, QSize(80, 80)).isNull());
        for (const std::string& path : paths) {
            struct stat st;
            QVERIFY(lstat(path.c_str(), &st) != 0);
        }
        // Written again, each is a file of the cache's own; the file the link led to is untouched.
        for (const char* key : {"fifo", "link", "good"})
            cache.Add(key, image);
        for (const std::string& path : paths) {
            struct stat st;
            QVERIFY(lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        }
        QVERIFY(!cache.Find("good", QSize(80, 80)).isNull());
        // Links planted after the index was read are not followed either.
        for (const std::string& path : paths)
            QVERIFY(unlink(path.c_str()) == 0 && symlink(fifo.c_str(), path.c_str()) == 0);
        for (const char* key : {"fifo", "link", "good"}) {
            QVERIFY(cache.Find(key, QSize(80, 80)).isNull());
            cache.Add(key, image);
        }
        for (const std::string& path : paths) {
            struct stat st;
            QVERIFY(lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        }
        struct stat st;
        QVERIFY(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void aStopEndsAFetchAtOnce() {
        Serve("/img/1.jpg", EncodeSampleJpeg(90, 60, 1));
        Serve("/www.yupoo.com/photos/t/albums/", AlbumListPage({Url("/img/1.jpg"), Url("/img/1.jpg")}));
        Search(QString::fromStdString(Url("/www.yupoo.com/photos/t/albums/")), 2);
        m_server.Stall(60000, "/img/");
        const int before = m_server.Requests("/img/");
        m_dlg->OnThumbnailMode();
        QTRY_COMPARE_WITH_TIMEOUT(m_server.Requests("/img/"), before + 1, 20000); // the fetch hangs, once for both
        m_dlg->OnReportMode();
        QVERIFY(!m_dlg->ThumbnailJobRunning());
        // The stalled fetch ends with the stop, long before the server would answer.
        QTRY_COMPARE_WITH_TIMEOUT(m_dlg->LiveJobCount(), 0, 20000);
        QCOMPARE(List()->GetViewMode(), CXListCtrl::Report);
        QCOMPARE(List()->GetItemCount(), 2);
    }

private:
    void dlgClose() {
        m_dlg->close();
        QCOMPARE(m_dlg->LiveJobCount(), 0);
    }
};

QTEST_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
