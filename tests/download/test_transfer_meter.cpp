// The download's bytes, speed and time left, and the texts every part of the program shows.
#include "download/TransferMeter.h"
#include "lang/Catalogue.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Clock = CTransferMeter::Clock;

TEST(TransferMeter, SpeedIsOverTheLastSecondsAndTimeLeftFollowsIt) {
    const Clock::time_point t0{};
    CTransferMeter meter;
    meter.Start(t0, 10);
    EXPECT_EQ(meter.Text(t0), CString("0 KB，0 KB/s")); // nothing tells the time left yet
    // Two photos of 1 MB within the first two seconds: 2 MB over 2 s.
    meter.PhotoSaved(1 << 20, t0 + 1s);
    meter.PhotoEnded();
    meter.PhotoSaved(1 << 20, t0 + 2s);
    meter.PhotoEnded();
    EXPECT_DOUBLE_EQ(meter.Speed(t0 + 2s), (2 << 20) / 2.0);
    // 8 photos left at 1 MB each and 1 MB/s: about 8 seconds.
    EXPECT_EQ(meter.Text(t0 + 2s), CString("2.0 MB，1.0 MB/s，约 8 秒"));
    // A pause longer than the window: the speed falls to nothing, and no time is claimed.
    EXPECT_EQ(meter.Speed(t0 + 20s), 0.0);
    EXPECT_EQ(meter.Text(t0 + 20s), CString("2.0 MB，0 KB/s"));
    // A photo given up counts as ended, with no bytes.
    for (int i = 0; i < 8; ++i)
        meter.PhotoEnded();
    meter.PhotoSaved(1 << 20, t0 + 21s);
    EXPECT_EQ(meter.Text(t0 + 21s), CString("3.0 MB，205 KB/s")); // all expected ended: no time left
}

TEST(TransferMeter, SizesAndTimes) {
    const std::pair<long long, const char*> sizes[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1023 * 1024, "1023 KB"}, {13002342, "12.4 MB"}, {3LL << 30, "3.00 GB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(SizeText(bytes), CString(text)) << bytes;
    const std::pair<long long, const char*> times[] = {
        {0, "约 1 秒"}, {59, "约 59 秒"}, {60, "约 1 分钟"}, {61, "约 2 分钟"}, {3600, "约 1 小时 0 分钟"}, {5400, "约 1 小时 30 分钟"}};
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(TimeLeftText(seconds), CString(text)) << seconds;
}

TEST(TransferMeter, SpeaksEnglishWhenTheProgramDoes) {
    ASSERT_TRUE(LoadCatalogue());
    UseLanguage(Language::English);
    CTransferMeter meter;
    const Clock::time_point t0{};
    meter.Start(t0, 200);
    meter.PhotoSaved(1 << 20, t0 + 1s);
    meter.PhotoEnded();
    EXPECT_EQ(meter.Text(t0 + 1s), CString("1.0 MB, 1.0 MB/s, about 4 min"));
    EXPECT_EQ(TimeLeftText(30), CString("about 30 s"));
    UseLanguage(Language::Chinese);
    EXPECT_EQ(TimeLeftText(30), CString("约 30 秒"));
}

TEST(TransferMeter, ExpectsTheListsCountThePhotosReadOrThePicks) {
    AlbumInfo album;
    album.m_nPhotoCount = 12; // the list's word, before the album is read
    EXPECT_EQ(PhotosExpected(album), 12);
    album.m_photos.resize(15); // read: more than the list said
    EXPECT_EQ(PhotosExpected(album), 15);
    album.m_photos[3].m_bChecked = 1;
    album.m_photos[7].m_bChecked = 1;
    album.m_bPhotoPicks = 1; // the user picked two
    EXPECT_EQ(PhotosExpected(album), 2);
}
