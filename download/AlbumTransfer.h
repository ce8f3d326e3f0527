#pragma once
// One album's photos, fetched by up to N transfers at once on the download job's threads. Each
// transfer takes the next photo in order and asks the namer for its path, so the names are those of
// a run one photo after the other. Photos arrive in the album's staging folder and take their names
// once whole. The bar counts finished photos; the current-photo field shows the photo started last.
// A photo that cannot be written ends the album's other transfers at once, as the job's stop does.

#include "download/AlbumFolder.h"
#include "download/DownloadJob.h"
#include "download/PhotoFetch.h"
#include "download/PhotoNamer.h"
#include "download/PhotoStaging.h"
#include "net/StopGuard.h"

#include <functional>
#include <mutex>
#include <vector>

using DownloadShow = CStopGuard<IDownloadView>;

class CAlbumTransfer {
public:
    // wanted: for each photo, whether it is to be fetched (photos the user unticked are not).
    CAlbumTransfer(DownloadJobContext& ctx, const DownloadShow& show, const AlbumInfo& album,
                   std::vector<PhotoInfo> photos, std::vector<bool> wanted, AlbumFolder folder, CHostGate& gate,
                   CTransferSlots& slots, DownloadOutcome& outcome);
    // Fetches every wanted photo not there yet. False when the job was stopped or a photo could not
    // be written; Whole() then tells whether every wanted photo arrived.
    bool Run();
    bool Whole() const { return m_nFailed == 0; }
    // The photos the bar counts (those wanted), and those finished (before Run: the ones the update
    // record holds already).
    int Total() const { return m_nTotal; }
    const CString& FolderPath() const { return m_folder.path; }
    int Finished() const { return m_nFinished; }
    int Fetched() const { return m_nFetched; }
    // abort: a second stop, the whole download's (a photo of another album that cannot be written).
    // allTaken: called once when every photo has been taken by a transfer (or the album ended), so
    // that the next album may start beside the last photos of this one.
    void SetPipeline(CStopToken* abort, std::function<void()> allTaken) {
        m_pAbort = abort;
        m_allTaken = std::move(allTaken);
    }

private:
    struct Next {
        int index = -1;
        PhotoInfo photo;
        CString name; // its file name under the naming option
        CString path; // the path it will take
        int naming = 0;
    };
    void Transfer(); // one transfer's loop, until no photo is left or the stop
    bool TakeNext(Next& next);
    // Moves a whole photo into place (and records it in the update mode); 0 or the system's error.
    int Place(Next& taken);
    // Adds a photo in place to the update mode's record; 0 or the system's error.
    int Record(const Next& taken);
    // Counts a photo's end; false when the transfers are to end.
    bool Finish(Next& taken, PhotoFetch fetched);

    DownloadJobContext& m_ctx;
    const DownloadShow& m_show;
    const AlbumInfo& m_album;
    const std::vector<PhotoInfo> m_photos;
    const std::vector<bool> m_wanted;
    const AlbumFolder m_folder;
    CHostGate& m_gate;
    CTransferSlots& m_slots;
    DownloadOutcome& m_outcome;
    CPhotoStaging m_staging;
    const int m_nTransfers;
    int m_nTotal = 0;        // the photos the bar counts: those wanted
    CStopToken m_albumStop;  // the job's stop, or a photo that cannot be written
    CStopToken* m_pAbort = nullptr; // set by a photo that cannot be written, heard from the others
    std::function<void()> m_allTaken;
    void AllTaken(); // under m_mutex or once the transfers have ended

    std::mutex m_mutex; // the next photo, the counts, the namer, placing, the outcome and the view
    CPhotoNamer m_namer;
    int m_nNext = 0;
    int m_nFinished = 0;
    long long m_nLastBytes = 0; // the size of the photo Record took last (under m_mutex)
    int m_nFailed = 0;
    int m_nFetched = 0;
};
