// End to end: the command line against a target folder and records an adversary prepared: two runs
// on one album, planted links, damaged and unreadable records, files of the user's own, a line file
// that is a FIFO.
#include "tests/cli/CliTest.h"
#include "download/AlbumRecord.h"

#include <sys/file.h>
#include <sys/stat.h>

namespace {

class CliHostile : public Cli {
protected:
    // demo's first album (9 photos) with --update, named by numbers.
    // An update run that reads the album again even when its record says it is whole: these tests
    // are about what such a run finds in the folder.
    std::vector<std::string> Update(const std::string& target) {
        return {"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "1", "--update",
                "--recheck", "--naming", "2"};
    }
    std::string Target() {
        const std::string target = m_box.Path() + "/target";
        fs::create_directories(target);
        return target;
    }
};

TEST_F(CliHostile, ASecondRunLeavesALockedAlbumAlone) {
    const std::string target = Target();
    const std::string album = target + "/demo/春天的花";
    ASSERT_EQ(Run(Update(target)).code, 0);
    // Another run holds the album (here: the test, as a run in progress would).
    CAlbumLock other;
    ASSERT_EQ(other.Acquire(G(album.c_str())), 0);
    fs::remove(album + "/3.jpg");
    const size_t before = PhotoRequests(m_server);
    const Result r = Run(Update(target));
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("另一个下载正在更新这个相册的文件夹"), std::string::npos) << r.err;
    EXPECT_EQ(PhotoRequests(m_server), before);
    EXPECT_FALSE(fs::exists(album + "/3.jpg"));
}

TEST_F(CliHostile, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
    const std::string target = Target();
    const std::string album = target + "/demo/春天的花";
    ASSERT_EQ(Run(Update(target)).code, 0);
    WriteFileBytes(album + "/mine.part", "the user's");
    fs::create_directories(album + "/.albumdownload-keep/x"); // no staging folder's shape: 6 characters after the dash
    fs::create_directories(album + "/.albumdownload-Ab12Cd");   // a killed run's staging folder
    WriteFileBytes(album + "/.albumdownload-Ab12Cd/staging-of-albumdownload", "");
    WriteFileBytes(album + "/.albumdownload-Ab12Cd/4", "half");
    fs::create_directories(album + "/.albumdownload-Mine01");   // the user's own, named like one
    WriteFileBytes(album + "/.albumdownload-Mine01/notes.txt", "the user's notes");
    const Result r = Run(Update(target));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(album + "/mine.part"), "the user's");
    EXPECT_TRUE(fs::exists(album + "/.albumdownload-keep/x"));
    EXPECT_FALSE(fs::exists(album + "/.albumdownload-Ab12Cd"));
    EXPECT_EQ(ReadFileBytes(album + "/.albumdownload-Mine01/notes.txt"), "the user's notes");
}

TEST_F(CliHostile, PlantedLinksAreNeverFollowed) {
    const std::string target = Target();
    const std::string outside = m_box.Path() + "/outside";
    fs::create_directories(outside);
    // A user folder that is a link: a clear error, nothing written outside.
    fs::create_directory_symlink(outside, target + "/demo");
    Result r = Run({"download", Address(SampleService::Yupoo, "demo"), "--to", target, "--albums", "1"});
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_NE(r.err.find("保存位置中有符号链接"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(outside));
    // An album folder's name held by a link: a fresh name, as any taken name gives.
    fs::remove(target + "/demo");
    fs::create_directories(target + "/demo");
    fs::create_directory_symlink(outside, target + "/demo/春天的花");
    r = Run(Update(target));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(Files(target + "/demo/春天的花0").size(), 9u); // the photos (the record aside)
}

TEST_F(CliHostile, DamagedRecordsAreReadOrReported) {
    const std::string target = Target();
    const std::string album = target + "/demo/春天的花";
    ASSERT_EQ(Run(Update(target)).code, 0);
    const std::string record = album + "/.albumdownload";
    const std::string good = ReadFileBytes(record);
    // Lines that do not parse are skipped with a warning, CRLF line ends are read: nothing is fetched.
    std::string crlf;
    for (char c : good)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFileBytes(record, crlf + "photo\t99999999999999999999999\tx.jpg\thttp://a\n" + "photo\t5\t../escape.jpg\thttp://b\n" +
                               "photo\t5\t/etc/passwd\thttp://c\n");
    size_t before = PhotoRequests(m_server);
    Result r = Run(Update(target));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PhotoRequests(m_server), before);
    EXPECT_NE(r.err.find("的记录中有 3 行无法读取，已略过"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(target + "/demo/春天的花0"));
    // A record that cannot be read (here: a folder of that name) is reported, not replaced by a fresh folder.
    fs::remove(record);
    fs::create_directory(record);
    r = Run(Update(target));
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("相册记录无法读取"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(target + "/demo/春天的花0"));
}

TEST_F(CliHostile, APhotoInPlaceButNotRecordedIsNotFetchedTwice) {
    const std::string target = Target();
    const std::string album = target + "/demo/春天的花";
    ASSERT_EQ(Run(Update(target)).code, 0);
    // A run killed between moving 9.jpg into place and recording it.
    const std::string record = album + "/.albumdownload";
    std::string lines = ReadFileBytes(record);
    const size_t at = lines.find("\t9.jpg\t");
    ASSERT_NE(at, std::string::npos);
    const size_t start = lines.rfind('\n', at) + 1;
    lines.erase(start, lines.find('\n', at) + 1 - start);
    WriteFileBytes(record, lines);
    const Result r = Run(Update(target));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(album + "/9_0.jpg"));
    EXPECT_EQ(Files(album).size(), 9u); // the record aside
    EXPECT_NE(ReadFileBytes(record).find("\t9.jpg\t"), std::string::npos); // recorded now
}

TEST_F(CliHostile, ALineFileThatIsAFifoIsNotWaitedOn) {
    ASSERT_EQ(mkfifo((Work() + "/config.ini").c_str(), 0666), 0);
    const std::string target = Target();
    const Result r = Run({"download", Address(SampleService::Picasa, "bob"), "--to", target, "--albums", "1"});
    EXPECT_EQ(r.code, 0) << r.err; // the naming option falls back to 0
    EXPECT_EQ(Files(target + "/bob/家").size(), 3u);
}

// A stop always ends the program: a second Ctrl-C at once, whatever holds it.
TEST_F(CliHostile, ASecondInterruptEndsTheProgramAtOnce) {
    CSampleGallery stalling(SampleCatalogOptions(), [] {
        SampleFaults f;
        f.stallRate = 1.0;
        f.stallMs = 30000;
        return f;
    }());
    ASSERT_TRUE(stalling.Start());
    const std::string target = Target();
    CCliProcess process({"download", stalling.GalleryAddress(*stalling.Catalog().FindUser(SampleService::Yupoo, "demo")),
                         "--to", target},
                        Work(), m_box.Path() + "/logs");
    EXPECT_TRUE(WaitUntil([&] { return stalling.Server().RequestCount() >= 1; }));
    const auto start = std::chrono::steady_clock::now();
    process.Signal(SIGINT);
    process.Signal(SIGINT);
    const Result r = process.Wait();
    EXPECT_EQ(r.code, 130) << r.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
