// The user's manual: built as a well-formed Rich Text document, and it speaks of every control.
#include "tests/testlib/TestUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(Manual, IsAWellFormedRichTextDocument) {
    const std::string rtf = ReadFileBytes(ALBUM_MANUAL);
    ASSERT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped brace or backslash
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << "at byte " << i;
        ASSERT_TRUE(static_cast<unsigned char>(rtf[i]) < 0x80) << "non-ASCII byte at " << i;
    }
    EXPECT_EQ(depth, 0);
    // 命名 as the document writes it.
    EXPECT_NE(rtf.find("\\u21629?\\u21517?"), std::string::npos);
}

TEST(Manual, NamesEveryControlAndMessage) {
    const std::string text = ReadFileBytes(ALBUM_MANUAL_SOURCE);
    for (const char* words :
         {"相册地址", "搜索图片", "停止搜索", "相册名", "子相册数", "图片总数", "全选", "取消选择", "上一层", "显示方式",
          "保存地址", "浏 览...", "下载", "停止", "正在的下载子相册", "正在下载的图片", "检查更新", "关于", "设置|帮助", "退出",
          "按相册文件名下载", "按原始文件名下载", "图片自动重命名", "确定", "关闭", "输入的相册地址有误！",
          "请选择你要下载的专辑！", "下载完成！", "config.ini", "album.ini", "savedir.ini", "albumdownload-cli"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

} // namespace
