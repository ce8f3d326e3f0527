/*
 * Builds a fixed-size about dialog laid out in dialog units: the icon, the translated name and
 * version, an OK button that accepts the dialog, and a read-only text that scrolls both ways. The
 * text is built in two steps. The constructor's initializer stores the translated first part in
 * m_strContact. The body creates m_pEdit and then calls OnInitDialog, which appends the rest and
 * shows it.
 */
#include "ui/about/AboutBoxDlg.h"
#include "res/Resources.h"
#include "core/Tr.h"
#include "ui/controls/DialogUnits.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include "ui/controls/Translations.h"

namespace {
// Both parts are looked up with TrQ under the same "AboutBoxDlg" context when used (443 and 472),
// so their catalogue entries must keep that context.
const char* const kContactFirst = TR_NOOP("AboutBoxDlg", "霁帆相册下载 V4.1.1\n\n");
const char* const kContactRest = TR_NOOP("AboutBoxDlg",
    "把 Yupoo 和 Picasa 网络相册里的相册整本下载\n"
    "到本地：每本相册一个新文件夹，放在\n"
    "“保存地址 / 用户名 / 相册名”下面。\n"
    "\n"
    "使用方法：\n"
    "  1. 在“相册地址”里填入相册首页地址，\n"
    "     按“搜索图片”。\n"
    "  2. 勾选要下载的相册，双击可以查看图片。\n"
    "  3. 用“浏 览...”选好保存地址，按“下载”。\n"
    "\n"
    "图片的命名方式在“设置|帮助”里选择，\n"
    "使用手册也在那里打开。\n"
    "同样的下载也可以在终端里用\n"
    "albumdownload-cli 完成。\n"
    "\n"
    "问题与建议：\n"
    "  请在本程序的项目页面提交问题，\n"
    "  附上相册地址和出错时状态栏的文字。\n"
    "\n"
    "本版本：\n"
    "  - 搜索、下载和缩略图都在后台进行，\n"
    "    窗口随时可以操作，按“停止”立即停下；\n"
    "  - 缩略图在本次运行中记住，切换时不再重取；\n"
    "  - 文件名中的非法字符会被替换，\n"
    "    不会覆盖已有的文件。\n");

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(Dlu(x), Dlu(y), Dlu(w), std::max(Dlu(h), l->fontMetrics().height() + 2));
    return l;
}
} // namespace

// Only the first part goes in here; OnInitDialog appends the rest, so ContactText returns the full
// text only after construction ends.
CAboutBoxDlg::CAboutBoxDlg(QWidget* parent) : QDialog(parent), m_strContact(TrQ("AboutBoxDlg", kContactFirst)) {
    InitAppResources();
    setWindowTitle(TrQ("AboutBoxDlg", "关于相册下载"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(Dlu(302), Dlu(251));

    auto* icon = new QLabel(this);
    icon->setGeometry(Dlu(11), Dlu(17), Dlu(20), Dlu(20));
    icon->setPixmap(QIcon(QStringLiteral(":/res/albumdownload.svg")).pixmap(Dlu(20), Dlu(20)));
    icon->setAccessibleName(TrQ("AboutBoxDlg", "程序图标"));
    Label(this, TrQ("AboutBoxDlg", "相册下载 V4.1.1"), 40, 10, 62, 8);
    auto* ok = new QPushButton(TrQ("AboutBoxDlg", "确定"), this);
    ok->setGeometry(Dlu(245), Dlu(7), Dlu(50), Dlu(16));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Label(this, TrQ("AboutBoxDlg", "使用说明："), 38, 36, 44, 8);
    Label(this, QString(), 51, 45, 125, 9);
    Label(this, QString(), 51, 71, 118, 9);
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setGeometry(Dlu(42), Dlu(94), Dlu(216), Dlu(143));
    m_pEdit->setReadOnly(true);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEdit->setAccessibleName(TrQ("AboutBoxDlg", "联系方式"));
    // Must come last: OnInitDialog writes into m_pEdit, which is created just above.
    OnInitDialog();
}

void CAboutBoxDlg::OnInitDialog() {
    // Appends, so calling this a second time would repeat the rest of the text in m_strContact.
    m_strContact += TrQ("AboutBoxDlg", kContactRest);
    QString shown = m_strContact;
    // Only the shown copy has CRLF turned into LF; m_strContact keeps its line endings as
    // translated.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pEdit->setPlainText(shown);
}
