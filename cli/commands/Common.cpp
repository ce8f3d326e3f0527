#include "cli/commands/Commands.h"

#include "cli/CliViews.h"
#include "core/CodePage.h"
#include "core/EntryList.h"
#include "sites/AddressRecognition.h"

#include <cstdio>
#include <pthread.h>
#include <unistd.h>

namespace {
const int kGraceSeconds = 5;
} // namespace

CInterruptWatcher::CInterruptWatcher(CStopToken& stop) : m_stop(stop) {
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
            // The stop ends every job within moments. Should anything still hold the program, it
            // ends anyway: at a second Ctrl-C at once, else after a grace period.
            const timespec grace{kGraceSeconds, 0};
            const int next = sigtimedwait(&m_set, nullptr, &grace);
            if (next == SIGUSR1)
                return;
            static const char text[] = "\nalbumdownload-cli: 已停止\n";
            const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
            (void)written;
            _exit(kExitStopped);
        }
    });
}

CInterruptWatcher::~CInterruptWatcher() {
    pthread_kill(m_thread.native_handle(), SIGUSR1);
    m_thread.join();
}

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

void ReportSkippedAlbums(const DownloadOutcome& outcome) {
    if (!outcome.skippedAlbums.empty()) {
        fprintf(stderr, "以下相册没有下载（%d 本）：\n", static_cast<int>(outcome.skippedAlbums.size()));
        for (const SkippedAlbum& a : outcome.skippedAlbums)
            fprintf(stderr, "  %s：%s\n", ToUtf8(a.album).c_str(), ToUtf8(a.reason).c_str());
    }
    for (const CString& warning : outcome.warnings)
        fprintf(stderr, "注意：%s\n", ToUtf8(warning).c_str());
}

void WriteOut(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

int ReadGallery(CliSession& session, const CInterruptWatcher& watcher) {
    GalleryInfo& gallery = session.gallery;
    gallery.m_strAddress = CString(Utf8ToGbk(session.options.address));
    CVectorEntryList addresses;
    if (RecognizeGalleryAddress(gallery, addresses, [](const CString&) {}) != Recognition::Accepted) {
        fprintf(stderr, "%s\n", ToUtf8(UnrecognisedAddressMessage()).c_str());
        return kExitUsage;
    }
    gallery.m_albums.clear();
    CCliScanView view(stderr);
    session.failures = ScanGallery(gallery, session.http, view, session.stop, session.retry);
    if (watcher.Interrupted())
        return kExitStopped;
    if (!gallery.m_albums.empty())
        return -1;
    if (const PageFailure* f = FirstUnrecognised(session.failures)) {
        fprintf(stderr, "albumdownload-cli: %s\n", ToUtf8(f->reason).c_str());
        ReportPageFailures(session.failures);
        return kExitUnrecognised;
    }
    if (!session.failures.empty()) {
        fprintf(stderr, "albumdownload-cli: 没有找到相册，因为页面读取失败：%s\n",
                ToUtf8(session.failures.front().error).c_str());
        ReportPageFailures(session.failures);
        return kExitUnreadable;
    }
    fprintf(stderr, "albumdownload-cli: no album found at %s\n", session.options.address.c_str());
    return kExitNoAlbum;
}
