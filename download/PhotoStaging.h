#pragma once
// Where photos arrive before they take their names: a folder of the run's own inside the album folder
// (".albumdownload-" and six random characters, made with mkdtemp, so that no photo, no other file and
// no other run can hold it). A photo is fetched into it and moved to its final name only once whole,
// never over a file that exists: whatever way a run ends (a stop, a closed window, a full disk, a
// photo given up), no file under a photo's name is anything but the whole photo. What is left in the
// folder goes with it when the staging ends; a killed run's folder is removed by the next update run,
// known by a marker file inside it (a user's own folder of such a name is left alone).
// One staging serves one album's transfers; Path is thread-safe, the rest is called by one thread.

#include "core/CString.h"

#include <functional>
#include <string>

class CPhotoStaging {
public:
    explicit CPhotoStaging(const CString& albumFolder);
    ~CPhotoStaging(); // removes the folder and whatever is left in it
    CPhotoStaging(const CPhotoStaging&) = delete;
    CPhotoStaging& operator=(const CPhotoStaging&) = delete;

    // The system's error number when the folder could not be made, else 0.
    int Error() const { return m_nError; }
    // Where photo `index` of the album arrives.
    CString Path(int index) const;
    // Moves a whole photo to `path`; when something took that name meanwhile, to the name retake()
    // gives instead (path is updated). Returns 0, or the system's error number.
    int Place(const CString& staged, CString& path, const std::function<CString()>& retake);

    // Removes the staging folders that killed runs left in an album folder.
    static void RemoveLeftovers(const CString& albumFolder);
    static bool IsStagingName(const std::string& name);

private:
    CString m_folder;
    int m_nError = 0;
};
