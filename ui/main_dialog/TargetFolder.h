#pragma once
#include "core/CString.h"

#include <mutex>

// The folder the photos go to: chosen on the UI thread, read by the download for every album.
// Any thread.
class CTargetFolder {
public:
    CString Get() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_strFolder;
    }
    void Set(const CString& folder) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strFolder = folder;
    }

private:
    mutable std::mutex m_mutex;
    CString m_strFolder;
};
