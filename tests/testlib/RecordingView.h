/*
 * Records what a scan or download job reports to its view as text lines under one mutex, so a test
 * thread can read them while the job thread writes. Most calls add a line; ShowAlbums and
 * ShowDownloadFinished also keep their argument for ShownAlbums and Outcome. AlbumPhotosRead and
 * AlbumDownloaded add no line: they change the gallery passed to the constructor, and only when
 * one was passed.
 */
#pragma once
// A view that records every call of a job as a line of UTF-8 text ("status:…", "photoPercent:25%"),
// so that tests can assert the order and the texts. Safe to read while the job runs.
#include "core/CodePage.h"
#include "download/DownloadJob.h"
#include "sites/ScanJobs.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// One object serves both job interfaces, so a test can hand the same instance to a scan and to a
// download.
class CRecordingView : public IScanView, public IDownloadView {
public:
    // records: the gallery a download's findings are applied to, as the window applies them to its
    // own (none: they are not kept).
    explicit CRecordingView(GalleryInfo* records = nullptr) : m_records(records) {}

    // Returns a copy, so the caller can read it after the lock is released while the job goes on
    // adding lines.
    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // Filters a snapshot from Calls, so the mutex is not held during the loop; an empty prefix
    // returns every line.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : Calls())
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        return out;
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.size();
    }
    AlbumList ShownAlbums() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_albums;
    }

    void ShowGalleryUser(const CString& user) override { Add("user:" + user.Str()); }
    void ShowStatus(const CString& text) override { Add("status:" + text.Str()); }
    void ShowAlbumCount(const CString& text) override { Add("albumCount:" + text.Str()); }
    void ShowPhotoTotal(const CString& text) override { Add("photoTotal:" + text.Str()); }
    // The inner scope releases the mutex before Add takes it again; std::mutex is not recursive,
    // so holding it across Add would deadlock.
    void ShowAlbums(const AlbumList& albums) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_albums = albums;
        }
        Add("albums:" + std::to_string(albums.size()));
    }
    void ClearPhotoView() override { Add("clearPhotos"); }
    void ShowPhotos(const AlbumPtr& album) override { Add("photos:" + std::to_string(album->m_photos.size())); }

    void SetAlbumRange(int count) override { Add("albumRange:" + std::to_string(count)); }
    void SetAlbumPosition(int position) override { Add("albumPos:" + std::to_string(position)); }
    void ShowAlbumPercent(const CString& text) override { Add("albumPercent:" + text.Str()); }
    void SetPhotoRange(int count) override { Add("photoRange:" + std::to_string(count)); }
    void SetPhotoPosition(int position) override { Add("photoPos:" + std::to_string(position)); }
    void ShowPhotoPercent(const CString& text) override { Add("photoPercent:" + text.Str()); }
    void ShowCurrentAlbum(const CString& name) override { Add("album:" + name.Str()); }
    void ShowCurrentPhoto(const CString& name) override { Add("photo:" + name.Str()); }
    void ShowPhotoDone(const CString& name) override { Add("done:" + name.Str()); }
    void ShowPhotoRetry(const CString& text) override { Add("retry:" + text.Str()); }
    // The same scoped lock as in ShowAlbums: the outcome is stored before the "finished" line, so
    // a test that waits for that line finds it in Outcome.
    void ShowDownloadFinished(const DownloadOutcome& outcome) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_outcome = outcome;
        }
        Add("finished");
    }
    // Runs under the mutex because it writes into the shared gallery; with no gallery given it
    // does nothing.
    void AlbumPhotosRead(int index, const AlbumInfo& album) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (AlbumInfo* record = m_records ? AlbumAt(m_records->m_albums, index) : nullptr)
            TakePhotosRead(*record, album);
    }
    // Marks the album at index as downloaded in the gallery, as AlbumPhotosRead does for photos;
    // no line is recorded.
    void AlbumDownloaded(int index) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (AlbumInfo* record = m_records ? AlbumAt(m_records->m_albums, index) : nullptr)
            record->m_bDownloaded = 1;
    }
    DownloadOutcome Outcome() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_outcome;
    }

private:
    // Every recorded line passes through here, so the order of Calls is the order in which the
    // calls took the lock.
    void Add(std::string call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    // Not deleted by this class: the gallery must outlive the view while a job can still call it.
    GalleryInfo* m_records;
    // mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    AlbumList m_albums;
    DownloadOutcome m_outcome;
};
