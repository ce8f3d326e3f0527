// The main window driven as a user drives it, against the sample gallery on 127.0.0.1: start, search,
// the two views, ticks, folders, layout and names.
#include "tests/gui/MainWindowTest.h"
#include "tools/minihttp/MiniHttpServer.h"
#include "ui/settings/SetPictureDlg.h"

#include <QTextBrowser>


// Drives the main dialog as a user would, through helpers inherited from CMainWindowTest such as
// Open, Search, Click, Button, Combo and List. Checks land on the controls, on the status texts,
// on the message boxes recorded in m_host and on the files written into the sandbox m_box. Tests
// that need a gallery call StartServer before Open. Asynchronous searches, album reads and
// thumbnail builds are awaited with QTRY macros or WaitForNoJobs before their results are checked,
// so a slow reply cannot race an assertion.
class TestMainWindow : public CMainWindowTest {
    Q_OBJECT

private slots:
    // init and cleanup are QtTest's per-slot hooks, so SetUp and TearDown wrap every test slot
    // below and each starts from a fresh window and sandbox.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void startShowsTheEmptyAlbumViewAndTheHistories() {
        Open();
        // Six columns mark the album view; the photo view checked later has seven, so the column
        // count tells which view is shown.
        QCOMPARE(List()->GetColumnCount(), 6);
        QCOMPARE(List()->ReportView()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
        QCOMPARE(List()->ReportView()->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("更新时间"));
        QCOMPARE(List()->GetItemCount(), 0);
        // IDC_UP stays disabled until an album is opened, as the later tests show when it turns on
        // and off again.
        QVERIFY(!Button(IDC_UP)->isEnabled());
        for (int id : {IDC_DOWNLOAD, IDC_QUIT, IDC_SEARCH, IDC_BROWSE, IDC_ABOUT, IDC_SELECT_ALL, IDC_SETTINGS, IDC_SELECT_NONE,
                       IDC_STOP, IDC_CHECK_UPDATE, IDC_REPORT_MODE, IDC_THUMB_MODE})
            QVERIFY2(Button(id)->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(Combo(IDC_ADDRESS)->currentText(), QStringLiteral("http://... (请输入相册网址)"));
        QCOMPARE(Combo(IDC_FOLDER)->currentText(), Combo(IDC_FOLDER)->itemText(0));
        // The first saved folder is both selected in the combo and taken as the download target.
        QCOMPARE(m_dlg->TargetFolder(), FromQt(Combo(IDC_FOLDER)->itemText(0)));
        QVERIFY(FileExists(m_box->File("config.ini")));
        // config.ini exists right after start with exactly these bytes, so writing any other
        // setting at startup fails this comparison.
        QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::string("0"));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("霁帆相册下载V4.1.1"));
    }

    // Each refused input adds one message to m_host->messages, and the message count after every
    // step proves which clicks produced one.
    void refusedAddressesAndNothingTicked() {
        StartServer();
        Open();
        // The prompt entry names no service.
        Click(IDC_SEARCH);
        // The address combo still holds its prompt text, so searching at once is treated as a
        // wrong address.
        QCOMPARE(m_host->messages, QStringList{QStringLiteral("输入的相册地址有误！")});
        // An empty box does nothing at all.
        Combo(IDC_ADDRESS)->setEditText(QString());
        Click(IDC_SEARCH);
        // Still one message: an empty address is ignored silently rather than refused with a box.
        QCOMPARE(m_host->messages.size(), 1);
        QVERIFY(!m_dlg->IsSearching());
        // 下载 before any search, then with every album unticked.
        Click(IDC_DOWNLOAD);
        QCOMPARE(m_host->messages.last(), QStringLiteral("请选择你要下载的专辑！"));
        Search(Address(SampleService::Yupoo, "demo"), 7);
        Click(IDC_SELECT_NONE);
        Click(IDC_DOWNLOAD);
        QCOMPARE(m_host->messages.last(), QStringLiteral("请选择你要下载的专辑！"));
        // Three messages in all, the bad address and the two refusals; the empty search added
        // none.
        QCOMPARE(m_host->messages.size(), 3);
        // A refused download leaves the button usable and starts no download job.
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        QVERIFY(!m_dlg->DownloadRunning());
    }

    // Return and Enter in the address box, Return on the focused search button and Escape on the
    // dialog must neither close the window nor start a search.
    void returnAndEscapeDoNothing() {
        StartServer();
        Open();
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::Yupoo, "demo"));
        Combo(IDC_ADDRESS)->setFocus();
        QTest::keyClick(Combo(IDC_ADDRESS), Qt::Key_Return);
        QTest::keyClick(Combo(IDC_ADDRESS), Qt::Key_Enter);
        QTest::keyClick(Combo(IDC_ADDRESS), Qt::Key_Escape);
        Button(IDC_SEARCH)->setFocus();
        QTest::keyClick(Button(IDC_SEARCH), Qt::Key_Return);
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
        // The key events may queue further work, so pending events are processed before the
        // window's state is read.
        QCoreApplication::processEvents();
        QVERIFY(m_dlg->isVisible());
        QVERIFY(!m_dlg->IsSearching());
        // No background job was started by any of the keys.
        QCOMPARE(m_dlg->LiveJobCount(), 0);
        QCOMPARE(Combo(IDC_ADDRESS)->count(), 1); // the typed text was not added to the list
        QVERIFY(m_host->messages.isEmpty());
    }

    // A search fills the labels and the album list, ticks all seven albums and appends the address
    // to album.ini.
    void searchListsTickedAlbumsAndWritesTheHistoryOnce() {
        StartServer();
        Open();
        const QString address = Address(SampleService::Yupoo, "demo");
        Search(address, 7);
        QCOMPARE(m_dlg->Text(IDC_GALLERY_USER), QStringLiteral("demo"));
        QCOMPARE(m_dlg->Text(IDC_ALBUM_COUNT), QStringLiteral("7"));
        QCOMPARE(m_dlg->Text(IDC_PHOTO_COUNT), QStringLiteral("23"));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("搜索完成：7 个相册"));
        QCOMPARE(Button(IDC_SEARCH)->text(), QStringLiteral("搜索图片"));
        QCOMPARE(List()->GetItemText(0, 0), QStringLiteral("1"));
        QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("春天的花"));
        // Row 2 is the sample album that states no photos, shown as 共0张.
        QCOMPARE(List()->GetItemText(2, 4), QStringLiteral("共0张"));
        QCOMPARE(AlbumTicks(), std::vector<int>(7, 1));
        for (int i = 0; i < 7; ++i)
            QVERIFY(List()->GetCheck(i));
        // The same address again: listed twice, written once.
        Search(address, 7);
        // Count 3 is the prompt entry plus the address once per search, since the combo keeps
        // duplicates.
        QCOMPARE(Combo(IDC_ADDRESS)->count(), 3);
        const std::string history = ReadFileBytes(m_box->File("album.ini"));
        // album.ini holds the default list bytes followed by the address once, ending in \r\r\n;
        // the second search of the same address writes nothing more.
        QCOMPARE(history, DefaultListFileBytes(ListFile_Album) + address.toStdString() + "\r\r\n");
        WaitForNoJobs();
    }

    // Stops a search at two moments, before any page and after one of three, against a second
    // gallery that answers 300 ms late, and checks what the labels and list keep each time.
    void stopSearchShowsWhatItReadOfTheNewGallery() {
        SampleFaults slow;
        slow.latencyMs = 300;
        StartServer();
        Open();
        // A first search of another gallery, so the test can show that none of bob's albums
        // survive the new search.
        Search(Address(SampleService::Picasa, "bob"), 2);
        // Only this second server is given the 300 ms latency; StartServer above was called
        // without faults.
        CSampleGallery slowServer(SampleCatalogOptions(), slow);
        QVERIFY(slowServer.Start());
        const QString demo = QString::fromStdString(
            slowServer.GalleryAddress(*slowServer.Catalog().FindUser(SampleService::Yupoo, "demo")));
        Combo(IDC_ADDRESS)->setEditText(demo);
        Click(IDC_SEARCH);
        QVERIFY(m_dlg->IsSearching());
        QCOMPARE(Button(IDC_SEARCH)->text(), QStringLiteral("停止搜索"));
        QVERIFY(!Button(IDC_DOWNLOAD)->isEnabled()); // no download while the album list is being read
        QVERIFY(!Button(IDC_THUMB_MODE)->isEnabled() && !Button(IDC_REPORT_MODE)->isEnabled());
        // The user name shows at once from the address, before any page arrives, while the old
        // counts are already cleared.
        QCOMPARE(m_dlg->Text(IDC_GALLERY_USER), QStringLiteral("demo"));
        QCOMPARE(m_dlg->Text(IDC_ALBUM_COUNT), QString()); // nothing of bob's gallery stays
        // QTRY polls the event loop until the status reaches the analysing text or 5000 ms pass.
        QTRY_COMPARE_WITH_TIMEOUT(m_dlg->Text(IDC_STATUS), QStringLiteral("正在分析相册地址......"), 5000);
        // Stopped before the first page arrived: nothing of either gallery is listed.
        Click(IDC_SEARCH);
        QCOMPARE(Button(IDC_SEARCH)->text(), QStringLiteral("搜索图片"));
        QVERIFY(!m_dlg->IsSearching());
        QVERIFY(!Button(IDC_UP)->isEnabled());
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        QVERIFY(Button(IDC_THUMB_MODE)->isEnabled() && Button(IDC_REPORT_MODE)->isEnabled());
        QCOMPARE(List()->GetItemCount(), 0);
        // After a stop the counts read 0, whereas during the search they were empty.
        QCOMPARE(m_dlg->Text(IDC_ALBUM_COUNT), QStringLiteral("0"));
        QCOMPARE(m_dlg->Text(IDC_PHOTO_COUNT), QStringLiteral("0"));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("搜索已停止，未读到相册"));
        WaitForNoJobs();
        QCOMPARE(List()->GetItemCount(), 0); // the stopped search showed nothing more

        // Stopped after the first of three pages: its albums, counted, and how far it got.
        Click(IDC_SEARCH);
        // Page 2 of 3 being under way means page 1 was read, so the stop that follows keeps what
        // page 1 listed.
        QTRY_COMPARE_WITH_TIMEOUT(m_dlg->Text(IDC_STATUS), QStringLiteral("分析第2页,共3页"), 10000);
        Click(IDC_SEARCH);
        const int rows = List()->GetItemCount();
        // The exact row count depends on the sample page size, so only a partial list is required:
        // more than none and fewer than all seven.
        QVERIFY2(rows > 0 && rows < 7, qPrintable(QString::number(rows)));
        QCOMPARE(m_dlg->Text(IDC_ALBUM_COUNT), QString::number(rows));
        // The photo label must equal the sum of m_nPhotoCount over the albums held in the gallery
        // record.
        int photos = 0;
        for (const AlbumPtr& a : m_dlg->Gallery().m_albums)
            photos += a->m_nPhotoCount;
        QCOMPARE(m_dlg->Text(IDC_PHOTO_COUNT), QString::number(photos));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("搜索已停止：读了 1/3 页"));
        QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("春天的花"));
        // Albums from a stopped search are ticked just like those of a completed one.
        QCOMPARE(AlbumTicks(), std::vector<int>(static_cast<size_t>(rows), 1));
        WaitForNoJobs();
        // Row 0 stands for the new gallery's first album.
        DoubleClickRow(0);
        // Nine photos is the sample album 春天的花; the 20 s limit allows for the slow server.
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->IsShowingPhotos() && !m_dlg->AlbumJobRunning() && List()->GetItemCount() == 9, 20000);
        QCOMPARE(m_dlg->OpenAlbum()->m_strName, G("春天的花"));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("相册读完：9 张图片"));
    }

    // A CMiniHttpServer is started and stopped only to obtain a port with no listener, so every
    // connection is refused.
    void aSearchThatReachesNoServerSaysWhyAtOnce() {
        Open();
        // Two attempts with a 1 ms pause keep the failing search short while still producing one
        // retry.
        m_dlg->SetPageRetry(PageRetry{2, std::chrono::milliseconds(1), {}});
        CMiniHttpServer closed([](CHttpExchange&) {});
        QVERIFY(closed.Start());
        const std::string base = closed.BaseUrl();
        closed.Stop();
        // Every status text is recorded as it changes, because the retry message is overwritten
        // before the search ends.
        QStringList statuses;
        connect(ControlOf<QLineEdit>(*m_dlg, IDC_STATUS), &QLineEdit::textChanged, this,
                [&](const QString& text) { statuses.append(text); });
        const QString address = QString::fromStdString(base + "/www.yupoo.com/photos/nobody/albums/");
        Combo(IDC_ADDRESS)->setEditText(address);
        Click(IDC_SEARCH);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->IsSearching() && m_dlg->LiveJobCount() == 0, 30000);
        // The port in the expected reason is everything after the last ':' of the base URL; for
        // example a base ending in :5123 gives 5123.
        const QString reason = QStringLiteral("无法连接到服务器 127.0.0.1:%1（连接被拒绝或无法到达）")
                                   .arg(QString::fromStdString(base.substr(base.rfind(':') + 1)));
        // The retry and its pause while they happen, then the reason in a message box.
        QVERIFY2(statuses.contains(QStringLiteral("1 秒后第 2/2 次重试：") + reason), qPrintable(statuses.join(QLatin1Char('|'))));
        QCOMPARE(m_host->messages, QStringList{QStringLiteral("搜索失败，没有读到相册列表：\n") + reason +
                                               QStringLiteral("\n\n相册地址：") + address});
        QVERIFY(m_host->lastIcon == IDialogHost::Icon::Error);
        // The failure stays on the status line.
        QVERIFY2(m_dlg->Text(IDC_STATUS).startsWith(QStringLiteral("相册列表第1页读取失败：")), qPrintable(m_dlg->Text(IDC_STATUS)));
    }

    // With a 400 ms server the album read is still running right after the double-click, so
    // IDC_STOP can end it and the album view must come back intact.
    void openingAnAlbumSaysSoAndStopEndsIt() {
        SampleFaults slow;
        slow.latencyMs = 400;
        StartServer(slow);
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        DoubleClickRow(0);
        // Checked without waiting: the album job is already running when the double-click returns.
        QVERIFY(m_dlg->AlbumJobRunning());
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("正在读取相册……"));
        Click(IDC_STOP);
        QVERIFY(!m_dlg->AlbumJobRunning());
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("已停止读取相册"));
        QVERIFY(!m_dlg->IsShowingPhotos());
        QCOMPARE(List()->GetItemCount(), 7); // back to the albums, each row its record
        // The count is checked again after all jobs end, so a late reply must not refill the list
        // with photos.
        WaitForNoJobs();
        QCOMPARE(List()->GetItemCount(), 7);
        QVERIFY(Button(IDC_SEARCH)->isEnabled() && Button(IDC_DOWNLOAD)->isEnabled());
    }

    // An album name with &, quotes and angle brackets must reach the list as those literal
    // characters, not be read as markup.
    void namesFromPagesAreShownAsText() {
        StartServer();
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        QVERIFY2(List()->GetItemText(1, 1).startsWith(QStringLiteral("Tom & Jerry \"Best\" <2010>")),
                 qPrintable(List()->GetItemText(1, 1)));
    }

    void doubleClickOpensTheUpperSelectedAlbumAndUpGoesBack() {
        StartServer();
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        // Unticking rows 1 and 3 gives {1,0,1,0,1,1,1}, the vector later checks expect to survive
        // opening an album and coming back.
        ToggleRow(1);
        ToggleRow(3);
        QCOMPARE(AlbumTicks(), (std::vector<int>{1, 0, 1, 0, 1, 1, 1}));
        DoubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->IsShowingPhotos() && !m_dlg->AlbumJobRunning() && List()->GetItemCount() == 9, 20000);
        // Seven columns mark the photo view, and column 6 starts empty for each photo.
        QCOMPARE(List()->GetColumnCount(), 7);
        QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("春天的花"));
        QCOMPARE(List()->GetItemText(0, 6), QString());
        QVERIFY(Button(IDC_UP)->isEnabled());
        QVERIFY(Button(IDC_SEARCH)->isEnabled());
        QVERIFY(Button(IDC_REPORT_MODE)->isEnabled() && Button(IDC_THUMB_MODE)->isEnabled());
        for (const PhotoInfo& p : m_dlg->OpenAlbum()->m_photos)
            QCOMPARE(p.m_bChecked, 1);
        // Unticking a photo reaches the photo, not the album at that place.
        ToggleRow(2);
        // Photo 2 loses its tick while album 2 keeps its own, because the rows now index photos.
        QCOMPARE(m_dlg->OpenAlbum()->m_photos[2].m_bChecked, 0);
        QCOMPARE(AlbumTicks()[2], 1);
        // A double-click in the photo view does nothing.
        DoubleClickRow(1);
        QCOMPARE(List()->GetItemCount(), 9);

        Click(IDC_UP);
        QVERIFY(!m_dlg->IsShowingPhotos());
        QVERIFY(!Button(IDC_UP)->isEnabled());
        QCOMPARE(List()->GetItemCount(), 7);
        // The user's ticks stay, in the records and on the rows.
        QCOMPARE(AlbumTicks(), (std::vector<int>{1, 0, 1, 0, 1, 1, 1}));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(List()->GetCheck(i), i != 1 && i != 3);
        // The album opened again shows its photos as the user left them.
        List()->SelectItem(0);
        // SelectItem plus OnListDblClick opens the selected album without a mouse event.
        m_dlg->OnListDblClick();
        // Nine rows with no wait: the photos read earlier are shown again from the album record.
        QCOMPARE(List()->GetItemCount(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(List()->GetCheck(i), i != 2);
        Click(IDC_UP);

        // Two rows selected: the upper one opens, whichever was double-clicked.
        QTableView* view = List()->ReportView();
        // Rows 4 and 5 are selected and row 5 is double-clicked with Ctrl held so both stay
        // selected; the upper row, album 4, must open.
        view->selectionModel()->select(view->model()->index(4, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->selectionModel()->select(view->model()->index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, RowRect(5).center());
        // Album 4 is My Album 2010.05, with four photos.
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->IsShowingPhotos() && !m_dlg->AlbumJobRunning() && List()->GetItemCount() == 4, 20000);
        QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("My Album 2010.05"));
        // The request count taken here proves that reopening the album asks the server for
        // nothing.
        const size_t requests = m_server->Server().RequestCount();
        // Opening it again shows the known photos without a request.
        Click(IDC_UP);
        List()->SelectItem(4);
        m_dlg->OnListDblClick();
        QCOMPARE(List()->GetItemCount(), 4);
        QCOMPARE(m_server->Server().RequestCount(), requests);
    }

    // Select all and select none act on the photos while they are shown and on the albums once
    // back in the album view, never on both.
    void selectAllAndNoneTouchOnlyTheShownView() {
        StartServer();
        Open();
        Search(Address(SampleService::Picasa, "alice"), 4);
        List()->SelectItem(0);
        m_dlg->OnListDblClick();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->AlbumJobRunning() && List()->GetItemCount() == 6, 20000);
        Click(IDC_SELECT_NONE);
        for (const PhotoInfo& p : m_dlg->OpenAlbum()->m_photos)
            QCOMPARE(p.m_bChecked, 0);
        // Clearing the photos' ticks leaves every album ticked.
        QCOMPARE(AlbumTicks(), std::vector<int>(4, 1));
        Click(IDC_SELECT_ALL);
        for (const PhotoInfo& p : m_dlg->OpenAlbum()->m_photos)
            QCOMPARE(p.m_bChecked, 1);
        Click(IDC_UP);
        Click(IDC_SELECT_NONE);
        QCOMPARE(AlbumTicks(), std::vector<int>(4, 0));
        Click(IDC_SELECT_ALL);
        QCOMPARE(AlbumTicks(), std::vector<int>(4, 1));
    }

    // The browse dialog goes through m_host, which records its title and starting folder and
    // answers with m_host->folder.
    void browseAddsTheFolderAndTheListEndsTheSelection() {
        Open();
        const QString first = Combo(IDC_FOLDER)->itemText(0);
        // Cancelled: nothing changes.
        Click(IDC_BROWSE);
        QCOMPARE(m_host->browseTitle, QStringLiteral("选择相册要保存的文件夹"));
        // Browsing starts at the current target folder.
        QCOMPARE(m_host->browseInitial, first);
        QCOMPARE(Combo(IDC_FOLDER)->count(), 1);
        const std::string before = ReadFileBytes(m_box->File("savedir.ini"));
        // Chosen twice: written once, listed twice, the last one selected.
        m_host->folder = QStringLiteral("/tmp/相册");
        Click(IDC_BROWSE);
        Click(IDC_BROWSE);
        QCOMPARE(Combo(IDC_FOLDER)->count(), 3);
        QCOMPARE(Combo(IDC_FOLDER)->currentIndex(), 2);
        // After a choice, the next browse starts from the chosen folder.
        QCOMPARE(m_host->browseInitial, QStringLiteral("/tmp/相册"));
        // savedir.ini gains the folder only once, as GBK bytes ending in \r\r\n, although it was
        // chosen twice.
        QCOMPARE(ReadFileBytes(m_box->File("savedir.ini")), before + Utf8ToGbk("/tmp/相册") + "\r\r\n");
        // Picking an entry of the list makes it the target.
        Combo(IDC_FOLDER)->setCurrentIndex(0);
        // setCurrentIndex alone emits no activated signal, so the test emits it the way a user's
        // pick would.
        emit Combo(IDC_FOLDER)->activated(0);
        QCOMPARE(m_dlg->TargetFolder(), FromQt(first));
    }

    void thumbnailsTwiceThenReportKeepTheUsersTicks() {
        StartServer();
        Open();
        Search(Address(SampleService::Yupoo, "demo"), 7);
        List()->SelectItem(0);
        m_dlg->OnListDblClick();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->AlbumJobRunning() && List()->GetItemCount() == 9, 20000);
        Click(IDC_SELECT_NONE);
        // Two clicks in a row must still yield one set of nine thumbnails, not eighteen.
        Click(IDC_THUMB_MODE);
        Click(IDC_THUMB_MODE);
        QVERIFY(m_dlg->ThumbnailJobRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && m_dlg->LiveJobCount() == 0, 20000);
        QCOMPARE(List()->GetItemCount(), 9); // one set of thumbnails
        QCOMPARE(List()->GetViewMode(), CXListCtrl::Icon);
        // Photo thumbnail captions read (index)file name(photo name).
        QCOMPARE(List()->GetItemText(1, 0), QStringLiteral("(2)1001-2.jpg(照片2.jpg)"));
        QCOMPARE(m_dlg->Text(IDC_PHOTO_PERCENT), QStringLiteral("100%"));
        QVERIFY(Button(IDC_UP)->isEnabled());
        for (int i = 0; i < 9; ++i)
            QVERIFY(!List()->GetCheck(i)); // the thumbnails show the photos unticked, as the user left them
        // A tick set on a thumbnail item must carry over to the photo record and to the report
        // row.
        List()->SetCheck(4, true);
        Click(IDC_REPORT_MODE);
        QCOMPARE(List()->GetViewMode(), CXListCtrl::Report);
        QCOMPARE(List()->GetItemCount(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(List()->GetCheck(i), i == 4);
            QCOMPARE(m_dlg->OpenAlbum()->m_photos[static_cast<size_t>(i)].m_bChecked, i == 4 ? 1 : 0);
        }
        // The album view in thumbnails, and back: the albums' ticks stay too.
        Click(IDC_UP);
        // Row 5 is unticked in the report and row 6 among the thumbnails; both must survive the
        // way back, giving {1,1,1,1,1,0,0}.
        ToggleRow(5);
        Click(IDC_THUMB_MODE);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && List()->GetItemCount() == 7, 20000);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(List()->GetCheck(i), i != 5);
        List()->SetCheck(6, false);
        Click(IDC_REPORT_MODE);
        QCOMPARE(AlbumTicks(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0}));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(List()->GetCheck(i), i < 5);
        // Only a new search ticks every album again.
        Search(Address(SampleService::Yupoo, "demo"), 7);
        QCOMPARE(AlbumTicks(), std::vector<int>(7, 1));
    }

    // m_host decides whether the desktop can open a file: opened collects the paths handed to it,
    // and noOpener makes opening fail.
    void theManualOpensInTheProgramsOwnWindowWhereNothingElseCan() {
        Open();
        // A desktop that opens it: the manual's file, and no window of the program's own.
        m_dlg->OpenManual();
        QCOMPARE(m_host->opened.size(), 1);
        QVERIFY(m_host->opened.first().endsWith(QString::fromUtf8(g_szManualFile)));
        QVERIFY(!m_dlg->ManualWindow());
        // One that cannot: the same manual in the program's window, with its headings and a search.
        m_host->noOpener = true;
        m_dlg->OpenManual();
        CManualWindow* manual = m_dlg->ManualWindow();
        QVERIFY(manual && manual->isVisible());
        QCOMPARE(manual->windowTitle(), QStringLiteral("霁帆相册下载 使用手册"));
        const QString text = manual->Text()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("霁帆相册下载 使用手册")));
        QVERIFY(text.contains(QStringLiteral("常见问题")));
        QVERIFY(!text.contains(QStringLiteral("## "))); // headings rendered, not shown as marks
        // FindNext selects its match in the text view, so the cursor's selection equals the
        // searched word.
        QVERIFY(manual->FindNext(QStringLiteral("缩略图")));
        QCOMPARE(manual->Text()->textCursor().selectedText(), QStringLiteral("缩略图"));
        // A phrase that is not in the manual makes FindNext return false.
        QVERIFY(!manual->FindNext(QStringLiteral("没有这几个字的手册")));
        // Asked again, the same window comes forward.
        m_dlg->OpenManual();
        QCOMPARE(m_dlg->ManualWindow(), manual);
    }

    // OnSize is called directly with 1024 × 700; for example the list at x 165 and 854 wide leaves
    // 1024 − 1019 = 5 px on the right, and at y 210 and 465 high it leaves 700 − 675 = 25 px
    // below.
    void layoutFollowsTheWindowSize() {
        Open();
        m_dlg->OnSize(1024, 700);
        QCOMPARE(m_dlg->Control(IDC_ADDRESS)->geometry().topLeft(), QPoint(225, 153));
        QCOMPARE(m_dlg->Control(IDC_ADDRESS)->width(), 734);
        QCOMPARE(List()->geometry(), QRect(165, 210, 854, 465));
        // QRect::right() is x + width − 1, hence the + 1 to get the right edge in widget
        // coordinates.
        QCOMPARE(Button(IDC_QUIT)->geometry().right() + 1, 1024 - 3);
        for (int id : {IDC_SELECT_ALL, IDC_SELECT_NONE, IDC_DOWNLOAD, IDC_STOP, IDC_CHECK_UPDATE, IDC_ABOUT, IDC_SETTINGS, IDC_QUIT})
            QCOMPARE(Button(id)->geometry().bottom() + 1, 700);
        QCOMPARE(Button(IDC_SEARCH)->geometry().right() + 1, 1024 - 5);

        // A list whose rows are 800 wide: the stretching column takes what the others leave.
        const int frame = List()->width() - List()->ClientWidth();
        List()->resize(800 + frame, List()->height());
        m_dlg->FitListColumns();
        QList<int> widths;
        for (int i = 0; i < List()->GetColumnCount(); ++i)
            widths.append(List()->GetColumnWidth(i));
        // The album view's fixed widths are 50 + 120 + 40 + 60 + 120 = 390, so column 2 takes the
        // remaining 410.
        QCOMPARE(widths, (QList<int>{50, 120, 410, 40, 60, 120}));
        // Switching the panel to the photo view brings its seven columns, which are then refitted
        // the same way.
        m_dlg->ListPanel().ShowPhotos(m_dlg->OpenAlbum());
        m_dlg->FitListColumns();
        widths.clear();
        for (int i = 0; i < List()->GetColumnCount(); ++i)
            widths.append(List()->GetColumnWidth(i));
        // The photo view's fixed widths are 50 + 100 + 100 + 100 + 60 + 60 = 470, so column 4
        // takes the remaining 330.
        QCOMPARE(widths, (QList<int>{50, 100, 100, 100, 330, 60, 60}));
    }

    // Each listed name must belong to at least one child widget; a renamed or unnamed control
    // fails with that name in the message.
    void everyControlHasAnAccessibleName() {
        Open();
        for (const char* name : {"相册地址", "搜索图片", "保存地址", "浏 览...", "相册列表", "上一层", "下载", "停止", "全选",
                                 "取消选择", "检查更新", "关于", "设置|帮助", "退出", "相册名", "子相册数", "图片总数",
                                 "状态", "相册进度", "图片进度", "相册进度百分比", "图片进度百分比", "正在下载的子相册",
                                 "正在下载的图片", "列表显示", "缩略图显示"}) {
            bool found = false;
            for (QWidget* w : m_dlg->findChildren<QWidget*>())
                found = found || w->accessibleName() == QString::fromUtf8(name);
            QVERIFY2(found, name);
        }
    }
};

// QTEST_MAIN supplies main with a QApplication, which these tests need because they show widgets.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
