// Every control's state from the window's state: the rules that keep the jobs apart.
#include "ui/controls/UiThread.h"
#include "ui/main_dialog/ControlStates.h"

#include <QCoreApplication>

#include <thread>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    WindowState state;
    ControlStates expected;
};

WindowState State(bool searching, bool locked, bool downloading, bool reading, bool update, bool photos) {
    WindowState s;
    s.bSearching = searching;
    s.bDownloadLocked = locked;
    s.bDownloading = downloading;
    s.bReadingAlbum = reading;
    s.bCheckingUpdate = update;
    s.bShowingPhotos = photos;
    return s;
}

ControlStates States(bool search, bool stops, bool download, bool up, bool modes, bool update) {
    ControlStates c;
    c.bSearch = search;
    c.bSearchStops = stops;
    c.bDownload = download;
    c.bUp = up;
    c.bViewModes = modes;
    c.bCheckUpdate = update;
    return c;
}

} // namespace

TEST(ControlStates, EachStateOfTheWindow) {
    // State(searching, download locked, downloading, reading album, checking update, showing photos)
    // States(search, search stops, download, up, view modes, check update)
    const Case cases[] = {
        {"idle, albums", State(false, false, false, false, false, false), States(true, false, true, false, true, true)},
        {"idle, photos", State(false, false, false, false, false, true), States(true, false, true, true, true, true)},
        {"searching from the photos", State(true, false, false, false, false, true),
         States(true, true, false, false, false, true)},
        {"reading an album", State(false, false, false, true, false, false), States(false, false, false, false, false, true)},
        {"downloading", State(false, true, true, false, false, true), States(false, false, false, true, true, true)},
        {"download thread failed: 下载 waits for 停止", State(false, true, false, false, false, false),
         States(true, false, false, false, true, true)},
        {"checking for an update", State(false, false, false, false, true, false), States(true, false, true, false, true, false)},
    };
    for (const Case& c : cases) {
        const ControlStates got = ControlStatesFor(c.state);
        EXPECT_EQ(got.bSearch, c.expected.bSearch) << c.name;
        EXPECT_EQ(got.bSearchStops, c.expected.bSearchStops) << c.name;
        EXPECT_EQ(got.bDownload, c.expected.bDownload) << c.name;
        EXPECT_EQ(got.bUp, c.expected.bUp) << c.name;
        EXPECT_EQ(got.bViewModes, c.expected.bViewModes) << c.name;
        EXPECT_EQ(got.bCheckUpdate, c.expected.bCheckUpdate) << c.name;
    }
}

namespace {
// Makes the application on this (the UI) thread, then calls a UI-thread method's check from another.
void CheckFromAJobThread() {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    AssertUiThread("CListPanel::AppendRows"); // the UI thread itself passes
    std::thread job([] { AssertUiThread("CListPanel::AppendRows"); });
    job.join();
}
} // namespace

// A UI-thread method called from a job's thread ends the program at once, naming the method.
TEST(UiThreadCheck, AJobThreadIsRefused) {
    EXPECT_DEATH(CheckFromAJobThread(), "CListPanel::AppendRows runs on the UI thread only");
}
