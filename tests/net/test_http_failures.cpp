// The HTTP client against servers that fail: pages that never end, answers said in plain words.
#include "net/ImageFetch.h"
#include "net/RetryPolicy.h"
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
    const HttpResult endless = m_client.GetPage(Url("/endless"), page);
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.tooLarge);
    EXPECT_EQ(endless.reason, G("页面超过 32 MB，已放弃读取"));
    EXPECT_TRUE(page.IsEmpty());
    // Two copies of the page at most: the lines read and the text handed back.
    EXPECT_LT(PeakRssKb() - before, 100L * 1024) << "peak grew by " << (PeakRssKb() - before) << " KB";
    // A page a little over a smaller limit fails too; one within it is read.
    m_client.SetMaxPageBytes(1000);
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, std::string(1001, 'y')); });
    EXPECT_FALSE(m_client.GetPage(Url("/big"), page).ok);
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, std::string(999, 'y')); });
    const HttpResult small = m_client.GetPage(Url("/small"), page);
    EXPECT_TRUE(small.ok);
    EXPECT_FALSE(small.tooLarge);
}

TEST_F(HttpClientTest, FailuresAreSaidInPlainWords) {
    SetAnswer([](CHttpExchange& ex) { ex.Respond(404, "no"); });
    CString page;
    const std::string missing = m_client.GetPage(Url("/missing"), page).reason.Str();
    EXPECT_EQ(missing.rfind("服务器回答 404：", 0), 0u) << missing;
    SetAnswer([](CHttpExchange& ex) { ex.Respond(301, "moved", "text/html", "Location: /elsewhere\r\n"); });
    const std::string moved = m_client.GetPage(Url("/moved"), page).reason.Str();
    EXPECT_EQ(moved.rfind("服务器回答 301", 0), 0u) << moved;
    SetAnswer([](CHttpExchange& ex) { ex.Respond(200, "ok"); });
    EXPECT_TRUE(m_client.GetPage(Url("/fine"), page).reason.IsEmpty());
    Tune([](HttpTimeouts& t) { t.nConnectRetries = 0; });
    EXPECT_EQ(m_client.GetPage(CString("http://127.0.0.1:1/"), page).reason,
              G("无法连接到服务器 127.0.0.1:1（连接被拒绝或无法到达）"));
}

// One policy decides for pages, photos and thumbnails when a failed request is asked again.
TEST(RetryPolicy, WhatIsAskedAgainAndAfterHowLong) {
    auto failed = [](uint32_t status, TransferFailure failure = TransferFailure::None, const char* retryAfter = "") {
        HttpResult r;
        r.status = status;
        r.failure = failure;
        r.retryAfter = retryAfter;
        return r;
    };
    const struct {
        const char* what;
        HttpResult result;
        bool refusalsFinal, unreachableFinal, again;
    } cases[] = {
        {"busy", failed(503), true, true, true},
        {"time-out status", failed(408), true, true, true},
        {"too many", failed(429), true, true, true},
        {"missing page", failed(404), true, true, false},
        {"missing photo of a 2010 service", failed(404), false, false, true},
        {"unknown host", failed(kNoStatus, TransferFailure::NoHost), true, true, false},
        {"unknown host of a 2010 photo", failed(kNoStatus, TransferFailure::NoHost), false, false, true},
        {"certificate", failed(kNoStatus, TransferFailure::Certificate), true, true, false},
        {"refused connection", failed(kNoStatus, TransferFailure::Refused), true, true, true},
    };
    for (const auto& c : cases) {
        RetryPolicy policy;
        policy.bRefusalsFinal = c.refusalsFinal;
        policy.bUnreachableFinal = c.unreachableFinal;
        EXPECT_EQ(CRetryCounter(policy).After(c.result).again, c.again) << c.what;
    }
    HttpResult tooLarge;
    tooLarge.tooLarge = true;
    RetryPolicy lenient;
    lenient.bRefusalsFinal = lenient.bUnreachableFinal = false;
    EXPECT_FALSE(CRetryCounter(lenient).After(tooLarge).again);

    // The pause doubles up to the limit; the attempts end at the policy's count (0: never).
    RetryPolicy policy;
    policy.attempts = 4;
    policy.firstPause = std::chrono::milliseconds(100);
    policy.maxPause = std::chrono::milliseconds(300);
    CRetryCounter counter(policy);
    std::vector<long long> pauses;
    for (RetryStep step; (step = counter.After(failed(500))).again;)
        pauses.push_back(step.Wait().count());
    EXPECT_EQ(pauses, (std::vector<long long>{100, 200, 300}));
    policy.attempts = 0;
    CRetryCounter endless(policy);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(endless.After(failed(500)).again);

    // A busy server's Retry-After holds longer than the back-off, up to the policy's limit; a
    // Retry-After on an answer that is not "busy" is not taken.
    policy.maxRetryAfter = std::chrono::milliseconds(20000);
    EXPECT_EQ(CRetryCounter(policy).After(failed(429, TransferFailure::None, "7")).Wait().count(), 7000);
    EXPECT_EQ(CRetryCounter(policy).After(failed(503, TransferFailure::None, "3600")).hold.count(), 20000);
    EXPECT_EQ(CRetryCounter(policy).After(failed(500, TransferFailure::None, "7")).Wait().count(), 100);
}

// A thumbnail of a service of today is asked again after a busy answer, briefly; one of the 2010
// services once; a missing one never again.
TEST_F(HttpClientTest, ThumbnailsFollowTheSamePolicy) {
    std::atomic<int> asked{0};
    SetAnswer([&asked](CHttpExchange& ex) {
        if (ex.Path() == "/missing.jpg")
            ex.Respond(404, "no");
        else if (++asked % 2 == 1)
            ex.Respond(503, "busy", "text/plain", "Retry-After: 0\r\n");
        else
            ex.Respond(200, "image", "image/jpeg");
    });
    HttpProfile modern;
    modern.bModern = true;
    std::string bytes;
    EXPECT_TRUE(FetchImageBytes(Url("/busy.jpg"), bytes, nullptr, HttpTimeouts(), 1000, &modern));
    EXPECT_EQ(bytes, "image");
    EXPECT_EQ(m_server.RequestCount(), 2u);
    m_server.ClearRequests();
    EXPECT_FALSE(FetchImageBytes(Url("/missing.jpg"), bytes, nullptr, HttpTimeouts(), 1000, &modern));
    EXPECT_EQ(m_server.RequestCount(), 1u);
    m_server.ClearRequests();
    asked = 0;
    EXPECT_FALSE(FetchImageBytes(Url("/busy.jpg"), bytes));
    EXPECT_EQ(m_server.RequestCount(), 1u);
}
