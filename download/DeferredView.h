#pragma once
// A download view that holds its calls back until it is shown: the next album starts beside the
// last photos of the album before it, but what it shows (its photo bar, its name, its first photos)
// waits until that album has ended, so the user sees the albums one after the other as before.
// Thread-safe: calls come from the album's transfers; Show from the download's own thread.

#include "download/DownloadJob.h"
#include "net/StopToken.h"

#include <functional>
#include <mutex>
#include <vector>

class CDeferredView : public IDownloadView {
public:
    // stop: the job's; nothing held back passes on once it is set.
    CDeferredView(IDownloadView& view, bool shown, const CStopToken& stop) : m_view(view), m_stop(stop), m_bShown(shown) {}
    void Show();

    void SetAlbumRange(int count) override { Pass([=] { m_view.SetAlbumRange(count); }); }
    void SetAlbumPosition(int position) override { Pass([=] { m_view.SetAlbumPosition(position); }); }
    void ShowAlbumPercent(const CString& text) override { Pass([=] { m_view.ShowAlbumPercent(text); }); }
    void SetPhotoRange(int count) override { Pass([=] { m_view.SetPhotoRange(count); }); }
    void SetPhotoPosition(int position) override { Pass([=] { m_view.SetPhotoPosition(position); }); }
    void ShowPhotoPercent(const CString& text) override { Pass([=] { m_view.ShowPhotoPercent(text); }); }
    void ShowCurrentAlbum(const CString& name) override { Pass([=] { m_view.ShowCurrentAlbum(name); }); }
    void ShowCurrentPhoto(const CString& name) override { Pass([=] { m_view.ShowCurrentPhoto(name); }); }
    void ShowPhotoDone(const CString& name) override { Pass([=] { m_view.ShowPhotoDone(name); }); }
    void PhotoSaved(long long bytes) override { Pass([=] { m_view.PhotoSaved(bytes); }); }
    void ShowPhotoRetry(const CString& text) override { Pass([=] { m_view.ShowPhotoRetry(text); }); }
    void ShowDownloadFinished(const DownloadOutcome& outcome) override {
        Pass([=] { m_view.ShowDownloadFinished(outcome); });
    }

private:
    void Pass(std::function<void()> call);
    IDownloadView& m_view;
    const CStopToken& m_stop;
    std::mutex m_mutex; // held while a call passes on, so that the order stays the order of the calls
    bool m_bShown;
    std::vector<std::function<void()>> m_held;
};
