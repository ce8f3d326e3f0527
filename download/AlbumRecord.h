#pragma once
// The record an update-mode download keeps in each album folder (the file ".albumdownload"): the
// album's address, then one line per complete photo with its size, its file name and its address.
// A line is added with a single append once its photo has been renamed into place, so a run that
// is killed leaves at most a line cut short, which reading skips; the next update-mode run fetches
// exactly the photos the record does not hold.

#include "core/CString.h"

#include <cstdint>
#include <map>
#include <string>

extern const char* const g_szAlbumRecordFile; // ".albumdownload"

struct RecordedPhoto {
    CString file; // the name inside the album folder
    uint64_t size = 0;
};

class CAlbumRecord {
public:
    // Reads the record of a folder; false when it has none (or one that does not start with an
    // album line).
    bool Load(const CString& folder);
    const CString& AlbumAddress() const { return m_album; }
    // The photo recorded for an address, when its file is still there with its size.
    const RecordedPhoto* Complete(const CString& folder, const CString& address) const;

    // Starts the record of a fresh folder.
    static bool Create(const CString& folder, const CString& albumAddress);
    // Adds a complete photo: one line, one write.
    static bool Append(const CString& folder, const CString& address, const CString& file, uint64_t size);

private:
    CString m_album;
    std::map<std::string, RecordedPhoto> m_photos; // by address
};
