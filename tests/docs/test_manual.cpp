// The user's manual: built as a well-formed Rich Text document, and it speaks of every control.
#include "tests/testlib/TestUtils.h"

#include <gtest/gtest.h>

namespace {

// Both manuals, the Chinese and the English.
class ManualDocument : public ::testing::TestWithParam<const char*> {};

// Checks that the file starts with the RTF header, that its braces never close more than they
// opened and balance at the end, and that every byte is ASCII.
TEST_P(ManualDocument, IsAWellFormedRichTextDocument) {
    const std::string rtf = ReadFileBytes(GetParam());
    // rfind with position 0 can match only at the start, so this asserts a prefix.
    ASSERT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Skipping the byte after a backslash keeps an escaped brace out of the depth count; a
            // control word's first letter is skipped too, which cannot change the count.
            ++i; // an escaped brace or backslash
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << "at byte " << i;
        ASSERT_TRUE(static_cast<unsigned char>(rtf[i]) < 0x80) << "non-ASCII byte at " << i;
    }
    EXPECT_EQ(depth, 0);
}
// Runs the same check on both built documents.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ManualDocument, ::testing::Values(ALBUM_MANUAL, ALBUM_MANUAL_EN));

TEST(Manual, WritesChineseAsUnicodeEscapes) {
    // 命名 as the document writes it.
    EXPECT_NE(ReadFileBytes(ALBUM_MANUAL).find("\\u21629?\\u21517?"), std::string::npos);
}

// Reads the manual's source rather than the built RTF, so the labels can be looked up as plain
// UTF-8 strings.
TEST(Manual, NamesEveryControlAndMessage) {
    const std::string text = ReadFileBytes(ALBUM_MANUAL_SOURCE);
    for (const char* words :
         {"相册地址", "搜索图片", "停止搜索", "相册名", "子相册数", "图片总数", "全选", "取消选择", "上一层", "显示方式",
          "保存地址", "浏 览...", "下载", "停止", "正在的下载子相册", "正在下载的图片", "检查更新", "关于", "设置|帮助", "退出",
          "按相册文件名下载", "按原始文件名下载", "图片自动重命名", "确定", "关闭", "输入的相册地址有误！",
          "请选择你要下载的专辑！", "下载完成！", "config.ini", "album.ini", "savedir.ini", "albumdownload-cli",
          "筛选", "显示 120 / 8639", "打开文件夹", "打开相册文件夹", "复制相册地址", "约 2 分钟", "界面语言", "下载失败.txt"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

// The same check for the English source, using the English window's labels.
TEST(Manual, TheEnglishOneNamesEveryControlAsTheEnglishWindowDoes) {
    const std::string text = ReadFileBytes(ALBUM_MANUAL_EN_SOURCE);
    for (const char* words :
         {"Address", "Search", "Stop", "All", "None", "Up", "View", "Save to", "Browse...", "Download", "Album now",
          "Photo now", "Updates", "About", "Settings", "Quit", "Album's file names", "Original file names",
          "Number the photos", "OK", "The gallery address is not one this program knows!",
          "Please tick the albums to download!", "Download complete!", "Open folder", "Showing 120 / 8639",
          "Open the album's folder", "about 2 min", "Language", "failed downloads.txt", "config.ini", "album.ini",
          "savedir.ini", "albumdownload-cli"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

} // namespace
