#pragma once
// The main window: the gallery being examined, its jobs, and the controls the user works with. It is
// built from parts, each in a file of its own:
//   DialogControls   the control table (ids, kinds, captions, places, names, buddies, tab order)
//   ControlStates    every control's enabled state, computed from the window's state
//   ListPanel        the list: what its rows stand for, columns, batches, ticks
//   JobSet           the jobs, one of each kind, their stops and their ends
//   JobViews         what the scanning and download jobs show (their adapters, on the jobs' threads)
//   JobReceiver      what the jobs tell the window, applied on the UI thread to the records and controls
//   ThumbnailBuilder the thumbnails, built on a job's thread (N at once)
//   ThumbnailDiskCache the thumbnails kept across runs
// and the dialog's own methods by concern:
//   AlbumDownloadDlg.cpp  start-up, keyboard, context menu, painting, closing
//   DlgCommands.cpp       the commands and the jobs they start
//   DlgLayout.cpp         the layout on resizing
//   DlgVendor.cpp         the vendor's images, their links, the update check
//   DlgAddressOffer.cpp   addresses dragged onto the window or copied before it is activated
//
// Threads: every method of the dialog runs on the UI thread (each checks it). The window alone owns
// the records; jobs start from copies and reach the window only through their adapters' channels to
// the receiver (JobReceiver). The target folder has its own lock, and the naming option is atomic.

#include "core/Records.h"
#include "download/DownloadJob.h"
#include "settings/ListFiles.h"
#include "sites/ScanJobs.h"
#include "ui/controls/AnimatedImageCtrl.h"
#include "ui/controls/XListCtrl.h"
#include "ui/main_dialog/TargetFolder.h"
#include "ui/main_dialog/ControlStates.h"
#include "ui/main_dialog/DialogControls.h"
#include "ui/main_dialog/DialogHost.h"
#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobReceiver.h"
#include "ui/main_dialog/JobSet.h"
#include "ui/main_dialog/ListPanel.h"
#include "ui/main_dialog/ManualWindow.h"
#include "ui/main_dialog/QtText.h"
#include "ui/main_dialog/ThumbnailBuilder.h"
#include "ui/main_dialog/ThumbnailDiskCache.h"

#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>

// The vendor web site's settings, held by the application object: the base address (no trailing
// slash), the banner's file name and its link. Any may be empty.
struct VendorSettings {
    CString m_strSiteAddress;
    CString m_strBannerImage;
    CString m_strBannerLink;
};

class CAlbumDownloadDlg : public QDialog {
    Q_OBJECT
public:
    CAlbumDownloadDlg(IDialogHost& host, const VendorSettings& vendor, QWidget* parent = nullptr);
    ~CAlbumDownloadDlg() override;

    // Puts an address and a folder first in their lists for this run and shows them; nothing is
    // written to the history files. Empty texts are left out.
    void OfferFirstEntries(const QString& address, const QString& folder);
    // How the jobs try a failed page again (the tests shorten the pauses).
    void SetPageRetry(const PageRetry& retry) { m_pageRetry = retry; }
    // Photos of an album fetched at once by a download, for this run (download.ini's, else 4).
    // The number of transfers the user chose (on the command line): a service's own limit gives way.
    void SetDownloadTransfers(int transfers) {
        m_download.nTransfers = std::max(1, transfers);
        m_download.bTransfersChosen = true;
    }
    const DownloadSettings& Downloads() const { return m_download; }

    // What the window shows and holds, for tests, screenshots and benchmarks.
    QWidget* Control(int id) const { return m_ctl.Widget(id); }
    const DialogControls& Controls() const { return m_ctl; }
    QString Text(int id) const; // a field's or button's text, a box's current text
    CAnimatedImageCtrl* Banner() const { return m_ctl.banner; }
    CListPanel& ListPanel() { return *m_pListPanel; }
    bool IsSearching() const { return m_bSearching; }
    bool IsShowingPhotos() const { return m_pListPanel->ShowingPhotos(); }
    bool IsThumbnailMode() const { return m_pListPanel->ThumbnailMode(); }
    bool SearchRunning() const { return m_jobs.Running(Job::Search); }
    bool AlbumJobRunning() const { return m_jobs.Running(Job::Album); }
    bool DownloadRunning() const { return m_jobs.Running(Job::Download); }
    bool ThumbnailJobRunning() const { return m_jobs.Running(Job::Thumbnails); }
    bool VendorImagesLoading() const { return m_jobs.Running(Job::Vendor); }
    int LiveJobCount() const { return m_jobs.LiveCount(); } // running, or stopped and not yet joined
    CString TargetFolder() const { return m_target.Get(); }
    const GalleryInfo& Gallery() const { return m_gallery; }
    AlbumPtr OpenAlbum() const { return m_pListPanel->Album(); }
    const CFittedImageCache& ThumbnailCache() const { return m_thumbCache; }

    // Commands.
    void OnSearch();
    void OnListDblClick();
    void OnUp();
    void OnBrowse();
    void OnFolderSelEnd();
    void OnDownload();
    void OnStop();
    void OnReportMode();
    void OnThumbnailMode();
    void OnSelectAll();
    void OnSelectNone();
    void OnAbout();
    // The list's context menu for row i of the view: an album's folder opened once a download put it
    // somewhere, an album's or a photo's address copied. nullptr over no row.
    std::unique_ptr<QMenu> ListMenu(int row);
    void OnSettings();
    void OnCheckUpdate();
    // 查看帮助文档: the manual with the desktop's application, else in the program's own window.
    void OpenManual();
    CManualWindow* ManualWindow() const { return m_pManual; }

    // Layout.
    void OnSize(int cx, int cy);
    void FitListColumns() { m_pListPanel->FitColumns(); }

    // Ends every job and waits for it; the window then holds no thread.
    void StopAllJobs() { m_jobs.StopAll(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    // 退出, the close box and Alt+F4: while a download or a search runs, the user is asked first.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override; // OnLButtonDown
    void mouseMoveEvent(QMouseEvent* event) override;  // OnSetCursor
    // An address dragged from a browser, or copied before the window is activated, is offered in
    // the address box (a gallery address of a known service only; nothing is searched).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Every fixed text of the window again, in the language it speaks now (the settings changed it).
    void Retranslate();

private:
    void OnInitDialog();
    void ConnectCommands();
    // Sets every control's enabled state and the search button's caption from the window's state.
    void UpdateControls();
    // Whether the window may close now (asks while a download or a search runs).
    bool ConfirmQuit();
    // Starts a job; "Couldn't create worker thread!" when no thread can be made.
    bool StartJob(Job job, CJobSet::Body body);
    void StartThumbnailJob();
    // Where a thumbnail job takes its images from, as it starts.
    ThumbnailSources Thumbnails();
    void StartVendorImages();
    // Every bar and percentage a job uses starts empty; the download's current album and photo too.
    void ResetProgress(bool albums, bool photos);
    // The list, the counts and the status line after a search was stopped: what it read of the new
    // gallery, and how far it got.
    void ShowStoppedSearch();
    // The album view again after the reading of an album was stopped.
    void ShowAlbumView();
    // The ends of jobs, posted by their adapters.
    void OnSearchEnded(const PageFailures& failures);
    void OnAlbumRead(const PageFailures& failures);
    void OnDownloadFinished(const DownloadOutcome& outcome);
    void OnVendorImages(const std::shared_ptr<AnimatedImage>& banner, const QImage& site);
    void OnUpdateAnswer(bool found, const QString& failure);
    // Puts a known gallery address in the address box; false for any other text.
    bool OfferAddress(const QString& text);

    void ShowManualWindow();
    // The download job: the ticked albums, or (a retry) the albums named, in update mode.
    void StartDownload(std::vector<CString> onlyAlbums);

    IDialogHost& m_host;
    QPointer<CManualWindow> m_pManual;
    const VendorSettings m_vendor;
    DialogControls m_ctl;
    GalleryInfo m_gallery;
    std::unique_ptr<CListPanel> m_pListPanel;
    CJobReceiver* m_pReceiver = nullptr; // a child of the window
    bool m_bSearching = false;      // the search command's own flag (see ControlStates)
    bool m_bDownloadLocked = false; // 下载 pressed: until the download ends or 停止
    CTargetFolder m_target;
    std::atomic<int> m_nNamingOption{0}; // read from config.ini; the settings change it
    CFittedImageCache m_thumbCache;      // the thumbnails' images, by address, for the session
    std::unique_ptr<CThumbnailDiskCache> m_pThumbDisk; // the same across runs, in the user's cache folder
    PageRetry m_pageRetry;
    DownloadSettings m_download; // from download.ini; the settings dialog changes it
    QString m_strOfferedClipboard; // the clipboard text offered last, not offered again
    CJobSet m_jobs; // last: its threads end before anything they use goes away
};
