/*
 * Test helpers: a temporary sandbox folder that can become the working directory, whole-file reads
 * and writes, an existence check, and a polling wait. CSandbox restores the old directory before
 * deleting the folder.
 */
#include "tests/testlib/TestUtils.h"

#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

CSandbox::CSandbox() {
    // mkdtemp fills in the XXXXXX of the buffer in place; on failure the test fails and m_path
    // keeps the template.
    std::string tmpl = (std::filesystem::temp_directory_path() / "album-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        ADD_FAILURE() << "cannot make a sandbox folder";
    m_path = tmpl;
}

// Goes back to the old directory first; remove_all with an error_code never throws from the
// destructor.
CSandbox::~CSandbox() {
    if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << m_oldCwd;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void CSandbox::EnterAsWorkingDirectory() {
    m_oldCwd = std::filesystem::current_path().string();
    if (chdir(m_path.c_str()) != 0)
        ADD_FAILURE() << "cannot enter " << m_path;
    // The user's cache and config folders are the sandbox's too: nothing a test keeps across runs
    // (thumbnails on disk) leaks into another test or out of the sandbox.
    setenv("XDG_CACHE_HOME", (m_path + "/.cache").c_str(), 1);
    // Both variables are overwritten and never restored, so later tests in the process see the
    // sandbox paths.
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
}

// A file that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// symlink_status does not follow links, so a dangling symlink counts as existing.
bool FileExists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

// The condition is checked before the clock, so one that already holds returns true at once, even
// with a zero limit; otherwise it is polled every 2 ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
