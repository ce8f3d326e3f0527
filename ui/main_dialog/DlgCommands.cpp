// The window's commands and the jobs they start. Which command may run when is ControlStates's
// rule; here each command also keeps what it needs apart:
// - The window alone owns the records. A job starts from copies of what it needs and sends what it
//   finds as values to the receiver, which applies them on the UI thread; a stopped job changes
//   nothing in the window (what it posts after the stop is dropped).
// - A job's body captures values and the receiver, never the window or a widget.
// - At most one thumbnail job runs: every command that starts one, or changes the list, stops the
//   one before.
// - A job is given what it needs when it starts (the display mode, the album, the settings); it never
//   asks the window.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "download/DownloadJob.h"
#include "lang/Catalogue.h"
#include "settings/ListFiles.h"
#include "sites/AddressRecognition.h"
#include "sites/PhotoService.h"
#include "sites/ScanJobs.h"
#include "ui/about/AboutBoxDlg.h"
#include "ui/controls/UiThread.h"
#include "ui/main_dialog/ComboEntryList.h"
#include "ui/main_dialog/FolderPicker.h"
#include "ui/main_dialog/JobViews.h"
#include "ui/main_dialog/RecordRows.h"
#include "ui/main_dialog/ThumbnailBuilder.h"
#include "ui/settings/SetPictureDlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include "ui/controls/Translations.h"

namespace {

// The albums of a search's list that the target folder holds whole, with their folders (the disk only).
std::vector<std::pair<int, CString>> AlbumsHeldWhole(const GalleryInfo& gallery, const CString& target,
                                                     const CStopToken& stop) {
    std::vector<std::pair<int, CString>> whole;
    for (size_t i = 0; i < gallery.m_albums.size() && !stop.IsStopped(); ++i)
        if (CString folder; AlbumHeldWhole(target, gallery.m_strUser, *gallery.m_albums[i], &folder))
            whole.emplace_back(static_cast<int>(i), folder);
    return whole;
}

// About how many photos a download of the ticked albums fetches.
int ExpectedPhotos(const GalleryInfo& gallery) {
    int photos = 0;
    for (const AlbumPtr& album : gallery.m_albums)
        if (album->m_bChecked)
            photos += PhotosExpected(*album);
    return photos;
}

// Where a finished download's photos are: the album's folder when there was one album, else the target.
QString DownloadFolder(const DownloadOutcome& outcome, const CString& target) {
    return ToQt(outcome.albumFolders.size() == 1 ? outcome.albumFolders.front() : target);
}

} // namespace

bool CAlbumDownloadDlg::StartJob(Job job, CJobSet::Body body) {
    if (m_jobs.Start(job, std::move(body)))
        return true;
    m_host.MessageBox(this, QStringLiteral("Couldn't create worker thread!"), IDialogHost::Icon::Error);
    return false;
}

void CAlbumDownloadDlg::OnSearch() {
    AssertUiThread("CAlbumDownloadDlg::OnSearch");
    const CString address = FromQt(m_ctl.address->currentText());
    if (m_bSearching) {
        m_gallery.m_strAddress = address;
        m_bSearching = false;
        m_jobs.Stop(Job::Search);
        ShowStoppedSearch();
        UpdateControls();
        return;
    }
    // Recognised on a copy: an address that is not taken leaves the gallery as it was.
    GalleryInfo probe;
    probe.m_strAddress = address;
    CComboEntryList addresses(*m_ctl.address);
    const Recognition r = RecognizeGalleryAddress(probe, addresses, [&](const CString& text) {
        AddHistoryEntry(g_szAlbumFile, addresses, text);
    });
    m_gallery.m_strAddress = address;
    if (r == Recognition::Accepted) {
        m_gallery.m_strUser = probe.m_strUser;
        m_gallery.m_siteKind = probe.m_siteKind;
        m_gallery.m_nTotalPhotos = 0;
    }
    if (r == Recognition::Empty)
        return;
    if (r == Recognition::Unrecognised) {
        m_host.MessageBox(this, ToQt(UnrecognisedAddressMessage()), IDialogHost::Icon::Information);
        return;
    }
    m_jobs.Stop(Job::Thumbnails); // it may be showing the list about to be replaced
    // The list shows the albums before until the search shows its own: what it finds is gathered apart.
    m_pReceiver->BeginSearch();
    m_gallery.m_nPagesRead = 0;
    m_gallery.m_nPagesTotal = 0;
    m_bSearching = true;
    // The fields the search fills start empty, so that nothing of the gallery before stays: neither
    // its counts nor what its last download showed.
    ResetProgress(true, true);
    SetFieldText(m_ctl.galleryUser, ToQt(probe.m_strUser));
    for (QLineEdit* field : {m_ctl.albumCount, m_ctl.photoCount})
        SetFieldText(field, QString());
    SetFieldText(m_ctl.status, ToQt(ScanStatusStarting()));
    UpdateControls();
    const bool thumbnails = m_pListPanel->ThumbnailMode();
    GalleryInfo searched; // the search's own records
    searched.m_strAddress = m_gallery.m_strAddress;
    searched.m_strUser = m_gallery.m_strUser;
    searched.m_siteKind = m_gallery.m_siteKind;
    StartJob(Job::Search, [receiver = m_pReceiver, searched, retry = m_pageRetry, thumbnails, sources = Thumbnails(),
                           target = &m_target](const std::shared_ptr<const CStopToken>& stop) mutable {
        CUiChannel ui(receiver, stop);
        CThumbnailBuilder builder(ui, receiver, sources);
        CScanJobView view(ui, receiver, thumbnails ? &builder : nullptr);
        const PageFailures failures = ScanGallery(searched, CHttpClient(), view, *stop, retry);
        const std::vector<std::pair<int, CString>> whole = AlbumsHeldWhole(searched, target->Get(), *stop);
        if (!whole.empty())
            ui.Post([receiver, whole] { receiver->ShowHeldWhole(whole); });
        ui.Post([receiver, failures] { receiver->searchEnded(failures); });
    });
}

void CAlbumDownloadDlg::OnSearchEnded(const PageFailures& failures) {
    AssertUiThread("CAlbumDownloadDlg::OnSearchEnded");
    m_pReceiver->AdoptFoundAlbums();
    m_bSearching = false;
    UpdateControls();
    const int albums = static_cast<int>(m_gallery.m_albums.size());
    if (failures.empty()) {
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "搜索完成：%1 个相册").arg(albums));
        return;
    }
    // A page the program no longer knows is said at once, even beside albums read from other pages:
    // the list may be incomplete, and only a newer program can read it.
    if (const PageFailure* f = FirstUnrecognised(failures)) {
        m_host.MessageBox(this,
                          TrQ("DlgCommands", "网站的页面格式无法识别，网站可能已经改版%1：\n")
                                  .arg(albums == 0 ? TrQ("DlgCommands", "，没有读到相册") : TrQ("DlgCommands", "，相册列表可能不全")) +
                              ToQt(f->address),
                          IDialogHost::Icon::Error);
        return;
    }
    // The status line keeps the failure; when nothing was found, the user is told why at once.
    if (albums == 0) {
        const PageFailure& f = failures.front();
        m_host.MessageBox(this,
                          TrQ("DlgCommands", "搜索失败，没有读到相册列表：\n") + ToQt(f.reason.IsEmpty() ? f.error : f.reason) +
                              TrQ("DlgCommands", "\n\n相册地址：") + ToQt(m_gallery.m_strAddress),
                          IDialogHost::Icon::Error);
    }
}

void CAlbumDownloadDlg::ShowStoppedSearch() {
    m_pReceiver->AdoptFoundAlbums(); // what the search read of the new gallery
    long long photos = 0;
    for (const AlbumPtr& album : m_gallery.m_albums)
        photos += album->m_nPhotoCount;
    m_gallery.m_nTotalPhotos = photos;
    const int read = m_gallery.m_nPagesRead, total = m_gallery.m_nPagesTotal;
    SetFieldText(m_ctl.galleryUser, ToQt(m_gallery.m_strUser));
    SetFieldText(m_ctl.albumCount, QString::number(m_gallery.m_albums.size()));
    SetFieldText(m_ctl.photoCount, QString::number(photos));
    SetFieldText(m_ctl.status, total > 0 ? TrQ("DlgCommands", "搜索已停止：读了 %1/%2 页").arg(read).arg(total)
                                         : TrQ("DlgCommands", "搜索已停止，未读到相册"));
    ShowAlbumView();
}

void CAlbumDownloadDlg::ShowAlbumView() {
    // Row i stands for record i: the list shows the albums the records hold now.
    m_jobs.Stop(Job::Thumbnails);
    if (m_pListPanel->ThumbnailMode()) {
        m_pListPanel->BeginAlbums();
        StartThumbnailJob();
    } else {
        m_pListPanel->ShowAlbums();
    }
}

void CAlbumDownloadDlg::OnBrowse() {
    AssertUiThread("CAlbumDownloadDlg::OnBrowse");
    CFolderPicker picker(m_host, 0, ToQt(m_target.Get()), this);
    picker.SetTitle(TrQ("DlgCommands", "选择相册要保存的文件夹"));
    if (picker.DoModal() != CFolderPicker::kChosen)
        return;
    const CString folder = FromQt(picker.GetPath());
    m_target.Set(folder);
    if (folder.IsEmpty())
        return;
    CComboEntryList folders(*m_ctl.folder);
    AddHistoryEntry(g_szSaveDirFile, folders, folder);
    m_ctl.folder->addItem(ToQt(folder));
    m_ctl.folder->setCurrentIndex(m_ctl.folder->count() - 1);
}

void CAlbumDownloadDlg::OnFolderSelEnd() {
    AssertUiThread("CAlbumDownloadDlg::OnFolderSelEnd");
    m_target.Set(FromQt(m_ctl.folder->currentText()));
}

void CAlbumDownloadDlg::OnDownload() {
    AssertUiThread("CAlbumDownloadDlg::OnDownload");
    const bool anyTicked = std::any_of(m_gallery.m_albums.begin(), m_gallery.m_albums.end(),
                                       [](const AlbumPtr& album) { return album->m_bChecked != 0; });
    if (!anyTicked) {
        m_host.MessageBox(this, TrQ("DlgCommands", "请选择你要下载的专辑！"), IDialogHost::Icon::Information);
        return;
    }
    StartDownload(std::vector<CString>());
}

void CAlbumDownloadDlg::StartDownload(std::vector<CString> onlyAlbums) {
    AssertUiThread("CAlbumDownloadDlg::StartDownload");
    m_bDownloadLocked = true;
    // The bars are the download's from now on; thumbnails being built no longer move them.
    ResetProgress(true, true);
    SetFieldText(m_ctl.status, TrQ("DlgCommands", "正在下载……"));
    UpdateControls();
    // The job takes copies of the records; what it learns of album i comes back for record i.
    m_pReceiver->SetDownloadRecords(m_gallery.m_albums);
    m_pReceiver->BeginMeter(onlyAlbums.empty() ? ExpectedPhotos(m_gallery) : 0);
    StartJob(Job::Download, [receiver = m_pReceiver, snapshot = SnapshotOf(m_gallery), retry = m_pageRetry,
                             settings = m_download, only = std::move(onlyAlbums), target = &m_target,
                             naming = &m_nNamingOption](const std::shared_ptr<const CStopToken>& stop) mutable {
        CUiChannel ui(receiver, stop);
        CDownloadJobView view(ui, receiver);
        DownloadJobContext ctx{std::move(snapshot), CHttpClient(), view, *stop, [target] { return target->Get(); },
                               [naming] { return naming->load(); }};
        ctx.pageRetry = retry;
        ctx.nTransfers = settings.nTransfers;
        ctx.bTransfersChosen = settings.bTransfersChosen;
        ctx.photoRetry.attempts = settings.nRetries; // a photo that keeps failing is given up and named
        ctx.bUpdate = settings.bUpdate || !only.empty(); // a retry goes into the same folders
        ctx.bRecheck = settings.bRecheck;
        ctx.onlyAlbums = only;
        RunDownloadJob(ctx);
    });
    UpdateControls();
}

void CAlbumDownloadDlg::ResetProgress(bool albums, bool photos) {
    const auto reset = [](QProgressBar* bar, QLineEdit* percent) {
        bar->setRange(0, 100);
        bar->setValue(0);
        SetFieldText(percent, QStringLiteral("0%"));
    };
    if (albums) {
        reset(m_ctl.albumProgress, m_ctl.albumPercent);
        SetFieldText(m_ctl.currentAlbum, QString());
    }
    if (photos) {
        reset(m_ctl.photoProgress, m_ctl.photoPercent);
        SetFieldText(m_ctl.currentPhoto, QString());
    }
}

void CAlbumDownloadDlg::OnDownloadFinished(const DownloadOutcome& outcome) {
    AssertUiThread("CAlbumDownloadDlg::OnDownloadFinished");
    m_bDownloadLocked = false;
    m_jobs.LetGo(Job::Download); // its result is in; it only winds down
    UpdateControls();
    if (outcome.Complete()) {
        // The last album's bar may stand short of the end when later albums were not ticked.
        for (QProgressBar* bar : {m_ctl.albumProgress, m_ctl.photoProgress})
            bar->setValue(bar->maximum());
        SetFieldText(m_ctl.albumPercent, QStringLiteral("100%"));
        SetFieldText(m_ctl.photoPercent, QStringLiteral("100%"));
        SetFieldText(m_ctl.status, outcome.nPhotosFetched > 0 || outcome.nAlbumsSkipped == 0
                                       ? TrQ("DlgCommands", "下载完成")
                                       : TrQ("DlgCommands", "没有下载新的图片"));
    } else if (!outcome.strFileError.IsEmpty()) {
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "无法保存图片，下载已停止"));
    } else {
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "下载未全部完成"));
    }
    // The user may be elsewhere after a long download: the desktop tells them how it ended.
    if (!isActiveWindow()) {
        QString summary;
        if (outcome.Complete())
            summary = TrQ("DlgCommands", "下载完成：%1 张图片").arg(outcome.nPhotosFetched) + QLatin1Char('\n') +
                      DownloadFolder(outcome, m_target.Get());
        else if (!outcome.strFileError.IsEmpty())
            summary = TrQ("DlgCommands", "无法保存图片，下载已停止");
        else
            summary = TrQ("DlgCommands", "下载结束：%1 张图片没有下载成功，%2 本相册没有读全或没有下载")
                          .arg(outcome.failedPhotos.size())
                          .arg(outcome.incompleteAlbums.size() + outcome.skippedAlbums.size());
        const QString folder = DownloadFolder(outcome, m_target.Get());
        m_host.Notify(this, TrQ("DlgCommands", "霁帆相册下载"), summary, TrQ("DlgCommands", "打开文件夹"),
                      [window = QPointer<CAlbumDownloadDlg>(this), folder] {
                          if (window)
                              window->m_host.OpenDocument(folder);
                      });
    }
    // The closing message offers the photos' folder (and the failed photos again, when there are some).
    const QString folder = DownloadFolder(outcome, m_target.Get());
    const QString openFolder = TrQ("DlgCommands", "打开文件夹");
    if (!outcome.failedPhotos.empty() && outcome.strFileError.IsEmpty()) {
        // Only the failed photos, into the same folders: the albums' records hold the rest.
        std::vector<CString> albums;
        for (const FailedPhoto& photo : outcome.failedPhotos)
            if (std::find(albums.begin(), albums.end(), photo.albumAddress) == albums.end())
                albums.push_back(photo.albumAddress);
        const int chosen = m_host.MessageBoxOffering(this, ToQt(DownloadEndMessage(outcome)), IDialogHost::Icon::Information,
                                                     {TrQ("DlgCommands", "重试失败的图片"), openFolder});
        if (chosen == 0 && !m_jobs.Running(Job::Download))
            StartDownload(std::move(albums));
        else if (chosen == 1)
            m_host.OpenDocument(folder);
        return;
    }
    if (!outcome.strFileError.IsEmpty()) {
        m_host.MessageBox(this, ToQt(DownloadEndMessage(outcome)), IDialogHost::Icon::Error);
        return;
    }
    if (m_host.MessageBoxOffering(this, ToQt(DownloadEndMessage(outcome)), IDialogHost::Icon::Information, {openFolder}) == 0)
        m_host.OpenDocument(folder);
}

void CAlbumDownloadDlg::OnStop() {
    AssertUiThread("CAlbumDownloadDlg::OnStop");
    if (m_jobs.Running(Job::Download)) {
        m_jobs.Stop(Job::Download);
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "下载已停止"));
    }
    if (m_jobs.Running(Job::Album)) {
        m_jobs.Stop(Job::Album);
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "已停止读取相册"));
        ShowAlbumView();
    }
    m_bDownloadLocked = false;
    UpdateControls();
}

void CAlbumDownloadDlg::OnListDblClick() {
    AssertUiThread("CAlbumDownloadDlg::OnListDblClick");
    if (m_pListPanel->ShowingPhotos() || m_bSearching || m_jobs.Running(Job::Album))
        return;
    const int row = m_ctl.list->GetFirstSelectedItem();
    if (row < 0 || static_cast<size_t>(row) >= m_gallery.m_albums.size())
        return;
    const AlbumPtr album = m_gallery.m_albums[static_cast<size_t>(row)];
    const bool loaded = album->m_bPhotosLoaded != 0;
    if (!loaded && m_jobs.Running(Job::Download)) {
        SetFieldText(m_ctl.status, TrQ("DlgCommands", "下载中，暂不能打开相册"));
        return;
    }
    if (loaded) {
        if (m_pListPanel->ThumbnailMode()) {
            m_pListPanel->BeginPhotos(album);
            StartThumbnailJob();
        } else {
            m_pListPanel->ShowPhotos(album);
        }
        UpdateControls();
        return;
    }
    m_jobs.Stop(Job::Thumbnails);
    const bool thumbnails = m_pListPanel->ThumbnailMode();
    // A slow server leaves the list empty for a while: the status line says what is going on.
    SetFieldText(m_ctl.status, TrQ("DlgCommands", "正在读取相册……"));
    m_pReceiver->SetAlbumBeingRead(album);
    StartJob(Job::Album, [receiver = m_pReceiver, read = std::make_shared<AlbumInfo>(*album),
                          siteKind = m_gallery.m_siteKind, thumbnails, retry = m_pageRetry,
                          sources = Thumbnails()](const std::shared_ptr<const CStopToken>& stop) {
        CUiChannel ui(receiver, stop);
        CThumbnailBuilder builder(ui, receiver, sources);
        CScanJobView view(ui, receiver, thumbnails ? &builder : nullptr);
        const PageFailures failures = ScanAlbum(siteKind, read, CHttpClient(), view, *stop, retry);
        ui.Post([receiver, failures] { receiver->albumRead(failures); });
    });
    UpdateControls();
}

void CAlbumDownloadDlg::OnAlbumRead(const PageFailures& failures) {
    AssertUiThread("CAlbumDownloadDlg::OnAlbumRead");
    if (!failures.empty())
        return; // the status line names what could not be read
    const AlbumPtr& album = m_pReceiver->AlbumBeingRead();
    SetFieldText(m_ctl.status, TrQ("DlgCommands", "相册读完：%1 张图片").arg(album ? album->m_photos.size() : 0));
}

void CAlbumDownloadDlg::OnUp() {
    AssertUiThread("CAlbumDownloadDlg::OnUp");
    ShowAlbumView();
    UpdateControls();
}

void CAlbumDownloadDlg::OnReportMode() {
    AssertUiThread("CAlbumDownloadDlg::OnReportMode");
    m_jobs.Stop(Job::Thumbnails);
    m_pListPanel->SetThumbnailMode(false);
    if (m_pListPanel->ShowingPhotos())
        m_pListPanel->ShowPhotos(m_pListPanel->Album());
    else
        m_pListPanel->ShowAlbums();
    UpdateControls();
}

void CAlbumDownloadDlg::OnThumbnailMode() {
    AssertUiThread("CAlbumDownloadDlg::OnThumbnailMode");
    m_jobs.Stop(Job::Thumbnails);
    m_pListPanel->SetThumbnailMode(true);
    StartThumbnailJob();
    UpdateControls();
}

void CAlbumDownloadDlg::StartThumbnailJob() {
    // What the thumbnails show is read here, as the job starts: the albums, or the shown album's photos.
    const bool photos = m_pListPanel->ShowingPhotos();
    const AlbumPtr album = m_pListPanel->Album();
    std::vector<CString> items;
    if (!photos)
        items = AlbumThumbAddresses(m_gallery.m_albums);
    else if (album)
        items = PhotoThumbAddresses(album->m_photos);
    const CJobReceiver::Bar bar = photos ? CJobReceiver::Bar::Photos : CJobReceiver::Bar::Albums;
    StartJob(Job::Thumbnails, [receiver = m_pReceiver, items = std::move(items), bar, sources = Thumbnails()](
                                  const std::shared_ptr<const CStopToken>& stop) {
        CUiChannel ui(receiver, stop);
        CThumbnailBuilder(ui, receiver, sources).Build(items, bar);
    });
}

ThumbnailSources CAlbumDownloadDlg::Thumbnails() {
    // The images are the service's: asked for as it wants, and no more at once than it takes.
    const IPhotoService* service = ServiceOfKind(m_gallery.m_siteKind);
    return ThumbnailSources{m_thumbCache, m_pThumbDisk.get(),
                            TransfersFor(service, m_download.nTransfers, m_download.bTransfersChosen),
                            service ? service->Profile(m_gallery.m_strAddress) : HttpProfile()};
}

std::unique_ptr<QMenu> CAlbumDownloadDlg::ListMenu(int row) {
    AssertUiThread("CAlbumDownloadDlg::ListMenu");
    auto menu = std::make_unique<QMenu>(this);
    QString address;
    if (m_pListPanel->ShowingPhotos()) {
        const AlbumPtr& album = m_pListPanel->Album();
        const PhotoInfo* photo = album ? PhotoAt(*album, row) : nullptr;
        if (!photo)
            return nullptr;
        address = ToQt(photo->m_strImageAddress);
        menu->addAction(TrQ("DlgCommands", "复制图片地址"), this, [address] { QGuiApplication::clipboard()->setText(address); });
    } else {
        const AlbumInfo* album = AlbumAt(m_gallery.m_albums, row);
        if (!album)
            return nullptr;
        address = ToQt(album->m_strAddress);
        const QString folder = ToQt(album->m_strFolder);
        QAction* open = menu->addAction(TrQ("DlgCommands", "打开相册文件夹"), this, [this, folder] { m_host.OpenDocument(folder); });
        open->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir());
        menu->addAction(TrQ("DlgCommands", "复制相册地址"), this, [address] { QGuiApplication::clipboard()->setText(address); });
    }
    return menu;
}

void CAlbumDownloadDlg::OnSelectAll() { m_pListPanel->CheckAll(true); }
void CAlbumDownloadDlg::OnSelectNone() { m_pListPanel->CheckAll(false); }

void CAlbumDownloadDlg::OnAbout() {
    CAboutBoxDlg about(this);
    about.exec();
}

void CAlbumDownloadDlg::OnSettings() {
    const LanguageChoice language = m_download.language;
    CSetPictureDlg settings(m_nNamingOption, m_download, [this](const QString&) { OpenManual(); }, this);
    settings.exec();
    // Qt tells every window of the change (LanguageChange), and each sets its texts again.
    if (m_download.language != language)
        UseLanguage(LanguageFor(m_download.language));
}

void CAlbumDownloadDlg::OpenManual() {
    AssertUiThread("CAlbumDownloadDlg::OpenManual");
    // The manual's file with the desktop's application for it; where there is none, the program's own
    // window shows the same manual, never nothing.
    QPointer<CAlbumDownloadDlg> window(this);
    m_host.OpenDocument(LocateDocument(QString::fromUtf8(ManualFile())), [window] {
        if (window)
            window->ShowManualWindow();
    });
}

void CAlbumDownloadDlg::ShowManualWindow() {
    AssertUiThread("CAlbumDownloadDlg::ShowManualWindow");
    if (!m_pManual)
        m_pManual = new CManualWindow(this);
    m_pManual->show();
    m_pManual->raise();
    m_pManual->activateWindow();
}
