#pragma once
// Helpers shared by the tests: a sandbox folder, file bytes, GBK literals.
#include "core/CString.h"
#include "core/CodePage.h"

#include <chrono>
#include <functional>
#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it when the
// object goes away. While it lives, the process's working directory can be moved into it, and then
// the user's cache and config folders (XDG_CACHE_HOME, XDG_CONFIG_HOME) are inside it too.
class CSandbox {
public:
    CSandbox();
    ~CSandbox();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    void EnterAsWorkingDirectory();

private:
    std::string m_path;
    std::string m_oldCwd;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// GBK text from a UTF-8 literal.
inline CString G(const char* utf8) { return CString(utf8); }

// Waits until condition holds, looking every few milliseconds, for at most `limit`: false when the
// limit ran out first. The one way the tests wait for something another thread or process does.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));
