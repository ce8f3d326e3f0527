#pragma once
// The main window: the gallery being examined, the four worker jobs, the list of albums or photos,
// and every control the user works with. Its methods live by concern:
//   AlbumDownloadDlg.cpp  controls, start-up, keyboard, context menu, closing
//   DlgCommands.cpp       the commands and the jobs' life cycle
//   DlgListViews.cpp      the report views, ticks, select all / none
//   DlgLayout.cpp         the layout on resizing
//   DlgJobViews.cpp       what the jobs show, carried out on the UI thread
//   DlgThumbnails.cpp     the thumbnail view and its job
//
// Threads: every method runs on the UI thread unless its comment says otherwise. Jobs reach the
// window only through RunOnUiThread; the records they share with it are guarded by m_gallery's lock.

#include "core/Records.h"
#include "sites/ScanJobs.h"
#include "ui/controls/AnimatedImageCtrl.h"
#include "ui/controls/XListCtrl.h"
#include "ui/main_dialog/DialogHost.h"
#include "ui/main_dialog/FittedImage.h"
#include "ui/main_dialog/JobThread.h"

#include <QDialog>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The control ids of the window's template.
enum DialogControlId {
    IDOK = 1,
    IDCANCEL = 2,
    IDC_BANNER = 1000,
    IDC_SEARCH = 1005,
    IDC_BROWSE = 1008,
    IDC_LIST = 1009,
    IDC_UP = 1012,
    IDC_ABOUT = 1013,
    IDC_SELECT_ALL = 1014,
    IDC_SETTINGS = 1015,
    IDC_SELECT_NONE = 1016,
    IDC_STOP = 1017,
    IDC_CHECK_UPDATE = 1018,
    IDC_ADDRESS = 1019,
    IDC_FOLDER = 1020,
    IDC_PANEL = 1022,
    IDC_REPORT_MODE = 1024,
    IDC_THUMB_MODE = 1025,
    IDC_ALBUM_PROGRESS = 1026,
    IDC_SAVE_LABEL = 1031,
    IDC_ALBUM_COUNT = 1032,
    IDC_PHOTO_COUNT = 1033,
    IDC_STATUS = 1034,
    IDC_ALBUM_PERCENT = 1035,
    IDC_SITE_IMAGE = 1040,
    IDC_PHOTO_PERCENT = 1041,
    IDC_CURRENT_ALBUM = 1042,
    IDC_CURRENT_PHOTO = 1043,
    IDC_PHOTO_PROGRESS = 1045,
    IDC_GALLERY_USER = 1046,
};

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

    // The banner and the site image, for tests and screenshots.
    CAnimatedImageCtrl* Banner() const { return m_banner; }
    bool VendorImagesLoading() const { return m_pVendorThread != nullptr; }

    // How the jobs try a failed page again (the tests shorten the pauses).
    void SetPageRetry(const PageRetry& retry) { m_pageRetry = retry; }
    // Photos of an album fetched at once by a download (4 unless the program was told otherwise).
    void SetDownloadJobs(int jobs) { m_nDownloadJobs = std::max(1, jobs); }

    // The control with a template id; nullptr for an id the template does not have.
    QWidget* Control(int id) const;
    bool IsSearching() const { return m_bSearching; }
    bool IsShowingPhotos() const { return m_bShowingPhotos; }
    bool IsThumbnailMode() const { return m_bThumbnailMode; }
    // Whether a job holds its record (runs and has not been stopped).
    bool SearchRunning() const { return m_pSearchThread != nullptr; }
    bool AlbumJobRunning() const { return m_pAlbumThread != nullptr; }
    bool DownloadRunning() const { return m_pDownloadThread != nullptr; }
    bool ThumbnailJobRunning() const { return m_pThumbThread != nullptr; }
    // Jobs that are running or stopped but not yet joined.
    int LiveJobCount() const;
    CString TargetFolder() const; // any thread
    const GalleryInfo& Gallery() const { return m_gallery; }
    AlbumPtr OpenAlbum() const { return m_pOpenAlbum; }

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
    void OnAbout();
    void OnSettings();
    void OnCheckUpdate();
    // The download job's own end: 下载 enabled again and its message ("下载完成！" when complete;
    // shown with the error icon when a photo could not be written).
    void OnDownloadFinished(const QString& message, bool failed);

    // List views.
    void ShowAlbumColumns();
    void ShowPhotoColumns();
    void FillAlbumRows();
    void FillPhotoRows();
    void OnListItemChanged(int row, bool oldChecked, bool newChecked);
    void OnSelectAll();
    void OnSelectNone();

    // Layout.
    void OnSize(int cx, int cy);
    void FitListColumns();

    // Thumbnails; the two Show… run on a job's thread and end at once when stop is set.
    const CFittedImageCache& ThumbnailCache() const { return m_thumbCache; }
    void ShowAlbumThumbnails(CUiChannel& ui);
    void ShowPhotoThumbnails(CUiChannel& ui);

    // Filling the report rows from a job's thread: one change on the UI thread per batch of rows.
    void FillAlbumRowsFrom(const AlbumList& albums, CUiChannel& ui);
    void FillPhotoRowsFrom(const AlbumPtr& album, CUiChannel& ui);

    // Ends every job and waits for it; the window then holds no thread.
    void StopAllJobs();

    // Text helpers shared by the window's files.
    void SetText(int id, const QString& text);
    void Enable(int id, bool enabled);
    // A progress bar's range 0..count, taken as a 16-bit value as the bars take it.
    void SetProgressRange(int id, int count);
    QString Text(int id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;   // OnLButtonDown
    void mouseMoveEvent(QMouseEvent* event) override;    // OnSetCursor

private:
    friend class CDlgScanView;
    friend class CDlgDownloadView;

    void CreateControls();
    void OnInitDialog();
    QPushButton* AddButton(int id, const QString& text, int x, int y, int w, int h);
    QLineEdit* AddEdit(int id, int x, int y, int w, int h, const QString& accessibleName);
    QProgressBar* AddProgress(int id, int y, const QString& accessibleName); // the left panel's bars
    QLabel* AddLabel(int id, const QString& text, int x, int y, int w, int h, Qt::Alignment align, QWidget* buddy);

    // Jobs.
    using JobSlot = std::unique_ptr<CJobThread>;
    bool StartJob(JobSlot& slot, std::function<void(const std::shared_ptr<const CStopToken>&)> body);
    void EndJobEarly(JobSlot& slot);
    void OnJobEnded(uint64_t id);
    void UpdateJobControls();
    void ShowThreadError();
    void StartThumbnailJob();
    void StartVendorImages();

    IDialogHost& m_host;
    VendorSettings m_vendor;

    // Members of the window, in their order of declaration.
    AlbumPtr m_pOpenAlbum; // the album opened last; kept alive after a new search
    GalleryInfo m_gallery;
    JobSlot m_pSearchThread;
    JobSlot m_pAlbumThread;
    JobSlot m_pDownloadThread;
    JobSlot m_pThumbThread;
    JobSlot m_pUpdateThread; // the update probe
    JobSlot m_pVendorThread; // the banner's download and the vendor images
    std::vector<JobSlot> m_stoppedJobs; // stopped early, joined once ended
    bool m_bSearching = false;
    bool m_bShowingPhotos = false;
    bool m_bThumbnailMode = false;
    int m_nOpenAlbumIndex = 0;
    bool m_bDownloadLocked = false; // "下载" disabled by the download command until the job ends or 停止
    mutable std::mutex m_targetMutex;
    CString m_strTargetFolder;
    CFittedImageCache m_thumbCache; // the thumbnails' images, by address, for the session
    PageRetry m_pageRetry;
    int m_nDownloadJobs = 4;

    std::map<int, QWidget*> m_controls;
    CAnimatedImageCtrl* m_banner = nullptr;
    QComboBox* m_cbAddress = nullptr;
    CXListCtrl* m_list = nullptr;
    QPushButton* m_btnReport = nullptr;
    QPushButton* m_btnThumbs = nullptr;
    QComboBox* m_cbFolder = nullptr;
    QLabel* m_siteImage = nullptr;
    QLineEdit* m_edGallery = nullptr;
    QLineEdit* m_edStatus = nullptr;
    QLineEdit* m_edAlbumCount = nullptr;
    QLineEdit* m_edPhotoCount = nullptr;
    QProgressBar* m_progAlbums = nullptr;
    QLineEdit* m_edAlbumProgress = nullptr;
    QProgressBar* m_progPhotos = nullptr;
    QLineEdit* m_edPhotoProgress = nullptr;
    QLineEdit* m_edCurrentAlbum = nullptr;
    QLineEdit* m_edCurrentPhoto = nullptr;
};

// GBK text to the window's text and back.
QString ToQt(const CString& gbk);
CString FromQt(const QString& text);
