#include "ui/main_dialog/ControlStates.h"

// How the jobs are kept apart: a search, an album's reading and a download never run together.
// While a search runs, 下载 and the display-mode buttons wait (the search fills the list in the mode
// it finds at its start); while an album is read, 搜索图片, 下载 and the display-mode buttons wait;
// while a download runs, 搜索图片 waits. 上一层 leads from an album's photos back to the albums.
ControlStates ControlStatesFor(const WindowState& s) {
    ControlStates c;
    c.bSearch = !s.bReadingAlbum && !s.bDownloading;
    c.bSearchStops = s.bSearching;
    c.bDownload = !s.bDownloadLocked && !s.bSearching && !s.bReadingAlbum;
    c.bViewModes = !s.bSearching && !s.bReadingAlbum;
    c.bUp = s.bShowingPhotos && !s.bSearching && !s.bReadingAlbum;
    c.bCheckUpdate = !s.bCheckingUpdate;
    return c;
}
