// albumdownload-cli download ADDRESS --to DIR [...]: the chosen albums, one fresh folder each.
#include "cli/CliOutput.h"
#include "cli/CliViews.h"
#include "cli/commands/Commands.h"
#include "core/CodePage.h"
#include "core/FsPath.h"
#include "settings/ListFiles.h"

#include <cstdio>
#include <unistd.h>

int RunDownloadCommand(CliSession& session, const CInterruptWatcher& watcher) {
    const CliOptions& o = session.options;
    GalleryInfo& gallery = session.gallery;
    const int count = static_cast<int>(gallery.m_albums.size());
    std::vector<int> chosen;
    if (o.albums.empty()) {
        for (int i = 0; i < count; ++i)
            chosen.push_back(i);
    } else if (!ParseAlbumSelection(o.albums, count, chosen)) {
        fprintf(stderr, "albumdownload-cli: --albums 要的是 1 到 %d 之间的相册编号，例如 1,3-5\n", count);
        return kExitUsage;
    }
    for (int i : chosen)
        gallery.m_albums[static_cast<size_t>(i)]->m_bChecked = 1;

    const CString target(Utf8ToGbk(o.target)); // made before the gallery was read
    // The option given, else the one the window keeps in ./config.ini (never made here), else 0.
    int naming = o.naming;
    if (naming < 0)
        naming = PathExists(g_szConfigFile) ? LoadNamingOption(g_szConfigFile, 0) : 0;
    const std::atomic<int> namingOption{naming};

    CCliDownloadView view(stderr, isatty(STDERR_FILENO) != 0, chosen);
    DownloadJobContext job{gallery, session.http, view, session.stop, [&] { return target; }, namingOption};
    job.pageRetry = session.retry;
    job.nJobs = o.jobs;
    job.bJobsChosen = o.jobsChosen;
    job.photoRetry.attempts = o.retries;
    job.bUpdate = o.update;
    job.bRecheck = o.recheck;
    const DownloadOutcome outcome = RunDownloadJob(job);
    view.EndLine();
    if (watcher.Interrupted()) {
        fprintf(stderr, "已停止：%d 张图片已下载，保存在 %s\n", view.PhotosDone(), o.target.c_str());
        return kExitStopped;
    }
    PageFailures failures = session.failures;
    failures.insert(failures.end(), outcome.pageFailures.begin(), outcome.pageFailures.end());
    ReportPageFailures(failures);
    ReportFailedPhotos(outcome.failedPhotos);
    ReportSkippedAlbums(outcome);
    if (!outcome.strFileError.IsEmpty())
        return kExitFileError;
    return failures.empty() && outcome.failedPhotos.empty() && outcome.skippedAlbums.empty() ? kExitDone
                                                                                               : kExitIncomplete;
}
