// Addresses that come in the usual ways: dragged from a browser onto the window, or copied to the
// clipboard before the window is activated. Only a gallery address of a known service is offered,
// in the address box; nothing is searched until the user presses 搜索图片.
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "core/EntryList.h"
#include "sites/AddressRecognition.h"

#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The address a drag carries: a link's address, or plain text.
QString AddressIn(const QMimeData* mime) {
    if (!mime)
        return QString();
    if (mime->hasUrls() && !mime->urls().isEmpty())
        return mime->urls().first().toString();
    return mime->hasText() ? mime->text().trimmed() : QString();
}

// A gallery address of a known service, recognised as the search would recognise it (nothing is
// written to the history).
bool IsGalleryAddress(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return false;
    GalleryInfo probe;
    probe.m_strAddress = FromQt(text);
    CVectorEntryList none;
    return RecognizeGalleryAddress(probe, none, [](const CString&) {}) == Recognition::Accepted;
}

} // namespace

bool CAlbumDownloadDlg::OfferAddress(const QString& text) {
    const QString address = text.trimmed();
    if (!IsGalleryAddress(address))
        return false;
    m_ctl.address->setEditText(address);
    return true;
}

void CAlbumDownloadDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (IsGalleryAddress(AddressIn(event->mimeData())))
        event->acceptProposedAction();
}

void CAlbumDownloadDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (IsGalleryAddress(AddressIn(event->mimeData())))
        event->acceptProposedAction();
}

void CAlbumDownloadDlg::dropEvent(QDropEvent* event) {
    if (OfferAddress(AddressIn(event->mimeData())))
        event->acceptProposedAction();
}

void CAlbumDownloadDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        return;
    }
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // An address copied before the window was activated is offered once: what the user types next
    // is never overwritten by the same clipboard again.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty() || text == m_strOfferedClipboard || text == m_ctl.address->currentText())
        return;
    m_strOfferedClipboard = text;
    OfferAddress(text);
}
