/*
 * Code shared by the commands. It holds the signal watcher, stderr reports of unread pages, failed
 * photos and skipped albums, and the raw stdout writer. It also holds address recognition, the
 * verdict for a search without albums, and creating the target folder. SearchGallery runs
 * RecognizeAddress, then ScanGallery, then NoAlbumsFound when the list is empty. The other steps
 * share state through the CliSession: its options, stop token, gallery and page failures.
 */
#include "cli/commands/Commands.h"

#include "cli/CliViews.h"
#include "core/CodePage.h"
#include "core/EntryList.h"
#include "core/SystemError.h"
#include "sites/AddressRecognition.h"

#include "cli/CliOutput.h"
#include "core/Tr.h"

#include <cstdio>
#include <filesystem>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {
const int kGraceSeconds = 5;
} // namespace

struct CInterruptWatcher::Thread {
    std::thread thread;
};

CInterruptWatcher::CInterruptWatcher(CStopToken& stop) : m_stop(stop) {
    sigemptyset(&m_set);
    sigaddset(&m_set, SIGINT);
    sigaddset(&m_set, SIGTERM);
    sigaddset(&m_set, SIGUSR1);
    // Blocks the signals in the constructing thread. Threads started afterwards inherit the block,
    // so the signals are delivered through the sigwait below instead of their default action.
    pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    m_thread = std::make_unique<Thread>();
    // Made here, not at the grace period's end: the text is ready before anything may hold the program.
    const std::string stopped = "\nalbumdownload-cli: " + Tr("CliCommon", "已停止").Str() + "\n";
    m_thread->thread = std::thread([this, stopped] {
        int sig = 0;
        while (sigwait(&m_set, &sig) == 0) {
            // SIGUSR1 comes only from the destructor and ends the thread quietly.
            if (sig == SIGUSR1)
                return;
            m_bInterrupted = true;
            m_stop.Stop();
            // The stop ends every job within moments. Should anything still hold the program, it
            // ends anyway: at a second Ctrl-C at once, else after a grace period.
            const timespec grace{kGraceSeconds, 0};
            // sigtimedwait returns the next signal number, or -1 after the grace period. Anything
            // but SIGUSR1, whether a second Ctrl-C, SIGTERM or the timeout, ends the program.
            const int next = sigtimedwait(&m_set, nullptr, &grace);
            if (next == SIGUSR1)
                return;
            // write and _exit do not go through stdio buffers, and _exit runs no destructors or
            // atexit handlers.
            const ssize_t written = write(STDERR_FILENO, stopped.data(), stopped.size());
            (void)written;
            _exit(kExitStopped);
        }
    });
}

CInterruptWatcher::~CInterruptWatcher() {
    // SIGUSR1 is blocked, so it stays pending until sigwait or sigtimedwait picks it up. Either
    // way the thread returns, and join cannot hang.
    pthread_kill(m_thread->thread.native_handle(), SIGUSR1);
    m_thread->thread.join();
}

void ReportPageFailures(const PageFailures& failures) {
    if (failures.empty())
        return;
    // A count line, then two lines per page: the failure's text, then its address indented
    // further.
    fprintf(stderr, "%s\n", Fill(Tr("CliCommon", "以下页面读取失败（%1 个）："), {Num(static_cast<long long>(failures.size()))}).GetString());
    for (const PageFailure& f : failures)
        fprintf(stderr, "  %s\n    %s\n", PageFailureText(f).Str().c_str(), f.address.Str().c_str());
}

void ReportFailedPhotos(const std::vector<FailedPhoto>& photos) {
    if (photos.empty())
        return;
    fprintf(stderr, "%s\n", Fill(Tr("CliCommon", "以下图片没有下载成功（%1 张）："), {Num(static_cast<long long>(photos.size()))}).GetString());
    for (const FailedPhoto& p : photos)
        fprintf(stderr, "  %s\n    %s\n", Fill(Tr("DownloadJob", "%1 / %2：%3"), {p.album, p.name, p.error}).GetString(),
                p.address.Str().c_str());
}

void ReportSkippedAlbums(const DownloadOutcome& outcome) {
    if (!outcome.skippedAlbums.empty()) {
        fprintf(stderr, "%s\n", Fill(Tr("CliCommon", "以下相册没有下载（%1 本）："), {Num(static_cast<long long>(outcome.skippedAlbums.size()))}).GetString());
        for (const SkippedAlbum& a : outcome.skippedAlbums)
            fprintf(stderr, "  %s\n", Fill(Tr("DownloadJob", "%1：%2"), {a.album, a.reason}).GetString());
    }
    for (const CString& warning : outcome.warnings)
        fprintf(stderr, "%s\n", Fill(Tr("CliCommon", "注意：%1"), {warning}).GetString());
}

// Bytes are written as given, with no newline added.
void WriteOut(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

int RecognizeAddress(CliSession& session) {
    GalleryInfo& gallery = session.gallery;
    gallery.m_strAddress = CString(session.options.address);
    CVectorEntryList addresses;
    // The progress callback is ignored. Any result other than Accepted is a usage error (exit 2).
    if (RecognizeGalleryAddress(gallery, addresses, [](const CString&) {}) != Recognition::Accepted) {
        fprintf(stderr, "%s\n", UnrecognisedAddressMessage().Str().c_str());
        return kExitUsage;
    }
    // The album list is emptied after recognition, so the search starts with none.
    gallery.m_albums.clear();
    return -1;
}

int SearchGallery(CliSession& session, const CInterruptWatcher& watcher) {
    if (const int exit = RecognizeAddress(session); exit >= 0)
        return exit;
    CCliScanView view(stderr);
    session.failures = ScanGallery(session.gallery, session.http, view, session.stop, session.retry);
    // A stop is checked before the album count, so Ctrl-C gives 130 even if some albums were
    // found.
    if (watcher.Interrupted())
        return kExitStopped;
    if (!session.gallery.m_albums.empty())
        return -1;
    return NoAlbumsFound(session);
}

int NoAlbumsFound(CliSession& session) {
    std::string kind, message;
    int exit = kExitNoAlbum;
    // Precedence: an unrecognised page gives exit 6, then any other failure gives 4, and no
    // failure at all gives 1.
    if (const PageFailure* f = FirstUnrecognised(session.failures)) {
        kind = "unrecognised";
        message = f->reason.Str();
        exit = kExitUnrecognised;
    } else if (!session.failures.empty()) {
        kind = "unreadable";
        message = Fill(Tr("CliCommon", "没有找到相册，因为页面读取失败：%1"), {session.failures.front().error}).Str();
        exit = kExitUnreadable;
    } else {
        kind = "noAlbum";
        message = Fill(Tr("CliCommon", "没有找到相册：%1"), {CString(session.options.address)}).Str();
    }
    fprintf(stderr, "albumdownload-cli: %s\n", message.c_str());
    ReportPageFailures(session.failures);
    // A program reading the JSON hears of the failure too, not only a person reading stderr.
    if (session.options.json) {
        std::vector<std::vector<std::string>> pages;
        for (const PageFailure& f : session.failures)
            pages.push_back({std::to_string(f.page), f.address.Str(), PageFailureText(f).Str()});
        WriteOut(SearchFailureJson(kind, message, session.options.address, pages));
    }
    return exit;
}

int PrepareTarget(const std::string& target) {
    // Made with its parents before any page is asked for: a folder that cannot be made is said at
    // once, not after the whole gallery was read.
    std::error_code ec;
    // create_directories returns false both when it fails and when the path already exists. The
    // second is_directory accepts a folder that appeared in between. With no error code, something
    // that is not a folder stands at the path, which gets its own message.
    if (!std::filesystem::is_directory(target, ec) && !std::filesystem::create_directories(target, ec) &&
        !std::filesystem::is_directory(target, ec)) {
        const CString why = ec ? SystemErrorText(ec.value()) : Tr("CliCommon", "那里已经有一个同名的文件");
        fprintf(stderr, "albumdownload-cli: %s\n",
                Fill(Tr("CliCommon", "无法建立保存文件夹 %1：%2"), {CString(target), why}).GetString());
        return kExitFileError;
    }
    return -1;
}
