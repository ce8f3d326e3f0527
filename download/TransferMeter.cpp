/*
 * Keeps running totals and a window of recent saves. The speed is the window's bytes over its
 * span. The time left is the photos still expected, times the average photo size, divided by that
 * speed. SizeText and TimeLeftText format these figures.
 */
#include "download/TransferMeter.h"

#include "core/Tr.h"

#include <algorithm>
#include <cmath>

void CTransferMeter::Start(Clock::time_point now, int photos) {
    *this = CTransferMeter();
    m_start = now;
    m_nExpected = photos;
}

void CTransferMeter::PhotoSaved(long long bytes, Clock::time_point now) {
    m_nBytes += bytes;
    ++m_nSaved;
    // Drops entries older than kWindow, counted back from this save. Speed filters again, because
    // time passes between saves.
    m_recent.emplace_back(now, bytes);
    while (!m_recent.empty() && now - m_recent.front().first > kWindow)
        m_recent.pop_front();
}

double CTransferMeter::Speed(Clock::time_point now) const {
    long long bytes = 0;
    for (const auto& [when, size] : m_recent)
        if (now - when <= kWindow)
            bytes += size;
    // Over the window, or since the start while the download is younger; never less than a second,
    // so that the first photo does not claim an endless speed.
    const auto span = std::max<Clock::duration>(std::min<Clock::duration>(now - m_start, kWindow), std::chrono::seconds(1));
    return static_cast<double>(bytes) / std::chrono::duration<double>(span).count();
}

CString CTransferMeter::Text(Clock::time_point now, bool withBytes) const {
    const double speed = Speed(now);
    CString text = (withBytes ? SizeText(m_nBytes) + Tr("TransferMeter", "，") : CString()) +
                   SizeText(static_cast<long long>(speed)) + "/s";
    // m_nEnded also counts photos given up, so they leave the remainder without adding bytes.
    const int left = m_nExpected - m_nEnded;
    if (left > 0 && m_nSaved > 0 && speed > 0) {
        const double perPhoto = static_cast<double>(m_nBytes) / m_nSaved;
        // Example: 10 left at 2 MB each and 1 MB/s gives 20 s.
        text += Tr("TransferMeter", "，") + TimeLeftText(static_cast<long long>(std::ceil(left * perPhoto / speed)));
    }
    return text;
}

int PhotosExpected(const AlbumInfo& album) {
    // With picks only checked photos count, and the stated count is ignored.
    if (album.m_bPhotoPicks)
        return static_cast<int>(std::count_if(album.m_photos.begin(), album.m_photos.end(),
                                              [](const PhotoInfo& p) { return p.m_bChecked != 0; }));
    // The larger of the stated and read counts.
    return std::max(album.m_nPhotoCount, static_cast<int>(album.m_photos.size()));
}

CString SizeText(long long bytes) {
    const double b = static_cast<double>(std::max(0LL, bytes));
    if (b >= 1024.0 * 1024 * 1024)
        return CString::Formatted("%.2f GB", b / (1024.0 * 1024 * 1024));
    if (b >= 1024.0 * 1024)
        return CString::Formatted("%.1f MB", b / (1024.0 * 1024));
    // KB rounds up, so 1 byte shows "1 KB".
    return CString::Formatted("%.0f KB", std::ceil(b / 1024.0));
}

CString TimeLeftText(long long seconds) {
    seconds = std::max(1LL, seconds);
    if (seconds < 60)
        return Fill(Tr("TransferMeter", "约 %1 秒"), {Num(seconds)});
    // Minutes round up: 61 s gives 2, and 3601 s gives 61, shown as 1 hour 1 minute.
    const long long minutes = (seconds + 59) / 60;
    if (minutes < 60)
        return Fill(Tr("TransferMeter", "约 %1 分钟"), {Num(minutes)});
    return Fill(Tr("TransferMeter", "约 %1 小时 %2 分钟"), {Num(minutes / 60), Num(minutes % 60)});
}
