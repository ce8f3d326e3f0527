#pragma once
// What the HTTP client's tests share: a loopback server whose answer each test sets, the client with
// short limits, and the header blocks the client sends.
#include "net/HttpClient.h"
#include "tests/testlib/TestUtils.h"
#include "tools/minihttp/MiniHttpServer.h"
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

inline long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

inline const std::string kPageBlock =
    "Accept: text/*\r\nPragma:no-cache\r\nCache-Control:no-cache\r\nExpires:0\r\nUser-Agent: RVK's Datamere Http "
    "Client\r\n";
inline const std::string kDownloadBlock =
    "Accept: text/*\r\nUser-Agent: RVK's Datamere Http Client\r\nConnection: close\r\nRANGE: bytes=0-\r\n";

// A server whose answer the test sets per case.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Start());
        HttpTimeouts t;
        t.nConnectMs = 2000;
        t.nBackoffMs = 20;
        t.nReceiveMs = 5000;
        m_client.SetTimeouts(t);
    }
    void TearDown() override {
        unsetenv("http_proxy");
        unsetenv("no_proxy");
    }
    CString Url(const std::string& path) const { return CString(m_server.BaseUrl() + path); }
    std::string HostHeader() const { return "Host: 127.0.0.1:" + std::to_string(m_server.Port()) + "\r\n"; }

    // The answer may be replaced while a server thread still finishes the previous one: each
    // exchange runs on its own copy.
    using Answer = std::function<void(CHttpExchange&)>;
    void SetAnswer(Answer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = std::move(answer);
    }
    std::mutex m_mutex;
    Answer m_answer = [](CHttpExchange& ex) { ex.Respond(200, "ok"); };
    CMiniHttpServer m_server{[this](CHttpExchange& ex) {
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            answer = m_answer;
        }
        answer(ex);
    }};
    // Changes one of the client's limits.
    template <typename Change>
    void Tune(Change change) {
        HttpTimeouts t = m_client.Timeouts();
        change(t);
        m_client.SetTimeouts(t);
    }
    CHttpClient m_client;
    CSandbox m_box;
};
