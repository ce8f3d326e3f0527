// The window's commands and the jobs they start. Which command may run when is ControlStates's
// rule; here each command also keeps what it needs apart:
// - Each job has its own HTTP client, so a stopped job that is still winding down never shares one
//   with the next job.
// - The records a handler and a job can both reach (the album list, the ticks, the loaded and
//   downloaded flags, an album's photo list) change only under the gallery's lock; a stopped job
//   changes none of them and nothing in the window.
// - At most one thumbnail job runs: every command that starts one, or changes the list, stops the
//   one before.
// - A job is given what it needs when it starts (the display mode, the album, the settings); it never
//   asks the window.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "download/DownloadJob.h"
#include "settings/ListFiles.h"
#include "sites/AddressRecognition.h"
#include "sites/ScanJobs.h"
#include "ui/about/AboutBoxDlg.h"
#include "ui/controls/UiThread.h"
#include "ui/main_dialog/ComboEntryList.h"
#include "ui/main_dialog/FolderPicker.h"
#include "ui/main_dialog/JobViews.h"
#include "ui/main_dialog/RowBatches.h"
#include "ui/main_dialog/ThumbnailBuilder.h"
#include "ui/settings/SetPictureDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
        {
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            m_gallery.m_strAddress = address;
        }
        m_bSearching = false;
        m_jobs.Stop(Job::Search);
        UpdateControls();
        return;
    }
    // Recognised on a copy, so that a search still winding down never sees a half-made change.
    GalleryInfo probe;
    probe.m_strAddress = address;
    CComboEntryList addresses(*m_ctl.address);
    const Recognition r = RecognizeGalleryAddress(probe, addresses, [&](const CString& text) {
        AddHistoryEntry(g_szAlbumFile, addresses, text);
    });
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        m_gallery.m_strAddress = address;
        if (r == Recognition::Accepted) {
            m_gallery.m_strUser = probe.m_strUser;
            m_gallery.m_nSiteKind = probe.m_nSiteKind;
            m_gallery.m_nTotalPhotos = 0;
        }
    }
    if (r == Recognition::Empty)
        return;
    if (r == Recognition::Unrecognised) {
        m_host.MessageBox(this, ToQt(UnrecognisedAddressMessage()), IDialogHost::Icon::Information);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        m_gallery.m_albums.clear();
    }
    m_bSearching = true;
    m_jobs.Stop(Job::Thumbnails); // it may be reading the list just emptied
    UpdateControls();
    const bool thumbnails = m_pListPanel->ThumbnailMode();
    StartJob(Job::Search, [this, retry = m_pageRetry, thumbnails](const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CThumbnailBuilder builder(ui, *m_pListPanel, m_thumbCache);
        CScanJobView view(ui, m_ctl, *m_pListPanel, m_gallery, thumbnails ? &builder : nullptr);
        ScanGallery(m_gallery, http, view, *stop, retry);
        ui.Post([this] { OnSearchEnded(); });
    });
}

void CAlbumDownloadDlg::OnSearchEnded() {
    AssertUiThread("CAlbumDownloadDlg::OnSearchEnded");
    m_bSearching = false;
    UpdateControls();
}

void CAlbumDownloadDlg::OnBrowse() {
    AssertUiThread("CAlbumDownloadDlg::OnBrowse");
    CFolderPicker picker(m_host, 0, ToQt(m_target.Get()), this);
    picker.SetTitle(QStringLiteral("选择相册要保存的文件夹"));
    if (picker.DoModal() != CFolderPicker::IDOK_)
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
    bool anyTicked = false;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        for (const AlbumPtr& album : m_gallery.m_albums)
            anyTicked = anyTicked || album->m_bChecked;
    }
    if (!anyTicked) {
        m_host.MessageBox(this, QStringLiteral("请选择你要下载的专辑！"), IDialogHost::Icon::Information);
        return;
    }
    m_bDownloadLocked = true;
    UpdateControls();
    StartJob(Job::Download, [this, retry = m_pageRetry, jobs = m_nDownloadJobs](
                                const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CDownloadJobView view(ui, m_ctl, [this](const QString& message, bool failed) {
            OnDownloadFinished(message, failed);
        });
        DownloadJobContext ctx{m_gallery, http, view, *stop, [target = &m_target] { return target->Get(); },
                               m_nNamingOption};
        ctx.pageRetry = retry;
        ctx.nJobs = jobs;
        RunDownloadJob(ctx);
    });
    UpdateControls();
}

void CAlbumDownloadDlg::OnDownloadFinished(const QString& message, bool failed) {
    AssertUiThread("CAlbumDownloadDlg::OnDownloadFinished");
    m_bDownloadLocked = false;
    m_jobs.LetGo(Job::Download); // its result is in; it only winds down
    UpdateControls();
    m_host.MessageBox(this, message, failed ? IDialogHost::Icon::Error : IDialogHost::Icon::Information);
}

void CAlbumDownloadDlg::OnStop() {
    AssertUiThread("CAlbumDownloadDlg::OnStop");
    m_jobs.Stop(Job::Download);
    m_bDownloadLocked = false;
    UpdateControls();
}

void CAlbumDownloadDlg::OnListDblClick() {
    AssertUiThread("CAlbumDownloadDlg::OnListDblClick");
    if (m_pListPanel->ShowingPhotos() || m_bSearching || m_jobs.Running(Job::Album))
        return;
    const int row = m_ctl.list->GetFirstSelectedItem();
    if (row < 0)
        return;
    AlbumPtr album;
    bool loaded = false;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        if (static_cast<size_t>(row) >= m_gallery.m_albums.size())
            return;
        album = m_gallery.m_albums[static_cast<size_t>(row)];
        loaded = album->m_bPhotosLoaded != 0;
    }
    if (!loaded && m_jobs.Running(Job::Download)) {
        SetFieldText(m_ctl.status, QStringLiteral("下载中，暂不能打开相册"));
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
    const int siteKind = m_gallery.m_nSiteKind;
    const bool thumbnails = m_pListPanel->ThumbnailMode();
    StartJob(Job::Album, [this, album, siteKind, thumbnails, retry = m_pageRetry](
                             const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CThumbnailBuilder builder(ui, *m_pListPanel, m_thumbCache);
        CScanJobView view(ui, m_ctl, *m_pListPanel, m_gallery, thumbnails ? &builder : nullptr, album);
        ScanAlbum(siteKind, album, http, view, *stop, *m_gallery.m_pLock, retry);
    });
    UpdateControls();
}

void CAlbumDownloadDlg::OnUp() {
    AssertUiThread("CAlbumDownloadDlg::OnUp");
    m_jobs.Stop(Job::Thumbnails);
    if (m_pListPanel->ThumbnailMode()) {
        m_pListPanel->BeginAlbums();
        StartThumbnailJob();
    } else {
        m_pListPanel->ShowAlbums();
    }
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
    std::vector<ThumbItem> items;
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        if (!photos)
            items = AlbumThumbItems(m_gallery.m_albums);
        else if (album)
            items = PhotoThumbItems(album->m_photos);
    }
    QProgressBar* bar = photos ? m_ctl.photoProgress : m_ctl.albumProgress;
    QLineEdit* percent = photos ? m_ctl.photoPercent : m_ctl.albumPercent;
    StartJob(Job::Thumbnails, [this, items = std::move(items), bar, percent](const std::shared_ptr<const CStopToken>& stop) {
        CUiChannel ui(this, stop);
        CThumbnailBuilder(ui, *m_pListPanel, m_thumbCache).Build(items, bar, percent);
    });
}

void CAlbumDownloadDlg::OnSelectAll() { m_pListPanel->CheckAll(true); }
void CAlbumDownloadDlg::OnSelectNone() { m_pListPanel->CheckAll(false); }

void CAlbumDownloadDlg::OnAbout() {
    CAboutBoxDlg about(this);
    about.exec();
}

void CAlbumDownloadDlg::OnSettings() {
    CSetPictureDlg settings(
        m_nNamingOption, [this](const QString& file) { m_host.OpenDocument(LocateDocument(file)); }, this);
    settings.exec();
}
