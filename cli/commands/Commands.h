#pragma once
// The three commands of albumdownload-cli, each a function in a file of its own, and what they share:
// the options, the exit codes, reading the gallery, and listing what went wrong. Everything here
// runs on the command line's main thread; the jobs it runs may start threads of their own.

#include "core/Records.h"
#include "download/DownloadJob.h"
#include "net/HttpClient.h"
#include "net/StopToken.h"
#include "sites/ScanJobs.h"

#include <atomic>
#include <string>
#include <memory>
#include <vector>

#include <csignal>

const int kExitDone = 0;
const int kExitNoAlbum = 1;
const int kExitUsage = 2;
const int kExitIncomplete = 3; // pages that could not be read, or photos given up: the output holds the rest
const int kExitUnreadable = 4; // nothing found because a page could not be read (offline, refused, 404, 5xx)
const int kExitFileError = 5;  // a photo could not be written
const int kExitUnrecognised = 6; // a page answered, but not in a format the program knows (a site redesign)
const int kExitStopped = 130;

struct CliOptions {
    std::string address, target, albums;
    int album = 0;
    int naming = -1; // -1: the one in ./config.ini, else 0
    int pagePauseMs = 1000;
    int transfers = 4;
    bool transfersChosen = false; // --jobs was given: a service's own limit does not apply
    int retries = 5;
    bool json = false;
    bool update = false;
    bool recheck = false;
};

// Ctrl-C (and SIGTERM) stop the job as the stop button does. The signals are taken by a thread of
// their own, which may set the token; a plain handler could not. A second Ctrl-C ends the program at
// once, and so does the end of a grace period after the first: a stop always ends it.
class CInterruptWatcher {
public:
    explicit CInterruptWatcher(CStopToken& stop);
    ~CInterruptWatcher();
    bool Interrupted() const { return m_bInterrupted; }

private:
    CStopToken& m_stop;
    sigset_t m_set;
    struct Thread; // the thread that waits for the signals
    std::unique_ptr<Thread> m_thread;
    std::atomic<bool> m_bInterrupted{false};
};

// What every command starts from: the gallery read, with the pages that failed, and the means to go on.
struct CliSession {
    CliOptions options;
    CStopToken stop;
    PageRetry retry;
    GalleryInfo gallery;
    CHttpClient http;
    PageFailures failures;
};

// Recognises the address and reads the gallery's album list. Returns -1 when the command may go on
// (the gallery has albums), else the exit code, with the reason written to stderr.
int SearchGallery(CliSession& session, const CInterruptWatcher& watcher);
// The steps of SearchGallery: the address recognised into the session's gallery (-1, or the exit code),
// and, after a search that found no album, the reason said and its exit code.
int RecognizeAddress(CliSession& session);
int NoAlbumsFound(CliSession& session);

// Lists the pages that could not be read; the exit code then says the output is incomplete.
void ReportPageFailures(const PageFailures& failures);
// The download's target folder, made with its parents when missing: -1, or the exit code after
// saying why it cannot be made.
int PrepareTarget(const std::string& target);
void ReportFailedPhotos(const std::vector<FailedPhoto>& photos);
// Albums left alone (another run held them, a record that cannot be read), and warnings.
void ReportSkippedAlbums(const DownloadOutcome& outcome);
void WriteOut(const std::string& text);

int RunAlbumsCommand(CliSession& session, const CInterruptWatcher& watcher);
int RunPhotosCommand(CliSession& session, const CInterruptWatcher& watcher);
int RunDownloadCommand(CliSession& session, const CInterruptWatcher& watcher);
// The download of every album (no --albums): the first album starts while the search still reads the
// list's later pages. Reads the gallery itself.
int RunWholeGalleryDownload(CliSession& session, const CInterruptWatcher& watcher);
