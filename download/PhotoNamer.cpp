/*
 * Takes the first free form of the name, counting names claimed earlier in this run as taken, and
 * claims it.
 */
#include "download/PhotoNamer.h"

#include "download/Naming.h"

CString CPhotoNamer::Choose(const CString& name) {
    const CString path =
        MakeUniqueFilePath(m_folder, name, [this](const CString& p) { return m_claimed.count(p.Str()) > 0; });
    m_claimed.insert(path.Str());
    return path;
}
