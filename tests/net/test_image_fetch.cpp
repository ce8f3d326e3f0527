/*
 * Tests fetching image bytes and downloading to files against a loopback server answering a fixed
 * set of paths. The server gives the image at /pic/1.jpg, a 302 to it at /moved, a body cut short
 * at /cut and 404 elsewhere. Every path but /pic/1.jpg must fail, and DownloadToFile must leave
 * either the whole file or nothing.
 */
#include "net/HttpClient.h"
#include "net/ImageFetch.h"
#include "tests/testlib/TestUtils.h"
#include "tools/minihttp/MiniHttpServer.h"

#include <gtest/gtest.h>

namespace {

class ImageFetch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Start()); }
    CString Url(const std::string& path) const { return CString(m_server.BaseUrl() + path); }
    // The explicit length of 16 keeps the embedded zero byte inside the string; without it the
    // string would end at the \0.
    const std::string m_image = std::string("\xFF\xD8\xFF\xE0 jpeg \0 bytes", 16);
    CMiniHttpServer m_server{[this](CHttpExchange& ex) {
        if (ex.Path() == "/pic/1.jpg")
            ex.Respond(200, m_image, "image/jpeg");
        else if (ex.Path() == "/moved")
            ex.Respond(302, "", "", "Location: /pic/1.jpg\r\n");
        else if (ex.Path() == "/cut") {
            // The head promises 1000 bytes but only three follow before the reset, so the transfer
            // ends short.
            ex.Send("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\nabc");
            ex.Reset();
        } else
            ex.Respond(404, "no");
    }};
    CSandbox m_box;
};

TEST_F(ImageFetch, BytesFromAnAddressOrAFile) {
    std::string bytes;
    ASSERT_TRUE(FetchImageBytes(Url("/pic/1.jpg"), bytes));
    EXPECT_EQ(bytes, m_image);
    // The same address rules as the page client: backslashes read as slashes.
    ASSERT_TRUE(FetchImageBytes(CString("http:\\\\127.0.0.1:" + std::to_string(m_server.Port()) + "\\pic\\1.jpg"), bytes));
    EXPECT_EQ(bytes, m_image);
    for (const char* bad : {"/missing", "/moved", "/cut"})
        EXPECT_FALSE(FetchImageBytes(Url(bad), bytes)) << bad;
    // A limit of 8 bytes is below the image's 16, so this fetch fails.
    EXPECT_FALSE(FetchImageBytes(Url("/pic/1.jpg"), bytes, nullptr, HttpTimeouts(), 8)); // larger than allowed

    WriteFileBytes(m_box.File("图.jpg"), m_image);
    ASSERT_TRUE(FetchImageBytes(CString(m_box.Path() + "/") + G("图.jpg"), bytes));
    EXPECT_EQ(bytes, m_image);
    EXPECT_FALSE(FetchImageBytes(CString(m_box.File("none.jpg")), bytes));
}

TEST_F(ImageFetch, DownloadToFileOnlyEverLeavesAWholeFile) {
    const std::string path = m_box.File("banner.gif");
    ASSERT_TRUE(DownloadToFile(Url("/pic/1.jpg"), CString(path)));
    EXPECT_EQ(ReadFileBytes(path), m_image);
    // The cut transfer fails after the earlier download, and the next check shows the earlier file
    // is still whole.
    EXPECT_FALSE(DownloadToFile(Url("/cut"), CString(path)));
    EXPECT_EQ(ReadFileBytes(path), m_image); // the earlier banner stays
    EXPECT_FALSE(DownloadToFile(Url("/missing"), CString(m_box.File("new.gif"))));
    EXPECT_FALSE(FileExists(m_box.File("new.gif")));
    // Neither the target nor a leftover .part file may exist after the failed download.
    EXPECT_FALSE(FileExists(m_box.File("new.gif.part")));
}

TEST_F(ImageFetch, FailingWriteEndsTheDownload) {
    // The bytes arrive, but every write fails, so the failure is reported through fileErrno while
    // error stays empty.
    const HttpResult r = CHttpClient().DownloadFile(Url("/pic/1.jpg"), "/dev/full"); // every write: no space left
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fileErrno, ENOSPC);
    EXPECT_EQ(r.error, "");
}

} // namespace
