/*
 * Turns the command line and environment into the vendor site's settings, the addresses and folder
 * to put first, and a transfer count. It then builds the main dialog from these and runs it
 * modally. ReadSettings must run before InitInstance, which only reads the members ReadSettings
 * filled. With --from-menu, ReadSettings also changes the working directory that InitInstance then
 * loads download.ini from.
 */
#include "ui/app/AlbumDownloadApp.h"

#include "core/CodePage.h"
#include "lang/Catalogue.h"
#include "settings/ListFiles.h"
#include "ui/controls/Translations.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace {
// The command-line option wins over the environment variable; with neither, the result is an empty
// string.
CString Setting(const QCommandLineParser& parser, const QString& option, const char* variable) {
    QString value;
    if (parser.isSet(option))
        value = parser.value(option);
    else if (const char* env = getenv(variable))
        value = QString::fromLocal8Bit(env);
    return FromQt(value);
}
} // namespace

bool CAlbumDownloadApp::ReadSettings(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(TrQ("AlbumDownloadApp", "霁帆相册下载：列出并下载 Yupoo、Google 相册和 Picasa 网络相册"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("site"), TrQ("AlbumDownloadApp", "厂商网站地址（结尾不带 /）"), QStringLiteral("URL")});
    parser.addOption({QStringLiteral("banner"), TrQ("AlbumDownloadApp", "横幅图片的文件名"), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("banner-link"), TrQ("AlbumDownloadApp", "点击横幅打开的地址"), QStringLiteral("URL")});
    parser.addOption({QStringLiteral("address"), TrQ("AlbumDownloadApp", "放在相册地址列表最前面的地址（可以给几个；不写入 album.ini）"),
                      QStringLiteral("URL")});
    parser.addOption({QStringLiteral("folder"), TrQ("AlbumDownloadApp", "放在保存地址列表最前面的文件夹（不写入 savedir.ini）"),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("from-menu"),
                      TrQ("AlbumDownloadApp", "从桌面菜单启动：程序的文件（config.ini 等）放在用户的配置文件夹里")});
    parser.addOption({QStringLiteral("jobs"), TrQ("AlbumDownloadApp", "一本相册同时下载的图片数（1 到 16，默认 4）"),
                      QStringLiteral("N")});
    // An unknown option or a missing value stops the start here; main then returns 2.
    if (!parser.parse(arguments)) {
        fprintf(stderr, "albumdownload: %s\n", qPrintable(parser.errorText()));
        return false;
    }
    // --help prints and ends the process with 0 before any setting is read.
    if (parser.isSet(QStringLiteral("help"))) {
        fputs(qPrintable(parser.helpText()), stdout);
        exit(0);
    }
    m_vendor.m_strSiteAddress = Setting(parser, QStringLiteral("site"), "ALBUMDOWNLOAD_SITE");
    while (m_vendor.m_strSiteAddress.GetLength() > 0 && m_vendor.m_strSiteAddress.Right(1) == "/")
        m_vendor.m_strSiteAddress = m_vendor.m_strSiteAddress.Left(m_vendor.m_strSiteAddress.GetLength() - 1);
    m_vendor.m_strBannerImage = Setting(parser, QStringLiteral("banner"), "ALBUMDOWNLOAD_BANNER");
    // Only a whole number from 1 to 16 is accepted; "0", "17" or "four" stop the start, and
    // leaving it out keeps 0.
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        const int jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || jobs < 1 || jobs > 16) {
            fprintf(stderr, "albumdownload: %s\n", qPrintable(TrQ("AlbumDownloadApp", "--jobs 要的是 1 到 16 之间的数字")));
            return false;
        }
        m_nDownloadTransfers = jobs;
    }
    if (parser.isSet(QStringLiteral("from-menu"))) {
        // Started from the menu the working directory is wherever the desktop was: the line files
        // go to the user's config folder instead of cluttering it.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // With no such location, or if it cannot be created, the working directory stays where it
        // was.
        if (!folder.isEmpty() && QDir().mkpath(folder))
            QDir::setCurrent(folder);
    }
    // --address may be repeated; the values keep the order they were given in.
    m_firstAddresses = parser.values(QStringLiteral("address"));
    m_strFirstFolder = parser.value(QStringLiteral("folder"));
    m_vendor.m_strBannerLink = Setting(parser, QStringLiteral("banner-link"), "ALBUMDOWNLOAD_BANNER_LINK");
    return true;
}

bool CAlbumDownloadApp::InitInstance() {
    // download.ini's choice, read where the program keeps its files (--from-menu moved there).
    UseLanguage(LanguageFor(LoadDownloadSettings(g_szDownloadFile).language));
    CDesktopHost host;
    CAlbumDownloadDlg dlg(host, m_vendor);
    // The first address given is the one shown, the others follow it in the list.
    for (int i = m_firstAddresses.size() - 1; i >= 0; --i)
        dlg.OfferFirstEntries(m_firstAddresses[i], QString());
    dlg.OfferFirstEntries(QString(), m_strFirstFolder);
    // 0 means --jobs was not given, so the dialog keeps the count it has.
    if (m_nDownloadTransfers > 0)
        dlg.SetDownloadTransfers(m_nDownloadTransfers);
    // Blocks until the window closes; host and dlg are locals and live through the whole modal
    // run.
    dlg.exec();
    return false;
}
