// What the window offers around the list and a download: the filter over a long list, the photos'
// folder at the end, the list's menu, and the bytes, speed and time left while it runs.
#include "tests/gui/MainWindowTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>

class TestWindowExtras : public CMainWindowTest {
    Q_OBJECT

    QLineEdit* Filter() const { return List()->FilterBox(); }
    int ShownRows() const { return List()->CurrentView()->model()->rowCount(); }

private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void theFilterShowsMatchingRowsAndTicksOnlyThem() {
        StartServer();
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        const int total = List()->GetItemCount();
        QCOMPARE(List()->FilterCount(), QString());
        Filter()->setText(QStringLiteral("TRAVEL")); // any case
        QCOMPARE(ShownRows(), 1);
        QCOMPARE(List()->FilterCount(), QStringLiteral("显示 1 / %1").arg(total));
        // The row shown is still record i of the list: its cells and its selection are record i's.
        int travel = -1;
        for (int i = 0; i < total; ++i)
            if (List()->PassesFilter(i))
                travel = i;
        QVERIFY(travel > 0);
        QCOMPARE(ToQt(m_dlg->Gallery().m_albums[static_cast<size_t>(travel)]->m_strName), QStringLiteral("旅行 Travel"));
        QTableView* view = List()->ReportView();
        view->setCurrentIndex(view->model()->index(0, 1));
        view->selectRow(0);
        QCOMPARE(List()->GetFirstSelectedItem(), travel);
        // The album opened from the filtered list shows all its photos; 上一层 brings the filter back.
        DoubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->IsShowingPhotos() && !m_dlg->AlbumJobRunning() && List()->GetItemCount() == 4, 20000);
        QCOMPARE(Filter()->text(), QString());
        QCOMPARE(ShownRows(), 4);
        Click(IDC_UP);
        QTRY_COMPARE(List()->GetItemCount(), total);
        QCOMPARE(Filter()->text(), QStringLiteral("TRAVEL"));
        QCOMPARE(ShownRows(), 1);
        // 取消选择 and 全选 act on the rows shown; what is hidden keeps its tick.
        Click(IDC_SELECT_NONE);
        std::vector<int> ticks = AlbumTicks();
        for (int i = 0; i < total; ++i)
            QCOMPARE(ticks[static_cast<size_t>(i)], i == travel ? 0 : 1);
        Filter()->clear();
        QCOMPARE(ShownRows(), total);
        Click(IDC_SELECT_NONE);
        Filter()->setText(QStringLiteral("旅行"));
        Click(IDC_SELECT_ALL);
        ticks = AlbumTicks();
        for (int i = 0; i < total; ++i)
            QCOMPARE(ticks[static_cast<size_t>(i)], i == travel ? 1 : 0);
        // The same filter in the thumbnail view.
        Click(IDC_THUMB_MODE);
        QTRY_COMPARE_WITH_TIMEOUT(List()->GetItemCount(), total, 20000);
        QCOMPARE(ShownRows(), 1);
        Filter()->setText(QStringLiteral("no such album"));
        QCOMPARE(ShownRows(), 0);
        QCOMPARE(List()->FilterCount(), QStringLiteral("显示 0 / %1").arg(total));
    }

    void aDownloadShowsItsSpeedAndOffersTheFolder() {
        CSandbox target;
        OpenWithTarget(target);
        Search(Address(SampleService::Yupoo, "demo"), 7);
        Click(IDC_SELECT_NONE);
        ToggleRow(0);
        QSignalSpy status(ControlOf<QLineEdit>(*m_dlg, IDC_STATUS), &QLineEdit::textChanged);
        m_host->offersToTake = 1;
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")), 30000);
        WaitForNoJobs();
        // While it ran the status said what arrived, how fast and how long the rest takes.
        const QRegularExpression meter(QStringLiteral("^\\d+(\\.\\d)? [KM]B，\\d+(\\.\\d)? [KM]B/s(，约 \\d+ 秒)?$"));
        bool metered = false;
        for (const QList<QVariant>& change : status)
            metered = metered || meter.match(change.at(0).toString()).hasMatch();
        QVERIFY(metered);
        // One album: its own folder is offered, and opened when taken.
        QCOMPARE(m_host->offers, QStringList{QStringLiteral("打开文件夹")});
        const AlbumInfo& album = *m_dlg->Gallery().m_albums[0];
        QVERIFY(!album.m_strFolder.IsEmpty());
        QCOMPARE(m_host->opened, QStringList{ToQt(album.m_strFolder)});
        QVERIFY(QFileInfo(ToQt(album.m_strFolder)).isDir());

        // The list's menu: the downloaded album's folder, and its address.
        std::unique_ptr<QMenu> menu = m_dlg->ListMenu(0);
        QVERIFY(menu);
        QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("打开相册文件夹"));
        QVERIFY(actions[0]->isEnabled());
        actions[0]->trigger();
        QCOMPARE(m_host->opened.last(), ToQt(album.m_strFolder));
        actions[1]->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), ToQt(album.m_strAddress));
        // An album not downloaded has no folder to open; no row, no menu.
        menu = m_dlg->ListMenu(1);
        QVERIFY(!menu->actions()[0]->isEnabled());
        QVERIFY(!m_dlg->ListMenu(-1));
        QVERIFY(!m_dlg->ListMenu(99));
        // A later search finds the album whole in the target: its folder still opens from the menu.
        const CString folder = album.m_strFolder;
        Search(Address(SampleService::Yupoo, "demo"), 7);
        QTRY_COMPARE(ToQt(m_dlg->Gallery().m_albums[0]->m_strFolder), ToQt(folder));
        QVERIFY(m_dlg->ListMenu(0)->actions()[0]->isEnabled());
        QVERIFY(!m_dlg->ListMenu(1)->actions()[0]->isEnabled());
    }

    void aDownloadOfSeveralAlbumsOffersTheTarget() {
        CSandbox target;
        OpenWithTarget(target);
        Search(Address(SampleService::Picasa, "bob"), 2);
        m_host->offersToTake = 1;
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")), 30000);
        WaitForNoJobs();
        QCOMPARE(m_host->opened, QStringList{QString::fromStdString(target.Path())});
    }
};

QTEST_MAIN(TestWindowExtras)
#include "test_window_extras.moc"
