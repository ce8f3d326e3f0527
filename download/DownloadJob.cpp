#include "download/DownloadJob.h"

#include "download/AlbumRecord.h"
#include "download/Naming.h"
#include "download/PhotoFetch.h"
#include "sites/ScanJobs.h"

#include "core/CodePage.h"
#include "core/FsPath.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

CString DownloadEndMessage(const DownloadOutcome& outcome) {
    if (!outcome.strFileError.IsEmpty())
        return FromUtf8("无法保存图片，下载已停止：") + outcome.strFileError + "\n" + outcome.strFilePath;
    CString text;
    if (!outcome.incompleteAlbums.empty()) {
        text = FromUtf8("下载结束，但以下相册的页面没有读全，请稍后再下载：");
        for (const CString& name : outcome.incompleteAlbums)
            text += "\n" + name;
    }
    if (!outcome.failedPhotos.empty()) {
        static const std::string pattern = Utf8ToGbk("下载结束，但有 %d 张图片没有下载成功，请稍后再下载：");
        if (!text.IsEmpty())
            text += "\n";
        text += CString::Formatted(pattern.c_str(), static_cast<int>(outcome.failedPhotos.size()));
        for (const FailedPhoto& photo : outcome.failedPhotos)
            text += "\n" + photo.album + " / " + photo.name + FromUtf8("：") + photo.error;
    }
    return text.IsEmpty() ? FromUtf8("下载完成！") : text;
}

CString PercentText(int done, int total) {
    const long long percent = total > 0 ? static_cast<long long>(done) * 100 / total : 0;
    return CString::Formatted("%lld%%", percent);
}

namespace {

// Passes a change on only while the job has not been stopped: a stopped job shows nothing more.
class CGuardedDownloadView : public IDownloadView {
public:
    CGuardedDownloadView(IDownloadView& view, const CStopToken& stop) : m_view(view), m_stop(stop) {}
    void SetAlbumRange(int count) override { Pass([&] { m_view.SetAlbumRange(count); }); }
    void SetAlbumPosition(int position) override { Pass([&] { m_view.SetAlbumPosition(position); }); }
    void ShowAlbumPercent(const CString& text) override { Pass([&] { m_view.ShowAlbumPercent(text); }); }
    void SetPhotoRange(int count) override { Pass([&] { m_view.SetPhotoRange(count); }); }
    void SetPhotoPosition(int position) override { Pass([&] { m_view.SetPhotoPosition(position); }); }
    void ShowPhotoPercent(const CString& text) override { Pass([&] { m_view.ShowPhotoPercent(text); }); }
    void ShowCurrentAlbum(const CString& name) override { Pass([&] { m_view.ShowCurrentAlbum(name); }); }
    void ShowCurrentPhoto(const CString& name) override { Pass([&] { m_view.ShowCurrentPhoto(name); }); }
    void ShowDownloadFinished(const DownloadOutcome& outcome) override {
        Pass([&] { m_view.ShowDownloadFinished(outcome); });
    }

private:
    template <typename Call>
    void Pass(Call call) {
        if (!m_stop.IsStopped())
            call();
    }
    IDownloadView& m_view;
    const CStopToken& m_stop;
};

// The system's text for an error number.
CString SystemReason(int error) {
    char buffer[256];
    return CString(strerror_r(error, buffer, sizeof buffer));
}

// What the job needs of the gallery, copied under its lock when the job starts: the download
// command keeps a new search from starting while the job runs, so the list cannot change meanwhile.
struct GallerySnapshot {
    int siteKind = 0;
    CString user;
    AlbumList albums;
};

// Removes what a killed update-mode run left half written.
void RemovePartFiles(const CString& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

// Renames a photo fetched under its temporary name into place and records it. false (with the
// client's file error set) when that fails.
bool PlacePhoto(const CString& folder, const CString& fetched, const CString& path, const PhotoInfo& photo,
                CHttpClient& http) {
    struct stat st;
    if (rename(ToFsPath(fetched).c_str(), ToFsPath(path).c_str()) != 0 || stat(ToFsPath(path).c_str(), &st) != 0) {
        http.m_nFileErrno = errno;
        remove(ToFsPath(fetched).c_str());
        return false;
    }
    const CString file = path.Mid(folder.GetLength() + 1);
    errno = 0;
    if (!CAlbumRecord::Append(folder, photo.m_strImageAddress, file, static_cast<uint64_t>(st.st_size)) && errno != 0) {
        // An address the record cannot hold is simply fetched again next time; a full disk is not.
        http.m_nFileErrno = errno;
        return false;
    }
    return true;
}

// Reserves a name in the folder by creating the file, so that a transfer running beside this one
// can never choose it too; the names come out as a run one photo after the other gives them.
CString ReserveUniqueFilePath(const CString& folder, const CString& name) {
    for (int tries = 0; tries < 100; ++tries) {
        const CString path = MakeUniqueFilePath(folder, name);
        const int fd = open(ToFsPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST) // the transfer reports what is wrong with the folder
            return path;
    }
    return MakeUniqueFilePath(folder, name);
}

// One album's photos, fetched by up to ctx.nJobs transfers at once. Each transfer takes the next
// photo in order and names it (reserving the name when others run beside it), so the names are those
// of a run one photo after the other. The bar counts finished photos; the current-photo field shows
// the photo started last. Returns false when the job was stopped or a photo could not be written;
// `whole` tells whether every photo arrived.
bool DownloadAlbum(DownloadJobContext& ctx, const GallerySnapshot& gallery, IDownloadView& view, AlbumInfo& album,
                   CHostGate& gate, CTransferSlots& slots, DownloadOutcome& outcome, bool& whole) {
    std::mutex& recordsLock = *ctx.gallery.m_pLock;
    // The album's photos go into the folder made for it, even when the target changes meanwhile: a
    // new target applies from the next album on.
    const CString target = ctx.targetFolder();
    std::vector<PhotoInfo> photos;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        photos = album.m_photos;
    }
    const int count = static_cast<int>(photos.size());
    // In the update mode the album goes into the folder an earlier run recorded for it, and the
    // photos its record holds are not fetched again.
    std::vector<bool> recorded(static_cast<size_t>(count), false);
    int alreadyThere = 0;
    CString folder;
    if (ctx.bUpdate) {
        folder = target + MakeAlbumFolder(target, gallery.user, album.m_strName, std::time(nullptr),
                                          [&](const CString& path) {
                                              CAlbumRecord earlier;
                                              return earlier.Load(path) && earlier.AlbumAddress() == album.m_strAddress;
                                          });
        CAlbumRecord record;
        if (record.Load(folder) && record.AlbumAddress() == album.m_strAddress) {
            for (int k = 0; k < count; ++k)
                if (record.Complete(folder, photos[static_cast<size_t>(k)].m_strImageAddress)) {
                    recorded[static_cast<size_t>(k)] = true;
                    ++alreadyThere;
                }
            RemovePartFiles(folder);
        } else {
            CAlbumRecord::Create(folder, album.m_strAddress);
        }
    } else {
        folder = target + MakeAlbumFolder(target, gallery.user, album.m_strName);
    }
    view.SetPhotoRange(count);
    view.ShowCurrentAlbum(album.m_strName);
    view.ShowPhotoPercent("0%");
    if (alreadyThere > 0) {
        view.SetPhotoPosition(alreadyThere);
        view.ShowPhotoPercent(PercentText(alreadyThere, count));
    }

    const int jobs = std::max(1, std::min(ctx.nJobs, count));
    // A photo that cannot be written ends the album's other transfers at once, as the job's stop does.
    CStopToken albumStop;
    const int waker = ctx.stop.AddWaker([&albumStop] { albumStop.Stop(); });
    if (ctx.stop.IsStopped())
        albumStop.Stop();
    std::mutex mutex; // the next photo, the count of finished ones, the outcome, and the view
    int next = 0, finished = alreadyThere, failed = 0;
    std::set<std::string> chosen; // the update mode's names, chosen before their files exist
    auto transfer = [&](CHttpClient& http) {
        while (true) {
            // A transfer of its own for each photo, shared with the pages read ahead.
            if (jobs > 1 && !slots.Acquire(albumStop))
                return;
            struct SlotRelease {
                CTransferSlots* slots;
                ~SlotRelease() {
                    if (slots)
                        slots->Release();
                }
            } release{jobs > 1 ? &slots : nullptr};
            int k = 0;
            PhotoInfo photo;
            CString path;
            {
                std::lock_guard<std::mutex> lock(mutex);
                while (next < count && recorded[static_cast<size_t>(next)])
                    ++next;
                if (albumStop.IsStopped() || next >= count)
                    return;
                k = next++;
                photo = photos[static_cast<size_t>(k)];
                const CString name = PhotoFileName(photo, ctx.namingOption.load(), k + 1);
                if (ctx.bUpdate) {
                    path = MakeUniqueFilePath(folder, name, [&](const CString& p) { return chosen.count(p.Str()) > 0; });
                    chosen.insert(path.Str());
                } else {
                    path = jobs > 1 ? ReserveUniqueFilePath(folder, name) : MakeUniqueFilePath(folder, name);
                }
                view.ShowCurrentPhoto(photo.m_strAlbumFileName);
            }
            // The update mode writes under a temporary name: a photo is in place only when whole.
            const CString fetchPath = ctx.bUpdate ? path + ".part" : path;
            CString error;
            PhotoResult result =
                FetchPhotoFile(http, photo.m_strImageAddress, fetchPath, albumStop, ctx.photoRetry, gate, error);
            if (result == PhotoResult::Done && ctx.bUpdate && !PlacePhoto(folder, fetchPath, path, photo, http))
                result = PhotoResult::FileError;
            std::lock_guard<std::mutex> lock(mutex);
            switch (result) {
            case PhotoResult::Stopped:
                return;
            case PhotoResult::FileError:
                if (outcome.strFileError.IsEmpty()) {
                    outcome.strFileError = SystemReason(http.m_nFileErrno);
                    outcome.strFilePath = path;
                }
                albumStop.Stop();
                return;
            case PhotoResult::GaveUp:
                outcome.failedPhotos.push_back(FailedPhoto{album.m_strName, photo.m_strAlbumFileName,
                                                           photo.m_strImageAddress, error});
                ++failed;
                break;
            case PhotoResult::Done:
                break;
            }
            ++finished;
            view.SetPhotoPosition(finished);
            view.ShowPhotoPercent(PercentText(finished, count));
        }
    };
    if (jobs == 1) {
        transfer(ctx.http);
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < jobs; ++i)
            threads.emplace_back([&] {
                CHttpClient http;
                http.m_timeouts = ctx.http.m_timeouts;
                transfer(http);
            });
        for (std::thread& t : threads)
            t.join();
    }
    ctx.stop.RemoveWaker(waker);
    whole = failed == 0;
    return !albumStop.IsStopped() && finished == count;
}

// The pages of the next ticked album not read yet, read on a client of its own while the photos of
// the album before it arrive, so that transfers beside each other do not wait for pages.
struct PageReadAhead {
    int index = -1;
    CHttpClient http;
    ReadResult result = ReadResult::Stopped;
    PageFailures failures;
    std::thread thread;
    ~PageReadAhead() { Join(); }
    void Join() {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

DownloadOutcome DownloadAlbums(DownloadJobContext& ctx) {
    CGuardedDownloadView view(ctx.view, ctx.stop);
    std::mutex& recordsLock = *ctx.gallery.m_pLock;
    DownloadOutcome outcome;
    GallerySnapshot gallery;
    {
        std::lock_guard<std::mutex> lock(recordsLock);
        gallery.siteKind = ctx.gallery.m_nSiteKind;
        gallery.user = ctx.gallery.m_strUser;
        gallery.albums = ctx.gallery.m_albums; // the records stay alive even if the list is replaced
    }
    CHostGate gate;
    const int total = static_cast<int>(gallery.albums.size());
    view.SetAlbumRange(total);
    view.SetAlbumPosition(0);
    CTransferSlots slots(std::max(1, ctx.nJobs));
    std::unique_ptr<PageReadAhead> ahead;
    // Starts reading the pages of the first ticked, unread album after album i (several transfers only).
    auto readAhead = [&](int i) {
        if (ctx.nJobs <= 1 || ahead)
            return;
        for (int j = i + 1; j < total; ++j) {
            AlbumInfo& next = *gallery.albums[static_cast<size_t>(j)];
            {
                std::lock_guard<std::mutex> lock(recordsLock);
                if (!next.m_bChecked || next.m_bPhotosLoaded || next.m_bDownloaded)
                    continue;
            }
            ahead = std::make_unique<PageReadAhead>();
            ahead->index = j;
            ahead->http.m_timeouts = ctx.http.m_timeouts;
            PageReadAhead* read = ahead.get();
            read->thread = std::thread([&ctx, &gallery, &recordsLock, &next, &slots, read] {
                if (!slots.Acquire(ctx.stop))
                    return;
                read->result = ReadAlbumPhotos(gallery.siteKind, next, read->http, ctx.stop, recordsLock, read->failures,
                                               ctx.pageRetry);
                slots.Release();
            });
            return;
        }
    };
    for (int i = 0; i < total; ++i) {
        if (ctx.stop.IsStopped())
            break;
        AlbumInfo& album = *gallery.albums[static_cast<size_t>(i)];
        bool checked = false, loaded = false;
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            checked = album.m_bChecked != 0;
            loaded = album.m_bPhotosLoaded != 0;
        }
        if (!checked)
            continue;
        bool complete = true;
        if (ahead && ahead->index == i) {
            // Its pages were read while the album before it arrived.
            ahead->Join();
            outcome.pageFailures.insert(outcome.pageFailures.end(), ahead->failures.begin(), ahead->failures.end());
            const ReadResult read = ahead->result;
            ahead.reset();
            if (read == ReadResult::Stopped)
                break;
            complete = read == ReadResult::Complete;
            if (!complete)
                outcome.incompleteAlbums.push_back(album.m_strName);
        } else if (!loaded) {
            const ReadResult read = ReadAlbumPhotos(gallery.siteKind, album, ctx.http, ctx.stop, recordsLock,
                                                    outcome.pageFailures, ctx.pageRetry);
            if (read == ReadResult::Stopped)
                break;
            complete = read == ReadResult::Complete;
            if (!complete)
                outcome.incompleteAlbums.push_back(album.m_strName);
        }
        {
            std::lock_guard<std::mutex> lock(recordsLock);
            if (album.m_bDownloaded)
                continue;
        }
        readAhead(i);
        bool whole = true;
        if (!DownloadAlbum(ctx, gallery, view, album, gate, slots, outcome, whole))
            break;
        view.SetAlbumPosition(i + 1);
        view.ShowAlbumPercent(PercentText(i + 1, total));
        // An album read only in part, or with photos given up, is fetched again, whole, by the next
        // download.
        if (complete && whole) {
            std::lock_guard<std::mutex> lock(recordsLock);
            album.m_bDownloaded = 1;
        }
    }
    if (ahead)
        ahead->Join(); // ended at once by the stop, or read in vain after a file error
    outcome.bStopped = ctx.stop.IsStopped();
    return outcome;
}

DownloadOutcome RunDownloadJob(DownloadJobContext& ctx) {
    const DownloadOutcome outcome = DownloadAlbums(ctx);
    if (!outcome.bStopped)
        CGuardedDownloadView(ctx.view, ctx.stop).ShowDownloadFinished(outcome);
    return outcome;
}
