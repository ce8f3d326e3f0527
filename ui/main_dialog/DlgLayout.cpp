// The layout on resizing: the top and bottom rows follow the right and bottom edges, the address
// box, the folder box and the list stretch, and the list's columns are refitted.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "ui/controls/UiThread.h"

#include <QResizeEvent>

#include <functional>

void CAlbumDownloadDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CAlbumDownloadDlg::OnSize(int cx, int cy) {
    AssertUiThread("CAlbumDownloadDlg::OnSize");
    struct Place {
        int id;
        std::function<int()> x; // worked out in turn: a place may follow one set before it
        int y, w, h;            // kKeep: the control's own size
    };
    const int kKeep = -1;
    const int bottom = -2; // cy less the control's own height: the bottom row touches the bottom edge
    auto widthOf = [this](int id) { return Control(id)->width(); };
    // The bottom row's buttons keep their places; one widened for a longer caption (English) pushes
    // the next one along, away from the middle, so that none overlaps another.
    auto afterOf = [this](int left, int x) { return std::max(x, Control(left)->geometry().right() + 3); };
    auto beforeOf = [this](int right, int id, int x) { return std::min(x, Control(right)->x() - 2 - Control(id)->width()); };
    const Place places[] = {
        {IDC_ADDRESS, [&] { return 225; }, 153, cx - 290, kKeep},
        {IDC_SEARCH, [&] { return cx - widthOf(IDC_SEARCH) - 5; }, 150, kKeep, kKeep},
        {IDC_BROWSE, [&] { return cx - widthOf(IDC_BROWSE) - 5; }, 180, kKeep, kKeep},
        {IDC_FOLDER, [&] { return 400; }, 180, std::min(cx - 465, cx - widthOf(IDC_BROWSE) - 5 - 3 - 400), kKeep},
        {IDC_LIST, [&] { return 165; }, 210, cx - 170, cy - 235},
        {IDC_SELECT_ALL, [&] { return 165; }, bottom, kKeep, kKeep},
        {IDC_SELECT_NONE, [&] { return afterOf(IDC_SELECT_ALL, 225); }, bottom, kKeep, kKeep},
        {IDC_DOWNLOAD, [&] { return afterOf(IDC_SELECT_NONE, 288); }, bottom, kKeep, kKeep},
        {IDC_STOP, [&] { return afterOf(IDC_DOWNLOAD, 350); }, bottom, kKeep, kKeep},
        {IDC_QUIT, [&] { return cx - widthOf(IDC_QUIT) - 3; }, bottom, kKeep, kKeep},
        {IDC_SETTINGS, [&] { return beforeOf(IDC_QUIT, IDC_SETTINGS, cx - widthOf(IDC_SETTINGS) - 65); }, bottom, kKeep, kKeep},
        {IDC_ABOUT, [&] { return beforeOf(IDC_SETTINGS, IDC_ABOUT, cx - widthOf(IDC_ABOUT) - 128); }, bottom, kKeep, kKeep},
        {IDC_CHECK_UPDATE, [&] { return beforeOf(IDC_ABOUT, IDC_CHECK_UPDATE, cx - widthOf(IDC_CHECK_UPDATE) - 189); }, bottom, kKeep, kKeep},
    };
    for (const Place& p : places) {
        QWidget* w = Control(p.id);
        if (!w)
            continue;
        // The address box's height of 300 in the table is the box with its open list: the closed box
        // keeps its own height, and so does every size the table does not give.
        w->setGeometry(p.x(), p.y == bottom ? cy - w->height() : p.y, p.w == kKeep ? w->width() : std::max(0, p.w),
                       p.h == kKeep ? w->height() : std::max(0, p.h));
        if (p.id == IDC_LIST)
            m_pListPanel->FitColumns();
    }
}
