#pragma once
// Helpers shared by the tests: a sandbox folder, file bytes, GBK literals.
#include "core/CString.h"
#include "core/CodePage.h"

#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it when the
// object goes away. While it lives, the process's working directory can be moved into it.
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
inline CString G(const char* utf8) { return FromUtf8(utf8); }
