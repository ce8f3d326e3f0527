/*
 * Shows the settings and help dialog: how downloaded photos are named, how many photos are fetched
 * at once and how often each is requested, resuming into earlier folders, and the window's
 * language, plus a button that opens the user's manual. Controls sit at fixed dialog-unit
 * positions and are filled from the naming option and DownloadSettings passed in by reference. A
 * naming radio writes the shared atomic option the moment it is clicked. The other controls are
 * copied back, and both option and settings saved to their files, only when OK is pressed.
 */
#include "ui/settings/SetPictureDlg.h"

#include "core/CString.h"
#include "core/Tr.h"
#include "ui/controls/DialogUnits.h"
#include "settings/ListFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include "ui/controls/Translations.h"

const char* const g_szManualFile = "霁帆相册下载V3.5使用手册.doc";
const char* const g_szEnglishManualFile = "pixvane manual.doc";

// The manual's file name follows the current language: the English file for English, the other
// file for every other language.
const char* ManualFile() {
    return CurrentLanguage() == Language::English ? g_szEnglishManualFile : g_szManualFile;
}

CSetPictureDlg::CSetPictureDlg(std::atomic<int>& namingOption, DownloadSettings& download,
                               std::function<void(const QString&)> openDocument, QWidget* parent)
    : QDialog(parent), m_nNamingOption(namingOption), m_download(download), m_openDocument(std::move(openDocument)) {
    setWindowTitle(TrQ("SetPictureDlg", "设置|帮助"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(Dlu(200), Dlu(242));

    auto place = [](QWidget* w, int x, int y, int wd, int h) {
        // The height is the larger of the dialog-unit height and the font's line height plus 4, so
        // a large font still fits.
        w->setGeometry(Dlu(x), Dlu(y), Dlu(wd), std::max(Dlu(h), w->fontMetrics().height() + 4));
    };
    auto* downloadGroup = new QGroupBox(TrQ("SetPictureDlg", "下载"), this);
    place(downloadGroup, 7, 1, 186, 141);
    auto* help = new QGroupBox(TrQ("SetPictureDlg", "帮助"), this);
    place(help, 7, 166, 186, 48);

    auto* ok = new QPushButton(TrQ("SetPictureDlg", "确定"), this);
    place(ok, 33, 220, 50, 14);
    ok->setDefault(true);
    auto* close = new QPushButton(TrQ("SetPictureDlg", "关闭"), this);
    place(close, 117, 220, 50, 14);
    close->setAutoDefault(false);

    // Index i of these three arrays describes radio i, whose button-group id and naming option are
    // also i.
    const char* const captions[] = {TR_NOOP("SetPictureDlg", "按相册文件名下载"), TR_NOOP("SetPictureDlg", "按原始文件名下载 "),
                                    TR_NOOP("SetPictureDlg", "图片自动重命名")};
    const int ys[] = {16, 32, 50};
    const int widths[] = {80, 82, 72};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_radios[i] = new QRadioButton(TrQ("SetPictureDlg", captions[i]), this);
        place(m_radios[i], 19, ys[i], widths[i] + 12, 10);
        group->addButton(m_radios[i], i);
        // Clicking stores the option in the shared atomic at once, even if the dialog is then
        // closed; accept only writes it to the configuration file.
        connect(m_radios[i], &QRadioButton::clicked, this, [this, i] { m_nNamingOption = i; });
    }
    auto* example = new QLabel(QStringLiteral("(1.jpg,2.jpg,3.jpg....)"), this);
    place(example, 30, 64, 73 + 20, 8);
    // How a download fetches: photos at once, and requests for one photo before it is given up.
    auto spin = [&](const char* label, const char* unit, int y, int low, int high, int value) {
        auto* box = new QSpinBox(this);
        box->setRange(low, high);
        box->setValue(value);
        place(box, 80, y, 38, 12);
        const QString caption = TrQ("SetPictureDlg", label);
        auto* text = new QLabel(caption, this);
        place(text, 19, y + 1, 60, 10);
        text->setBuddy(box);
        // The accessible name drops the caption's last character, the colon each label ends with.
        box->setAccessibleName(caption.chopped(1));
        place(new QLabel(TrQ("SetPictureDlg", unit), this), 121, y + 1, 40, 10);
        return box;
    };
    // Between 1 and 16 photos can be fetched at once, and each photo can be requested between 1
    // and 1000 times.
    m_pTransfers = spin(TR_NOOP("SetPictureDlg", "同时下载图片："), TR_NOOP("SetPictureDlg", "张"), 80, 1, 16,
                        m_download.nTransfers);
    m_pRetries = spin(TR_NOOP("SetPictureDlg", "每张最多请求："), TR_NOOP("SetPictureDlg", "次"), 96, 1, 1000,
                      m_download.nRetries);
    // Resume: into the folders earlier downloads made, only what is missing.
    m_pUpdate = new QCheckBox(TrQ("SetPictureDlg", "下载到以前的文件夹，只下载还没有下载的图片"), this);
    place(m_pUpdate, 19, 112, 170, 10);
    m_pUpdate->setChecked(m_download.bUpdate);
    m_pRecheck = new QCheckBox(TrQ("SetPictureDlg", "每本相册都重新读一遍（较慢）"), this);
    place(m_pRecheck, 31, 126, 158, 10);
    m_pRecheck->setChecked(m_download.bRecheck);
    // The recheck box follows the resume box: it is enabled only while that box is ticked, both at
    // the start and on every toggle.
    m_pRecheck->setEnabled(m_download.bUpdate);
    connect(m_pUpdate, &QCheckBox::toggled, m_pRecheck, &QCheckBox::setEnabled);
    // The window's language: the desktop's, or one of the two; it changes as OK is pressed.
    m_pLanguage = new QComboBox(this);
    // Each item carries its LanguageChoice as data, and the stored choice selects the item by that
    // data rather than by its position.
    m_pLanguage->addItem(TrQ("SetPictureDlg", "跟随系统"), static_cast<int>(LanguageChoice::FollowSystem));
    m_pLanguage->addItem(QStringLiteral("中文"), static_cast<int>(LanguageChoice::Chinese));
    m_pLanguage->addItem(QStringLiteral("English"), static_cast<int>(LanguageChoice::English));
    m_pLanguage->setCurrentIndex(m_pLanguage->findData(static_cast<int>(m_download.language)));
    auto* languageLabel = new QLabel(TrQ("SetPictureDlg", "界面语言："), this);
    place(languageLabel, 13, 149, 60, 10);
    place(m_pLanguage, 80, 147, 80, 12);
    languageLabel->setBuddy(m_pLanguage);
    m_pLanguage->setAccessibleName(TrQ("SetPictureDlg", "界面语言"));
    auto* manual = new QPushButton(TrQ("SetPictureDlg", "查看帮助文档"), this);
    place(manual, 30, 184, 90, 14);
    manual->setAutoDefault(false);

    connect(ok, &QPushButton::clicked, this, &CSetPictureDlg::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The manual button hands the file name for the current language to the caller's opener.
    connect(manual, &QPushButton::clicked, this, [this] { m_openDocument(QString::fromUtf8(ManualFile())); });
    // Tab order, as the dialog lays the controls out.
    setTabOrder(ok, close);
    setTabOrder(close, m_radios[0]);
    setTabOrder(m_radios[0], m_radios[1]);
    // The manual button is reached between the second and third radios.
    setTabOrder(m_radios[1], manual);
    setTabOrder(manual, m_radios[2]);
    setTabOrder(m_radios[2], m_pTransfers);
    setTabOrder(m_pTransfers, m_pRetries);
    setTabOrder(m_pRetries, m_pUpdate);
    setTabOrder(m_pUpdate, m_pRecheck);
    setTabOrder(m_pRecheck, m_pLanguage);
    // The radios are checked only after all of them exist and the group is set up.
    OnInitDialog();
}

void CSetPictureDlg::OnInitDialog() {
    const int option = m_nNamingOption.load();
    // An option outside 0..2 leaves every radio unchecked.
    if (option >= 0 && option <= 2)
        m_radios[option]->setChecked(true);
}

QRadioButton* CSetPictureDlg::Radio(int option) const {
    // Out of range gives nullptr instead of indexing past the array.
    return option >= 0 && option <= 2 ? m_radios[option] : nullptr;
}

void CSetPictureDlg::accept() {
    // The option is written as a decimal number; for example, option 2 is written as "2".
    WriteOptionFile(g_szConfigFile, CString::Formatted("%d", m_nNamingOption.load()));
    // This comparison must run before nTransfers is overwritten below. bTransfersChosen records
    // that the user changed the count here, and this dialog never clears it.
    if (m_pTransfers->value() != m_download.nTransfers)
        m_download.bTransfersChosen = true;
    m_download.nTransfers = m_pTransfers->value();
    m_download.nRetries = m_pRetries->value();
    m_download.bUpdate = m_pUpdate->isChecked();
    m_download.bRecheck = m_pRecheck->isChecked();
    m_download.language = static_cast<LanguageChoice>(m_pLanguage->currentData().toInt());
    // All the fields are saved together, after each one has been copied back from its control.
    SaveDownloadSettings(g_szDownloadFile, m_download);
    QDialog::accept();
}
