/*
 * Builds every control of the main window from one table, kControls, and keeps each one reachable
 * through its member and by id. Create walks the table once: each row's member-pointer type picks
 * the Make overload that creates and places that kind of widget, which is then stored in the
 * member and in m_byId, and the focusable ones are collected. A second pass adds the buddy labels,
 * and the collected widgets are then chained into the tab order. Retranslate walks the same table
 * to refresh every text, so it must run only after Create. The free helpers at the end set a
 * field's text, a button's caption and a bar's range.
 */
#include "ui/main_dialog/DialogControls.h"

#include "ui/controls/AnimatedImageCtrl.h"
#include "ui/controls/DialogUnits.h"
#include "ui/controls/Translations.h"
#include "core/Tr.h"
#include "ui/controls/XListCtrl.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <variant>
#include <vector>

namespace {

// A table rectangle; Pixels turns each of its four numbers into pixels through Dlu.
struct Rect {
    int x, y, w, h; // dialog units
};

// A static text in front of a control, announced as the control's name by a screen reader.
struct BuddyLabel {
    // nullptr means the control has no label: both Create and Retranslate skip a row whose label
    // text is null.
    const char* text = nullptr;
    Rect rect{};
    Qt::Alignment align = Qt::AlignLeft;
    // When nonzero, Create also registers the label in m_byId under this id, so
    // Widget(IDC_SAVE_LABEL) returns the folder box's label.
    int id = 0; // the few labels that have an id
};

// The control's kind is the type of the member it is kept in.
using Member = std::variant<QPushButton* DialogControls::*, QLineEdit* DialogControls::*, QComboBox* DialogControls::*,
                            QProgressBar* DialogControls::*, CXListCtrl* DialogControls::*,
                            QGroupBox* DialogControls::*, CAnimatedImageCtrl* DialogControls::*,
                            QLabel* DialogControls::*>;

// One control of the window; the table's order is both the creation order and the tab order.
struct ControlRow {
    // The key of the control in m_byId and of its label in m_labels, so each id may appear only
    // once in the table.
    int id;
    // Which alternative the variant holds decides both the Make overload and whether the control
    // becomes a tab stop.
    Member member;
    const char* caption;        // a button's text; nullptr for none
    Rect rect;
    const char* accessibleName; // also a display-mode button's tooltip
    BuddyLabel label;
};

using C = DialogControls;
// The alignment of the labels placed above or centred over their field; the other labels keep
// BuddyLabel's left alignment.
const Qt::Alignment kCentre = Qt::AlignHCenter;

// In the tab order; the last three take no focus.
const ControlRow kControls[] = {
    {IDC_DOWNLOAD, &C::download, TR_NOOP("DialogControls", "下载"), {170, 287, 33, 13}, TR_NOOP("DialogControls", "下载"), {}},
    {IDC_QUIT, &C::quit, TR_NOOP("DialogControls", "退出"), {376, 286, 33, 13}, TR_NOOP("DialogControls", "退出"), {}},
    {IDC_SEARCH, &C::search, TR_NOOP("DialogControls", "搜索图片"), {374, 87, 33, 13}, TR_NOOP("DialogControls", "搜索图片"), {}},
    {IDC_BROWSE, &C::browse, TR_NOOP("DialogControls", "浏 览..."), {374, 102, 33, 13}, TR_NOOP("DialogControls", "浏 览..."), {}},
    {IDC_LIST, &C::list, nullptr, {95, 119, 315, 166}, TR_NOOP("DialogControls", "相册列表"), {}},
    {IDC_UP, &C::up, TR_NOOP("DialogControls", "上一层"), {95, 103, 33, 13}, TR_NOOP("DialogControls", "上一层"), {}},
    {IDC_ABOUT, &C::about, TR_NOOP("DialogControls", "关于"), {306, 286, 33, 13}, TR_NOOP("DialogControls", "关于"), {}},
    {IDC_SELECT_ALL, &C::selectAll, TR_NOOP("DialogControls", "全选"), {98, 287, 33, 13}, TR_NOOP("DialogControls", "全选"), {}},
    {IDC_SETTINGS, &C::settings, TR_NOOP("DialogControls", "设置|帮助"), {341, 286, 33, 13}, TR_NOOP("DialogControls", "设置|帮助"), {}},
    {IDC_SELECT_NONE, &C::selectNone, TR_NOOP("DialogControls", "取消选择"), {133, 286, 33, 13}, TR_NOOP("DialogControls", "取消选择"), {}},
    {IDC_STOP, &C::stop, TR_NOOP("DialogControls", "停止"), {206, 287, 33, 13}, TR_NOOP("DialogControls", "停止"), {}},
    {IDC_CHECK_UPDATE, &C::checkUpdate, TR_NOOP("DialogControls", "检查更新"), {271, 286, 33, 13}, TR_NOOP("DialogControls", "检查更新"), {}},
    {IDC_ADDRESS, &C::address, nullptr, {129, 88, 245, 0}, TR_NOOP("DialogControls", "相册地址"), {TR_NOOP("DialogControls", "相册地址"), {92, 89, 33, 10}, kCentre}},
    {IDC_FOLDER, &C::folder, nullptr, {228, 103, 146, 0}, TR_NOOP("DialogControls", "保存地址"),
     {TR_NOOP("DialogControls", "保存地址"), {196, 104, 30, 8}, kCentre, IDC_SAVE_LABEL}},
    // The two display-mode buttons show an image; their hidden caption is "上一层",
    // so a screen reader is told what they do instead.
    {IDC_REPORT_MODE, &C::reportMode, "", {161, 103, 13, 13}, TR_NOOP("DialogControls", "列表显示"), {TR_NOOP("DialogControls", "显示方式"), {129, 104, 29, 8}, kCentre}},
    {IDC_THUMB_MODE, &C::thumbMode, "", {178, 103, 14, 13}, TR_NOOP("DialogControls", "缩略图显示"), {}},
    {IDC_GALLERY_USER, &C::galleryUser, nullptr, {39, 90, 50, 12}, TR_NOOP("DialogControls", "相册名"), {TR_NOOP("DialogControls", "相册名："), {3, 89, 28, 8}}},
    {IDC_ALBUM_COUNT, &C::albumCount, nullptr, {39, 101, 50, 12}, TR_NOOP("DialogControls", "子相册数"), {TR_NOOP("DialogControls", "子相册数："), {3, 101, 35, 8}}},
    {IDC_PHOTO_COUNT, &C::photoCount, nullptr, {39, 113, 50, 12}, TR_NOOP("DialogControls", "图片总数"), {TR_NOOP("DialogControls", "图片总数："), {3, 113, 35, 8}}},
    {IDC_STATUS, &C::status, nullptr, {3, 126, 86, 12}, TR_NOOP("DialogControls", "状态"), {}},
    {IDC_ALBUM_PROGRESS, &C::albumProgress, nullptr, {2, 183, 87, 14}, TR_NOOP("DialogControls", "相册进度"), {TR_NOOP("DialogControls", "相册进度："), {3, 170, 35, 8}}},
    {IDC_PHOTO_PROGRESS, &C::photoProgress, nullptr, {2, 246, 87, 14}, TR_NOOP("DialogControls", "图片进度"), {TR_NOOP("DialogControls", "图片进度："), {3, 233, 35, 8}}},
    {IDC_ALBUM_PERCENT, &C::albumPercent, nullptr, {36, 170, 26, 12}, TR_NOOP("DialogControls", "相册进度百分比"), {}},
    {IDC_PHOTO_PERCENT, &C::photoPercent, nullptr, {35, 233, 26, 12}, TR_NOOP("DialogControls", "图片进度百分比"), {}},
    {IDC_CURRENT_ALBUM, &C::currentAlbum, nullptr, {3, 158, 87, 12}, TR_NOOP("DialogControls", "正在下载的子相册"),
     {TR_NOOP("DialogControls", "正在的下载子相册："), {3, 146, 63, 8}}},
    {IDC_CURRENT_PHOTO, &C::currentPhoto, nullptr, {3, 220, 85, 12}, TR_NOOP("DialogControls", "正在下载的图片"),
     {TR_NOOP("DialogControls", "正在下载的图片："), {3, 208, 56, 8}}},
    {IDC_PANEL, &C::panel, nullptr, {0, 80, 93, 219}, TR_NOOP("DialogControls", "相册信息"), {}},
    {IDC_BANNER, &C::banner, nullptr, {128, 0, 282, 33}, TR_NOOP("DialogControls", "横幅"), {}},
    {IDC_SITE_IMAGE, &C::siteImage, nullptr, {0, 39, 13, 12}, TR_NOOP("DialogControls", "网站图片"), {}},
};

// A text of the table in the language the window speaks.
QString Caption(const char* text) { return TrQ("DialogControls", text); }
// Recomputed in Retranslate as well as in Make, so the banner's placeholder follows a change of
// language.
QString BannerPlaceholder() { return TrQ("DialogControls", "霁帆相册下载  ·  Yupoo / Picasa 网络相册"); }

// Each field converts on its own, so the width is Dlu(w) and not Dlu(x + w) - Dlu(x).
QRect Pixels(const Rect& r) { return QRect(Dlu(r.x), Dlu(r.y), Dlu(r.w), Dlu(r.h)); }

// Each kind made and set up as the window shows it.
// A button as wide as the table says, or as its caption needs when that is longer (English).
void FitCaption(QPushButton* b, const ControlRow& row) {
    // The 12 pixels leave room for the button's frame around the text. A 70-pixel caption needs 82
    // pixels; a button with no text needs 0 and keeps the table's width.
    const int needed = b->text().isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(b->text()) + 12;
    // Only the width changes. Because the width is recomputed from the table each time, a shorter
    // caption in another language returns the button to its table width.
    b->resize(std::max(Dlu(row.rect.w), needed), b->height());
}

// Every button row in the table has a non-null caption (empty for the two image buttons), which
// the dereference below relies on.
QWidget* Make(QPushButton*, const ControlRow& row, QDialog& dlg) {
    auto* b = new QPushButton(Caption(row.caption), &dlg);
    b->setGeometry(Pixels(row.rect));
    FitCaption(b, row);
    // Without this, a focused button would become the dialog's default and take the Enter key.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    if (!*row.caption) // an image button: its name is also its tooltip
        b->setToolTip(Caption(row.accessibleName));
    return b;
}

// Every QLineEdit row is a display-only field in the left panel; the program fills it through
// SetFieldText.
QWidget* Make(QLineEdit*, const ControlRow& row, QDialog& dlg) {
    auto* e = new QLineEdit(&dlg);
    e->setGeometry(Pixels(row.rect));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::TabFocus);
    return e;
}

// Both combo boxes have a height of 0 in the table, so their height comes from the box's size hint
// below.
QWidget* Make(QComboBox*, const ControlRow& row, QDialog& dlg) {
    auto* c = new QComboBox(&dlg);
    // The address box takes typed addresses; the folder box only offers its list.
    if (row.id == IDC_ADDRESS) {
        c->setEditable(true);
        // Typed text is not added to the drop-down; the entry list is filled only through
        // CComboEntryList.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    // The address drop-down shows up to 12 entries and the folder drop-down up to 8 before it
    // scrolls.
    c->setMaxVisibleItems(row.id == IDC_ADDRESS ? 12 : 8);
    c->setGeometry(Dlu(row.rect.x), Dlu(row.rect.y), Dlu(row.rect.w), c->sizeHint().height());
    return c;
}

// The range is set later through SetProgressRange.
QWidget* Make(QProgressBar*, const ControlRow& row, QDialog& dlg) {
    auto* bar = new QProgressBar(&dlg);
    bar->setGeometry(Pixels(row.rect));
    bar->setTextVisible(false); // the percentage has a field of its own
    return bar;
}

// The list control contains a report view and an icon view. Each gets the name itself, because
// Create names only the outer widget.
QWidget* Make(CXListCtrl*, const ControlRow& row, QDialog& dlg) {
    auto* list = new CXListCtrl(&dlg);
    list->setGeometry(Pixels(row.rect));
    list->ReportView()->setAccessibleName(Caption(row.accessibleName));
    list->IconView()->setAccessibleName(Caption(row.accessibleName));
    return list;
}

// The panel comes after its own fields in the table, so without lower() it would be stacked on top
// of them and hide them.
QWidget* Make(QGroupBox*, const ControlRow& row, QDialog& dlg) {
    auto* panel = new QGroupBox(&dlg);
    panel->setGeometry(Pixels(row.rect));
    // lower() sends the panel to the back of the dialog's children.
    panel->lower();
    return panel;
}

// The banner is the only animated image control in the table.
QWidget* Make(CAnimatedImageCtrl*, const ControlRow& row, QDialog& dlg) {
    auto* banner = new CAnimatedImageCtrl(&dlg);
    banner->setGeometry(Pixels(row.rect));
    // Until a banner image arrives the black box carries the program's name.
    QFont font = dlg.font();
    // The window's font at 15 points, used for the placeholder text only.
    font.setPointSize(15);
    banner->setFont(font);
    banner->SetPlaceholder(BannerPlaceholder());
    return banner;
}

// The site image starts empty; its picture is set elsewhere.
QWidget* Make(QLabel*, const ControlRow& row, QDialog& dlg) {
    auto* image = new QLabel(&dlg);
    image->setGeometry(Pixels(row.rect));
    return image;
}

// The label is named after the table's text, and setBuddy makes it the name a screen reader
// announces for the control.
QLabel* MakeLabel(const BuddyLabel& label, QWidget* buddy, QDialog& dlg) {
    auto* l = new QLabel(Caption(label.text), &dlg);
    // A label keeps its place in the table; it is never lower than a line of text, around the same middle.
    const Rect& r = label.rect;
    // Example: if the table's height comes to 16 pixels and a line of text is 20, the height is
    // 22. The top is then moved up by 3 so that the label stays centred on the table's middle.
    const int height = std::max(Dlu(r.h), dlg.fontMetrics().height() + 2);
    // Four extra pixels of width keep the last character from being clipped when the translated
    // text is a little wider than the table allows.
    l->setGeometry(Dlu(r.x), Dlu(r.y) + Dlu(r.h) / 2 - height / 2, Dlu(r.w) + 4, height);
    l->setAlignment(label.align | Qt::AlignVCenter);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Must be called once per dialog. A second call would make a second set of widgets and overwrite
// the members and maps.
void DialogControls::Create(QDialog& dlg) {
    std::vector<QWidget*> order;
    for (const ControlRow& row : kControls) {
        // Each row's member pointer is dispatched to the lambda with its concrete type.
        QWidget* widget = std::visit(
            [&](auto member) -> QWidget* {
                using Pointer = std::remove_reference_t<decltype(this->*member)>;
                // The downcast is sound because the chosen overload created exactly that type.
                auto* made = static_cast<Pointer>(Make(Pointer(), row, dlg));
                this->*member = made;
                return made;
            },
            row.member);
        widget->setAccessibleName(Caption(row.accessibleName));
        // Even widgets that take no focus are kept by id, so Widget and Retranslate reach every
        // row.
        m_byId[row.id] = widget;
        // The group box, the banner and the site image are the rows left out of the tab chain.
        const bool tabStop = !std::holds_alternative<QGroupBox* C::*>(row.member) &&
                             !std::holds_alternative<CAnimatedImageCtrl* C::*>(row.member) &&
                             !std::holds_alternative<QLabel* C::*>(row.member);
        if (tabStop)
            order.push_back(widget);
    }
    // Labels after the controls, so that a label is never hidden under the field beside it.
    for (const ControlRow& row : kControls)
        if (row.label.text) {
            // m_byId[row.id] was filled by the first loop, so the buddy always exists when the
            // label is made.
            QLabel* label = MakeLabel(row.label, m_byId[row.id], dlg);
            m_labels[row.id] = label;
            if (row.label.id)
                m_byId[row.label.id] = label;
        }
    // Pairs (0,1), (1,2) and so on link the tab stops in table order; with fewer than two stops,
    // nothing is linked.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Uses operator[] on both maps, so it relies on Create having filled them; only texts change, and
// the labels keep their geometry.
void DialogControls::Retranslate() {
    for (const ControlRow& row : kControls) {
        QWidget* widget = m_byId[row.id];
        widget->setAccessibleName(Caption(row.accessibleName));
        // Only buttons have a caption here: other rows hold nullptr, which this test filters out
        // before the dereference below.
        if (auto* button = qobject_cast<QPushButton*>(widget); button && row.caption) {
            // A button with text gets its new caption and is fitted again, while an image button
            // (an empty caption) gets its tooltip renamed instead.
            if (*row.caption) {
                button->setText(Caption(row.caption));
                FitCaption(button, row);
            }
            else
                button->setToolTip(Caption(row.accessibleName));
        }
        // The two inner views of the list are renamed here, as they were in Make.
        if (row.id == IDC_LIST) {
            list->ReportView()->setAccessibleName(Caption(row.accessibleName));
            list->IconView()->setAccessibleName(Caption(row.accessibleName));
        }
        if (row.label.text)
            m_labels[row.id]->setText(Caption(row.label.text));
    }
    // The banner's text is not in the table, so it is refreshed separately.
    banner->SetPlaceholder(BannerPlaceholder());
}

// Uses find rather than operator[] so that an unknown id returns nullptr without adding an entry
// to the map.
QWidget* DialogControls::Widget(int id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void SetFieldText(QLineEdit* field, const QString& text) {
    field->setText(text);
    // Without this, a long text would be shown scrolled to its end.
    field->setCursorPosition(0);
    // Six pixels allow for the field's frame. In a 100-pixel field, a 96-pixel text exceeds 94 and
    // gets itself as its tooltip; a text that fits clears any old tooltip.
    field->setToolTip(field->fontMetrics().horizontalAdvance(text) > field->width() - 6 ? text : QString());
}

void SetButtonText(QPushButton* button, const QString& text) {
    button->setText(text);
    // Keeps the screen reader's name in step when a button's caption changes, as the search
    // button's does between its two captions.
    button->setAccessibleName(text);
}

// The count is cut to 16 bits before widening: 70000 gives a range of 0..4464, and 500 stays
// 0..500.
void SetProgressRange(QProgressBar* bar, int count) { bar->setRange(0, static_cast<int>(static_cast<uint16_t>(count))); }
