// albumdownload-cli: the command-line front end over the same jobs as the window.
//   albumdownload-cli albums ADDRESS [--json]
//   albumdownload-cli photos ADDRESS N [--json]
//   albumdownload-cli download ADDRESS --to DIR [--albums LIST] [--naming 0|1|2] [--jobs N] [--retries N]
//                              [--update]
#include "cli/CliOutput.h"
#include "cli/CliViews.h"
#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/NamingOption.h"
#include "core/RecordColumns.h"
#include "download/DownloadJob.h"
#include "sites/AddressRecognition.h"
#include "sites/ScanJobs.h"
#include "ui/settings/ListFiles.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int kExitNoAlbum = 1;
const int kExitUsage = 2;
const int kExitIncomplete = 3; // pages that could not be read, or photos given up: the output holds the rest
const int kExitUnreadable = 4; // nothing found because a page could not be read (offline, refused, 404, 5xx)
const int kExitFileError = 5;  // a photo could not be written
const int kExitStopped = 130;

// Lists the pages that could not be read; the exit code then says the output is incomplete.
void ReportPageFailures(const PageFailures& failures) {
    if (failures.empty())
        return;
    fprintf(stderr, "以下页面读取失败（%d 个）：\n", static_cast<int>(failures.size()));
    for (const PageFailure& f : failures)
        fprintf(stderr, "  %s\n    %s\n", ToUtf8(PageFailureText(f)).c_str(), ToUtf8(f.address).c_str());
}

void ReportFailedPhotos(const std::vector<FailedPhoto>& photos) {
    if (photos.empty())
        return;
    fprintf(stderr, "以下图片没有下载成功（%d 张）：\n", static_cast<int>(photos.size()));
    for (const FailedPhoto& p : photos)
        fprintf(stderr, "  %s / %s：%s\n    %s\n", ToUtf8(p.album).c_str(), ToUtf8(p.name).c_str(),
                ToUtf8(p.error).c_str(), ToUtf8(p.address).c_str());
}

struct Options {
    std::string address, target, albums;
    int album = 0;
    int naming = -1;
    int pagePauseMs = 1000;
    int jobs = 4;
    int retries = 5;
    bool json = false;
    bool update = false;
};

// Ctrl-C (and SIGTERM) stop the job as the stop button does. The signals are taken by a thread of
// their own, which may set the token; a plain handler could not.
class CInterruptWatcher {
public:
    explicit CInterruptWatcher(CStopToken& stop) : m_stop(stop) {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGINT);
        sigaddset(&m_set, SIGTERM);
        sigaddset(&m_set, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
        m_thread = std::thread([this] {
            int sig = 0;
            while (sigwait(&m_set, &sig) == 0) {
                if (sig == SIGUSR1)
                    return;
                m_bInterrupted = true;
                m_stop.Stop();
            }
        });
    }
    ~CInterruptWatcher() {
        pthread_kill(m_thread.native_handle(), SIGUSR1);
        m_thread.join();
    }
    bool Interrupted() const { return m_bInterrupted; }

private:
    CStopToken& m_stop;
    sigset_t m_set;
    std::thread m_thread;
    std::atomic<bool> m_bInterrupted{false};
};

void Write(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

} // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"霁帆相册下载的命令行：列出 Yupoo 和 Picasa 网络相册的相册和图片，并把相册下载到本地。\n"
                 "ADDRESS 是 Yupoo 的相册列表页或 Picasa 网络相册的相册首页；相册从 1 开始编号。\n"
                 "退出码：0 完成，1 没有相册，2 用法有误，3 有页面没读到或有图片没下载成功（已列出），\n"
                 "4 页面读取失败、什么也没找到，5 图片无法写入，130 已停止。",
                 "albumdownload-cli"};
    app.set_version_flag("--version", "albumdownload-cli 4.1.1");
    app.require_subcommand(1);
    auto addCommon = [&](CLI::App* command) {
        command->add_option("ADDRESS", o.address, "相册首页地址")->required();
        command->add_option("--page-pause", o.pagePauseMs,
                            "页面读取失败后，再试之前等待的毫秒数（默认 1000，每次加倍，最多再试 4 次）")
            ->check(CLI::Range(0, 600000));
    };
    CLI::App* albums = app.add_subcommand("albums", "列出相册（制表符分隔，或 --json）");
    addCommon(albums);
    albums->add_flag("--json", o.json, "以 JSON 数组输出");
    CLI::App* photos = app.add_subcommand("photos", "列出第 N 本相册的图片");
    addCommon(photos);
    photos->add_option("N", o.album, "相册编号，从 1 开始")->required();
    photos->add_flag("--json", o.json, "以 JSON 数组输出");
    CLI::App* download = app.add_subcommand("download", "下载相册，每本相册一个新文件夹");
    addCommon(download);
    download->add_option("--to", o.target, "保存到的文件夹（必须已存在）")->required();
    download->add_option("--albums", o.albums, "要下载的相册，如 1,3-5（默认全部）");
    download->add_option("--naming", o.naming, "命名方式：0 相册文件名，1 原始文件名，2 自动编号（默认取 ./config.ini，否则 0）")
        ->check(CLI::Range(0, 2));
    download->add_option("--jobs", o.jobs, "一本相册同时下载的图片数（默认 4）")->check(CLI::Range(1, 16));
    download->add_flag("--update", o.update,
                       "更新：每本相册放进以前用 --update 下载时的文件夹，只下载还没有下载完整的图片");
    download->add_option("--retries", o.retries, "一张图片最多请求几次，之后跳过它（默认 5）")->check(CLI::Range(1, 1000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    }
    const std::string command = app.get_subcommands().front()->get_name();

    // A file-size limit makes a write fail (EFBIG) rather than end the process.
    signal(SIGXFSZ, SIG_IGN);
    CStopToken stop;
    CInterruptWatcher watcher(stop);
    PageRetry retry;
    retry.firstPause = std::chrono::milliseconds(o.pagePauseMs);

    GalleryInfo gallery;
    gallery.m_strAddress = CString(Utf8ToGbk(o.address));
    CVectorEntryList addresses;
    const Recognition r = RecognizeGalleryAddress(gallery, addresses, [](const CString&) {});
    if (r != Recognition::Accepted) {
        fprintf(stderr, "%s\n", ToUtf8(UnrecognisedAddressMessage()).c_str());
        return kExitUsage;
    }
    gallery.m_albums.clear();

    CHttpClient http;
    CCliScanView scanView(stderr);
    PageFailures failures = ScanGallery(gallery, http, scanView, stop, retry);
    if (watcher.Interrupted())
        return kExitStopped;
    if (gallery.m_albums.empty()) {
        if (!failures.empty()) {
            fprintf(stderr, "albumdownload-cli: 没有找到相册，因为页面读取失败：%s\n",
                    ToUtf8(failures.front().error).c_str());
            ReportPageFailures(failures);
            return kExitUnreadable;
        }
        fprintf(stderr, "albumdownload-cli: no album found at %s\n", o.address.c_str());
        return kExitNoAlbum;
    }
    const int count = static_cast<int>(gallery.m_albums.size());

    if (command == "albums") {
        if (o.json) {
            Write(AlbumsJson(gallery.m_albums));
        } else {
            Write(TsvLine(AlbumColumnHeaders()));
            for (int i = 0; i < count; ++i)
                Write(TsvLine(AlbumRowCells(*gallery.m_albums[static_cast<size_t>(i)], i)));
        }
        ReportPageFailures(failures);
        return failures.empty() ? 0 : kExitIncomplete;
    }

    if (command == "photos") {
        if (o.album < 1 || o.album > count) {
            fprintf(stderr, "albumdownload-cli: album number must be one of 1..%d\n", count);
            return kExitUsage;
        }
        const AlbumPtr album = gallery.m_albums[static_cast<size_t>(o.album - 1)];
        const PageFailures albumFailures =
            ScanAlbum(gallery.m_nSiteKind, album, http, scanView, stop, *gallery.m_pLock, retry);
        failures.insert(failures.end(), albumFailures.begin(), albumFailures.end());
        if (watcher.Interrupted())
            return kExitStopped;
        if (o.json) {
            Write(PhotosJson(album->m_photos));
        } else {
            Write(TsvLine(PhotoColumnHeaders()));
            for (size_t i = 0; i < album->m_photos.size(); ++i)
                Write(TsvLine(PhotoRowCells(album->m_photos[i], static_cast<int>(i))));
        }
        ReportPageFailures(failures);
        return failures.empty() ? 0 : kExitIncomplete;
    }

    // download
    std::vector<int> chosen;
    if (o.albums.empty()) {
        for (int i = 0; i < count; ++i)
            chosen.push_back(i);
    } else if (!ParseAlbumSelection(o.albums, count, chosen)) {
        fprintf(stderr, "albumdownload-cli: --albums takes numbers from 1 to %d, like 1,3-5\n", count);
        return kExitUsage;
    }
    for (int i : chosen)
        gallery.m_albums[static_cast<size_t>(i)]->m_bChecked = 1;

    const CString target(Utf8ToGbk(o.target));
    struct stat st;
    if (stat(o.target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fprintf(stderr, "albumdownload-cli: the target folder %s does not exist\n", o.target.c_str());
        return kExitUsage;
    }
    if (o.naming >= 0) {
        g_nNamingOption = o.naming;
    } else if (PathExists(g_szConfigFile)) {
        LoadListFile(g_szConfigFile, nullptr, ListFile_Config);
    }

    CCliDownloadView view(stderr, isatty(STDERR_FILENO) != 0);
    DownloadJobContext job{gallery, http, view, stop, [&] { return target; }, g_nNamingOption};
    job.pageRetry = retry;
    job.nJobs = o.jobs;
    job.photoRetry.attempts = o.retries;
    job.bUpdate = o.update;
    const DownloadOutcome outcome = RunDownloadJob(job);
    view.EndLine();
    if (watcher.Interrupted()) {
        fprintf(stderr, "已停止：%d 张图片已下载，保存在 %s\n", view.PhotosDone(), o.target.c_str());
        return kExitStopped;
    }
    failures.insert(failures.end(), outcome.pageFailures.begin(), outcome.pageFailures.end());
    ReportPageFailures(failures);
    ReportFailedPhotos(outcome.failedPhotos);
    if (!outcome.strFileError.IsEmpty())
        return kExitFileError;
    return failures.empty() && outcome.failedPhotos.empty() ? 0 : kExitIncomplete;
}
