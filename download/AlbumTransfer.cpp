#include "download/AlbumTransfer.h"
#include "core/WorkerPool.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/PortableName.h"
#include "core/SystemError.h"
#include "download/AlbumRecord.h"
#include "download/PercentText.h"
#include "download/Naming.h"

#include <cerrno>
#include <unistd.h>
#include <sys/stat.h>

namespace {

// Transfers beside each other for an album: as many as the job allows, never more than its photos.
int TransferCount(const DownloadJobContext& ctx, size_t photos) {
    return std::max(1, std::min(ctx.nTransfers, static_cast<int>(photos)));
}

// Holds one of the job's transfer slots for the length of a photo (several transfers only).
class CSlotHold {
public:
    CSlotHold(CTransferSlots* slots, const CStopToken& stop) : m_slots(slots) {
        if (m_slots && !m_slots->Acquire(stop)) {
            m_slots = nullptr;
            m_bStopped = true;
        }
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
                               std::vector<PhotoInfo> photos, std::vector<bool> wanted, AlbumFolder folder,
                               CHostGate& gate, CTransferSlots& slots, DownloadOutcome& outcome)
    : m_ctx(ctx), m_show(show), m_album(album), m_photos(std::move(photos)), m_wanted(std::move(wanted)),
      m_folder(std::move(folder)), m_gate(gate), m_slots(slots), m_outcome(outcome), m_staging(m_folder.path),
      m_nTransfers(TransferCount(ctx, m_photos.size())), m_namer(m_folder.path) {
    for (size_t k = 0; k < m_photos.size(); ++k)
        if (m_wanted[k]) {
            ++m_nTotal;
            if (m_folder.recorded[k])
                ++m_nFinished;
        }
}

void CAlbumTransfer::AllTaken() {
    if (m_allTaken) {
        m_allTaken();
        m_allTaken = nullptr;
    }
}

bool CAlbumTransfer::Run() {
    struct Taken {
        CAlbumTransfer* self;
        ~Taken() {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->AllTaken(); // whatever way the album ends
        }
    } taken{this};
    if (m_nTotal == m_nFinished)
        return true; // nothing to fetch: no staging folder is needed
    if (const int error = m_staging.Error()) {
        if (m_outcome.strFileError.IsEmpty()) {
            m_outcome.strFileError = SystemErrorText(error);
            m_outcome.strFilePath = m_folder.path;
        }
        return false;
    }
    const int waker = m_ctx.stop.AddWaker([this] { m_albumStop.Stop(); });
    const int abortWaker = m_pAbort ? m_pAbort->AddWaker([this] { m_albumStop.Stop(); }) : 0;
    if (m_ctx.stop.IsStopped() || (m_pAbort && m_pAbort->IsStopped()))
        m_albumStop.Stop();
    {
        // The album's own worker is one of the transfers; the others are the pool's. Fewer run when
        // no worker is to be had.
        CWorkGroup others;
        for (int i = 1; i < m_nTransfers && others.Run([this] { Transfer(); }); ++i) {
        }
        Transfer();
        others.Wait();
    }
    m_ctx.stop.RemoveWaker(waker);
    if (m_pAbort)
        m_pAbort->RemoveWaker(abortWaker);
    return !m_albumStop.IsStopped() && m_nFinished == m_nTotal;
}

void CAlbumTransfer::Transfer() {
    while (true) {
        // A transfer of its own for each photo, shared with the pages read ahead.
        const CSlotHold slot(m_nTransfers > 1 ? &m_slots : nullptr, m_albumStop);
        Next next;
        if (slot.Stopped() || !TakeNext(next))
            return;
        const BeforePhotoRetry showRetry = [&](int attempt, const CString& reason, std::chrono::milliseconds wait) {
            m_show(&IDownloadView::ShowPhotoRetry,
                   PhotoRetryText(next.photo.m_strAlbumFileName, attempt, m_ctx.photoRetry.attempts, reason, wait));
        };
        PhotoFetch fetched = FetchPhotoFile(m_ctx.http, next.photo.m_strImageAddress, m_staging.Path(next.index),
                                            m_albumStop, m_ctx.photoRetry, m_gate, showRetry);
        if (!Finish(next, std::move(fetched)))
            return;
    }
}

bool CAlbumTransfer::TakeNext(Next& next) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = static_cast<int>(m_photos.size());
    while (m_nNext < count && (!m_wanted[static_cast<size_t>(m_nNext)] || m_folder.recorded[static_cast<size_t>(m_nNext)]))
        ++m_nNext;
    if (m_albumStop.IsStopped() || m_nNext >= count) {
        AllTaken();
        return false;
    }
    next.index = m_nNext++;
    next.photo = m_photos[static_cast<size_t>(next.index)];
    next.naming = m_ctx.namingOption();
    next.name = PhotoFileName(next.photo, next.naming, next.index + 1);
    next.path = m_namer.Choose(next.name);
    m_show(&IDownloadView::ShowCurrentPhoto, next.photo.m_strAlbumFileName);
    return true;
}

// Whether two files hold the same bytes.
static bool SameBytes(const CString& a, const CString& b) {
    std::string x, y;
    return ReadWholeFile(a, x, 256u << 20) && ReadWholeFile(b, y, 256u << 20) && x == y;
}

int CAlbumTransfer::Place(Next& taken) {
    if (m_ctx.bUpdate) {
        // A run that ended between moving a photo into place and recording it left the photo under
        // its own name, unrecorded: the same bytes are that photo, recorded now, not kept twice.
        const CString first = FirstFilePath(m_folder.path, taken.name);
        struct stat st;
        if (first != taken.path && lstat(ToFsPath(first).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            !m_folder.record.HoldsFile(first.Mid(m_folder.path.GetLength() + 1)) &&
            SameBytes(first, m_staging.Path(taken.index))) {
            unlink(ToFsPath(m_staging.Path(taken.index)).c_str());
            m_namer.Release(taken.path);
            taken.path = first;
            return Record(taken);
        }
    }
    const CString claimed = taken.path;
    const int error =
        m_staging.Place(m_staging.Path(taken.index), taken.path, [&] { return m_namer.Choose(taken.name); });
    if (taken.path != claimed)
        m_namer.Release(claimed);
    if (error != 0)
        return error;
    return Record(taken); // every download keeps the album's record: any of them can be resumed
}

int CAlbumTransfer::Record(const Next& taken) {
    struct stat st;
    if (stat(ToFsPath(taken.path).c_str(), &st) != 0)
        return errno;
    m_nLastBytes = static_cast<long long>(st.st_size);
    const CString file = taken.path.Mid(m_folder.path.GetLength() + 1);
    errno = 0;
    if (!CAlbumRecord::Append(m_folder.path, taken.photo.m_strImageAddress, file, static_cast<uint64_t>(st.st_size)) &&
        errno != 0)
        return errno; // an address the record cannot hold is simply fetched again next time; a full disk is not
    return 0;
}

bool CAlbumTransfer::Finish(Next& taken, PhotoFetch fetched) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fetched.result == PhotoResult::Done) {
        // A name the answer gave takes the place of the one listed (an id), where the option names by file.
        if (taken.photo.m_bNameFromAnswer && taken.naming != 2 && !fetched.answerName.empty()) {
            m_namer.Release(taken.path);
            taken.name = SafeFileName(WithoutRefusedCharacters(CString(Nfc(fetched.answerName))));
            taken.path = m_namer.Choose(taken.name);
        }
        if (const int error = Place(taken))
            fetched = PhotoFetch{PhotoResult::FileError, error, CString(), {}};
    }
    switch (fetched.result) {
    case PhotoResult::Stopped:
        return false;
    case PhotoResult::FileError:
        if (m_outcome.strFileError.IsEmpty()) {
            m_outcome.strFileError = SystemErrorText(fetched.nFileErrno);
            m_outcome.strFilePath = taken.path;
        }
        m_albumStop.Stop();
        if (m_pAbort)
            m_pAbort->Stop(); // the albums beside this one end too: the disk is as full for them
        return false;
    case PhotoResult::GaveUp:
        m_namer.Release(taken.path); // as one by one: a photo given up leaves its name to the next
        m_outcome.failedPhotos.push_back(
            FailedPhoto{m_album.m_strName, taken.photo.m_strAlbumFileName, taken.photo.m_strImageAddress, fetched.error,
                        m_album.m_strAddress});
        ++m_nFailed;
        break;
    case PhotoResult::Done:
        ++m_nFetched;
        break;
    }
    ++m_nFinished;
    if (fetched.result == PhotoResult::Done)
        m_show(&IDownloadView::PhotoSaved, m_nLastBytes);
    m_show(&IDownloadView::ShowPhotoDone, taken.photo.m_strAlbumFileName);
    m_show(&IDownloadView::SetPhotoPosition, m_nFinished);
    m_show(&IDownloadView::ShowPhotoPercent, PercentText(m_nFinished, m_nTotal));
    return true;
}
