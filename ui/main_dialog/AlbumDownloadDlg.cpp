/*
 * Builds the main window and runs its life from start-up to closing. The constructor sets the look
 * and the minimum size, makes the controls, the list panel and the receiver that hands job ends to
 * OnSearchEnded, OnAlbumRead and OnDownloadFinished, and wires the buttons. OnInitDialog then
 * fills the address and folder boxes from their history files and empties the list and the bars.
 * An application-wide event filter swallows Escape and Return for this window's widgets. Closing
 * passes through reject, which may ask the host first while a job runs, and through done, which
 * stops every job before the window ends.
 */
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/CodePage.h"
#include "res/Resources.h"
#include "ui/controls/DialogUnits.h"
#include "ui/controls/UiThread.h"
#include "ui/main_dialog/ComboEntryList.h"
#include "settings/ListFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QProgressBar>
#include <QMouseEvent>
#include <QPushButton>
#include "ui/controls/Translations.h"

namespace {

const char* const kStyleSheet = R"(
QPushButton { border: 1px solid #8c8c8c; border-radius: 2px; background: #f7f7f7; padding: 0 2px; }
QPushButton:hover { border-color: #2b7bd0; background: #e8f2fc; }
QPushButton:pressed { background: #cde3f8; }
QPushButton:focus { border-color: #2b7bd0; }
QPushButton:disabled { color: #a0a0a0; border-color: #cfcfcf; background: #f3f3f3; }
QMessageBox QPushButton { padding: 3px 12px; min-width: 56px; }
QLineEdit[readOnly="true"] { background: #f3f3f3; border: 1px solid #c4c4c4; padding: 0 2px; }
QLabel#banner { background: #000000; color: #c8d4e0; }
)";

} // namespace

namespace {
// The title is made at each call, so the constructor and Retranslate both get it in the language
// in effect at that moment.
QString WindowTitle() { return TrQ("AlbumDownloadDlg", "霁帆相册下载V4.1.1"); }
} // namespace

CAlbumDownloadDlg::CAlbumDownloadDlg(IDialogHost& host, const VendorSettings& vendor, QWidget* parent)
    : QDialog(parent), m_host(host), m_vendor(vendor), m_jobs(host, this, [this] { UpdateControls(); }) {
    AssertUiThread("CAlbumDownloadDlg");
    InitAppResources();
    setWindowTitle(WindowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/res/albumdownload.svg")));
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    // The designed size; the window grows by maximising and never shrinks below it.
    resize(Dlu(410), Dlu(300));
    setMinimumSize(Dlu(410), Dlu(300));
    m_ctl.Create(*this);
    m_pListPanel = std::make_unique<CListPanel>(*m_ctl.list, m_gallery);
    // The receiver is a child of the window and goes away with it. Its predicate, read afresh at
    // each call, is true while no download job runs.
    m_pReceiver = new CJobReceiver(this, m_ctl, *m_pListPanel, m_gallery, [this] { return !m_jobs.Running(Job::Download); });
    m_pReceiver->searchEnded = [this](const PageFailures& failures) { OnSearchEnded(failures); };
    m_pReceiver->albumRead = [this](const PageFailures& failures) { OnAlbumRead(failures); };
    m_pReceiver->downloadFinished = [this](const DownloadOutcome& outcome) { OnDownloadFinished(outcome); };
    m_pThumbDisk = std::make_unique<CThumbnailDiskCache>(CThumbnailDiskCache::DefaultFolder());
    // Clicks on the two vendor images reach the window, which opens their links.
    for (QWidget* area : {static_cast<QWidget*>(m_ctl.banner), static_cast<QWidget*>(m_ctl.siteImage)})
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    setAcceptDrops(true);
    ConnectCommands();
    // Escape and Return are dropped wherever they are aimed in the window.
    qApp->installEventFilter(this);
    OnInitDialog();
}

CAlbumDownloadDlg::~CAlbumDownloadDlg() {
    // The filter is removed first, so no key event reaches a window that is being torn down. The
    // jobs are then stopped while the members they use still exist.
    qApp->removeEventFilter(this);
    m_jobs.StopAll();
}

void CAlbumDownloadDlg::ConnectCommands() {
    const DialogControls& c = m_ctl;
    connect(c.search, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSearch);
    connect(c.list, &CXListCtrl::DoubleClicked, this, &CAlbumDownloadDlg::OnListDblClick);
    connect(c.list, &CXListCtrl::RowMenuRequested, this, [this](int row, const QPoint& global) {
        if (const std::unique_ptr<QMenu> menu = ListMenu(row))
            menu->exec(global);
    });
    connect(c.up, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnUp);
    connect(c.selectAll, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSelectAll);
    connect(c.selectNone, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSelectNone);
    connect(c.download, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnDownload);
    connect(c.reportMode, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnReportMode);
    connect(c.thumbMode, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnThumbnailMode);
    connect(c.browse, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnBrowse);
    // The end of a selection, chosen or not: the list's popup has closed.
    connect(c.folder, &QComboBox::activated, this, &CAlbumDownloadDlg::OnFolderSelEnd);
    connect(c.stop, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnStop);
    connect(c.about, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnAbout);
    connect(c.checkUpdate, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnCheckUpdate);
    connect(c.settings, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSettings);
    connect(c.quit, &QPushButton::clicked, this, &QDialog::reject);
}

void CAlbumDownloadDlg::OnInitDialog() {
    CComboEntryList addresses(*m_ctl.address);
    CComboEntryList folders(*m_ctl.folder);
    m_nNamingOption = LoadNamingOption(g_szConfigFile, m_nNamingOption.load());
    m_download = LoadDownloadSettings(g_szDownloadFile);
    LoadListFile(g_szAlbumFile, addresses, ListFile_Album);
    LoadListFile(g_szSaveDirFile, folders, ListFile_SaveDir);
    // An empty history leaves the box with no current entry (-1) rather than an index past its
    // end.
    m_ctl.address->setCurrentIndex(m_ctl.address->count() > 0 ? 0 : -1);
    // The banner's download and the two vendor images arrive off the UI thread, after the window shows.
    StartVendorImages();
    m_ctl.folder->setCurrentIndex(m_ctl.folder->count() > 0 ? 0 : -1);
    // The target folder follows the box's first entry, which is an empty text when the history has
    // none.
    m_target.Set(FromQt(m_ctl.folder->currentText()));
    m_ctl.reportMode->setIcon(QIcon(QStringLiteral(":/res/report_mode.xpm")));
    m_ctl.reportMode->setIconSize(QSize(20, 20));
    m_ctl.thumbMode->setIcon(QIcon(QStringLiteral(":/res/thumbnail_mode.xpm")));
    m_ctl.thumbMode->setIconSize(QSize(20, 20));
    m_ctl.list->SetIconSize(QSize(80, 80));
    m_pListPanel->BeginAlbums();
    m_gallery.m_nTotalPhotos = 0;
    // Both bars count from 0 to 100 and start empty.
    for (QProgressBar* bar : {m_ctl.albumProgress, m_ctl.photoProgress}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    UpdateControls();
}

void CAlbumDownloadDlg::OfferFirstEntries(const QString& address, const QString& folder) {
    AssertUiThread("CAlbumDownloadDlg::OfferFirstEntries");
    if (!address.isEmpty()) {
        m_ctl.address->insertItem(0, address);
        m_ctl.address->setCurrentIndex(0);
    }
    if (!folder.isEmpty()) {
        m_ctl.folder->insertItem(0, folder);
        m_ctl.folder->setCurrentIndex(0);
        // This is the same handler a choice from the folder list runs, so the offered folder is
        // taken up exactly as one the user picked.
        OnFolderSelEnd();
    }
}

QString CAlbumDownloadDlg::Text(int id) const {
    // Control may give nullptr for an unknown id. qobject_cast of nullptr is nullptr, so that
    // case, like any other kind of control, ends with an empty string.
    QWidget* w = Control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}

bool CAlbumDownloadDlg::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride is swallowed as well as KeyPress, so these keys can neither fire a shortcut
    // nor reach the widget's own key handling.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only widgets whose top-level window is this dialog are affected. A message box or the
        // manual window is a window of its own and keeps its Escape and Return.
        if (widget && widget->window() == this &&
            (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CAlbumDownloadDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window's own menu, standing in for the title bar's system menu.
    QMenu menu(this);
    menu.addAction(TrQ("AlbumDownloadDlg", "关于 pixvane(&A)..."), this, &CAlbumDownloadDlg::OnAbout);
    // exec blocks until the menu closes, so the menu on the stack outlives its use.
    menu.exec(event->globalPos());
}

void CAlbumDownloadDlg::paintEvent(QPaintEvent* event) {
    // This is drawn after the dialog's own painting, so it lies over the background and under the
    // child controls.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Left of the banner: the program's icon and name.
    painter.drawPixmap(14, 6, windowIcon().pixmap(44, 44));
    QFont title = font();
    title.setPointSize(14);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0x1F, 0x4F, 0x8A));
    // The caption starts at x = 66, right of the 44 px icon drawn at x = 14 (14 + 44 + 8). Because
    // its width is Dlu(128) - 70, its box ends at Dlu(128) - 4.
    painter.drawText(QRect(66, 4, Dlu(128) - 70, 48), Qt::AlignLeft | Qt::AlignVCenter, TrQ("AlbumDownloadDlg", "霁帆相册下载"));
    // The band below belongs to the vendor's site image; without it, the band shows the three steps
    // of a download instead of an empty space.
    if (!m_ctl.siteImage->pixmap().isNull())
        return;
    const int bandTop = Dlu(33);
    // The band runs from Dlu(33) down to 4 px above the panel, across the window's full width.
    const int bandBottom = m_ctl.panel->geometry().top() - 4;
    QLinearGradient band(0, bandTop, 0, bandBottom);
    band.setColorAt(0, QColor(0xEE, 0xF4, 0xFB));
    band.setColorAt(1, QColor(0xDD, 0xE9, 0xF6));
    painter.fillRect(QRect(0, bandTop, width(), bandBottom - bandTop), band);
    QFont steps = font();
    steps.setPointSize(10);
    painter.setFont(steps);
    painter.setPen(QColor(0x33, 0x4A, 0x66));
    painter.drawText(QRect(16, bandTop, width() - 32, bandBottom - bandTop), Qt::AlignLeft | Qt::AlignVCenter,
                     TrQ("AlbumDownloadDlg", "①  填入相册地址，按“搜索图片”      ②  勾选要下载的相册，双击可看图片      "
                                             "③  选好保存地址，按“下载”"));
}

void CAlbumDownloadDlg::Retranslate() {
    if (!m_pListPanel)
        return; // still being made: every text is set as it is made
    setWindowTitle(WindowTitle());
    m_ctl.Retranslate();
    m_pListPanel->RetranslateHeaders();
    UpdateControls();
    OnSize(width(), height()); // the buttons' widths follow their captions
    // The manual's window is made again in the new language when next asked for.
    if (m_pManual)
        m_pManual->deleteLater();
    update(); // the band's steps
}

void CAlbumDownloadDlg::reject() {
    AssertUiThread("CAlbumDownloadDlg::reject");
    // Declining keeps the window open and every job running. On confirmation, QDialog::reject
    // reaches done, which stops the jobs.
    if (ConfirmQuit())
        QDialog::reject();
}

bool CAlbumDownloadDlg::ConfirmQuit() {
    const bool downloading = m_jobs.Running(Job::Download);
    // A search counts only while the command's own flag is set and its job still runs. When a
    // download runs too, the download's question is the one asked.
    const bool searching = m_bSearching && m_jobs.Running(Job::Search);
    // If nothing is running, or asking was turned off in the download settings, the window closes
    // without a question.
    if ((!downloading && !searching) || !m_download.bAskBeforeQuit)
        return true;
    bool dontAskAgain = false;
    const QString question =
        downloading ? TrQ("AlbumDownloadDlg", "正在下载，确定要退出吗？") : TrQ("AlbumDownloadDlg", "正在搜索相册，确定要退出吗？");
    if (!m_host.ConfirmQuit(this, question, dontAskAgain))
        return false; // the job goes on
    // The choice not to ask again is kept only when the user confirmed. Declining returned above,
    // which leaves the setting as it was.
    if (dontAskAgain) {
        m_download.bAskBeforeQuit = false;
        SaveDownloadSettings(g_szDownloadFile, m_download);
    }
    return true;
}

void CAlbumDownloadDlg::done(int result) {
    // The jobs work on this window's members: they end before the window does.
    m_jobs.StopAll();
    QDialog::done(result);
}
