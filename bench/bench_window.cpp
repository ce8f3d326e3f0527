// The window under load, offscreen, against the sample gallery served in-process:
//   (a) the UI thread's longest stall while a 2,000-album gallery is searched and while a
//       1,000-photo album is downloaded (a 1 ms timer measures the longest gap between its ticks);
//   (b) search-to-filled-list time for that gallery in the window, against albumdownload-cli albums
//       on the same gallery;
//   (c) start-up to first paint: this program started again with --first-paint, timed from the
//       exec to the line it prints once the window has painted;
//   (d) the thumbnails of a 200-photo album, built the first time and built again (from the images
//       kept for the session);
//   (e) the thumbnails of 120 album covers from a server 50 ms away, one at a time against four at
//       once, the first row's arrival, and a fresh window's build from the thumbnails kept on disk.
// Usage: bench_window [ALBUMS] [PHOTOS]   (defaults 2000 and 1000)
#include "tools/sample-gallery/SampleGallery.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

class CQuietHost : public CDesktopHost {
public:
    void MessageBox(QWidget*, const QString& text, Icon) override { last = text; }
    int MessageBoxOffering(QWidget*, const QString& text, Icon, const QStringList&) override {
        last = text;
        return -1;
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString&, const QString&, bool) override { return folder; }
    bool ConfirmQuit(QWidget*, const QString&, bool&) override { return true; }
    QString last;
    QString folder;
};

// The longest gap between two ticks of a 1 ms timer: how long the UI thread was busy at a stretch.
class CStallMeter {
public:
    CStallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_nLongest = std::max(m_nLongest, now - m_nLast);
            m_nLast = now;
        });
    }
    void Start() {
        m_nLongest = 0;
        m_clock.start();
        m_nLast = 0;
        m_timer.start();
    }
    double LongestMs() {
        m_timer.stop();
        return static_cast<double>(m_nLongest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_nLast = 0, m_nLongest = 0;
};

// Runs the event loop as the program does (blocking between events) until condition holds; it is
// looked at every 2 ms, which bounds what the measurements can add.
bool WaitFor(const std::function<bool()>& condition, int ms = 600000) {
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(2);
    if (!condition())
        loop.exec();
    return condition();
}

class CFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_bDone) {
            m_bDone = true;
            printf("painted\n");
            fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
    bool m_bDone = false;
};

int FirstPaintChild() {
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    CQuietHost host;
    CAlbumDownloadDlg dlg(host, VendorSettings{});
    CFirstPaint watcher;
    dlg.installEventFilter(&watcher);
    dlg.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && !strcmp(argv[1], "--first-paint")) {
        QApplication app(argc, argv);
        return FirstPaintChild();
    }
    QApplication app(argc, argv);
    const int albums = argc > 1 ? atoi(argv[1]) : 2000;
    const int photos = argc > 2 ? atoi(argv[2]) : 1000;
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("downloads"));
    // A cache folder of the run's own: the first build of thumbnails finds nothing kept on disk.
    qputenv("XDG_CACHE_HOME", (work.path() + QStringLiteral("/.cache")).toLocal8Bit());

    SampleCatalogOptions catalog;
    catalog.manyAlbums = albums;
    catalog.bulkPhotos = photos;
    catalog.bulkPerAlbum = photos;
    CSampleGallery server(catalog);
    if (!server.Start())
        return 1;
    const std::string many = server.GalleryAddress(*server.Catalog().FindUser(SampleService::Yupoo, "many"));
    const std::string bulk = server.GalleryAddress(*server.Catalog().FindUser(SampleService::Yupoo, "bulk"));

    CQuietHost host;
    host.folder = QDir::current().filePath(QStringLiteral("downloads"));
    CAlbumDownloadDlg dlg(host, VendorSettings{});
    dlg.show();
    dlg.OnBrowse();
    auto* address = dlg.Controls().address;
    auto* list = dlg.Controls().list;
    CStallMeter meter;

    // (a) and (b): the search, best of three runs each in the window and on the command line.
    double windowSearch = 1e9, cliSearch = 1e9, searchStall = 0;
    int cliLines = 0;
    for (int run = 0; run < 3; ++run) {
        address->setEditText(QString::fromStdString(many));
        if (!WaitFor([&] { return dlg.LiveJobCount() == 0; }))
            return 1;
        meter.Start();
        QElapsedTimer searchClock;
        searchClock.start();
        dlg.OnSearch();
        if (!WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == albums; }))
            return 1;
        windowSearch = std::min(windowSearch, static_cast<double>(searchClock.nsecsElapsed()) / 1e9);
        searchStall = std::max(searchStall, meter.LongestMs());

        QProcess cli;
        QElapsedTimer cliClock;
        cliClock.start();
        cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/albumdownload-cli"),
                  {QStringLiteral("albums"), QString::fromStdString(many)});
        cli.waitForFinished(600000);
        cliSearch = std::min(cliSearch, static_cast<double>(cliClock.nsecsElapsed()) / 1e9);
        cliLines = static_cast<int>(cli.readAllStandardOutput().count('\n'));
    }
    // Typing into the filter over the whole list: each key filters every row at once.
    double filterMs = 0;
    int filterShown = 0;
    {
        QElapsedTimer filterClock;
        filterClock.start();
        for (const char* typed : {"1", "12", "123", "12", "1", ""}) {
            list->FilterBox()->setText(QString::fromLatin1(typed));
            QCoreApplication::processEvents();
            if (QString::fromLatin1(typed) == QStringLiteral("12"))
                filterShown = list->CurrentView()->model()->rowCount();
        }
        filterMs = static_cast<double>(filterClock.nsecsElapsed()) / 1e6 / 6;
    }

    // (a): the download of one large album.
    address->setEditText(QString::fromStdString(bulk));
    dlg.OnSearch();
    if (!WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 1; }))
        return 1;
    meter.Start();
    QElapsedTimer downloadClock;
    downloadClock.start();
    dlg.OnDownload();
    if (!WaitFor([&] { return host.last == QStringLiteral("下载完成！"); }))
        return 1;
    const double downloadSeconds = static_cast<double>(downloadClock.nsecsElapsed()) / 1e9;
    const double downloadStall = meter.LongestMs();

    // (d): thumbnails of a 200-photo album, twice.
    SampleCatalogOptions thumbCatalog;
    thumbCatalog.bulkPhotos = 200;
    thumbCatalog.bulkPerAlbum = 200;
    CSampleGallery thumbServer(thumbCatalog);
    if (!thumbServer.Start())
        return 1;
    address->setEditText(
        QString::fromStdString(thumbServer.GalleryAddress(*thumbServer.Catalog().FindUser(SampleService::Yupoo, "bulk"))));
    dlg.OnSearch();
    if (!WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 1 && dlg.LiveJobCount() == 0; }))
        return 1;
    list->SelectItem(0);
    dlg.OnListDblClick();
    if (!WaitFor([&] { return dlg.LiveJobCount() == 0 && list->GetItemCount() == 200; }))
        return 1;
    double thumbs[2] = {0, 0};
    for (double& seconds : thumbs) {
        QElapsedTimer clock;
        clock.start();
        dlg.OnThumbnailMode();
        if (!WaitFor([&] { return dlg.LiveJobCount() == 0 && list->GetItemCount() == 200; }))
            return 1;
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
    dlg.OnReportMode();

    // (e): the thumbnails of 120 album covers from a server 50 ms away: one at a time, then four at
    // once (the window's transfers), each in a fresh window with an empty cache; then again from the
    // thumbnails kept on disk, counting the requests.
    SampleCatalogOptions coverCatalog;
    coverCatalog.manyAlbums = 120;
    SampleFaults far;
    far.latencyMs = 50;
    CSampleGallery coverServer(coverCatalog, far);
    if (!coverServer.Start())
        return 1;
    const QString covers =
        QString::fromStdString(coverServer.GalleryAddress(*coverServer.Catalog().FindUser(SampleService::Yupoo, "many")));
    struct CoverRun {
        double seconds = 0, firstRowMs = 0;
        size_t requests = 0;
    };
    auto coverRun = [&](int transfers, bool emptyCache) -> CoverRun {
        CoverRun r;
        if (emptyCache)
            QDir(QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"))).removeRecursively();
        CAlbumDownloadDlg window(host, VendorSettings{});
        window.SetDownloadTransfers(transfers);
        window.show();
        window.Controls().address->setEditText(covers);
        window.OnSearch();
        CXListCtrl* rows = window.Controls().list;
        if (!WaitFor([&] { return !window.IsSearching() && rows->GetItemCount() == 120 && window.LiveJobCount() == 0; }))
            return r;
        const size_t before = coverServer.RequestLog().size();
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&rows->Model(), &QAbstractItemModel::rowsInserted, &window, [&] {
            if (r.firstRowMs == 0)
                r.firstRowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        });
        window.OnThumbnailMode();
        WaitFor([&] { return window.LiveJobCount() == 0 && rows->GetItemCount() == 120; });
        r.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        r.requests = coverServer.RequestLog().size() - before;
        window.StopAllJobs();
        return r;
    };
    const CoverRun oneByOne = coverRun(1, true);
    const CoverRun parallel = coverRun(4, true);
    const CoverRun fromDisk = coverRun(4, false);

    // Closing the window in the middle of a download: every job stopped and joined. The album was
    // downloaded in this search already, so a new search makes fresh records first.
    if (!WaitFor([&] { return dlg.LiveJobCount() == 0; }))
        return 1;
    address->setEditText(QString::fromStdString(bulk));
    dlg.OnSearch();
    if (!WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 1 && dlg.LiveJobCount() == 0; }))
        return 1;
    dlg.OnDownload();
    if (!WaitFor([&] { return dlg.Controls().photoProgress->value() >= 10; }))
        return 1;
    QElapsedTimer closeClock;
    closeClock.start();
    dlg.close();
    const double closeMs = static_cast<double>(closeClock.nsecsElapsed()) / 1e6;

    // (c): a fresh process, from exec to the first paint.
    double firstPaint = 1e9;
    for (int i = 0; i < 5; ++i) {
        QProcess child;
        QElapsedTimer paintClock;
        paintClock.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-paint")});
        child.waitForReadyRead(60000);
        firstPaint = std::min(firstPaint, static_cast<double>(paintClock.nsecsElapsed()) / 1e6);
        child.waitForFinished(60000);
    }

    printf("search of %d albums: window %.3f s (longest UI stall %.1f ms), albumdownload-cli albums %.3f s "
           "(%d lines) -> window/cli %.2f\n",
           albums, windowSearch, searchStall, cliSearch, cliLines, windowSearch / cliSearch);
    printf("filter over %d albums: %.1f ms a key (\"12\" shows %d)\n", albums, filterMs, filterShown);
    printf("download of %d photos: %.3f s, longest UI stall %.1f ms\n", photos, downloadSeconds, downloadStall);
    printf("thumbnails of 200 photos: first %.3f s, again %.3f s -> first/again %.1f\n", thumbs[0], thumbs[1],
           thumbs[0] / thumbs[1]);
    printf("thumbnails of 120 covers at 50 ms: one by one %.3f s, four at once %.3f s -> %.2f; first row after "
           "%.0f ms (%.1f round trips); again from the disk %.3f s with %zu requests\n",
           oneByOne.seconds, parallel.seconds, parallel.seconds / oneByOne.seconds, parallel.firstRowMs,
           parallel.firstRowMs / 50.0, fromDisk.seconds, fromDisk.requests);
    printf("closing the window mid-download: %.1f ms until every job had ended (%d left)\n", closeMs,
           dlg.LiveJobCount());
    printf("start-up to first paint (best of 5, offscreen): %.1f ms\n", firstPaint);
    dlg.StopAllJobs();
    return 0;
}
