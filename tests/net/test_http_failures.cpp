// The HTTP client against servers that fail: pages that never end, answers said in plain words.
#include "tests/net/HttpClientTest.h"

#include <sys/resource.h>

namespace {
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

// A server that never ends its page (HTTP/1.0 without length: the body ends only when it closes):
// the page fails at the limit with a plain reason, memory stays bounded, and it is not asked again.
TEST_F(HttpClientTest, APageWithoutEndFailsAtTheLimit) {
    SetAnswer([](CHttpExchange& ex) {
        if (!ex.Send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"))
            return;
        const std::string chunk(64 * 1024, 'x');
        std::string line = chunk + "\n";
        while (ex.Send(line)) {
        }
    });
    const long before = PeakRssKb();
    CString page;
    EXPECT_EQ(m_client.GetPage(Url("/endless"), page), 0);
    EXPECT_TRUE(m_client.m_bTooLarge);
    EXPECT_EQ(m_client.m_strReason, G("页面超过 32 MB，已放弃读取"));
    EXPECT_TRUE(page.IsEmpty());
    // Two copies of the page at most: the lines read and the text handed back.
    EXPECT_LT(PeakRssKb() - before, 100L * 1024) << "peak grew by " << (PeakRssKb() - before) << " KB";
    // A page a little over a smaller limit fails too; one within it is read.
    m_client.m_nMaxPageBytes = 1000;
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, std::string(1001, 'y')); });
    EXPECT_EQ(m_client.GetPage(Url("/big"), page), 0);
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, std::string(999, 'y')); });
    EXPECT_EQ(m_client.GetPage(Url("/small"), page), 1);
    EXPECT_FALSE(m_client.m_bTooLarge);
}

TEST_F(HttpClientTest, FailuresAreSaidInPlainWords) {
    SetAnswer([](CHttpExchange& ex) { ex.Respond(404, "no"); });
    CString page;
    EXPECT_EQ(m_client.GetPage(Url("/missing"), page), 0);
    EXPECT_EQ(ToUtf8(m_client.m_strReason).rfind("服务器回答 404：", 0), 0u) << ToUtf8(m_client.m_strReason);
    SetAnswer([](CHttpExchange& ex) { ex.Respond(301, "moved", "text/html", "Location: /elsewhere\r\n"); });
    EXPECT_EQ(m_client.GetPage(Url("/moved"), page), 0);
    EXPECT_EQ(ToUtf8(m_client.m_strReason).rfind("服务器回答 301", 0), 0u) << ToUtf8(m_client.m_strReason);
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, "ok"); });
    EXPECT_EQ(m_client.GetPage(Url("/fine"), page), 1);
    EXPECT_TRUE(m_client.m_strReason.IsEmpty());
    m_client.m_timeouts.nConnectRetries = 0;
    EXPECT_EQ(m_client.GetPage(CString("http://127.0.0.1:1/"), page), 0);
    EXPECT_EQ(m_client.m_strReason, G("无法连接到服务器 127.0.0.1:1（连接被拒绝或无法到达）"));
}
