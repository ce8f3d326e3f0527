#pragma once
// The record every download keeps in each album folder (the file ".albumdownload"): the album's
// address, then one line per complete photo with its size, its file name and its address, and a
// "complete" line with the album's stated count and update time once every photo of it arrived (the
// next update run then need not read the album again while the list still says the same).
// A line is added with a single append once its photo has been moved into place, so a run that is
// killed leaves at most a line cut short, which reading skips; the next update-mode run fetches
// exactly the photos the record does not hold.
//
// The record is read as hostile input: only a regular file of bounded size, line ends LF or CRLF, a
// line that does not parse (a size too large, a file name that would lead out of the folder) is
// left out and counted. While a run works on an album it holds an advisory lock on the record, so
// that a second run on the same album leaves it alone. Any thread; one object per thread.

#include "core/CString.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

extern const char* const g_szAlbumRecordFile; // ".albumdownload"

struct RecordedPhoto {
    CString file; // the name inside the album folder
    uint64_t size = 0;
};

class CAlbumRecord {
public:
    enum class State {
        Loaded,     // a record of an album
        Missing,    // no record in the folder
        Unreadable, // a record that cannot be read (Error() tells why), or no regular file
        NotARecord, // a file of that name that does not start with an album line
    };
    State Load(const CString& folder);
    // The record file's bytes as Load reads them (GBK, converted to the text inside); false when they
    // do not start with an album line.
    bool Parse(const std::string& bytes);
    int Error() const { return m_nError; }
    int BadLines() const { return m_nBadLines; }
    const CString& AlbumAddress() const { return m_album; }
    // The photo recorded for an address, when its file is still there with its size.
    const RecordedPhoto* Complete(const CString& folder, const CString& address) const;
    // Whether a file of the folder is recorded (for any address).
    bool HoldsFile(const CString& file) const { return m_files.count(file.Str()) > 0; }
    // Whether the album arrived whole when the list stated this count and update time, and every
    // photo the record holds is still in the folder with its size.
    bool CompleteAs(const CString& folder, int count, const CString& updated) const;

    // Starts the record of a fresh folder.
    static bool Create(const CString& folder, const CString& albumAddress);
    // Adds a complete photo: one line, one write.
    static bool Append(const CString& folder, const CString& address, const CString& file, uint64_t size);
    // Says the album arrived whole, as the list stated it then.
    static bool MarkComplete(const CString& folder, int count, const CString& updated);

private:
    CString m_album;
    std::map<std::string, RecordedPhoto> m_photos; // by address
    std::set<std::string> m_files;
    int m_nError = 0;
    int m_nBadLines = 0;
    bool m_bComplete = false; // the last "complete" line
    int m_nCompleteCount = 0;
    CString m_strCompleteUpdated;
};

// The advisory lock of an album folder (flock on its record, made empty if missing), held for the
// length of a run's work on the album and released when the object goes.
class CAlbumLock {
public:
    CAlbumLock() = default;
    ~CAlbumLock();
    CAlbumLock(const CAlbumLock&) = delete;
    CAlbumLock& operator=(const CAlbumLock&) = delete;
    // 0 when locked; EWOULDBLOCK when another run holds it; else the system's error number.
    int Acquire(const CString& folder);

private:
    int m_fd = -1;
};
