#pragma once
// Every control's enabled state and the search button's caption, computed from the window's state
// in one place. Nothing else in the window enables or disables a control, so no state goes stale.
// A plain function, usable on any thread; the window applies its result on the UI thread.

struct WindowState {
    bool bSearching = false;      // the search command's flag: set by 搜索图片, cleared by its stop or its end
    bool bDownloadLocked = false; // 下载 pressed: until the download ends or 停止
    bool bDownloading = false;    // the download job runs
    bool bReadingAlbum = false;   // an album's pages are being read
    bool bCheckingUpdate = false; // the update probe runs
    bool bShowingPhotos = false;  // the list shows an album's photos
};

struct ControlStates {
    bool bSearch = true;        // 搜索图片 / 停止搜索
    bool bSearchStops = false;  // its caption is 停止搜索
    bool bDownload = true;
    bool bUp = false;
    bool bViewModes = true;     // the two display-mode buttons
    bool bCheckUpdate = true;
};

ControlStates ControlStatesFor(const WindowState& state);
