#include "download/AlbumTransfer.h"

#include "core/FsPath.h"
#include "download/AlbumRecord.h"
#include "download/Naming.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace {

// The system's text for an error number.
CString SystemReason(int error) {
    char buffer[256];
    return CString(strerror_r(error, buffer, sizeof buffer));
}

// Renames a photo fetched under its temporary name into place and records it. Returns 0, or the
// system's error number when that fails.
int PlacePhoto(const CString& folder, const CString& fetched, const CString& path, const PhotoInfo& photo) {
    struct stat st;
    if (rename(ToFsPath(fetched).c_str(), ToFsPath(path).c_str()) != 0 || stat(ToFsPath(path).c_str(), &st) != 0) {
        const int error = errno;
        remove(ToFsPath(fetched).c_str());
        return error;
    }
    const CString file = path.Mid(folder.GetLength() + 1);
    errno = 0;
    if (!CAlbumRecord::Append(folder, photo.m_strImageAddress, file, static_cast<uint64_t>(st.st_size)) && errno != 0)
        return errno; // an address the record cannot hold is simply fetched again next time; a full disk is not
    return 0;
}

// Transfers beside each other for an album: as many as the job allows, never more than its photos.
int TransferCount(const DownloadJobContext& ctx, size_t photos) {
    return std::max(1, std::min(ctx.nJobs, static_cast<int>(photos)));
}

CPhotoNamer::Mode NamerMode(const DownloadJobContext& ctx, int jobs) {
    if (ctx.bUpdate)
        return CPhotoNamer::Mode::Claim;
    return jobs > 1 ? CPhotoNamer::Mode::Reserve : CPhotoNamer::Mode::OneByOne;
}

// Holds one of the job's transfer slots for the length of a photo (several transfers only).
class CSlotHold {
public:
    CSlotHold(CTransferSlots* slots, const CStopToken& stop) : m_slots(slots) {
        if (m_slots && !m_slots->Acquire(stop))
            m_slots = nullptr, m_bStopped = true;
    }
    ~CSlotHold() {
        if (m_slots)
            m_slots->Release();
    }
    bool Stopped() const { return m_bStopped; }

private:
    CTransferSlots* m_slots;
    bool m_bStopped = false;
};

} // namespace

CAlbumTransfer::CAlbumTransfer(DownloadJobContext& ctx, const DownloadShow& show, const AlbumInfo& album,
                               std::vector<PhotoInfo> photos, AlbumFolder folder, CHostGate& gate,
                               CTransferSlots& slots, DownloadOutcome& outcome)
    : m_ctx(ctx), m_show(show), m_album(album), m_photos(std::move(photos)), m_folder(std::move(folder)),
      m_gate(gate), m_slots(slots), m_outcome(outcome),
      m_namer(m_folder.path, NamerMode(ctx, TransferCount(ctx, m_photos.size()))),
      m_nJobs(TransferCount(ctx, m_photos.size())), m_nFinished(m_folder.nRecorded) {}

bool CAlbumTransfer::Run() {
    const int waker = m_ctx.stop.AddWaker([this] { m_albumStop.Stop(); });
    if (m_ctx.stop.IsStopped())
        m_albumStop.Stop();
    if (m_nJobs == 1) {
        Transfer(m_ctx.http);
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < m_nJobs; ++i)
            threads.emplace_back([this] {
                CHttpClient http;
                http.m_timeouts = m_ctx.http.m_timeouts;
                Transfer(http);
            });
        for (std::thread& t : threads)
            t.join();
    }
    m_ctx.stop.RemoveWaker(waker);
    return !m_albumStop.IsStopped() && m_nFinished == static_cast<int>(m_photos.size());
}

void CAlbumTransfer::Transfer(CHttpClient& http) {
    while (true) {
        // A transfer of its own for each photo, shared with the pages read ahead.
        const CSlotHold slot(m_nJobs > 1 ? &m_slots : nullptr, m_albumStop);
        Next next;
        if (slot.Stopped() || !TakeNext(next))
            return;
        // The update mode writes under a temporary name: a photo is in place only when whole.
        const CString fetchPath = m_ctx.bUpdate ? next.path + ".part" : next.path;
        PhotoFetch fetched =
            FetchPhotoFile(http, next.photo.m_strImageAddress, fetchPath, m_albumStop, m_ctx.photoRetry, m_gate);
        if (fetched.result == PhotoResult::Done && m_ctx.bUpdate) {
            if (const int error = PlacePhoto(m_folder.path, fetchPath, next.path, next.photo))
                fetched = PhotoFetch{PhotoResult::FileError, error, CString()};
        }
        if (!Finish(next, fetched))
            return;
    }
}

bool CAlbumTransfer::TakeNext(Next& next) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = static_cast<int>(m_photos.size());
    while (m_nNext < count && m_folder.recorded[static_cast<size_t>(m_nNext)])
        ++m_nNext;
    if (m_albumStop.IsStopped() || m_nNext >= count)
        return false;
    next.index = m_nNext++;
    next.photo = m_photos[static_cast<size_t>(next.index)];
    next.path = m_namer.Choose(PhotoFileName(next.photo, m_ctx.namingOption.load(), next.index + 1));
    m_show(&IDownloadView::ShowCurrentPhoto, next.photo.m_strAlbumFileName);
    return true;
}

bool CAlbumTransfer::Finish(const Next& taken, const PhotoFetch& fetched) {
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (fetched.result) {
    case PhotoResult::Stopped:
        return false;
    case PhotoResult::FileError:
        if (m_outcome.strFileError.IsEmpty()) {
            m_outcome.strFileError = SystemReason(fetched.nFileErrno);
            m_outcome.strFilePath = taken.path;
        }
        m_albumStop.Stop();
        return false;
    case PhotoResult::GaveUp:
        m_outcome.failedPhotos.push_back(
            FailedPhoto{m_album.m_strName, taken.photo.m_strAlbumFileName, taken.photo.m_strImageAddress, fetched.error});
        ++m_nFailed;
        break;
    case PhotoResult::Done:
        break;
    }
    ++m_nFinished;
    m_show(&IDownloadView::SetPhotoPosition, m_nFinished);
    m_show(&IDownloadView::ShowPhotoPercent, PercentText(m_nFinished, static_cast<int>(m_photos.size())));
    return true;
}
