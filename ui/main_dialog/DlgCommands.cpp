// The window's commands and the life of its four jobs.
//
// How the jobs are kept apart:
// - Each job has its own HTTP client, so a stopped job that is still winding down never shares one
//   with the next job.
// - Search, album-photos and download never run together: while a search runs, 下载 and the
//   display-mode buttons are disabled (the search fills the list in the mode it finds at its end)
//   and a double-click is ignored; while an album is read, 搜索图片, 下载 and the display-mode buttons are
//   disabled; while a download runs, 搜索图片 is disabled and an album whose photos are not read yet
//   is not opened (the status line says why).
// - The records a handler and a job can both reach (the album list, the ticks, the loaded and
//   downloaded flags, an album's photo list) change only under m_gallery's lock; a stopped job
//   changes none of them and nothing in the window.
// - At most one thumbnail job runs: every command that starts one stops the one before.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/CodePage.h"
#include "core/NamingOption.h"
#include "download/DownloadJob.h"
#include "sites/AddressRecognition.h"
#include "sites/ScanJobs.h"
#include "ui/main_dialog/ComboEntryList.h"
#include "ui/main_dialog/DlgJobViews.h"
#include "ui/main_dialog/FolderPicker.h"
#include "ui/about/AboutBoxDlg.h"
#include "ui/settings/SetPictureDlg.h"
#include "ui/settings/ListFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

bool CAlbumDownloadDlg::StartJob(JobSlot& slot, std::function<void(const std::shared_ptr<const CStopToken>&)> body) {
    auto job = std::make_unique<CJobThread>();
    std::shared_ptr<const CStopToken> token = job->Token();
    const bool started = job->Start(
        m_host, this, [body = std::move(body), token](const CStopToken&) { body(token); },
        [this](uint64_t id) { OnJobEnded(id); });
    if (!started) {
        ShowThreadError();
        return false;
    }
    slot = std::move(job);
    return true;
}

void CAlbumDownloadDlg::ShowThreadError() {
    m_host.MessageBox(this, QStringLiteral("Couldn't create worker thread!"), IDialogHost::Icon::Error);
}

void CAlbumDownloadDlg::EndJobEarly(JobSlot& slot) {
    if (!slot)
        return;
    slot->Stop();
    m_stoppedJobs.push_back(std::move(slot));
}

void CAlbumDownloadDlg::OnJobEnded(uint64_t id) {
    for (JobSlot* slot : {&m_pSearchThread, &m_pAlbumThread, &m_pDownloadThread, &m_pThumbThread, &m_pUpdateThread, &m_pVendorThread}) {
        if (*slot && (*slot)->Id() == id) {
            (*slot)->Join();
            slot->reset();
        }
    }
    for (auto it = m_stoppedJobs.begin(); it != m_stoppedJobs.end(); ++it) {
        if ((*it)->Id() == id) {
            (*it)->Join();
            m_stoppedJobs.erase(it);
            break;
        }
    }
    UpdateJobControls();
}

int CAlbumDownloadDlg::LiveJobCount() const {
    int n = static_cast<int>(m_stoppedJobs.size());
    for (const JobSlot* slot : {&m_pSearchThread, &m_pAlbumThread, &m_pDownloadThread, &m_pThumbThread, &m_pUpdateThread, &m_pVendorThread})
        n += *slot ? 1 : 0;
    return n;
}

void CAlbumDownloadDlg::StopAllJobs() {
    for (JobSlot* slot : {&m_pSearchThread, &m_pAlbumThread, &m_pDownloadThread, &m_pThumbThread, &m_pUpdateThread, &m_pVendorThread})
        EndJobEarly(*slot);
    for (JobSlot& job : m_stoppedJobs)
        job->Join();
    m_stoppedJobs.clear();
}

void CAlbumDownloadDlg::UpdateJobControls() {
    Enable(IDC_SEARCH, !m_pAlbumThread && !m_pDownloadThread);
    Enable(IDOK, !m_bDownloadLocked && !m_bSearching && !m_pAlbumThread);
}

void CAlbumDownloadDlg::OnSearch() {
    const CString address = FromQt(m_cbAddress->currentText());
    if (m_bSearching) {
        {
            std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
            m_gallery.m_strAddress = address;
        }
        SetText(IDC_SEARCH, QStringLiteral("搜索图片"));
        m_bSearching = false;
        EndJobEarly(m_pSearchThread);
        Enable(IDC_REPORT_MODE, true);
        Enable(IDC_THUMB_MODE, true);
        UpdateJobControls();
        return;
    }
    // Recognised on a copy, so that a search still winding down never sees a half-made change.
    GalleryInfo probe;
    probe.m_strAddress = address;
    CComboEntryList addresses(*m_cbAddress);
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
    Enable(IDC_UP, false);
    SetText(IDC_SEARCH, QStringLiteral("停止搜索"));
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        m_gallery.m_albums.clear();
    }
    m_bSearching = true;
    Enable(IDC_REPORT_MODE, false);
    Enable(IDC_THUMB_MODE, false);
    UpdateJobControls();
    EndJobEarly(m_pThumbThread); // it may be reading the list just emptied
    StartJob(m_pSearchThread, [this, retry = m_pageRetry](const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CDlgScanView view(*this, ui);
        ScanGallery(m_gallery, http, view, *stop, retry);
        ui.Post([this] {
            SetText(IDC_SEARCH, QStringLiteral("搜索图片"));
            m_bSearching = false;
            Enable(IDC_REPORT_MODE, true);
            Enable(IDC_THUMB_MODE, true);
            UpdateJobControls();
        });
    });
}

void CAlbumDownloadDlg::OnBrowse() {
    CFolderPicker picker(m_host, 0, ToQt(TargetFolder()), this);
    picker.SetTitle(QStringLiteral("选择相册要保存的文件夹"));
    if (picker.DoModal() != CFolderPicker::IDOK_)
        return;
    const CString folder = FromQt(picker.GetPath());
    {
        std::lock_guard<std::mutex> lock(m_targetMutex);
        m_strTargetFolder = folder;
    }
    if (folder.IsEmpty())
        return;
    CComboEntryList folders(*m_cbFolder);
    AddHistoryEntry(g_szSaveDirFile, folders, folder);
    m_cbFolder->addItem(ToQt(folder));
    m_cbFolder->setCurrentIndex(m_cbFolder->count() - 1);
}

void CAlbumDownloadDlg::OnFolderSelEnd() {
    std::lock_guard<std::mutex> lock(m_targetMutex);
    m_strTargetFolder = FromQt(m_cbFolder->currentText());
}

void CAlbumDownloadDlg::OnDownload() {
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
    UpdateJobControls();
    StartJob(m_pDownloadThread, [this, retry = m_pageRetry, jobs = m_nDownloadJobs](
                                    const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CDlgDownloadView view(*this, ui);
        DownloadJobContext ctx{m_gallery, http, view, *stop, [this] { return TargetFolder(); }, g_nNamingOption};
        ctx.pageRetry = retry;
        ctx.nJobs = jobs;
        RunDownloadJob(ctx);
    });
    UpdateJobControls();
}

void CAlbumDownloadDlg::OnStop() {
    EndJobEarly(m_pDownloadThread);
    m_bDownloadLocked = false;
    UpdateJobControls();
}

void CAlbumDownloadDlg::OnListDblClick() {
    if (m_bShowingPhotos || m_bSearching)
        return;
    const int row = m_list->GetFirstSelectedItem();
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
    if (!loaded && m_pDownloadThread) {
        SetText(IDC_STATUS, QStringLiteral("下载中，暂不能打开相册"));
        return;
    }
    m_pOpenAlbum = album;
    m_nOpenAlbumIndex = row;
    if (loaded) {
        if (!m_bThumbnailMode) {
            ShowPhotoColumns();
            FillPhotoRows();
        } else {
            m_bShowingPhotos = true;
            StartThumbnailJob();
        }
        return;
    }
    Enable(IDC_REPORT_MODE, false);
    Enable(IDC_THUMB_MODE, false);
    EndJobEarly(m_pThumbThread);
    const int siteKind = m_gallery.m_nSiteKind;
    // Without a thread the display-mode buttons stay disabled, as the command left them.
    StartJob(m_pAlbumThread, [this, album, siteKind, retry = m_pageRetry](const std::shared_ptr<const CStopToken>& stop) {
        CHttpClient http;
        CUiChannel ui(this, stop);
        CDlgScanView view(*this, ui);
        ScanAlbum(siteKind, album, http, view, *stop, *m_gallery.m_pLock, retry);
    });
    m_bShowingPhotos = true;
    UpdateJobControls();
}

void CAlbumDownloadDlg::OnUp() {
    EndJobEarly(m_pThumbThread);
    Enable(IDC_UP, false);
    if (!m_bThumbnailMode) {
        ShowAlbumColumns();
        FillAlbumRows();
    } else {
        m_bShowingPhotos = false;
        StartThumbnailJob();
    }
}

void CAlbumDownloadDlg::OnReportMode() {
    EndJobEarly(m_pThumbThread);
    m_bThumbnailMode = false;
    m_list->SetViewMode(CXListCtrl::Report);
    if (m_bShowingPhotos) {
        ShowPhotoColumns();
        FillPhotoRows();
    } else {
        ShowAlbumColumns();
        FillAlbumRows();
    }
}

void CAlbumDownloadDlg::OnThumbnailMode() {
    EndJobEarly(m_pThumbThread);
    m_bThumbnailMode = true;
    m_list->DeleteAllItems();
    for (int n = m_list->GetColumnCount(); n > 0; --n)
        m_list->DeleteColumn(0);
    m_list->SetViewMode(CXListCtrl::Icon);
    StartThumbnailJob();
}

void CAlbumDownloadDlg::StartThumbnailJob() {
    const bool photos = m_bShowingPhotos; // read once, as the job starts
    StartJob(m_pThumbThread, [this, photos](const std::shared_ptr<const CStopToken>& stop) {
        CUiChannel ui(this, stop);
        if (photos)
            ShowPhotoThumbnails(ui);
        else
            ShowAlbumThumbnails(ui);
    });
}

void CAlbumDownloadDlg::OnDownloadFinished(const QString& message, bool failed) {
    m_bDownloadLocked = false;
    UpdateJobControls();
    m_host.MessageBox(this, message, failed ? IDialogHost::Icon::Error : IDialogHost::Icon::Information);
}

void CAlbumDownloadDlg::OnAbout() {
    CAboutBoxDlg about(this);
    about.exec();
}

void CAlbumDownloadDlg::OnSettings() {
    CSetPictureDlg settings([this](const QString& file) { m_host.OpenDocument(LocateDocument(file)); }, this);
    settings.exec();
}

