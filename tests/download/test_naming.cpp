#include "download/AlbumRecord.h"
#include "core/FsPath.h"
#include "download/Naming.h"
#include "core/PortableName.h"
#include "tests/testlib/TestUtils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::time_t k3May2010 = 1272880800; // 2010-05-03 10:00 UTC

std::string LongChinese(int characters) {
    std::string s;
    for (int i = 0; i < characters; ++i)
        s += "长";
    return s;
}

TEST(AlbumFolderNameTest, RemovesTheElevenCharactersByCharacter) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(AlbumFolderName("My Album 2010.05", k3May2010), "MyAlbum201005");
    EXPECT_EQ(AlbumFolderName("a\\b/c:d*e?f\"g<h>i|j.k l", k3May2010), "abcdefghijkl");
    EXPECT_EQ(AlbumFolderName("???", k3May2010), G("文件夹包含非法字符2010-05-03"));
    EXPECT_EQ(AlbumFolderName("", k3May2010), G("文件夹包含非法字符2010-05-03"));
    // 昞 is GBK 0x95 0x5C, whose second byte is a backslash in GBK: a character stays whole.
    EXPECT_EQ(AlbumFolderName("昞 x", k3May2010), "昞x");
}

TEST(SafeNames, SeparatorsControlBytesAndDotNames) {
    EXPECT_EQ(SafeFileName("../../x.jpg"), ".._.._x.jpg");
    EXPECT_EQ(SafeFileName("a\\b\tc\x7F"), "a_b_c_");
    EXPECT_EQ(SafeFileName(".."), "_");
    EXPECT_EQ(SafeFileName("."), "_");
    EXPECT_EQ(SafeFileName("...jpg"), "...jpg");
    EXPECT_EQ(SafeFileName("昞.jpg"), "昞.jpg");
    EXPECT_EQ(SafeUserPath("/alice"), "alice");
    // Each level holds what every file system takes: FAT, exFAT and Windows shares refuse these.
    EXPECT_EQ(SafeUserPath("/alice/Trip?authkey=x"), "alice/Tripauthkey=x");
    EXPECT_EQ(SafeUserPath("/../.././x//y\\z"), "x/y/z");
    EXPECT_EQ(SafeUserPath(""), "");
    EXPECT_EQ(SafeUserPath(G("东京之旅 \xF0\x9F\x97\xBC: <2026>? ...")), G("东京之旅 \xF0\x9F\x97\xBC 2026"));
    EXPECT_EQ(SafeUserPath("*?|"), "");
}

TEST(SafeNames, EveryScriptStaysInNamesAndOnDisk) {
    // Korean, kana, Thai, Greek, Cyrillic, accented Latin and emoji: every letter reaches the disk.
    const std::string title = "한국 東京ワンピース ภาพ Ελλάδα Фото Été \xF0\x9F\x8C\xB8";
    EXPECT_EQ(AlbumFolderName(G(title.c_str()), 0).Str(), "한국東京ワンピースภาพΕλλάδαФотоÉté\xF0\x9F\x8C\xB8");
    EXPECT_EQ(SafeUserPath(G(title.c_str())).Str(), title);
    EXPECT_EQ(WithoutRefusedCharacters(G("Tom & Jerry \"Best\" 한.jpg")).Str(), "Tom & Jerry Best 한.jpg");
    EXPECT_EQ(Nfc("Cafe\xCC\x81"), "Caf\xC3\xA9"); // e and a combining accent become one é
}


TEST(PhotoFileNameTest, NamingOptions) {
    PhotoInfo photo;
    photo.m_strAlbumFileName = "k1.jpg";
    photo.m_strOriginalName = "Beach.jpg";
    EXPECT_EQ(PhotoFileName(photo, 0, 3), "k1.jpg");
    EXPECT_EQ(PhotoFileName(photo, 1, 3), "Beach.jpg");
    EXPECT_EQ(PhotoFileName(photo, 2, 3), "3.jpg");
    EXPECT_EQ(PhotoFileName(photo, 7, 3), "k1.jpg");
    EXPECT_EQ(PhotoFileName(photo, -1, 3), "k1.jpg");
}

class FolderNaming : public ::testing::Test {
protected:
    CString Target() const { return CString(m_box.Path()); }
    bool Exists(const std::string& rel) const { return fs::exists(fs::symlink_status(m_box.Path() + rel)); }
    CSandbox m_box;
};

TEST_F(FolderNaming, FreshFolderPerAlbumNeverReused) {
    EXPECT_EQ(MakeAlbumFolder(Target(), "alice", "Trip"), "/alice/Trip");
    EXPECT_TRUE(fs::is_directory(m_box.Path() + "/alice/Trip"));
    EXPECT_EQ(MakeAlbumFolder(Target(), "alice", "Trip"), "/alice/Trip0");
    EXPECT_EQ(MakeAlbumFolder(Target(), "alice", "Trip"), "/alice/Trip1");
    WriteFileBytes(m_box.File("alice/MyAlbum"), "a plain file");
    EXPECT_EQ(MakeAlbumFolder(Target(), "alice", "My Album"), "/alice/MyAlbum0");
    // A target folder with a trailing separator gives two in a row, which the file system reads as one.
    EXPECT_EQ(MakeAlbumFolder(Target() + "/", "alice", "Trip"), "/alice/Trip2");
    EXPECT_TRUE(fs::is_directory(m_box.Path() + "/alice/Trip2"));
}

TEST_F(FolderNaming, UserPartsWithPathStayInsideTheTarget) {
    EXPECT_EQ(MakeAlbumFolder(Target(), "/alice/album", "A"), "/alice/album/A");
    EXPECT_TRUE(fs::is_directory(m_box.Path() + "/alice/album/A"));
    EXPECT_EQ(MakeAlbumFolder(Target(), "/../../escape", "B"), "/escape/B");
    EXPECT_TRUE(fs::is_directory(m_box.Path() + "/escape/B"));
    EXPECT_EQ(MakeAlbumFolder(Target(), "", "C"), "//C"); // no user part: straight into the target
    EXPECT_TRUE(fs::is_directory(m_box.Path() + "/C"));
}

TEST_F(FolderNaming, LongTitlesAreShortenedToWhatTheFileSystemTakes) {
    const CString title = G(LongChinese(100).c_str()); // 300 bytes in UTF-8
    const CString first = MakeAlbumFolder(Target(), "u", title);
    const CString second = MakeAlbumFolder(Target(), "u", title);
    for (const CString& rel : {first, second}) {
        const std::string name = rel.Mid(3).Str();
        EXPECT_LE(name.size(), 255u);
        EXPECT_GT(name.size(), 240u);
        EXPECT_TRUE(fs::is_directory(m_box.Path() + rel.Str()));
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(second.Str().back(), '0');
}

TEST_F(FolderNaming, FoldersOfEveryScriptAreMadeWhole) {
    const CString rel = MakeAlbumFolder(Target(), G("서울 \xF0\x9F\x98\x80"), G("ภาพ \xF0\x9F\x8C\xB8 2024"));
    EXPECT_EQ(rel.Str(), "/서울 \xF0\x9F\x98\x80/ภาพ\xF0\x9F\x8C\xB8" "2024");
    EXPECT_TRUE(fs::is_directory(m_box.Path() + rel.Str()));
    // Cut to the file system's limit on a character's boundary: no four-byte code is split.
    std::string emoji;
    for (int i = 0; i < 100; ++i)
        emoji += "\xF0\x9F\x98\x80";
    const CString cut = MakeAlbumFolder(Target(), "u", G(emoji.c_str()));
    const std::string name = cut.Mid(3).Str();
    EXPECT_EQ(name.size(), 252u); // 63 emoji of four bytes
    EXPECT_EQ(name.find('?'), std::string::npos);
}

TEST_F(FolderNaming, HugeTitlesAndNamesAreCutInOnePass) {
    // 200,000 characters took a minute and a half when the name lost one character a pass.
    const CString huge = G(LongChinese(200000).c_str());
    const CString folder = MakeAlbumFolder(Target(), huge, huge);
    const std::string user = folder.Str().substr(1, folder.Str().find('/', 1) - 1);
    const std::string album = folder.Str().substr(folder.Str().rfind('/') + 1);
    for (const std::string& name : {user, album}) {
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(name.size(), 255u); // 85 whole characters of three bytes each
    }
    EXPECT_TRUE(fs::is_directory(m_box.Path() + folder.Str()));
    const std::string photo = MakeUniqueFilePath(Target(), huge + ".jpeg").Str();
    const std::string photoName = photo.substr(photo.rfind('/') + 1);
    EXPECT_LE(photoName.size(), 255u);
    EXPECT_EQ(photoName.substr(photoName.size() - 5), ".jpeg");
}

TEST_F(FolderNaming, UniqueFilePathsRenameEveryDot) {
    const CString folder = Target();
    auto take = [&](const char* name) {
        const CString path = MakeUniqueFilePath(folder, name);
        WriteFileBytes(ToFsPath(path), "x");
        return path.Mid(folder.GetLength() + 1).Str();
    };
    EXPECT_EQ(take("IMG_1.JPG"), "IMG_1.JPG");
    EXPECT_EQ(take("IMG_1.JPG"), "IMG_1_0.JPG");
    EXPECT_EQ(take("IMG_1.JPG"), "IMG_1_1.JPG");
    EXPECT_EQ(take("a.b.jpg"), "a.b.jpg");
    EXPECT_EQ(take("a.b.jpg"), "a_0.b_0.jpg");
    EXPECT_EQ(take("a.b.jpg"), "a_1.b_1.jpg");
    EXPECT_EQ(take("README"), "README");
    EXPECT_EQ(take("README"), "README_0");
    EXPECT_EQ(take("README"), "README_1");
    EXPECT_EQ(take(""), "_0"); // an empty name names the folder itself, which exists
    // Whatever exists counts as taken, even what cannot be opened for reading.
    ASSERT_EQ(symlink("/nonexistent/target", m_box.File("dangling.jpg").c_str()), 0);
    EXPECT_EQ(take("dangling.jpg"), "dangling_0.jpg");
    EXPECT_EQ(MakeUniqueFilePath(folder, "fresh.jpg"), folder + "/fresh.jpg");
    EXPECT_FALSE(Exists("/fresh.jpg")); // nothing is created
}

TEST_F(FolderNaming, HostileAndLongPhotoNamesStayInTheFolder) {
    const CString folder = Target();
    for (const char* hostile : {"../../../outside.jpg", "..", ".", "/abs/path.jpg", "a\\b.jpg"}) {
        const CString path = MakeUniqueFilePath(folder, hostile);
        const fs::path p(ToFsPath(path));
        EXPECT_EQ(p.parent_path(), fs::path(m_box.Path())) << hostile;
        EXPECT_NE(p.filename(), "..");
        EXPECT_NE(p.filename(), ".");
    }
    const CString longName = G((LongChinese(100) + ".jpg").c_str());
    for (int i = 0; i < 3; ++i) {
        const CString path = MakeUniqueFilePath(folder, longName);
        const std::string name = fs::path(ToFsPath(path)).filename().string();
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
        WriteFileBytes(ToFsPath(path), "x");
        EXPECT_TRUE(fs::exists(ToFsPath(path)));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_box.Path()), fs::directory_iterator()), 3);
}

} // namespace

// The update record read as hostile input.
TEST(AlbumRecordTest, LinesThatDoNotParseAreSkippedAndCounted) {
    CAlbumRecord record;
    ASSERT_TRUE(record.Parse("album\thttp://a/\r\n"
                             "photo\t12\t1.jpg\thttp://a/1\r\n"
                             "photo\t99999999999999999999999\t2.jpg\thttp://a/2\n" // too large for 64 bits
                             "photo\t7\t../3.jpg\thttp://a/3\n"                     // out of the folder
                             "photo\t7\t/etc/passwd\thttp://a/4\n"
                             "photo\t7\t..\thttp://a/5\n"
                             "photo\t-1\t6.jpg\thttp://a/6\n"
                             "photo\t8\t7.jpg\n"                                    // a field short
                             "\n"
                             "photo\t9\t8.jpg\thttp://a/8\n"
                             "photo\t10\t9.jpg\thttp://a/9")); // cut short by a killed run: not a line yet
    EXPECT_EQ(record.AlbumAddress(), "http://a/");
    EXPECT_EQ(record.BadLines(), 6);
    EXPECT_TRUE(record.HoldsFile("1.jpg"));
    EXPECT_TRUE(record.HoldsFile("8.jpg"));
    EXPECT_FALSE(record.HoldsFile("9.jpg"));
    EXPECT_FALSE(record.HoldsFile("../3.jpg"));
    EXPECT_FALSE(record.Parse("photo\t1\t1.jpg\thttp://a/1\n")); // no album line first
    EXPECT_FALSE(record.Parse(""));
}

// The record keeps GBK on disk, as every earlier version wrote it, for names of every script.
TEST(AlbumRecordTest, NamesOfEveryScriptAreKeptInTheRecordsGbk) {
    CSandbox box;
    const CString folder(box.Path());
    ASSERT_TRUE(CAlbumRecord::Create(folder, "http://a/相册"));
    ASSERT_TRUE(CAlbumRecord::Append(folder, "http://a/1", "东京 한국 😀.jpg", 5));
    EXPECT_EQ(ReadFileBytes(box.Path() + "/.albumdownload"),
              Utf8ToGbk("album\thttp://a/相册\nphoto\t5\t东京 한국 😀.jpg\thttp://a/1\n"));
    // A record an earlier version wrote, read back as text.
    WriteFileBytes(box.Path() + "/.albumdownload", Utf8ToGbk("album\thttp://a/\nphoto\t3\t旅行😀.jpg\thttp://a/9\n"));
    CAlbumRecord record;
    ASSERT_EQ(record.Load(folder), CAlbumRecord::State::Loaded);
    EXPECT_TRUE(record.HoldsFile("旅行😀.jpg"));
}
