// albumdownload-cli: the command-line front end over the same jobs as the window.
//   albumdownload-cli albums ADDRESS [--json]
//   albumdownload-cli photos ADDRESS N [--json]
//   albumdownload-cli download ADDRESS --to DIR [--albums LIST] [--naming 0|1|2] [--jobs N] [--retries N]
//                              [--update [--recheck]]
// This file reads the options; each command is a function of its own under commands/.
#include "cli/ParseErrors.h"
#include "cli/commands/Commands.h"
#include "lang/Catalogue.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // The desktop's language (LANG, LANGUAGE): English for "en…", else Chinese, as the window does.
    LoadCatalogue();
    UseLanguage(SystemLanguage());
    CliSession session;
    CliOptions& o = session.options;
    CLI::App app{Tr("CliMain", "霁帆相册下载的命令行：列出网络相册的相册和图片，并把相册下载到本地。\n"
                   "ADDRESS 是今天的 Yupoo 店铺（https://用户名.x.yupoo.com/、分类或单本相册）、共享的 Google 相册\n"
                   "（https://photos.app.goo.gl/代码），或旧的 Yupoo 相册列表页、Picasa 网络相册首页；相册从 1 开始编号。\n"
                   "退出码：0 完成，1 没有相册，2 用法有误，3 有页面没读到或有图片没下载成功（已列出），\n"
                   "4 页面读取失败、什么也没找到，5 图片无法写入，\n"
                   "6 页面格式无法识别（网站可能已经改版），130 已停止。").Str(),
                 "albumdownload-cli"};
    app.set_version_flag("--version", "albumdownload-cli 4.1.1", Tr("CliMain", "显示版本后退出").Str());
    app.require_subcommand(1);
    auto addCommon = [&](CLI::App* command) {
        command->add_option("ADDRESS", o.address, Tr("CliMain", "相册首页地址").Str())->required();
        command->add_option("--page-pause", o.pagePauseMs,
                            Tr("CliMain", "页面读取失败后，再试之前等待的毫秒数（默认 1000，每次加倍，最多再试 4 次）").Str())
            ->check(CLI::Range(0, 600000).description(Tr("CliMain", "0 到 600000").Str()));
    };
    CLI::App* albums = app.add_subcommand("albums", Tr("CliMain", "列出相册（制表符分隔，或 --json）").Str());
    addCommon(albums);
    albums->add_flag("--json", o.json, Tr("CliMain", "以 JSON 数组输出").Str());
    CLI::App* photos = app.add_subcommand("photos", Tr("CliMain", "列出第 N 本相册的图片").Str());
    addCommon(photos);
    photos->add_option("N", o.album, Tr("CliMain", "相册编号，从 1 开始").Str())->required();
    photos->add_flag("--json", o.json, Tr("CliMain", "以 JSON 数组输出").Str());
    CLI::App* download = app.add_subcommand("download", Tr("CliMain", "下载相册，每本相册一个新文件夹").Str());
    addCommon(download);
    download->add_option("--to", o.target, Tr("CliMain", "保存到的文件夹（没有时会建立）").Str())->required();
    download->add_option("--albums", o.albums, Tr("CliMain", "要下载的相册，如 1,3-5（默认全部）").Str());
    download->add_option("--naming", o.naming, Tr("CliMain", "命名方式：0 相册文件名，1 原始文件名，2 自动编号（默认取 ./config.ini，否则 0）").Str())
        ->check(CLI::Range(0, 2).description(Tr("CliMain", "0 到 2").Str()));
    CLI::Option* transfers = download->add_option("--jobs", o.transfers, Tr("CliMain", "同时下载的图片数（默认 4；今天的 Yupoo 相册默认 3）").Str())
                            ->check(CLI::Range(1, 16).description(Tr("CliMain", "1 到 16").Str()));
    download->add_flag("--update", o.update,
                       Tr("CliMain", "更新：每本相册放进以前下载它的文件夹，只下载还没有下载的图片；已经完整、列表里张数和更新时间都没变的相册不再读取").Str());
    download->add_flag("--recheck", o.recheck,
                       Tr("CliMain", "和 --update 一起用：每本相册都重新读一遍（默认跳过保存地址里已经完整、张数和更新时间都没变的相册）").Str());
    download->add_option("--retries", o.retries, Tr("CliMain", "一张图片最多请求几次，之后跳过它（默认 5）").Str())->check(CLI::Range(1, 1000).description(Tr("CliMain", "1 到 1000").Str()));
    SpeakLanguage(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        fprintf(stderr, "albumdownload-cli: %s\n%s\n", ParseErrorText(e).c_str(),
                Tr("CliMain", "运行 albumdownload-cli --help 查看用法。").Str().c_str());
        return kExitUsage;
    }
    const std::string command = app.get_subcommands().front()->get_name();
    o.transfersChosen = transfers->count() > 0;

    // A file-size limit makes a write fail (EFBIG) rather than end the process.
    signal(SIGXFSZ, SIG_IGN);
    // A TLS connection the server has closed fails a write with EPIPE instead of ending the program
    // (libcurl is told not to touch signals, since jobs run on threads of their own).
    signal(SIGPIPE, SIG_IGN);
    CInterruptWatcher watcher(session.stop);
    session.retry.firstPause = std::chrono::milliseconds(o.pagePauseMs);
    if (command == "download")
        if (const int exit = PrepareTarget(o.target); exit >= 0)
            return exit;
    if (command == "download" && o.albums.empty())
        return RunWholeGalleryDownload(session, watcher);
    if (const int exit = SearchGallery(session, watcher); exit >= 0)
        return exit;
    if (command == "albums")
        return RunAlbumsCommand(session, watcher);
    if (command == "photos")
        return RunPhotosCommand(session, watcher);
    return RunDownloadCommand(session, watcher);
}
