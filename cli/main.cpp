// albumdownload-cli: the command-line front end over the same jobs as the window.
//   albumdownload-cli albums ADDRESS [--json]
//   albumdownload-cli photos ADDRESS N [--json]
//   albumdownload-cli download ADDRESS --to DIR [--albums LIST] [--naming 0|1|2]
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

const int kExitUsage = 2;
const int kExitIncomplete = 3; // pages that could not be read: the output holds what was read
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

int Usage(const char* problem = nullptr) {
    if (problem)
        fprintf(stderr, "albumdownload-cli: %s\n", problem);
    fprintf(stderr,
            "usage: albumdownload-cli albums ADDRESS [--json] [--page-pause MS]\n"
            "       albumdownload-cli photos ADDRESS N [--json] [--page-pause MS]\n"
            "       albumdownload-cli download ADDRESS --to DIR [--albums LIST] [--naming 0|1|2] [--page-pause MS]\n"
            "ADDRESS is a Yupoo album-list page or a Picasa Web Albums gallery; N and LIST count albums from 1\n"
            "(LIST like 1,3-5). The naming option defaults to the one in ./config.ini, else 0.\n"
            "A page that fails is asked for again up to 4 times, after MS milliseconds (default 1000), then\n"
            "twice as long each time. Exit codes: 0 done, 1 no album, 2 usage, 3 pages that could not be\n"
            "read (listed on stderr), 5 a photo that could not be written, 130 stopped.\n");
    return kExitUsage;
}

struct Options {
    std::string command, address, album, target, albums;
    int naming = -1;
    int pagePauseMs = 1000;
    bool json = false;
};

bool ParseOptions(int argc, char** argv, Options& o, std::string& problem) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                problem = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string naming;
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--to") {
            if (!value(o.target))
                return false;
        } else if (arg == "--albums") {
            if (!value(o.albums))
                return false;
        } else if (arg == "--page-pause") {
            std::string ms;
            if (!value(ms))
                return false;
            if (ms.empty() || ms.find_first_not_of("0123456789") != std::string::npos || ms.size() > 7) {
                problem = "--page-pause takes a number of milliseconds";
                return false;
            }
            o.pagePauseMs = atoi(ms.c_str());
        } else if (arg == "--naming") {
            if (!value(naming))
                return false;
            if (naming != "0" && naming != "1" && naming != "2") {
                problem = "--naming takes 0, 1 or 2";
                return false;
            }
            o.naming = naming[0] - '0';
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    const size_t wanted = positional.empty() ? 0 : positional[0] == "photos" ? 3 : 2;
    if (positional.empty() || positional.size() != wanted) {
        problem = positional.empty() ? "no command" : "wrong number of arguments";
        return false;
    }
    o.command = positional[0];
    o.address = positional[1];
    if (o.command == "photos")
        o.album = positional[2];
    if (o.command != "albums" && o.command != "photos" && o.command != "download") {
        problem = "unknown command " + o.command;
        return false;
    }
    if (o.command == "download" && o.target.empty()) {
        problem = "download needs --to DIR";
        return false;
    }
    if (o.command != "download" && (!o.target.empty() || !o.albums.empty() || o.naming >= 0)) {
        problem = "--to, --albums and --naming belong to download";
        return false;
    }
    return true;
}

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
    std::string problem;
    if (argc >= 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")))
        return Usage(), 0;
    if (!ParseOptions(argc, argv, o, problem))
        return Usage(problem.c_str());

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
            ReportPageFailures(failures);
            return kExitIncomplete;
        }
        fprintf(stderr, "albumdownload-cli: no album found at %s\n", o.address.c_str());
        return 1;
    }
    const int count = static_cast<int>(gallery.m_albums.size());

    if (o.command == "albums") {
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

    if (o.command == "photos") {
        std::vector<int> which;
        if (!ParseAlbumSelection(o.album, count, which) || which.size() != 1)
            return Usage(("album number must be one of 1.." + std::to_string(count)).c_str());
        const AlbumPtr album = gallery.m_albums[static_cast<size_t>(which[0])];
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
        return Usage(("--albums takes numbers from 1 to " + std::to_string(count) + ", like 1,3-5").c_str());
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
    const DownloadOutcome outcome = RunDownloadJob(job);
    view.EndLine();
    if (watcher.Interrupted()) {
        fprintf(stderr, "已停止：%d 张图片已下载，保存在 %s\n", view.PhotosDone(), o.target.c_str());
        return kExitStopped;
    }
    failures.insert(failures.end(), outcome.pageFailures.begin(), outcome.pageFailures.end());
    ReportPageFailures(failures);
    if (!outcome.strFileError.IsEmpty())
        return kExitFileError;
    return failures.empty() ? 0 : kExitIncomplete;
}
