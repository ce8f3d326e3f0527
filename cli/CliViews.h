#pragma once
// What the jobs show, written to the terminal: status lines on stderr, and the download's progress as
// bars when stderr is a terminal, as plain lines otherwise.
#include "download/DownloadJob.h"
#include "download/TransferMeter.h"
#include "sites/ScanJobs.h"

#include <cstdio>
#include <string>
#include <vector>

class CCliScanView : public IScanView {
public:
    explicit CCliScanView(FILE* err) : m_err(err) {}
    void ShowGalleryUser(const CString& user) override;
    void ShowStatus(const CString& text) override;
    void ShowAlbumCount(const CString&) override {}
    void ShowPhotoTotal(const CString&) override {}
    void ShowAlbums(const AlbumList&) override {}
    void ClearPhotoView() override {}
    void ShowPhotos(const AlbumPtr&) override {}

private:
    FILE* m_err;
};

class CCliDownloadView : public IDownloadView {
public:
    // chosen: the positions of the albums the command downloads; the album progress counts those.
    // Every album of the gallery when chosen is empty (the list may still grow). records: the
    // command's own gallery, which takes what the job learns of its albums.
    CCliDownloadView(FILE* err, bool bars, std::vector<int> chosen, GalleryInfo* records = nullptr);
    void SetAlbumRange(int albums) override { m_nAlbums = m_chosen.empty() ? albums : static_cast<int>(m_chosen.size()); }
    void SetAlbumPosition(int position) override;
    void ShowAlbumPercent(const CString& text) override;
    void SetPhotoRange(int count) override { m_nPhotos = count; m_nPhotoPos = 0; }
    void SetPhotoPosition(int position) override { m_nPhotoPos = position; }
    void ShowPhotoPercent(const CString& text) override;
    void ShowCurrentAlbum(const CString& name) override;
    void ShowCurrentPhoto(const CString& name) override;
    void ShowPhotoDone(const CString& name) override;
    void PhotoSaved(long long bytes) override;
    void ShowPhotoRetry(const CString& text) override;
    void ShowDownloadFinished(const DownloadOutcome& outcome) override;
    void AlbumPhotosRead(int index, const AlbumInfo& album) override;
    void AlbumDownloaded(int index) override;

    int PhotosDone() const { return m_nPhotosDone; }
    void EndLine(); // leaves the bar's line before other output

private:
    void DrawBars();
    FILE* m_err;
    bool m_bBars;
    std::vector<int> m_chosen;
    GalleryInfo* m_records;
    bool m_bOnBarLine = false;
    int m_nAlbums = 0, m_nAlbumPos = 0, m_nPhotos = 0, m_nPhotoPos = 0, m_nPhotosDone = 0;
    std::string m_album, m_photo, m_done, m_albumPercent = "0%", m_photoPercent = "0%";
    CTransferMeter m_meter; // bytes, speed and time left, on the progress line
};
