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

} // namespace

TEST(ControlStates, EachStateOfTheWindow) {
    // {searching, download locked, downloading, reading album, checking update, showing photos}
    // {search, search stops, download, up, view modes, check update}
    const Case cases[] = {
        {"idle, albums", {false, false, false, false, false, false}, {true, false, true, false, true, true}},
        {"idle, photos", {false, false, false, false, false, true}, {true, false, true, true, true, true}},
        {"searching from the photos", {true, false, false, false, false, true},
         {true, true, false, false, false, true}},
        {"reading an album", {false, false, false, true, false, false}, {false, false, false, false, false, true}},
        {"downloading", {false, true, true, false, false, true}, {false, false, false, true, true, true}},
        {"download thread failed: 下载 waits for 停止", {false, true, false, false, false, false},
         {true, false, false, false, true, true}},
        {"checking for an update", {false, false, false, false, true, false}, {true, false, true, false, true, false}},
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
