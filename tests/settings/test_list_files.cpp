#include "tests/testlib/TestUtils.h"
#include "settings/ListFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_box.EnterAsWorkingDirectory();
        setenv("HOME", "/home/tester", 1);
    }
    CSandbox m_box;
};

TEST_F(ListFiles, FirstStartWritesTheDefaultsByteForByte) {
    CVectorEntryList addresses, folders;
    const int option = LoadNamingOption(g_szConfigFile, 5);
    LoadListFile(g_szAlbumFile, addresses, ListFile_Album);
    LoadListFile(g_szSaveDirFile, folders, ListFile_SaveDir);
    EXPECT_EQ(ReadFileBytes("config.ini"), "0");
    EXPECT_EQ(ReadFileBytes("album.ini"), Utf8ToGbk("http://... (请输入相册网址)") + "\r\r\n");
    EXPECT_EQ(ReadFileBytes("savedir.ini"), "/home/tester\r\r\n");
    EXPECT_EQ(option, 0);
    ASSERT_EQ(addresses.GetCount(), 1);
    EXPECT_EQ(addresses.GetEntry(0), G("http://... (请输入相册网址)"));
    ASSERT_EQ(folders.GetCount(), 1);
    EXPECT_EQ(folders.GetEntry(0), "/home/tester");
}

TEST_F(ListFiles, ReadingTrimsLinesAndTakesEveryLineEnd) {
    WriteFileBytes("album.ini", "a\r\r\n  b \r\n\r\n   \nc\rd\n\t e\t");
    CVectorEntryList list;
    list.AddEntry("stale");
    LoadListFile(g_szAlbumFile, list, ListFile_Album);
    // Empty lines are skipped; a line of spaces is an entry, trimmed to nothing; a lone CR stays
    // inside its line and is not trimmed away from the middle.
    const std::vector<CString> expected = {"a", "b", "", "c\rd", "e"};
    EXPECT_EQ(list.Entries(), expected);
}

TEST_F(ListFiles, NamingOptionLastNonEmptyLineWins) {
    const std::pair<const char*, int> cases[] = {{"2\r\n1\r\n0\r\n", 0}, {"1\r\r\n2\r\r\n\r\n", 2}, {" 7x", 7},
                                                 {"", 3},               {"abc", 0}};
    for (const auto& c : cases) {
        WriteFileBytes("config.ini", c.first);
        EXPECT_EQ(LoadNamingOption(g_szConfigFile, 3), c.second) << c.first;
    }
}

TEST_F(ListFiles, HistoryAppendsOnlyWhenNoEntryBeginsWithTheText) {
    CVectorEntryList folders;
    LoadListFile(g_szSaveDirFile, folders, ListFile_SaveDir);
    folders.AddEntry("/data/Pics/2010");
    AddHistoryEntry(g_szSaveDirFile, folders, "/data/pics");   // prefix of an entry, other case
    AddHistoryEntry(g_szSaveDirFile, folders, "/HOME/TESTER"); // the default entry, other case
    EXPECT_EQ(ReadFileBytes("savedir.ini"), "/home/tester\r\r\n");
    AddHistoryEntry(g_szSaveDirFile, folders, "/data/" + G("其他"));
    EXPECT_EQ(ReadFileBytes("savedir.ini"), "/home/tester\r\r\n/data/" + Utf8ToGbk("其他") + "\r\r\n");
    EXPECT_EQ(folders.GetCount(), 2); // the list is the caller's to change
    // Every script is kept: GBK on disk, with GB18030's four-byte codes for what GBK lacks, and the
    // same text when read back.
    AppendHistoryLine(g_szSaveDirFile, "/data/한국 東京 😀");
    EXPECT_EQ(ReadFileBytes("savedir.ini"), "/home/tester\r\r\n/data/" + Utf8ToGbk("其他") + "\r\r\n" +
                                                Utf8ToGbk("/data/한국 東京 😀") + "\r\r\n");
    CVectorEntryList reread;
    LoadListFile(g_szSaveDirFile, reread, ListFile_SaveDir);
    ASSERT_EQ(reread.GetCount(), 3);
    EXPECT_EQ(reread.GetEntry(2), "/data/한국 東京 😀");

    // A deleted file is never recreated by an append; the next load brings the default back.
    remove("savedir.ini");
    AppendHistoryLine(g_szSaveDirFile, "/x");
    EXPECT_FALSE(FileExists("savedir.ini"));
    LoadListFile(g_szSaveDirFile, folders, ListFile_SaveDir);
    EXPECT_EQ(ReadFileBytes("savedir.ini"), "/home/tester\r\r\n");
}

TEST_F(ListFiles, OptionWriteOverwritesOnlyTheFirstBytes) {
    WriteFileBytes("config.ini", "12");
    WriteOptionFile(g_szConfigFile, "0");
    EXPECT_EQ(ReadFileBytes("config.ini"), "02");
    EXPECT_EQ(LoadNamingOption(g_szConfigFile, 0), 2);
    remove("config.ini");
    WriteOptionFile(g_szConfigFile, "1");
    EXPECT_FALSE(FileExists("config.ini"));
}

TEST_F(ListFiles, UnreadablePathsFailSilently) {
    mkdir("album.ini", 0755); // a folder of that name counts as existing and cannot be read
    CVectorEntryList list;
    list.AddEntry("old");
    LoadListFile(g_szAlbumFile, list, ListFile_Album);
    EXPECT_EQ(list.GetCount(), 0);
    AppendHistoryLine(g_szAlbumFile, "x");
}

} // namespace
