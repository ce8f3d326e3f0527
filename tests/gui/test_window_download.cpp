// The main window's download driven as a user drives it: bars, 停止, jobs kept apart, failures, closing.
#include "tests/gui/MainWindowTest.h"

class TestWindowDownload : public CMainWindowTest {
    Q_OBJECT

private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void downloadFillsBothBarsAndSaysDone() {
        CSandbox target;
        OpenWithTarget(target);
        QCOMPARE(m_dlg->TargetFolder(), CString(target.Path()));
        Search(Address(SampleService::Yupoo, "demo"), 7);
        Click(IDC_SELECT_NONE);
        ToggleRow(0);
        ToggleRow(5);
        Click(IDC_DOWNLOAD);
        QVERIFY(!Button(IDC_DOWNLOAD)->isEnabled());
        QVERIFY(!Button(IDC_SEARCH)->isEnabled()); // no new search under a running download
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")), 30000);
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        QCOMPARE(Bar(IDC_ALBUM_PROGRESS)->maximum(), 7);
        QCOMPARE(Bar(IDC_ALBUM_PROGRESS)->value(), 7); // complete: full, although the last album was not ticked
        QCOMPARE(m_dlg->Text(IDC_ALBUM_PERCENT), QStringLiteral("100%"));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("下载完成"));
        QCOMPARE(Bar(IDC_PHOTO_PROGRESS)->maximum(), 4);
        QCOMPARE(Bar(IDC_PHOTO_PROGRESS)->value(), 4);
        QCOMPARE(m_dlg->Text(IDC_PHOTO_PERCENT), QStringLiteral("100%"));
        QCOMPARE(m_dlg->Text(IDC_CURRENT_ALBUM), QStringLiteral("旅行 Travel"));
        QCOMPARE(m_dlg->Text(IDC_CURRENT_PHOTO), QStringLiteral("1006-4.jpg"));
        WaitForNoJobs();
        QVERIFY(Button(IDC_SEARCH)->isEnabled());
        const fs::path user = fs::path(target.Path()) / "demo";
        QCOMPARE(PhotoCount(user / "春天的花"), 9);
        QCOMPARE(PhotoCount(user / "旅行Travel"), 4);
        QCOMPARE(PhotoCount(user), 2);
        QVERIFY(ReadFileBytes(m_box->File("savedir.ini")).find(target.Path() + "\r\r\n") != std::string::npos);
    }

    void stopEndsTheDownloadAndKeepsWhatArrived() {
        CSandbox target;
        StartSlowDownload(target);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 3, 30000);
        Click(IDC_STOP);
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        QVERIFY(!m_dlg->DownloadRunning());
        const int shown = Bar(IDC_PHOTO_PROGRESS)->value();
        WaitForNoJobs();
        QCOMPARE(Bar(IDC_PHOTO_PROGRESS)->value(), shown); // nothing changes after the stop
        QVERIFY(!m_host->messages.contains(QStringLiteral("下载完成！")));
        QVERIFY(fs::exists(fs::path(target.Path()) / "bulk" / "批量1"));
        ExpectOnlyWholePhotos(target.Path(), "bulk"); // photos in flight left nothing under their names
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("下载已停止"));
        // 停止 with no download running only enables 下载.
        Click(IDC_STOP);
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        // A new search leaves nothing of the stopped download on show.
        Search(Address(SampleService::Yupoo, "bulk"), 3);
        QCOMPARE(m_dlg->Text(IDC_CURRENT_ALBUM), QString());
        QCOMPARE(m_dlg->Text(IDC_PHOTO_PERCENT), QStringLiteral("0%"));
        QCOMPARE(Bar(IDC_PHOTO_PROGRESS)->value(), 0);
    }

    void aStoppedDownloadResumesIntoTheSameFolders() {
        // The settings' update mode, as download.ini keeps it.
        WriteFileBytes(m_box->File("download.ini"), "update=1\n");
        CSandbox target;
        StartSlowDownload(target);
        QVERIFY(m_dlg->Downloads().bUpdate);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 3, 30000);
        Click(IDC_STOP);
        WaitForNoJobs();
        // 下载 again: the same folders, every photo asked for once in all.
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")) && m_dlg->LiveJobCount() == 0,
                                 60000);
        const fs::path user = fs::path(target.Path()) / "bulk";
        for (const char* album : {"批量1", "批量2", "批量3"})
            QCOMPARE(PhotoCount(user / album), 100);
        QCOMPARE(PhotoCount(user), 3); // no second folder
        size_t images = 0;
        for (const auto& entry : m_server->RequestLog())
            images += entry.first.find("/large.jpg") != std::string::npos;
        QVERIFY2(images <= 300 + 4, qPrintable(QString::number(images))); // at most the photos in flight at the stop again
        ExpectOnlyWholePhotos(target.Path(), "bulk");
        // Once more, from a new search: every album is held whole, 属性 says so, nothing is read or fetched.
        Search(Address(SampleService::Yupoo, "bulk"), 3);
        for (int row = 0; row < 3; ++row)
            QTRY_VERIFY_WITH_TIMEOUT(List()->GetItemText(row, 3).endsWith(QStringLiteral("已下载")), 20000);
        const size_t before = m_server->RequestLog().size();
        m_host->messages.clear();
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(!m_host->messages.isEmpty() && m_dlg->LiveJobCount() == 0, 30000);
        QCOMPARE(m_host->messages.last(), QStringLiteral("没有新的图片：所选相册在保存地址里已经下载完整。"));
        QCOMPARE(m_server->RequestLog().size(), before);
    }

    void closingMidDownloadLeavesOnlyWholePhotos() {
        CSandbox target;
        StartSlowDownload(target);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 2, 30000);
        m_dlg->close(); // joins every job
        QCOMPARE(m_dlg->LiveJobCount(), 0);
        ExpectOnlyWholePhotos(target.Path(), "bulk");
    }

    void thumbnailsDuringADownloadLeaveTheBarsToIt() {
        CSandbox target;
        StartSlowDownload(target);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 1, 30000);
        m_dlg->OnThumbnailMode();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && List()->GetItemCount() == 3, 20000);
        // The album bar still counts the three albums of the download, not the three thumbnails.
        QCOMPARE(Bar(IDC_ALBUM_PROGRESS)->maximum(), 3);
        QCOMPARE(Bar(IDC_PHOTO_PROGRESS)->maximum(), 100);
        QVERIFY(m_dlg->DownloadRunning());
        Click(IDC_STOP);
        WaitForNoJobs();
    }

    void aPhotoThatKeepsFailingIsGivenUpAndNamed() {
        StartServer();
        WriteDownloadSettings(2, 2); // two requests for a photo, as the settings dialog keeps them
        Open();
        QCOMPARE(m_dlg->Downloads().nRetries, 2);
        CSandbox target;
        m_host->folder = QString::fromStdString(target.Path());
        Click(IDC_BROWSE);
        Search(Address(SampleService::Yupoo, "broken"), 1);
        QStringList statuses; // what the status line said, one text after the other
        connect(m_dlg->Controls().status, &QLineEdit::textChanged, m_dlg.get(), [&](const QString& t) { statuses << t; });
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(!m_host->messages.isEmpty() && m_dlg->LiveJobCount() == 0, 30000);
        // While the photo was asked for again, the status line said which, why and when.
        QCOMPARE(statuses.filter(QStringLiteral("次重试")),
                 QStringList{QStringLiteral("第 2/2 次重试 3001-2.jpg：服务器回答 404：没有找到网页 [Not Found]，1 秒后再试")});
        const QString message = m_host->messages.last();
        QVERIFY2(message.startsWith(QStringLiteral("下载结束，但有 1 张图片没有下载成功，请稍后再下载：")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("坏的 / 3001-2.jpg")), qPrintable(message));
        // The list stays in the target after the message has gone.
        const std::string list = target.Path() + "/下载失败.txt";
        QVERIFY2(message.contains(QStringLiteral("这些图片已列在 ") + QString::fromStdString(list)), qPrintable(message));
        QVERIFY(ReadFileBytes(list).find("坏的\t3001-2.jpg\t") != std::string::npos);
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("下载未全部完成"));
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        const fs::path album = fs::path(target.Path()) / "broken" / "坏的";
        QCOMPARE(PhotoCount(album), 1);
        ExpectOnlyWholePhotos(target.Path(), "broken");
        QCOMPARE(m_host->offers, QStringList{QStringLiteral("重试失败的图片|打开文件夹")});
    }

    void retryingTheFailedPhotosAsksOnlyForThem() {
        StartServer();
        WriteDownloadSettings(2, 2);
        Open();
        CSandbox target;
        m_host->folder = QString::fromStdString(target.Path());
        Click(IDC_BROWSE);
        Search(Address(SampleService::Yupoo, "broken"), 1);
        auto requestsFor = [&](const std::string& part) {
            size_t n = 0;
            for (const auto& entry : m_server->RequestLog())
                n += entry.first.find(part) != std::string::npos;
            return n;
        };
        m_host->offersToTake = 1; // the user takes the offer once
        Click(IDC_DOWNLOAD);
        // The download, its closing message with the offer, the retry, and its own closing message.
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.size() == 2 && m_dlg->LiveJobCount() == 0, 30000);
        QCOMPARE(m_host->offers.size(), 2); // offered again: the photo still fails
        const SampleAlbum& broken = m_server->Catalog().FindUser(SampleService::Yupoo, "broken")->albums[0];
        QCOMPARE(requestsFor("/i" + std::to_string(broken.photos[1].id) + "/large.jpg"), size_t(4)); // two in each run
        QCOMPARE(requestsFor("/i" + std::to_string(broken.photos[0].id) + "/large.jpg"), size_t(1)); // whole: once
        QCOMPARE(PhotoCount(fs::path(target.Path()) / "broken"), 1); // the same folder, no second one
        QCOMPARE(PhotoCount(fs::path(target.Path()) / "broken" / "坏的"), 1);
    }

    void theEndOfADownloadIsNoticedWhenTheUserIsElsewhere() {
        CSandbox target;
        OpenWithTarget(target);
        Search(Address(SampleService::Picasa, "bob"), 2);
        // In the window: only the message box.
        m_dlg->activateWindow();
        QTRY_VERIFY(m_dlg->isActiveWindow());
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")) && m_dlg->LiveJobCount() == 0, 30000);
        QVERIFY(m_host->notifications.isEmpty());
        // Elsewhere: the desktop says how it ended.
        Search(Address(SampleService::Picasa, "bob"), 2);
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!m_dlg->isActiveWindow());
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.size() == 2 && m_dlg->LiveJobCount() == 0, 30000);
        QCOMPARE(m_host->notifications.size(), 1);
        QVERIFY2(m_host->notifications[0].startsWith(QStringLiteral("霁帆相册下载|下载完成：5 张图片\n")),
                 qPrintable(m_host->notifications[0]));
        // It offers the photos' folder, as the closing message does.
        QCOMPARE(m_host->notificationActions, QStringList{QStringLiteral("打开文件夹")});
        m_host->opened.clear();
        m_host->lastNotificationAction();
        QCOMPARE(m_host->opened, QStringList{ToQt(m_dlg->TargetFolder())});
    }

    void aSecondDownloadThatFetchesNothingSaysSo() {
        CSandbox target;
        OpenWithTarget(target);
        Search(Address(SampleService::Picasa, "bob"), 2);
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")), 30000);
        WaitForNoJobs();
        fs::remove_all(fs::path(target.Path()) / "bob"); // the user deleted what arrived
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.size() == 2 && m_dlg->LiveJobCount() == 0, 30000);
        QCOMPARE(m_host->messages.last(), QStringLiteral("没有下载新的图片：所选相册在这次搜索后已经下载过。\n要重新下载，请再按“搜索图片”。"));
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("没有下载新的图片"));
        QVERIFY(!fs::exists(fs::path(target.Path()) / "bob"));
    }

    void onlyThePhotosLeftTickedAreDownloaded() {
        CSandbox target;
        OpenWithTarget(target);
        Search(Address(SampleService::Yupoo, "demo"), 7);
        Click(IDC_SELECT_NONE);
        ToggleRow(0);
        ToggleRow(5);
        DoubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->IsShowingPhotos() && !m_dlg->AlbumJobRunning() && List()->GetItemCount() == 9, 20000);
        ToggleRow(1);
        ToggleRow(2);
        Click(IDC_UP);
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->messages.contains(QStringLiteral("下载完成！")) && m_dlg->LiveJobCount() == 0, 30000);
        const fs::path user = fs::path(target.Path()) / "demo";
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(user / "春天的花"))
            if (e.path().filename() != ".albumdownload")
                names.insert(e.path().filename().string());
        QCOMPARE(names.size(), size_t(7)); // the two unticked photos stay out
        QVERIFY(!names.count("1001-2.jpg") && !names.count("1001-3.jpg"));
        QCOMPARE(PhotoCount(user / "旅行Travel"), 4); // never opened: whole
    }

    void aDownloadKeepsOtherJobsOut() {
        CSandbox target;
        StartSlowDownload(target);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 1, 30000);
        // The third album is not read yet (the second is, while the first arrives): it does not open
        // while the download runs.
        List()->SelectItem(2);
        m_dlg->OnListDblClick();
        QVERIFY(!m_dlg->IsShowingPhotos());
        QVERIFY(!m_dlg->AlbumJobRunning());
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("下载中，暂不能打开相册"));
        QVERIFY(!Button(IDC_SEARCH)->isEnabled());
        Click(IDC_STOP);
        WaitForNoJobs();
    }

    void pagesThatStayUnreadAreNamed() {
        StartServer();
        Open();
        m_dlg->SetPageRetry(PageRetry{3, std::chrono::milliseconds(1), {}});
        CSandbox target;
        m_host->folder = QString::fromStdString(target.Path());
        Click(IDC_BROWSE);
        m_server->FailRequests("www.yupoo.com/photos/demo/albums/page3/", -1);
        Search(Address(SampleService::Yupoo, "demo"), 6);
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("相册列表第3页读取失败：没有找到服务器 [Service Unavailable]"));
        // An album page that cannot be read: the photos that could be are shown, and the status says why.
        m_server->FailRequests("www.yupoo.com/photos/demo/albums/1001/page2/", -1);
        List()->SelectItem(0);
        m_dlg->OnListDblClick();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->AlbumJobRunning() && List()->GetItemCount() == 5, 20000);
        QCOMPARE(m_dlg->Text(IDC_STATUS), QStringLiteral("相册“春天的花”第2页读取失败：没有找到服务器 [Service Unavailable]"));
        QCOMPARE(m_dlg->OpenAlbum()->m_bPhotosLoaded, 0);
        // Downloading it ends with a message that names it instead of "下载完成！".
        Click(IDC_UP);
        Click(IDC_SELECT_NONE);
        ToggleRow(0);
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->LiveJobCount() == 0 && !m_host->messages.isEmpty(), 20000);
        QCOMPARE(m_host->messages.last(), QStringLiteral("下载结束，但以下相册的页面没有读全，请稍后再下载：\n春天的花"));
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
    }

    void aPhotoThatCannotBeWrittenEndsTheDownload() {
        StartServer();
        Open();
        // The target is a file: no folder can be made in it, so no photo can be written.
        const std::string notAFolder = m_box->File("not-a-folder");
        WriteFileBytes(notAFolder, "x");
        m_host->folder = QString::fromStdString(notAFolder);
        Click(IDC_BROWSE);
        Search(Address(SampleService::Picasa, "bob"), 2);
        Click(IDC_DOWNLOAD);
        QTRY_VERIFY_WITH_TIMEOUT(m_dlg->LiveJobCount() == 0 && !m_host->messages.isEmpty(), 20000);
        const QString message = m_host->messages.last();
        QVERIFY2(message.startsWith(QStringLiteral("无法保存图片，下载已停止：路径中有一项不是文件夹")),
                 qPrintable(message));
        QVERIFY2(message.contains(QString::fromStdString(notAFolder + "/bob/")), qPrintable(message));
        QVERIFY(m_host->lastIcon == IDialogHost::Icon::Error);
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
        QCOMPARE(ReadFileBytes(notAFolder), std::string("x"));
    }

    void closingDuringASearchOrADownloadJoinsEveryJob() {
        CSandbox target;
        StartSlowDownload(target);
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 1, 30000);
        Click(IDC_QUIT);
        QCOMPARE(m_dlg->LiveJobCount(), 0);
        QVERIFY(!m_dlg->isVisible());

        Open();
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::Yupoo, "bulk"));
        Click(IDC_SEARCH);
        QVERIFY(m_dlg->SearchRunning());
        m_dlg->close();
        QCOMPARE(m_dlg->LiveJobCount(), 0);
        QVERIFY(!m_dlg->isVisible());
        m_dlg.reset();
    }

    void quittingMidDownloadAsksFirst() {
        CSandbox target;
        StartSlowDownload(target);
        // The click that started the download leaves the focus on 停止, never on 退出.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(IDC_STOP)));
        QTRY_VERIFY_WITH_TIMEOUT(Bar(IDC_PHOTO_PROGRESS)->value() >= 1, 30000);
        // 取消: the download goes on, by the button and by the close box alike.
        m_host->answerQuit = false;
        Click(IDC_QUIT);
        m_dlg->close();
        QCOMPARE(m_host->questions, QStringList(2, QStringLiteral("正在下载，确定要退出吗？")));
        QVERIFY(m_dlg->isVisible());
        QVERIFY(m_dlg->DownloadRunning());
        // 退出 with 不再询问: the window closes, and the choice is kept in download.ini.
        m_host->answerQuit = true;
        m_host->tickDontAsk = true;
        Click(IDC_QUIT);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->LiveJobCount(), 0);
        QVERIFY(!LoadDownloadSettings(g_szDownloadFile).bAskBeforeQuit);
        // The next window asks no more.
        Open();
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::Yupoo, "bulk"));
        Click(IDC_SEARCH);
        m_dlg->close();
        QCOMPARE(m_host->questions.size(), 3);
        QVERIFY(!m_dlg->isVisible());
    }

    void quittingMidSearchAsksAndAnIdleWindowDoesNot() {
        SampleFaults slow;
        slow.latencyMs = 200;
        StartServer(slow);
        Open();
        Click(IDC_QUIT); // nothing runs: no question
        QVERIFY(m_host->questions.isEmpty());
        QVERIFY(!m_dlg->isVisible());
        Open();
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::Yupoo, "demo"));
        QTest::mouseClick(Button(IDC_SEARCH), Qt::LeftButton);
        m_host->answerQuit = false;
        m_dlg->close();
        QCOMPARE(m_host->questions, QStringList{QStringLiteral("正在搜索相册，确定要退出吗？")});
        QVERIFY(m_dlg->isVisible());
        QVERIFY(m_dlg->SearchRunning());
        m_host->answerQuit = true;
        m_dlg->close();
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(LoadDownloadSettings(g_szDownloadFile).bAskBeforeQuit); // asked, and asks again next time
    }

    void aThreadThatCannotStartIsReported() {
        StartServer();
        Open();
        m_host->failThreads = true;
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::Yupoo, "demo"));
        Click(IDC_SEARCH);
        QCOMPARE(m_host->messages, QStringList{QStringLiteral("Couldn't create worker thread!")});
        QVERIFY(m_host->lastIcon == IDialogHost::Icon::Error);
        QCOMPARE(Button(IDC_SEARCH)->text(), QStringLiteral("停止搜索"));
        Click(IDC_SEARCH); // takes the stop branch
        QCOMPARE(Button(IDC_SEARCH)->text(), QStringLiteral("搜索图片"));
        m_host->failThreads = false;
        Search(Address(SampleService::Yupoo, "demo"), 7);
        m_host->failThreads = true;
        Click(IDC_DOWNLOAD);
        QCOMPARE(m_host->messages.last(), QStringLiteral("Couldn't create worker thread!"));
        QVERIFY(!Button(IDC_DOWNLOAD)->isEnabled()); // until 停止
        Click(IDC_STOP);
        QVERIFY(Button(IDC_DOWNLOAD)->isEnabled());
    }
};

QTEST_MAIN(TestWindowDownload)
#include "test_window_download.moc"
