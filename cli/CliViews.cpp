/*
 * Terminal views for the scan and download jobs. The scan view writes the gallery's user and
 * status lines to the error stream. The download view keeps album and photo counters and names,
 * which the job's Set and Show calls fill in. In bar mode it redraws one line in place after each
 * change; otherwise it prints a plain line for each event. The transfer meter is started in the
 * constructor with the expected photo count and gives the bytes, speed and time-left text. Callers
 * use EndLine before other output while a bar may be on screen.
 */
#include "cli/CliViews.h"
#include "core/CodePage.h"
#include "core/Tr.h"

#include <algorithm>

void CCliScanView::ShowGalleryUser(const CString& user) {
    fprintf(m_err, "%s\n", Fill(Tr("CliViews", "相册名：%1"), {user}).GetString());
}

void CCliScanView::ShowStatus(const CString& text) { fprintf(m_err, "%s\n", text.Str().c_str()); }

namespace {
std::string Bar(int done, int total, int width) {
    // The product goes through long long so done*width cannot overflow int. Example: done 3, total
    // 8, width 16 gives 48/8 = 6 '#' and 10 '.'. A total of 0 gives an empty bar.
    const int filled = total > 0 ? static_cast<int>(static_cast<long long>(done) * width / total) : 0;
    return "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(width - filled), '.') + "]";
}

// At most `limit` bytes of UTF-8, never cutting a character.
std::string Clip(const std::string& s, size_t limit) {
    if (s.size() <= limit)
        return s;
    // This steps back from the byte at limit over UTF-8 continuation bytes (10xxxxxx), so the cut
    // lands on a lead byte. substr then stops before that byte. Example: a 3-byte character
    // starting at byte 29 with limit 30 gives end 29.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end) + "…";
}
} // namespace

void CCliDownloadView::ShowCurrentAlbum(const CString& name) {
    m_album = name.Str();
    // Plain mode gives each album one line with its name and photo count. Bar mode only redraws.
    if (!m_bBars) {
        fprintf(m_err, "%s\n", Fill(Tr("CliViews", "相册 %1 (%2 张)"), {CString(m_album), Num(m_nPhotos)}).GetString());
        return;
    }
    DrawBars();
}

void CCliDownloadView::ShowCurrentPhoto(const CString& name) {
    m_photo = name.Str();
    if (m_bBars)
        DrawBars();
}

CCliDownloadView::CCliDownloadView(FILE* err, bool bars, std::vector<int> chosen, GalleryInfo* records)
    : m_err(err), m_bBars(bars), m_chosen(std::move(chosen)), m_records(records) {
    // The photos the chosen albums' list entries announce (every album's, when none is chosen).
    int expected = 0;
    // Without records the expected count stays 0. Otherwise only albums whose zero-based position
    // is in m_chosen are counted, or all of them when m_chosen is empty.
    if (m_records)
        for (size_t i = 0; i < m_records->m_albums.size(); ++i)
            if (m_chosen.empty() || std::find(m_chosen.begin(), m_chosen.end(), static_cast<int>(i)) != m_chosen.end())
                expected += PhotosExpected(*m_records->m_albums[i]);
    m_meter.Start(CTransferMeter::Clock::now(), expected);
}

void CCliDownloadView::ShowPhotoDone(const CString& name) {
    m_done = name.Str();
    m_meter.PhotoEnded();
}

void CCliDownloadView::PhotoSaved(long long bytes) { m_meter.PhotoSaved(bytes, CTransferMeter::Clock::now()); }

void CCliDownloadView::ShowPhotoRetry(const CString& text) {
    // Ends any bar line first, so the retry text gets a line of its own and is not erased by the
    // next redraw.
    EndLine();
    fprintf(m_err, "%s\n", text.Str().c_str());
}

void CCliDownloadView::ShowPhotoPercent(const CString& text) {
    m_photoPercent = text.Str();
    // Position 0 is the report at the album's start. It does not count as a finished photo, so
    // m_nPhotosDone grows only from the first real position on.
    if (m_nPhotoPos == 0)
        return; // the album's start, shown with its name
    ++m_nPhotosDone;
    // The photo the count counts: with several at once, the one started last is another.
    if (m_bBars) {
        // The bar names the photo that last finished (m_done), not the one ShowCurrentPhoto last
        // announced.
        m_photo = m_done;
        DrawBars();
    } else {
        fprintf(m_err, "  %d/%d %s %s\n", m_nPhotoPos, m_nPhotos, m_photoPercent.c_str(), m_done.c_str());
    }
}

void CCliDownloadView::SetAlbumPosition(int position) {
    // The job counts the gallery's albums up to the one that ended; the chosen ones among them.
    if (m_chosen.empty()) {
        m_nAlbumPos = position;
        return;
    }
    // Converts a gallery position into a count of chosen albums before it. Example: chosen {0,2,5}
    // and position 3 give 2.
    m_nAlbumPos = static_cast<int>(std::count_if(m_chosen.begin(), m_chosen.end(), [&](int i) { return i < position; }));
}

void CCliDownloadView::ShowAlbumPercent(const CString&) {
    // The job's percent text is ignored; the percent is rebuilt from the chosen-album counters.
    m_albumPercent = PercentText(m_nAlbumPos, m_nAlbums).Str();
    if (m_bBars)
        DrawBars();
    else
        fprintf(m_err, "%s  %s\n",
                Fill(Tr("CliViews", "相册进度 %1/%2 %3"), {Num(m_nAlbumPos), Num(m_nAlbums), CString(m_albumPercent)}).GetString(),
                m_meter.Text(CTransferMeter::Clock::now()).GetString());
}

void CCliDownloadView::ShowDownloadFinished(const DownloadOutcome& outcome) {
    EndLine();
    // The lists of what went wrong follow once, from the command (the window's message holds them).
    const bool lists = !outcome.incompleteAlbums.empty() || !outcome.failedPhotos.empty() || !outcome.skippedAlbums.empty();
    // The full end message is used when a file error occurred, or when there are neither lists nor
    // warnings. Otherwise only a headline is printed, because the command's Report functions print
    // the lists and warnings after it.
    if (!outcome.strFileError.IsEmpty() || (!lists && outcome.warnings.empty()))
        fprintf(m_err, "%s\n", DownloadEndMessage(outcome).Str().c_str());
    else
        fprintf(m_err, "%s\n", (lists ? Tr("CliViews", "下载结束，但没有全部下载成功：") : Tr("DownloadJob", "下载完成！")).GetString());
}

void CCliDownloadView::DrawBars() {
    // \r returns to the line's start and \033[K erases the rest. No newline is written, so the
    // next draw overwrites this one.
    fprintf(m_err, "\r\033[K%s %s %4s  %s %s %4s  %s  %s", Tr("CliViews", "相册").GetString(),
            Bar(m_nAlbumPos, m_nAlbums, 16).c_str(), m_albumPercent.c_str(), Tr("CliViews", "图片").GetString(),
            Bar(m_nPhotoPos, m_nPhotos, 16).c_str(), m_photoPercent.c_str(),
            m_meter.Text(CTransferMeter::Clock::now()).GetString(), Clip(m_album + " / " + m_photo, 30).c_str());
    fflush(m_err);
    // Records that a bar line is open, so EndLine knows to write the newline.
    m_bOnBarLine = true;
}

void CCliDownloadView::EndLine() {
    if (m_bOnBarLine)
        fputc('\n', m_err);
    m_bOnBarLine = false;
}

void CCliDownloadView::AlbumPhotosRead(int index, const AlbumInfo& album) {
    // Only acts when records were given and AlbumAt yields an album for this index.
    if (AlbumInfo* record = m_records ? AlbumAt(m_records->m_albums, index) : nullptr)
        TakePhotosRead(*record, album);
}

void CCliDownloadView::AlbumDownloaded(int index) {
    if (AlbumInfo* record = m_records ? AlbumAt(m_records->m_albums, index) : nullptr)
        record->m_bDownloaded = 1;
}
