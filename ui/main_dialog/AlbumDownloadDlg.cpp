#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/CodePage.h"
#include "core/NamingOption.h"
#include "res/Resources.h"
#include "res/Strings.h"
#include "ui/controls/DialogUnits.h"
#include "ui/main_dialog/ComboEntryList.h"
#include "ui/settings/ListFiles.h"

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

QString ToQt(const CString& gbk) { return QString::fromStdString(ToUtf8(gbk)); }
CString FromQt(const QString& text) { return CString(Utf8ToGbk(text.toStdString())); }

namespace {

const char* const kStyleSheet = R"(
QPushButton { border: 1px solid #8c8c8c; border-radius: 2px; background: #f7f7f7; padding: 0 2px; }
QPushButton:hover { border-color: #2b7bd0; background: #e8f2fc; }
QPushButton:pressed { background: #cde3f8; }
QPushButton:focus { border-color: #2b7bd0; }
QPushButton:disabled { color: #a0a0a0; border-color: #cfcfcf; background: #f3f3f3; }
QLineEdit[readOnly="true"] { background: #f3f3f3; border: 1px solid #c4c4c4; padding: 0 2px; }
QLabel#banner { background: #000000; color: #c8d4e0; }
)";

} // namespace

CAlbumDownloadDlg::CAlbumDownloadDlg(IDialogHost& host, const VendorSettings& vendor, QWidget* parent)
    : QDialog(parent), m_host(host), m_vendor(vendor) {
    InitAppResources();
    setWindowTitle(QStringLiteral("霁帆相册下载V4.1.1"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/res/albumdownload.svg")));
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    // The template's size; the window grows by maximising and never shrinks below it.
    resize(Dlu(410), Dlu(300));
    setMinimumSize(Dlu(410), Dlu(300));
    CreateControls();
    OnInitDialog();
}

CAlbumDownloadDlg::~CAlbumDownloadDlg() {
    qApp->removeEventFilter(this);
    StopAllJobs();
}

QWidget* CAlbumDownloadDlg::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QPushButton* CAlbumDownloadDlg::AddButton(int id, const QString& text, int x, int y, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(Dlu(x), Dlu(y), Dlu(w), Dlu(h));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(text);
    m_controls[id] = b;
    return b;
}

QLineEdit* CAlbumDownloadDlg::AddEdit(int id, int x, int y, int w, int h, const QString& accessibleName) {
    auto* e = new QLineEdit(this);
    e->setGeometry(Dlu(x), Dlu(y), Dlu(w), Dlu(h));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::TabFocus);
    e->setAccessibleName(accessibleName);
    m_controls[id] = e;
    return e;
}

QProgressBar* CAlbumDownloadDlg::AddProgress(int id, int y, const QString& accessibleName) {
    auto* bar = new QProgressBar(this);
    bar->setGeometry(Dlu(2), Dlu(y), Dlu(87), Dlu(14));
    bar->setTextVisible(false); // the percentage has an edit of its own
    bar->setAccessibleName(accessibleName);
    m_controls[id] = bar;
    return bar;
}

QLabel* CAlbumDownloadDlg::AddLabel(int id, const QString& text, int x, int y, int w, int h, Qt::Alignment align,
                                    QWidget* buddy) {
    auto* l = new QLabel(text, this);
    // A label keeps the template's place; it is never lower than a line of text, around the same middle.
    const int height = std::max(Dlu(h), fontMetrics().height() + 2);
    l->setGeometry(Dlu(x), Dlu(y) + Dlu(h) / 2 - height / 2, Dlu(w) + 4, height);
    l->setAlignment(align | Qt::AlignVCenter);
    if (buddy)
        l->setBuddy(buddy);
    if (id)
        m_controls[id] = l;
    return l;
}

void CAlbumDownloadDlg::CreateControls() {
    // In the template's order, which is also the tab order.
    QPushButton* download = AddButton(IDOK, QStringLiteral("下载"), 170, 287, 33, 13);
    QPushButton* quit = AddButton(IDCANCEL, QStringLiteral("退出"), 376, 286, 33, 13);
    QLabel* addressLabel = AddLabel(0, QStringLiteral("相册地址"), 92, 89, 33, 10, Qt::AlignHCenter, nullptr);
    QLabel* saveLabel = AddLabel(IDC_SAVE_LABEL, QStringLiteral("保存地址"), 196, 104, 30, 8, Qt::AlignHCenter, nullptr);
    QPushButton* search = AddButton(IDC_SEARCH, QStringLiteral("搜索图片"), 374, 87, 33, 13);
    auto* panel = new QGroupBox(this);
    panel->setGeometry(Dlu(0), Dlu(80), Dlu(93), Dlu(219));
    panel->setAccessibleName(QStringLiteral("相册信息"));
    panel->lower();
    m_controls[IDC_PANEL] = panel;
    QPushButton* browse = AddButton(IDC_BROWSE, QStringLiteral("浏 览..."), 374, 102, 33, 13);
    m_list = new CXListCtrl(this);
    m_list->setGeometry(Dlu(95), Dlu(119), Dlu(315), Dlu(166));
    m_list->setAccessibleName(QStringLiteral("相册列表"));
    m_list->ReportView()->setAccessibleName(QStringLiteral("相册列表"));
    m_list->IconView()->setAccessibleName(QStringLiteral("相册列表"));
    m_controls[IDC_LIST] = m_list;
    QPushButton* up = AddButton(IDC_UP, QStringLiteral("上一层"), 95, 103, 33, 13);
    QPushButton* about = AddButton(IDC_ABOUT, QStringLiteral("关于"), 306, 286, 33, 13);
    QPushButton* selectAll = AddButton(IDC_SELECT_ALL, QStringLiteral("全选"), 98, 287, 33, 13);
    QPushButton* settings = AddButton(IDC_SETTINGS, QStringLiteral("设置|帮助"), 341, 286, 33, 13);
    QPushButton* selectNone = AddButton(IDC_SELECT_NONE, QStringLiteral("取消选择"), 133, 286, 33, 13);
    QPushButton* stop = AddButton(IDC_STOP, QStringLiteral("停止"), 206, 287, 33, 13);
    QPushButton* update = AddButton(IDC_CHECK_UPDATE, QStringLiteral("检查更新"), 271, 286, 33, 13);

    m_cbAddress = new QComboBox(this);
    m_cbAddress->setEditable(true);
    m_cbAddress->setInsertPolicy(QComboBox::NoInsert);
    m_cbAddress->setMaxVisibleItems(12);
    m_cbAddress->setGeometry(Dlu(129), Dlu(88), Dlu(245), m_cbAddress->sizeHint().height());
    m_cbAddress->setAccessibleName(QStringLiteral("相册地址"));
    m_controls[IDC_ADDRESS] = m_cbAddress;
    addressLabel->setBuddy(m_cbAddress);

    m_cbFolder = new QComboBox(this);
    m_cbFolder->setGeometry(Dlu(228), Dlu(103), Dlu(146), m_cbFolder->sizeHint().height());
    m_cbFolder->setAccessibleName(QStringLiteral("保存地址"));
    m_cbFolder->setMaxVisibleItems(8);
    m_controls[IDC_FOLDER] = m_cbFolder;
    saveLabel->setBuddy(m_cbFolder);

    // The two display-mode buttons show an image; their hidden caption is the template's "上一层",
    // so a screen reader is given what they do instead.
    m_btnReport = AddButton(IDC_REPORT_MODE, QString(), 161, 103, 13, 13);
    m_btnReport->setAccessibleName(QStringLiteral("列表显示"));
    m_btnReport->setToolTip(QStringLiteral("列表显示"));
    AddLabel(0, QStringLiteral("显示方式"), 129, 104, 29, 8, Qt::AlignHCenter, m_btnReport);
    m_btnThumbs = AddButton(IDC_THUMB_MODE, QString(), 178, 103, 14, 13);
    m_btnThumbs->setAccessibleName(QStringLiteral("缩略图显示"));
    m_btnThumbs->setToolTip(QStringLiteral("缩略图显示"));

    m_banner = new CAnimatedImageCtrl(this);
    m_banner->setGeometry(Dlu(128), Dlu(0), Dlu(282), Dlu(33));
    m_banner->setAccessibleName(QStringLiteral("横幅"));
    // Until a banner image arrives the black box carries the program's name.
    QFont bannerFont = font();
    bannerFont.setPointSize(15);
    m_banner->setFont(bannerFont);
    m_banner->SetPlaceholder(QStringLiteral("霁帆相册下载  ·  Yupoo / Picasa 网络相册"));
    m_controls[IDC_BANNER] = m_banner;
    m_siteImage = new QLabel(this);
    m_siteImage->setGeometry(Dlu(0), Dlu(39), Dlu(13), Dlu(12));
    m_siteImage->setAccessibleName(QStringLiteral("网站图片"));
    m_controls[IDC_SITE_IMAGE] = m_siteImage;
    // Clicks on the two vendor images reach the window, which opens their links.
    for (QWidget* area : {static_cast<QWidget*>(m_banner), static_cast<QWidget*>(m_siteImage)})
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);

    m_edGallery = AddEdit(IDC_GALLERY_USER, 39, 90, 50, 12, QStringLiteral("相册名"));
    AddLabel(0, QStringLiteral("相册名："), 3, 89, 28, 8, Qt::AlignLeft, m_edGallery);
    m_edAlbumCount = AddEdit(IDC_ALBUM_COUNT, 39, 101, 50, 12, QStringLiteral("子相册数"));
    AddLabel(0, QStringLiteral("子相册数："), 3, 101, 35, 8, Qt::AlignLeft, m_edAlbumCount);
    m_edPhotoCount = AddEdit(IDC_PHOTO_COUNT, 39, 113, 50, 12, QStringLiteral("图片总数"));
    AddLabel(0, QStringLiteral("图片总数："), 3, 113, 35, 8, Qt::AlignLeft, m_edPhotoCount);
    m_edStatus = AddEdit(IDC_STATUS, 3, 126, 86, 12, QStringLiteral("状态"));

    m_progAlbums = AddProgress(IDC_ALBUM_PROGRESS, 183, QStringLiteral("相册进度"));
    m_progPhotos = AddProgress(IDC_PHOTO_PROGRESS, 246, QStringLiteral("图片进度"));

    m_edAlbumProgress = AddEdit(IDC_ALBUM_PERCENT, 36, 170, 26, 12, QStringLiteral("相册进度百分比"));
    AddLabel(0, QStringLiteral("相册进度："), 3, 170, 35, 8, Qt::AlignLeft, m_progAlbums);
    m_edPhotoProgress = AddEdit(IDC_PHOTO_PERCENT, 35, 233, 26, 12, QStringLiteral("图片进度百分比"));
    AddLabel(0, QStringLiteral("图片进度："), 3, 233, 35, 8, Qt::AlignLeft, m_progPhotos);
    m_edCurrentAlbum = AddEdit(IDC_CURRENT_ALBUM, 3, 158, 87, 12, QStringLiteral("正在下载的子相册"));
    AddLabel(0, QStringLiteral("正在的下载子相册："), 3, 146, 63, 8, Qt::AlignLeft, m_edCurrentAlbum);
    m_edCurrentPhoto = AddEdit(IDC_CURRENT_PHOTO, 3, 220, 85, 12, QStringLiteral("正在下载的图片"));
    AddLabel(0, QStringLiteral("正在下载的图片："), 3, 208, 56, 8, Qt::AlignLeft, m_edCurrentPhoto);

    // The tab order of the template.
    QWidget* order[] = {download, quit,    search,  browse,      m_list,      up,          about,
                        selectAll, settings, selectNone, stop,   update,      m_cbAddress, m_cbFolder,
                        m_btnReport, m_btnThumbs, m_edGallery, m_edAlbumCount, m_edPhotoCount, m_edStatus,
                        m_progAlbums, m_progPhotos, m_edAlbumProgress, m_edPhotoProgress, m_edCurrentAlbum,
                        m_edCurrentPhoto};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(search, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSearch);
    connect(m_list, &CXListCtrl::DoubleClicked, this, &CAlbumDownloadDlg::OnListDblClick);
    connect(up, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnUp);
    connect(selectAll, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSelectAll);
    connect(selectNone, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSelectNone);
    connect(download, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnDownload);
    connect(m_btnReport, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnReportMode);
    connect(m_btnThumbs, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnThumbnailMode);
    connect(m_list, &CXListCtrl::ItemCheckChanged, this, &CAlbumDownloadDlg::OnListItemChanged);
    connect(browse, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnBrowse);
    // The end of a selection, chosen or not: the list's popup has closed.
    connect(m_cbFolder, &QComboBox::activated, this, &CAlbumDownloadDlg::OnFolderSelEnd);
    connect(stop, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnStop);
    connect(about, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnAbout);
    connect(update, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnCheckUpdate);
    connect(settings, &QPushButton::clicked, this, &CAlbumDownloadDlg::OnSettings);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // Escape and Return are dropped wherever they are aimed in the window.
    qApp->installEventFilter(this);
}

void CAlbumDownloadDlg::OnInitDialog() {
    m_bShowingPhotos = false;
    CComboEntryList addresses(*m_cbAddress);
    CComboEntryList folders(*m_cbFolder);
    LoadListFile(g_szConfigFile, nullptr, ListFile_Config);
    LoadListFile(g_szAlbumFile, &addresses, ListFile_Album);
    LoadListFile(g_szSaveDirFile, &folders, ListFile_SaveDir);
    m_cbAddress->setCurrentIndex(m_cbAddress->count() > 0 ? 0 : -1);
    // The banner's download and the two vendor images arrive off the UI thread, after the window shows.
    StartVendorImages();
    m_bThumbnailMode = false;
    m_nOpenAlbumIndex = 0;
    m_cbFolder->setCurrentIndex(m_cbFolder->count() > 0 ? 0 : -1);
    {
        std::lock_guard<std::mutex> lock(m_targetMutex);
        m_strTargetFolder = FromQt(m_cbFolder->currentText());
    }
    m_btnReport->setIcon(QIcon(QStringLiteral(":/res/report_mode.xpm")));
    m_btnReport->setIconSize(QSize(20, 20));
    m_btnThumbs->setIcon(QIcon(QStringLiteral(":/res/thumbnail_mode.xpm")));
    m_btnThumbs->setIconSize(QSize(20, 20));
    m_list->SetIconSize(QSize(80, 80));
    ShowAlbumColumns();
    {
        std::lock_guard<std::mutex> lock(*m_gallery.m_pLock);
        m_gallery.m_nTotalPhotos = 0;
    }
    m_progAlbums->setRange(0, 100);
    m_progAlbums->setValue(0);
    m_progPhotos->setRange(0, 100);
    m_progPhotos->setValue(0);
}

void CAlbumDownloadDlg::OfferFirstEntries(const QString& address, const QString& folder) {
    if (!address.isEmpty()) {
        m_cbAddress->insertItem(0, address);
        m_cbAddress->setCurrentIndex(0);
    }
    if (!folder.isEmpty()) {
        m_cbFolder->insertItem(0, folder);
        m_cbFolder->setCurrentIndex(0);
        OnFolderSelEnd();
    }
}

CString CAlbumDownloadDlg::TargetFolder() const {
    std::lock_guard<std::mutex> lock(m_targetMutex);
    return m_strTargetFolder;
}

void CAlbumDownloadDlg::SetText(int id, const QString& text) {
    QWidget* w = Control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0);
        e->setToolTip(e->fontMetrics().horizontalAdvance(text) > e->width() - 6 ? text : QString());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setText(text);
        b->setAccessibleName(text);
    }
}

QString CAlbumDownloadDlg::Text(int id) const {
    QWidget* w = Control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}

void CAlbumDownloadDlg::SetProgressRange(int id, int count) {
    if (auto* bar = qobject_cast<QProgressBar*>(Control(id)))
        bar->setRange(0, static_cast<int>(static_cast<uint16_t>(count)));
}

void CAlbumDownloadDlg::Enable(int id, bool enabled) {
    if (QWidget* w = Control(id))
        w->setEnabled(enabled);
}

bool CAlbumDownloadDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (widget && widget->window() == this &&
            (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CAlbumDownloadDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window's own menu, standing in for the title bar's system menu.
    QMenu menu(this);
    menu.addAction(AboutMenuText(), this, &CAlbumDownloadDlg::OnAbout);
    menu.exec(event->globalPos());
}

void CAlbumDownloadDlg::paintEvent(QPaintEvent* event) {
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
    painter.drawText(QRect(66, 4, Dlu(128) - 70, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("霁帆相册下载"));
    // The band below belongs to the vendor's site image; without it, the band shows the three steps
    // of a download instead of an empty space.
    if (!m_siteImage->pixmap().isNull())
        return;
    const int bandTop = Dlu(33);
    const int bandBottom = Control(IDC_PANEL)->geometry().top() - 4;
    QLinearGradient band(0, bandTop, 0, bandBottom);
    band.setColorAt(0, QColor(0xEE, 0xF4, 0xFB));
    band.setColorAt(1, QColor(0xDD, 0xE9, 0xF6));
    painter.fillRect(QRect(0, bandTop, width(), bandBottom - bandTop), band);
    QFont steps = font();
    steps.setPointSize(10);
    painter.setFont(steps);
    painter.setPen(QColor(0x33, 0x4A, 0x66));
    painter.drawText(QRect(16, bandTop, width() - 32, bandBottom - bandTop), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("①  填入相册地址，按“搜索图片”      ②  勾选要下载的相册，双击可看图片      "
                                    "③  选好保存地址，按“下载”"));
}

void CAlbumDownloadDlg::done(int result) {
    // The jobs work on this window's members: they end before the window does.
    StopAllJobs();
    QDialog::done(result);
}
