// The settings dialog and the about box.
#include "tests/testlib/TestUtils.h"
#include "ui/about/AboutBoxDlg.h"
#include "settings/ListFiles.h"
#include "ui/settings/SetPictureDlg.h"

#include "lang/Catalogue.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <atomic>
#include <memory>

// Each private slot is one test, and Qt Test runs init before each and cleanup after it, so every
// test gets a fresh sandbox as the working directory where config.ini and download.ini are
// written.
class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<CSandbox> m_box;
    // Collects the files the dialog asks to open through the callback built in Settings, so the
    // help button can be checked without opening anything.
    QStringList m_opened;
    std::atomic<int> m_option{0}; // the window's naming option, which the dialog changes
    DownloadSettings m_downloads; // the window's download settings, which OK changes

    // The tests read m_option and m_downloads after clicking to see what the dialog changed; the
    // callback only appends the requested file to m_opened.
    std::unique_ptr<CSetPictureDlg> Settings() {
        auto dlg = std::make_unique<CSetPictureDlg>(m_option, m_downloads, [this](const QString& f) { m_opened.append(f); });
        dlg->show();
        return dlg;
    }
    // Finds a button by its visible caption, so the Chinese texts used by the tests must match the
    // current language; returns nullptr when no caption matches.
    QPushButton* ButtonOf(QWidget& dlg, const QString& text) {
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    // Writes config.ini in the sandbox and loads the naming option from it. For example, "7" loads
    // as 7, which test 394 relies on, with the current option as the second argument.
    void StartWithConfig(const std::string& bytes) {
        WriteFileBytes(m_box->File("config.ini"), bytes);
        m_option = LoadNamingOption(g_szConfigFile, m_option.load());
    }

private slots:
    // m_option and m_opened are reset here, but m_downloads is not, which is why
    // theDownloadSettingsAreKeptByOkOnly sets it to the defaults itself.
    void init() {
        m_box = std::make_unique<CSandbox>();
        m_box->EnterAsWorkingDirectory();
        m_opened.clear();
        m_option = 0;
    }
    void cleanup() { m_box.reset(); }

    // For each option 0 to 2, only the radio button with the same index is checked.
    void theCheckedButtonIsTheOption() {
        for (int option : {0, 1, 2}) {
            m_option = option;
            auto dlg = Settings();
            for (int i = 0; i < 3; ++i)
                QCOMPARE(dlg->Radio(i)->isChecked(), i == option);
        }
        QCOMPARE(Settings()->Radio(1)->text(), QStringLiteral("按原始文件名下载 "));
    }

    // A radio click changes m_option at once, before OK. OK then writes the digit as the whole of
    // config.ini and hides the dialog. Each round starts again from a file holding "0".
    void eachChoiceTakesEffectAtOnceAndOkKeepsIt() {
        for (int option : {0, 1, 2}) {
            StartWithConfig("0");
            auto dlg = Settings();
            QTest::mouseClick(dlg->Radio(option), Qt::LeftButton);
            QCOMPARE(m_option.load(), option);
            QTest::mouseClick(ButtonOf(*dlg, QStringLiteral("确定")), Qt::LeftButton);
            QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::to_string(option));
            QVERIFY(!dlg->isVisible());
        }
    }

    // Close keeps the new option in memory but leaves the file as it was.
    void closeKeepsTheFile() {
        StartWithConfig("2");
        auto dlg = Settings();
        QTest::mouseClick(dlg->Radio(1), Qt::LeftButton);
        QTest::mouseClick(ButtonOf(*dlg, QStringLiteral("关闭")), Qt::LeftButton);
        QCOMPARE(m_option.load(), 1); // for the rest of this run
        QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::string("2"));
    }

    // An option outside 0 to 2 checks no radio button, and OK without a click writes the same
    // value back.
    void aHandEditedOptionIsShownAsNoneAndWrittenBack() {
        StartWithConfig("7");
        auto dlg = Settings();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!dlg->Radio(i)->isChecked());
        QTest::mouseClick(ButtonOf(*dlg, QStringLiteral("确定")), Qt::LeftButton);
        QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::string("7"));
        // Only the first byte is written over.
        StartWithConfig("12");
        auto again = Settings();
        QTest::mouseClick(again->Radio(0), Qt::LeftButton);
        QTest::mouseClick(ButtonOf(*again, QStringLiteral("确定")), Qt::LeftButton);
        QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::string("02"));
    }

    // The defaults are 4 transfers and 5 retries. Close throws away the spin box values and writes
    // no download.ini. OK copies them into m_downloads and writes one CRLF line per value, without
    // touching config.ini.
    void theDownloadSettingsAreKeptByOkOnly() {
        StartWithConfig("1");
        m_downloads = DownloadSettings();
        auto dlg = Settings();
        QCOMPARE(dlg->TransfersBox()->value(), 4);
        QCOMPARE(dlg->RetriesBox()->value(), 5);
        dlg->TransfersBox()->setValue(8);
        dlg->RetriesBox()->setValue(3);
        QTest::mouseClick(ButtonOf(*dlg, QStringLiteral("关闭")), Qt::LeftButton);
        QCOMPARE(m_downloads.nTransfers, 4);
        QVERIFY(!FileExists(m_box->File("download.ini")));
        auto again = Settings();
        again->TransfersBox()->setValue(8);
        again->RetriesBox()->setValue(3);
        QTest::mouseClick(ButtonOf(*again, QStringLiteral("确定")), Qt::LeftButton);
        QCOMPARE(m_downloads.nTransfers, 8);
        QCOMPARE(m_downloads.nRetries, 3);
        QCOMPARE(ReadFileBytes(m_box->File("download.ini")), std::string("jobs=8\r\nretries=3\r\n"));
        QCOMPARE(ReadFileBytes(m_box->File("config.ini")), std::string("1")); // the naming digit as before
        const DownloadSettings read = LoadDownloadSettings(g_szDownloadFile);
        QCOMPARE(read.nTransfers, 8);
        QCOMPARE(read.nRetries, 3);
        // The update mode and its recheck: kept by OK, the recheck only with the update mode.
        auto modes = Settings();
        // The recheck box is disabled until the update box is checked.
        QVERIFY(!modes->RecheckBox()->isEnabled());
        modes->UpdateBox()->setChecked(true);
        QVERIFY(modes->RecheckBox()->isEnabled());
        modes->RecheckBox()->setChecked(true);
        QTest::mouseClick(ButtonOf(*modes, QStringLiteral("确定")), Qt::LeftButton);
        QVERIFY(m_downloads.bUpdate && m_downloads.bRecheck);
        QCOMPARE(ReadFileBytes(m_box->File("download.ini")), std::string("jobs=8\r\nretries=3\r\nupdate=1\r\nrecheck=1\r\n"));
        QVERIFY(LoadDownloadSettings(g_szDownloadFile).bUpdate && LoadDownloadSettings(g_szDownloadFile).bRecheck);
        // Numbers out of range, and lines of other kinds, leave the defaults.
        WriteFileBytes(m_box->File("download.ini"), "jobs=99\nretries=0\nnoise\n");
        // jobs=99 and retries=0 are rejected, so the defaults 4 and 5 come back, and the "noise"
        // line is ignored.
        QCOMPARE(LoadDownloadSettings(g_szDownloadFile).nTransfers, 4);
        QCOMPARE(LoadDownloadSettings(g_szDownloadFile).nRetries, 5);
    }

    // The help button hands the manual's file name to the callback, which only records it.
    void theHelpButtonOpensTheManual() {
        auto dlg = Settings();
        QTest::mouseClick(ButtonOf(*dlg, QStringLiteral("查看帮助文档")), Qt::LeftButton);
        QCOMPARE(m_opened, QStringList{QStringLiteral("霁帆相册下载V3.5使用手册.doc")});
    }

    // The file dialog is forced to Qt's own widgets so its labels and buttons can be found with
    // findChildren and their texts compared.
    void qtsOwnButtonsAndDialogsAreChinese() {
        UseLanguage(Language::Chinese);
        QMessageBox box(QMessageBox::Information, QStringLiteral("霁帆相册下载"), QStringLiteral("下载完成！"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QFileDialog browser(nullptr, QStringLiteral("选择相册要保存的文件夹"));
        browser.setOption(QFileDialog::DontUseNativeDialog);
        browser.setFileMode(QFileDialog::Directory);
        QStringList texts;
        for (QLabel* label : browser.findChildren<QLabel*>())
            texts << label->text();
        for (QPushButton* button : browser.findChildren<QPushButton*>())
            texts << button->text();
        QVERIFY2(texts.contains(QStringLiteral("查找范围：")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("选择(&C)")) && texts.contains(QStringLiteral("取消")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Two boxes built separately must show the same text. After the second is shown, QTRY_VERIFY
    // keeps checking until layout gives the scroll bar a range above zero.
    void theAboutBoxShowsTheSameTextEachTime() {
        CAboutBoxDlg first;
        const QString text = first.ContactEdit()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("霁帆相册下载 V4.1.1")));
        QVERIFY(first.ContactEdit()->isReadOnly());
        QCOMPARE(first.windowTitle(), QStringLiteral("关于相册下载"));
        CAboutBoxDlg second;
        QCOMPARE(second.ContactEdit()->toPlainText(), text);
        QCOMPARE(second.ContactText(), first.ContactText());
        // The text is longer than the box: it scrolls.
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY(second.ContactEdit()->verticalScrollBar()->maximum() > 0);
    }
};

// QTEST_MAIN makes the main function that runs the slots. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
