/*
 * Runs the command-line program as a forked child, with its working directory, extra environment
 * and file-size limit set, and returns its exit code along with what it wrote to the out and err
 * files in the log folder. The Cli fixture starts the sample gallery in SetUp and makes the
 * sandbox's work and logs folders. Each Run creates one child and waits for it before returning,
 * so runs never overlap unless a test drives CCliProcess itself. TlsEnv points HTTPS traffic at
 * the gallery, and RequestsFor and PhotoRequests count entries in the gallery's request log.
 */
#pragma once
// What the command-line tests share: the program run as a child process in a sandbox, its output and
// exit code, and the sample gallery.
#include "cli/CliOutput.h"
#include "tests/testlib/TestUtils.h"
#include "tools/sample-gallery/SampleGallery.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;


struct Result {
    int code = -1;
    std::string out, err;
};

class CCliProcess {
public:
    CCliProcess(const std::vector<std::string>& args, const std::string& cwd, const std::string& logDir,
                const std::vector<std::string>& extraEnv = {}, rlim_t fileSizeLimit = RLIM_INFINITY) {
        m_out = logDir + "/out.txt";
        m_err = logDir + "/err.txt";
        std::vector<std::string> argv = {ALBUM_CLI_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(cwd.c_str()) != 0)
                _exit(127);
            // O_TRUNC matters because every Run writes to the same logs folder: each run's out.txt
            // and err.txt start empty instead of holding the previous run's text.
            const int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            for (const std::string& e : extraEnv)
                putenv(const_cast<char*>(e.c_str()));
            if (fileSizeLimit != RLIM_INFINITY) {
                // Soft and hard limits are both set so the program cannot raise its own limit.
                // Writes past this size fail, which the download tests use in place of a full
                // disk.
                rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> raw;
            for (std::string& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            // Reached only when execv itself fails. 127 is also the code used when chdir fails, so
            // either setup failure shows up as exit 127.
            _exit(127);
        }
    }
    void Signal(int sig) { kill(m_pid, sig); }
    Result Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        Result r;
        // Reports the code the way a shell does: a normal exit gives its status, and a signal
        // gives 128 plus its number. For example, SIGKILL (9) gives 137, which is what the
        // killed-run test expects.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // Both files are read only after waitpid returns, so they hold everything the child wrote.
        r.out = ReadFileBytes(m_out);
        r.err = ReadFileBytes(m_err);
        return r;
    }

private:
    pid_t m_pid = -1;
    std::string m_out, m_err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body runs if the gallery cannot listen.
        ASSERT_TRUE(m_server.Start());
        fs::create_directories(m_box.Path() + "/work");
        fs::create_directories(m_box.Path() + "/logs");
    }
    std::string Work() const { return m_box.Path() + "/work"; }
    // Today's services over TLS: the sample gallery as the HTTPS proxy, its CA trusted (or not).
    std::vector<std::string> TlsEnv(bool withCa = true) const {
        const std::string proxy = m_server.BaseUrl();
        // Both spellings are set because programs read either case. Clearing no_proxy keeps any
        // host from bypassing the proxy, and withCa decides whether the gallery's CA file is named
        // as the bundle.
        return {"https_proxy=" + proxy, "HTTPS_PROXY=" + proxy, "no_proxy=", "NO_PROXY=",
                std::string("CURL_CA_BUNDLE=") + (withCa ? m_server.CaFile() : "")};
    }
    // Requests the gallery answered for a service path.
    size_t RequestsFor(const std::string& key) const {
        size_t n = 0;
        for (const auto& entry : m_server.RequestLog())
            n += entry.first == key;
        return n;
    }
    Result Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               rlim_t fileSizeLimit = RLIM_INFINITY) {
        return CCliProcess(args, Work(), m_box.Path() + "/logs", env, fileSizeLimit).Wait();
    }
    // Counts newline characters, so a last line without a trailing newline is not counted. The
    // tests compare against a header plus rows, e.g. 1 + 9.
    static size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
    // Dereferences FindUser's result, so the name must exist in the catalog for that service.
    const SampleUser& User(SampleService s, const char* name) { return *m_server.Catalog().FindUser(s, name); }
    std::string Address(SampleService s, const char* name) { return m_server.GalleryAddress(User(s, name)); }

    // Every file under the album folder but its record, by name, with its bytes.
    static std::map<std::string, std::string> Files(const std::string& folder) {
        std::map<std::string, std::string> files;
        // Looks only at the folder's top level, not its subfolders.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != ".albumdownload")
                files[e.path().filename().string()] = ReadFileBytes(e.path().string());
        return files;
    }

    // The album folder holds exactly the album's listed photos, byte for byte, in some naming.
    void ExpectAlbumDownloaded(const std::string& folder, const SampleUser& user, const SampleAlbum& album) {
        // Multisets, so two photos with identical bytes must each appear once. File names are
        // ignored and only contents are compared, which lets one check serve every naming option.
        std::multiset<std::string> expected, actual;
        for (const SamplePhoto* p : CSampleCatalog::ListedPhotos(user, album))
            expected.insert(m_server.PhotoBytes(*p));
        for (const auto& f : Files(folder))
            actual.insert(f.second);
        EXPECT_EQ(actual.size(), expected.size()) << folder;
        EXPECT_TRUE(actual == expected) << folder;
    }

    CSandbox m_box;
    CSampleGallery m_server;
};

// Photo requests a server has answered (full-size images only).
inline size_t PhotoRequests(const CSampleGallery& server) {
    size_t n = 0;
    for (const auto& entry : server.RequestLog())
        n += entry.first.find("/large.jpg") != std::string::npos;
    return n;
}
