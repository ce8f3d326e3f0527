// The window's input beyond clicks: keys in the list, addresses dragged onto it or copied before it
// is activated.
#include "tests/gui/MainWindowTest.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>

class TestWindowInput : public CMainWindowTest {
    Q_OBJECT

private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void spaceTicksTheSelectedRowsAndHomeEndGoByRows() {
        StartServer();
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        QTableView* view = List()->ReportView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 2));
        // The selection names rows 1 to 3 in column 0 only; the Rows flag widens it to whole rows,
        // and the current index on row 1, column 2 lies inside it, so Space acts on that
        // selection.
        view->selectionModel()->select(QItemSelection(view->model()->index(1, 0), view->model()->index(3, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Space toggles each selected row. Every album starts ticked here, so rows 1 to 3 go to 0
        // and rows 0, 4, 5 and 6 keep 1, giving {1, 0, 0, 0, 1, 1, 1}.
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(AlbumTicks(), (std::vector<int>{1, 0, 0, 0, 1, 1, 1}));
        // End and Home move by rows: to row 6, the last of seven, and back to row 0, not along the
        // columns.
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentIndex().row(), 6);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->currentIndex().row(), 0);
        // In the thumbnail view too.
        m_dlg->OnThumbnailMode();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && List()->GetItemCount() == 7, 20000);
        QListView* icons = List()->IconView();
        icons->setFocus();
        icons->setCurrentIndex(icons->model()->index(4, 0));
        // Row 4 was still ticked, so one Space clears it; the album's tick and the list's check
        // are both compared, and the two must agree.
        QTest::keyClick(icons, Qt::Key_Space);
        QCOMPARE(AlbumTicks()[4], 0);
        QVERIFY(!List()->GetCheck(4));
    }

    void addressesComeByDragAndDropAndFromTheClipboard() {
        StartServer();
        Open();
        const QString address = Address(SampleService::Yupoo, "demo");
        const QString prompt = Combo(IDC_ADDRESS)->currentText();
        // A dragged link of a known service is offered; any other text is refused.
        auto drop = [&](const QString& text) {
            QMimeData mime;
            mime.setText(text);
            // Both events aim at the window's centre; the drop event takes a QPointF where the
            // enter event takes a QPoint.
            const QPoint at = m_dlg->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_dlg.get(), &enter);
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_dlg.get(), &dropped);
            // Only the enter event's acceptance is returned. The drop is sent in either case, so
            // the refused link must also leave the box showing its prompt.
            return enter.isAccepted();
        };
        QVERIFY(!drop(QStringLiteral("https://example.org/not-a-gallery")));
        QCOMPARE(Combo(IDC_ADDRESS)->currentText(), prompt);
        QVERIFY(drop(address));
        QCOMPARE(Combo(IDC_ADDRESS)->currentText(), address);
        QVERIFY(!m_dlg->IsSearching()); // offered, not searched
        QVERIFY(m_host->messages.isEmpty());
        // Copied before the window is activated: offered once; anything else is left alone.
        const QString picasa = Address(SampleService::Picasa, "bob");
        // A second top-level widget takes activation away, so the window's next activation is a
        // new one that reads the clipboard.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        // QTRY waits because the window system delivers activation changes asynchronously.
        QTRY_VERIFY(!m_dlg->isActiveWindow());
        QGuiApplication::clipboard()->setText(picasa);
        m_dlg->activateWindow();
        QTRY_VERIFY(m_dlg->isActiveWindow());
        QTRY_COMPARE(Combo(IDC_ADDRESS)->currentText(), picasa);
        // Text typed over the offered address must survive the next activation while the clipboard
        // still holds the same address: a clipboard text is offered once only.
        Combo(IDC_ADDRESS)->setEditText(QStringLiteral("typed by the user"));
        elsewhere.activateWindow();
        QTRY_VERIFY(!m_dlg->isActiveWindow());
        m_dlg->activateWindow();
        QTRY_VERIFY(m_dlg->isActiveWindow());
        QCOMPARE(Combo(IDC_ADDRESS)->currentText(), QStringLiteral("typed by the user")); // not offered twice
        elsewhere.activateWindow();
        QTRY_VERIFY(!m_dlg->isActiveWindow());
        // New clipboard text that is not a gallery address is not offered either, and nothing
        // starts a search.
        QGuiApplication::clipboard()->setText(QStringLiteral("some other text"));
        m_dlg->activateWindow();
        QTRY_VERIFY(m_dlg->isActiveWindow());
        QCOMPARE(Combo(IDC_ADDRESS)->currentText(), QStringLiteral("typed by the user"));
        QVERIFY(!m_dlg->IsSearching());
    }
};

QTEST_MAIN(TestWindowInput)
#include "test_window_input.moc"
