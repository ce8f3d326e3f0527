// window-screenshots DIR: renders the window and its dialogs in their main states to PNG files,
// against the sample gallery served in-process. Message boxes and the folder browser are answered
// without showing anything.
#include "tools/minihttp/MiniHttpServer.h"
#include "tools/sample-gallery/GifBuilder.h"
#include "tools/sample-gallery/Jpeg.h"
#include "tools/sample-gallery/SampleGallery.h"
#include "lang/Catalogue.h"
#include "ui/about/AboutBoxDlg.h"
#include "ui/controls/Translations.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"
#include "ui/settings/SetPictureDlg.h"

#include <atomic>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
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
    void OpenDocument(const QString&, std::function<void()> ifNotOpened) override {
        if (ifNotOpened)
            ifNotOpened(); // as on a system without an application for the manual
    }
    bool ConfirmQuit(QWidget*, const QString&, bool&) override { return true; }
    QString last;
    QString folder;
};

bool WaitFor(const std::function<bool()>& condition, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Save(QWidget& w, const QString& dir, const char* name) {
    // Twice: a resize lays the window out in one round and its scroll bars in the next.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QString path = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    const bool ok = w.grab().save(path);
    printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

// The window's main states, its dialogs and messages, in the language in use, into dir.
bool Shoot(const QString& dir, CSampleGallery& gallery, const QString& work, bool english) {
    CQuietHost host;
    host.folder = work + QStringLiteral("/downloads");
    bool ok = true;
    {
        // A vendor site with an animated banner (a bar that moves along) and a site image.
        CGifBuilder banner(493, 58);
        banner.Loop();
        for (int step = 0; step < 4; ++step)
            banner.Control(40, 2).Image(20 + step * 110, 14, 90, 30, 1 + step % 3);
        const std::string bannerGif = banner.End();
        const std::string siteJpeg = EncodeSampleJpeg(790, 80, 11);
        CMiniHttpServer vendor([&](CHttpExchange& ex) {
            if (ex.Path() == "/image/banner.gif")
                ex.Respond(200, bannerGif, "image/gif");
            else if (ex.Path() == "/image/sitpic.jpg")
                ex.Respond(200, siteJpeg, "image/jpeg");
            else
                ex.Respond(404, "missing");
        });
        if (!vendor.Start())
            return 1;
        CAlbumDownloadDlg withVendor(host, VendorSettings{CString(vendor.BaseUrl()), CString("banner.gif"), CString()});
        withVendor.show();
        ok = WaitFor([&] { return !withVendor.VendorImagesLoading() && withVendor.Banner()->IsAnimating(); }) && ok;
        const int first = withVendor.Banner()->CurrentFrame();
        ok = Save(withVendor, dir, "0-banner-a") && ok;
        ok = WaitFor([&] { return withVendor.Banner()->CurrentFrame() != first; }) && ok;
        ok = Save(withVendor, dir, "0-banner-b") && ok;
        withVendor.StopAllJobs();
    }
    CAlbumDownloadDlg dlg(host, VendorSettings{});
    dlg.show();
    ok = Save(dlg, dir, "1-start") && ok;

    auto* address = dlg.Controls().address;
    auto* list = dlg.Controls().list;
    address->setEditText(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::Yupoo, "demo"))));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 7; }) && ok;
    dlg.OnBrowse();
    ok = Save(dlg, dir, "2-albums") && ok;

    list->SelectItem(0);
    dlg.OnListDblClick();
    ok = WaitFor([&] { return dlg.IsShowingPhotos() && !dlg.AlbumJobRunning() && list->GetItemCount() == 9; }) && ok;
    ok = Save(dlg, dir, "3-photos") && ok;

    dlg.OnThumbnailMode();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 9; }) && ok;
    ok = Save(dlg, dir, "4-photo-thumbnails") && ok;
    dlg.OnUp();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 7; }) && ok;
    ok = Save(dlg, dir, "5-album-thumbnails") && ok;
    dlg.OnReportMode();
    // The filter over the album list.
    list->FilterBox()->setText(QStringLiteral("travel"));
    ok = Save(dlg, dir, "23-filter") && ok;
    list->FilterBox()->clear();

    // A download of a larger gallery, caught half-way.
    address->setEditText(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::Yupoo, "bulk"))));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 3; }) && ok;
    dlg.OnDownload();
    auto* photos = dlg.Controls().photoProgress;
    ok = WaitFor([&] {
        return dlg.Text(IDC_CURRENT_ALBUM) == QStringLiteral("批量 2") && photos->value() >= 40 && photos->value() < 100;
    }) && ok;
    ok = Save(dlg, dir, "6-downloading") && ok;
    dlg.OnStop();
    ok = WaitFor([&] { return dlg.LiveJobCount() == 0; }) && ok;
    // The message a download ends with, offering the photos' folder.
    {
        const std::unique_ptr<QMessageBox> end = OfferBox(&dlg, ToQt(Tr("DownloadJob", "下载完成！")), IDialogHost::Icon::Information,
                                                          {TrQ("DlgCommands", "打开文件夹")});
        end->show();
        ok = Save(*end, dir, "24-download-finished") && ok;
    }

    // A Yupoo store of today over TLS, through the gallery as the HTTPS proxy, in both views.
    qputenv("https_proxy", QByteArray::fromStdString(gallery.BaseUrl()));
    qputenv("CURL_CA_BUNDLE", QByteArray::fromStdString(gallery.CaFile()));
    address->setEditText(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::YupooStore, "today"))));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 4; }) && ok;
    ok = Save(dlg, dir, "11-store-albums") && ok;
    list->SelectItem(0);
    dlg.OnListDblClick();
    ok = WaitFor([&] { return dlg.IsShowingPhotos() && !dlg.AlbumJobRunning() && list->GetItemCount() == 45; }) && ok;
    dlg.OnThumbnailMode();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 45; }) && ok;
    ok = Save(dlg, dir, "12-store-photo-thumbnails") && ok;
    dlg.OnUp();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 4; }) && ok;
    ok = Save(dlg, dir, "13-store-album-thumbnails") && ok;
    dlg.OnReportMode();
    ok = WaitFor([&] { return dlg.LiveJobCount() == 0; }) && ok;
    // A store whose titles use every script, and a front page in the commerce layout.
    address->setEditText(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::YupooStore, "scripts"))));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 7; }) && ok;
    ok = Save(dlg, dir, "20-store-every-script") && ok;
    list->SelectItem(1);
    dlg.OnListDblClick();
    ok = WaitFor([&] { return dlg.IsShowingPhotos() && !dlg.AlbumJobRunning() && list->GetItemCount() == 3; }) && ok;
    ok = Save(dlg, dir, "21-store-every-script-photos") && ok;
    address->setEditText(QStringLiteral("https://front.x.yupoo.com/"));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 43; }) && ok;
    dlg.OnThumbnailMode();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 43; }) && ok;
    ok = Save(dlg, dir, "22-store-front-thumbnails") && ok;
    dlg.OnReportMode();
    ok = WaitFor([&] { return dlg.LiveJobCount() == 0; }) && ok;

    // A shared Google Photos album from its short link: the album, then its items, in both views.
    address->setEditText(QString::fromStdString(gallery.GalleryAddress(*gallery.Catalog().FindUser(SampleService::GooglePhotos, "trip"))));
    dlg.OnSearch();
    ok = WaitFor([&] { return !dlg.IsSearching() && list->GetItemCount() == 1; }) && ok;
    ok = Save(dlg, dir, "14-shared-album") && ok;
    list->SelectItem(0);
    dlg.OnListDblClick();
    ok = WaitFor([&] { return dlg.IsShowingPhotos() && !dlg.AlbumJobRunning() && list->GetItemCount() == 450; }) && ok;
    ok = Save(dlg, dir, "15-shared-photos") && ok;
    dlg.OnThumbnailMode();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 450; }) && ok;
    ok = Save(dlg, dir, "16-shared-photo-thumbnails") && ok;
    dlg.OnUp();
    ok = WaitFor([&] { return !dlg.ThumbnailJobRunning() && list->GetItemCount() == 1; }) && ok;
    ok = Save(dlg, dir, "17-shared-album-thumbnail") && ok;
    dlg.OnReportMode();
    ok = WaitFor([&] { return dlg.LiveJobCount() == 0; }) && ok;

    // A search of a slow gallery, stopped after the first of its three album-list pages.
    SampleFaults slowFaults;
    slowFaults.latencyMs = 300;
    CSampleGallery slow(SampleCatalogOptions(), slowFaults);
    if (slow.Start()) {
        address->setEditText(QString::fromStdString(slow.GalleryAddress(*slow.Catalog().FindUser(SampleService::Yupoo, "demo"))));
        dlg.OnSearch();
        ok = WaitFor([&] { return dlg.Text(IDC_STATUS) == ToQt(Fill(Tr("ScanJobs", "分析第%1页,共%2页"), {Num(2), Num(3)})); }) && ok;
        dlg.OnSearch();
        ok = Save(dlg, dir, "10-search-stopped") && ok;
        ok = WaitFor([&] { return dlg.LiveJobCount() == 0; }) && ok;
    }

    dlg.showMaximized();
    dlg.resize(1024, 700);
    ok = Save(dlg, dir, "7-large") && ok;

    std::atomic<int> option{0};
    DownloadSettings downloads;
    CSetPictureDlg settings(option, downloads, [](const QString&) {}, &dlg);
    settings.show();
    ok = Save(settings, dir, "8-settings") && ok;
    CAboutBoxDlg about(&dlg);
    about.show();
    ok = Save(about, dir, "9-about") && ok;
    // The question 退出 asks during a download, and the manual in the program's own window.
    const std::unique_ptr<QMessageBox> question = QuitQuestion(&dlg, TrQ("AlbumDownloadDlg", "正在下载，确定要退出吗？"));
    question->show();
    ok = Save(*question, dir, "18-quit-question") && ok;
    question->hide();
    dlg.OpenManual();
    if (CManualWindow* manual = dlg.ManualWindow()) {
        const QString word = english ? QStringLiteral("thumbnail") : QStringLiteral("缩略图");
        manual->SearchBox()->setText(word);
        manual->FindNext(word);
        ok = Save(*manual, dir, "19-manual") && ok;
    } else {
        ok = false;
    }
    dlg.StopAllJobs();
    return ok;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LoadCatalogue();
    // Thumbnails kept on disk by an earlier run stay out of the pictures' timing and the user's cache.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots");
    QDir().mkpath(dir);
    // The line files and downloads go into a scratch folder.
    const QString work = QDir::temp().filePath(QStringLiteral("albumdownload-screenshots"));
    QDir(work).removeRecursively();

    SampleCatalogOptions catalog;
    catalog.bulkPhotos = 300;
    SampleFaults faults;
    CSampleGallery gallery(catalog, faults);
    if (!gallery.Start())
        return 1;
    // Every picture in both languages, DIR/zh and DIR/en, each from a first start of its own (the line
    // files are made in the language of the run).
    bool ok = true;
    for (const Language language : {Language::Chinese, Language::English}) {
        UseLanguage(language);
        const QString name = language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        const QString shots = dir + QLatin1Char('/') + name;
        const QString start = work + QLatin1Char('/') + name;
        QDir().mkpath(shots);
        QDir().mkpath(start + QStringLiteral("/downloads"));
        QDir::setCurrent(start);
        ok = Shoot(shots, gallery, start, language == Language::English) && ok;
    }
    return ok ? 0 : 1;
}
