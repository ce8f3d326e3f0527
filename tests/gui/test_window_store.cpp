// The window with a Yupoo store of today: the sample gallery over TLS as the HTTPS proxy, its CA
// trusted through CURL_CA_BUNDLE, as a user runs it.
#include "tests/gui/MainWindowTest.h"

class TestWindowStore : public CMainWindowTest {
    Q_OBJECT

    void OpenStore() {
        StartServer();
        // The local server acts as the HTTPS proxy, and its CA file is named through
        // CURL_CA_BUNDLE; both are set before Open(), and cleanup() removes them so the next case
        // starts with neither.
        qputenv("https_proxy", QByteArray::fromStdString(m_server->BaseUrl()));
        qputenv("CURL_CA_BUNDLE", QByteArray::fromStdString(m_server->CaFile()));
        Open();
    }
    // A row has an image once the list's model holds a non-null picture for it; in thumbnail mode
    // that picture is the album's cover.
    bool HasImage(int row) const { return !List()->Model().Image(row).isNull(); }

private slots:
    void init() { SetUp(); }
    void cleanup() {
        // TearDown() runs while the variables are still set; only after it are both removed.
        TearDown();
        qunsetenv("https_proxy");
        qunsetenv("CURL_CA_BUNDLE");
    }

    void aStoreIsListedAndShownInBothViews() {
        OpenStore();
        // The store named in the address lists four albums, and the user box shows the store name
        // taken from that address.
        Search(Address(SampleService::YupooStore, "today"), 4);
        QCOMPARE(ControlOf<QLineEdit>(*m_dlg, IDC_GALLERY_USER)->text(), QStringLiteral("today"));
        // Album 2's access text is checked in the gallery data and again in column 3 of the list,
        // so it reaches the view unchanged.
        QCOMPARE(ToQt(m_dlg->Gallery().m_albums[2]->m_strAccess), QStringLiteral("加密"));
        QCOMPARE(List()->GetItemText(2, 3), QStringLiteral("加密"));

        // The covers come with the store's Referer, never more than three requests at once.
        m_dlg->OnThumbnailMode();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && List()->GetItemCount() == 4, 20000);
        for (int row = 0; row < 4; ++row)
            QVERIFY(HasImage(row));
        // MaxStoreRequestsAtOnce is the peak number of requests the server saw running together
        // while the covers loaded; three is the ceiling.
        QVERIFY(m_server->MaxStoreRequestsAtOnce() <= 3);
        int images = 0;
        // Every recorded request head is scanned, and only those addressed to the image host are
        // counted. Each of them must carry the store's Referer, and a total of exactly four means
        // one request per cover, none repeated.
        for (const std::string& head : m_server->Server().Requests()) {
            if (head.find("\r\nHost: photo.yupoo.com\r\n") == std::string::npos)
                continue;
            ++images;
            QVERIFY(head.find("\r\nReferer: https://today.x.yupoo.com/\r\n") != std::string::npos);
        }
        QCOMPARE(images, 4);

        // An album with a video: five rows, the video's size column says what it is.
        m_dlg->OnReportMode();
        // Back in report mode, the test waits for any thumbnail job to end before it opens row 1.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning(), 20000);
        DoubleClickRow(1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->IsSearching() && List()->GetItemCount() == 5, 20000);
        // Photo 1 of album 1 is the video; its size column holds a word in place of a byte count.
        QCOMPARE(ToQt(m_dlg->Gallery().m_albums[1]->m_photos[1].m_strSize), QStringLiteral("视频"));
    }

    void titlesOfEveryScriptAreShownWhole() {
        OpenStore();
        Search(Address(SampleService::YupooStore, "scripts"), 7);
        const QStringList titles = {QStringLiteral("신상 가방 2024"), QStringLiteral("東京ワンピース 👗"),
                                    QStringLiteral("กระเป๋า ใหม่"), QStringLiteral("Ελληνικά Παπούτσια"),
                                    QStringLiteral("Новая коллекция"), QStringLiteral("Café Crème Été"),
                                    QStringLiteral("🌸😀")};
        for (int row = 0; row < titles.size(); ++row) {
            // Each title must match its expected text and also equal its own NFC form, so no
            // decomposed accents reach the list.
            QCOMPARE(List()->GetItemText(row, 1), titles[row]);
            QCOMPARE(List()->GetItemText(row, 1), List()->GetItemText(row, 1).normalized(QString::NormalizationForm_C));
        }
        // Their photos too, in both views.
        DoubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->AlbumJobRunning() && List()->GetItemCount() == 3, 20000);
        // Opening album 0 lists three photos; the file name of photo 1 mixes several scripts and
        // an emoji, and column 2 must show it whole.
        QCOMPARE(List()->GetItemText(1, 2), QStringLiteral("사진 ภาพ Фото 📷.jpg"));
        m_dlg->OnThumbnailMode();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->ThumbnailJobRunning() && List()->GetItemCount() == 3, 20000);
        // In thumbnail mode column 0 holds the file name among other caption text, so containment
        // is checked in place of equality.
        QVERIFY(List()->GetItemText(1, 0).contains(QStringLiteral("사진 ภาพ Фото 📷.jpg")));
    }

    void aRedesignedStoreIsSaidPlainly() {
        OpenStore();
        Combo(IDC_ADDRESS)->setEditText(Address(SampleService::YupooStore, "redesign"));
        Click(IDC_SEARCH);
        // The wait ends once the search has stopped and exactly one message has been shown.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->IsSearching() && m_host->messages.size() == 1, 20000);
        QVERIFY(m_host->messages[0].startsWith(QStringLiteral("网站的页面格式无法识别，网站可能已经改版，没有读到相册")));
        // The message names the albums page that could not be read, and the list stays empty.
        QVERIFY(m_host->messages[0].contains(QStringLiteral("https://redesign.x.yupoo.com/albums")));
        QCOMPARE(List()->GetItemCount(), 0);
    }
};

QTEST_MAIN(TestWindowStore)
#include "test_window_store.moc"
