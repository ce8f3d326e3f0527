// The window in the desktop's language, as the program starts it: English under an English locale,
// Chinese under a Chinese one and under "C". Run once per environment (EXPECT_LANGUAGE: en or zh);
// download.ini's choice outweighs the desktop, and a change in the settings dialog applies at once.
#include "lang/Catalogue.h"
#include "tests/gui/GuiTestHost.h"
#include "tests/testlib/TestUtils.h"
#include "ui/app/AlbumDownloadApp.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <fstream>

class TestLanguage : public QObject {
    Q_OBJECT

    static bool English() { return qgetenv("EXPECT_LANGUAGE") == "en"; }
    static QString Caption(const CAlbumDownloadDlg& dlg, int id) {
        return static_cast<QPushButton*>(dlg.Controls().Widget(id))->text();
    }

private slots:
    void initTestCase() { QVERIFY(LoadCatalogue()); }

    void theWindowSpeaksTheDesktopsLanguage() {
        CSandbox box;
        box.EnterAsWorkingDirectory();
        UseLanguage(LanguageFor(LoadDownloadSettings(g_szDownloadFile).language));
        QCOMPARE(CurrentLanguage(), English() ? Language::English : Language::Chinese);
        CTestHost host;
        CAlbumDownloadDlg dlg(host, VendorSettings());
        const QStringList expected = English() ? QStringList{"Download", "Search", "Quit", "All"}
                                               : QStringList{"下载", "搜索图片", "退出", "全选"};
        QCOMPARE((QStringList{Caption(dlg, IDC_DOWNLOAD), Caption(dlg, IDC_SEARCH), Caption(dlg, IDC_QUIT),
                              Caption(dlg, IDC_SELECT_ALL)}),
                 expected);
        QCOMPARE(dlg.windowTitle(), English() ? QStringLiteral("pixvane Album Downloader V4.1.1")
                                              : QStringLiteral("霁帆相册下载V4.1.1"));
        // album.ini, made at this first start, says what goes in the address box in the same language.
        QCOMPARE(dlg.Controls().address->currentText(), English() ? QStringLiteral("http://... (enter a gallery address)")
                                                                  : QStringLiteral("http://... (请输入相册网址)"));
        // The texts the jobs make, and Qt's own buttons, follow.
        QCOMPARE(Tr("DownloadJob", "下载完成！"), English() ? CString("Download complete!") : CString("下载完成！"));
        QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(question.button(QMessageBox::Cancel)->text(), English() ? QStringLiteral("Cancel") : QStringLiteral("取消"));
    }

    void downloadIniOutweighsTheDesktopAndTheSwitchAppliesAtOnce() {
        CSandbox box;
        box.EnterAsWorkingDirectory();
        std::ofstream(box.File("download.ini")) << (English() ? "language=zh\n" : "language=en\n");
        UseLanguage(LanguageFor(LoadDownloadSettings(g_szDownloadFile).language));
        CTestHost host;
        CAlbumDownloadDlg dlg(host, VendorSettings());
        QCOMPARE(Caption(dlg, IDC_DOWNLOAD), English() ? QStringLiteral("下载") : QStringLiteral("Download"));
        // Back to the desktop's language, as the settings dialog's OK does: every text changes.
        UseLanguage(English() ? Language::English : Language::Chinese);
        QTRY_COMPARE(Caption(dlg, IDC_DOWNLOAD), English() ? QStringLiteral("Download") : QStringLiteral("下载"));
        QCOMPARE(dlg.windowTitle(), English() ? QStringLiteral("pixvane Album Downloader V4.1.1")
                                              : QStringLiteral("霁帆相册下载V4.1.1"));
        QCOMPARE(dlg.ListMenu(-1), nullptr);
        // The manual opened before the switch is shown again in the new language.
        host.noOpener = true; // no application for the manual: the program's own window shows it
        dlg.OpenManual();
        QPointer<CManualWindow> before = dlg.ManualWindow();
        QVERIFY(before);
        UseLanguage(English() ? Language::Chinese : Language::English);
        QTRY_VERIFY(!before);
        dlg.OpenManual();
        QVERIFY(dlg.ManualWindow());
        QCOMPARE(dlg.ManualWindow()->windowTitle(), English() ? QStringLiteral("霁帆相册下载 使用手册")
                                                              : QStringLiteral("pixvane Album Downloader manual"));
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
