// The window applies the control table's states: every button's enabled state and the search
// button's caption come from ControlStatesFor, and nothing else enables a control.
#include "ui/main_dialog/AlbumDownloadDlg.h"
#include "ui/main_dialog/ControlStates.h"
#include "ui/main_dialog/ListPanel.h"
#include "ui/controls/UiThread.h"

#include <QPushButton>
#include "ui/controls/Translations.h"

void CAlbumDownloadDlg::UpdateControls() {
    AssertUiThread("CAlbumDownloadDlg::UpdateControls");
    WindowState state;
    state.bSearching = m_bSearching;
    state.bDownloadLocked = m_bDownloadLocked;
    state.bDownloading = m_jobs.Running(Job::Download);
    state.bReadingAlbum = m_jobs.Running(Job::Album);
    state.bCheckingUpdate = m_jobs.Running(Job::Update);
    state.bShowingPhotos = m_pListPanel->ShowingPhotos();
    const ControlStates c = ControlStatesFor(state);
    QWidget* focused = focusWidget();
    m_ctl.search->setEnabled(c.bSearch);
    SetButtonText(m_ctl.search, c.bSearchStops ? TrQ("DlgControlStates", "停止搜索") : TrQ("DlgControlStates", "搜索图片"));
    m_ctl.download->setEnabled(c.bDownload);
    m_ctl.up->setEnabled(c.bUp);
    m_ctl.reportMode->setEnabled(c.bViewModes);
    m_ctl.thumbMode->setEnabled(c.bViewModes);
    m_ctl.checkUpdate->setEnabled(c.bCheckUpdate);
    // A button disabled under the focus would hand it to the next in the tab order (退出, where a
    // Space meant for the list ends the program): it goes to the button that stops the running job,
    // or to the list.
    if (focused && !focused->isEnabled()) {
        const bool downloading = (m_bDownloadLocked || state.bDownloading) && m_ctl.stop->isEnabled();
        QWidget* next = downloading ? static_cast<QWidget*>(m_ctl.stop) : static_cast<QWidget*>(m_ctl.list);
        next->setFocus(Qt::OtherFocusReason);
    }
}
