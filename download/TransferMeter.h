#pragma once
// What a running download has fetched, how fast and how long the rest will take, for the status
// line: "12.4 MB，1.8 MB/s，约 2 分钟". The speed is over the last seconds, so a pause or a burst
// shows soon; the time left is the photos still expected at the bytes a photo has taken so far and
// that speed. One owner (the view that shows it); the times are given, so that a test sets them.
#include "core/CString.h"
#include "core/Records.h"

#include <chrono>
#include <deque>

class CTransferMeter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kWindow{5}; // the speed's span

    // A download begins, expecting about `photos` photos (the chosen albums' counts).
    void Start(Clock::time_point now, int photos);
    // The expectation grows (albums found while the download runs).
    void ExpectMore(int photos) { m_nExpected += photos; }
    void PhotoSaved(long long bytes, Clock::time_point now); // a photo arrived whole, of that size
    void PhotoEnded() { ++m_nEnded; }                         // a photo arrived or was given up
    long long Bytes() const { return m_nBytes; }
    // Bytes per second over the last kWindow (since the start while that is shorter); 0 before any.
    double Speed(Clock::time_point now) const;
    // "12.4 MB，1.8 MB/s，约 2 分钟": without the time left while nothing tells it; without the
    // bytes when `withBytes` is false (a narrow field).
    CString Text(Clock::time_point now, bool withBytes = true) const;

private:
    Clock::time_point m_start{};
    std::deque<std::pair<Clock::time_point, long long>> m_recent; // the last kWindow's photos
    long long m_nBytes = 0;
    int m_nSaved = 0, m_nEnded = 0, m_nExpected = 0;
};

// About how many photos a download of the album fetches: the photos the user picked, else what the
// list says (or the photos read, when more) - what Start expects of each chosen album.
int PhotosExpected(const AlbumInfo& album);

// "850 KB", "12.4 MB", "1.20 GB".
CString SizeText(long long bytes);
// "约 40 秒", "约 2 分钟", "约 1 小时 5 分钟".
CString TimeLeftText(long long seconds);
