// The HTTP client against a loopback server: request lines and header blocks, statuses, line reading, files, time-outs and stops.
#include "tests/net/HttpClientTest.h"

namespace {

TEST_F(HttpClientTest, RequestLinesAndHeaderBlocksAreExact) {
    CString out;
    ASSERT_TRUE(m_client.GetPage(Url("/photos/u/albums/?a=1"), out).ok);
    ASSERT_TRUE(m_client.DownloadFile(Url("/p/1.jpg"), CString(m_box.File("1.jpg"))).ok);
    // The server records each request head whole, so these comparisons fix the request line, the
    // Host header with its port, the header block and the closing blank line byte for byte; pages
    // and file downloads each use their own block.
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /photos/u/albums/?a=1 HTTP/1.0\r\n" + HostHeader() + kPageBlock + "\r\n");
    EXPECT_EQ(requests[1], "GET /p/1.jpg HTTP/1.0\r\n" + HostHeader() + kDownloadBlock + "\r\n");
    CString again;
    // A second fetch of the same page succeeds as well, and a plain 200 result carries status 200
    // with empty error and reason texts.
    const HttpResult page = m_client.GetPage(Url("/photos/u/albums/?a=1"), again);
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.status, 200u);
    EXPECT_TRUE(page.error.IsEmpty());
    EXPECT_TRUE(page.reason.IsEmpty());
}

TEST_F(HttpClientTest, ProxyFromTheEnvironmentGetsTheAbsoluteAddress) {
    // With http_proxy set, the test server plays the proxy: the request line carries the absolute
    // address, and Host names the target host, not the proxy.
    setenv("http_proxy", m_server.BaseUrl().c_str(), 1);
    CString out;
    ASSERT_TRUE(m_client.GetPage("http://www.yupoo.com/photos/demo/albums/", out).ok);
    ASSERT_TRUE(m_client.DownloadFile("http://photo.yupoo.com/demo/k/large.jpg", CString(m_box.File("x"))).ok);
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET http://www.yupoo.com/photos/demo/albums/ HTTP/1.0\r\nHost: www.yupoo.com\r\n" +
                               kPageBlock + "\r\n");
    EXPECT_EQ(requests[1], "GET http://photo.yupoo.com/demo/k/large.jpg HTTP/1.0\r\nHost: photo.yupoo.com\r\n" +
                               kDownloadBlock + "\r\n");

    // no_proxy sends matching hosts directly; the proxy here is a port where nothing listens.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    setenv("no_proxy", "127.0.0.1", 1);
    out.Empty();
    EXPECT_TRUE(m_client.GetPage(Url("/direct"), out).ok);
    // The body "ok" comes back with CRLF added, because page text always ends its last line.
    EXPECT_EQ(out, "ok\r\n");
}

TEST_F(HttpClientTest, StatusesRedirectsAndRefusedAddresses) {
    int status = 200;
    std::string body;
    // Each case's answer is set just before its call.
    auto answer = [&] {
        // The answer captures status and body by value, so each call to answer() freezes the
        // values set just above it.
        SetAnswer([status, body](CHttpExchange& ex) {
            ex.Respond(status, body, "text/html", status == 302 ? "Location: /elsewhere\r\n" : "");
        });
    };
    CString out("previous");

    status = 302;
    body = "moved";
    answer();
    HttpResult r = m_client.GetPage(Url("/r"), out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ""); // no row for 302: no text of its own, nothing followed
    EXPECT_EQ(r.location, "/elsewhere");
    // When the status table has no text for the code, FailureText falls back to the bare status,
    // so 302 gives the words shown.
    EXPECT_EQ(r.FailureText(), G("服务器回答 302"));
    r = m_client.DownloadFile(Url("/r"), CString(m_box.File("r")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "");
    // Exactly two requests arrived, one from the page call and one from the download, so the
    // Location header was not followed.
    EXPECT_EQ(m_server.RequestCount(), 2u);

    status = 404;
    body = "<html>missing</html>";
    answer();
    // out is reset to a non-empty value so the test can see that a failed page empties it.
    out = "previous";
    r = m_client.GetPage(Url("/missing"), out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(out, "");
    EXPECT_EQ(r.error, G("没有找到网页 [Not Found]"));
    // When the table has text for the code, FailureText returns that text itself.
    EXPECT_EQ(r.FailureText(), r.error);
    EXPECT_EQ(r.status, 404u);

    status = 503;
    answer();
    EXPECT_EQ(m_client.GetPage(Url("/busy"), out).error, G("没有找到服务器 [Service Unavailable]"));

    // 204, 206 and 299 all count as success, so the whole 2xx range is accepted, not 200 alone.
    for (int ok : {204, 206, 299}) {
        status = ok;
        body = "";
        answer();
        out = "kept";
        EXPECT_TRUE(m_client.GetPage(Url("/empty"), out).ok) << ok;
        EXPECT_EQ(out, "kept") << ok; // an empty body leaves out as it was
    }
    status = 206;
    body = "partial";
    answer();
    EXPECT_TRUE(m_client.DownloadFile(Url("/f"), CString(m_box.File("f"))).ok);
    EXPECT_EQ(ReadFileBytes(m_box.File("f")), "partial");

    m_server.ClearRequests();
    // Non-http schemes, text that is no address at all, an empty string, a missing host, a port
    // above 65535 and a host with a space are each refused before any connection: the server sees
    // no request, and the download creates no file.
    for (const char* bad : {"https://", "ftp://host/x", "not an address", "",
                            "http://", "http://host:99999/", "http://bad host/"}) {
        const HttpResult refused = m_client.GetPage(bad, out);
        EXPECT_FALSE(refused.ok) << bad;
        EXPECT_EQ(refused.error, G("非法的URL")) << bad;
        EXPECT_FALSE(m_client.DownloadFile(bad, CString(m_box.File("bad"))).ok) << bad;
    }
    EXPECT_EQ(m_server.RequestCount(), 0u);
    EXPECT_FALSE(FileExists(m_box.File("bad")));
}

TEST_F(HttpClientTest, StatusTableHasEveryRow) {
    EXPECT_EQ(CString(HttpStatusText(101)), G("客户方错误-交换协议 [witching Protocols]"));
    EXPECT_EQ(CString(HttpStatusText(505)), G("服务器不支持系统使用的HTTP版本 [HTTP Version not supported]"));
    int rows = 0;
    // Codes 0 to 999 are scanned and the ones with table text are counted; exactly 26 must have
    // it.
    for (uint32_t code = 0; code < 1000; ++code)
        rows += !HttpStatusText(code).IsEmpty();
    EXPECT_EQ(rows, 26);
}

TEST_F(HttpClientTest, AddressesAreCanonicalisedAsABrowserDoes) {
    const std::pair<std::string, std::string> cases[] = {
        {"http:\\\\127.0.0.1:PORT\\alice\\Trip", "/alice/Trip"},
        {"HTTP://127.0.0.1:PORT/a b/\"c\"?q=a b&x=\\y#frag", "/a%20b/%22c%22?q=a%20b&x=\\y"},
        {"http://127.0.0.1:PORT", "/"},
        {"http://127.0.0.1:PORT/%41?showall=true#100", "/%41?showall=true"},
    };
    // In these cases backslashes become slashes, spaces and quotes are percent-encoded, an
    // existing %41 and a backslash in the query stay as they are, the fragment is dropped, and an
    // empty path becomes "/".
    for (const auto& c : cases) {
        std::string url = c.first;
        // PORT is swapped for the live port so each case reaches the test server; only the request
        // line is compared.
        url.replace(url.find("PORT"), 4, std::to_string(m_server.Port()));
        m_server.ClearRequests();
        CString out;
        ASSERT_TRUE(m_client.GetPage(CString(url), out).ok) << url;
        const std::string request = m_server.Requests().at(0);
        EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET " + c.second + " HTTP/1.0") << url;
    }
    // Chinese in a path is sent as its UTF-8 bytes, percent-encoded.
    m_server.ClearRequests();
    CString out;
    // G() yields the text in GBK, but the path goes out as its UTF-8 bytes percent-encoded; the
    // first 26 characters of the request line cover them.
    ASSERT_TRUE(m_client.GetPage(Url("/") + G("相册"), out).ok);
    EXPECT_EQ(m_server.Requests().at(0).substr(0, 26), "GET /%E7%9B%B8%E5%86%8C HT");
}

TEST_F(HttpClientTest, PageTextLineEndsNulAndCodePage) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\n", "ab\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"x", "x\r\n"},
        {std::string("ab\0cd\nef", 8), "ab\r\nef\r\n"},
        {"\r", "\r\n"},
        {"相册\n", "相册\r\n"},
        {"a😀b\n", "a?b\r\n"}, // the 2010 pages are read through GBK alone
    };
    // Every line comes back ending in CRLF: a lone LF becomes CRLF, a CR inside a line is dropped
    // ("a\rb\n" gives "ab\r\n"), a last line with no ending gets one, the rest of a line after a
    // NUL is dropped, and a character GBK cannot hold becomes '?'.
    for (const auto& c : cases) {
        const std::string body = c.first;
        SetAnswer([body](CHttpExchange& ex) { ex.Respond(200, body); });
        CString out;
        ASSERT_TRUE(m_client.GetPage(Url("/t"), out).ok);
        EXPECT_EQ(out.Str(), c.second) << c.first;
    }
}

TEST_F(HttpClientTest, LongBodyArrivingInPiecesKeepsEveryLine) {
    std::string body;
    for (int i = 0; i < 20000; ++i)
        body += "line " + std::to_string(i) + " 相册\r\n";
    // About twenty thousand CRLF lines arrive in 7777-byte pieces, so pieces split lines and
    // multi-byte characters, yet the text must equal the body exactly.
    SetAnswer([body](CHttpExchange& ex) {
        ex.Send("HTTP/1.0 200 OK\r\n\r\n");
        ex.Trickle(body, 7777, 0);
    });
    CString out;
    ASSERT_TRUE(m_client.GetPage(Url("/long"), out).ok);
    EXPECT_EQ(out.Str(), body);
}

TEST_F(HttpClientTest, DownloadFileOutcomes) {
    SetAnswer([](CHttpExchange& ex) {
        if (ex.Path() == "/404") {
            ex.Respond(404, "not here");
        } else if (ex.Path() == "/reset") {
            ex.Send("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n");
            ex.Send(std::string(5000, 'x'));
            ex.Sleep(100);
            ex.Reset();
        } else {
            ex.Respond(200, std::string("\x00\xFF\r\n\x1A binary", 12), "image/jpeg");
        }
    });
    const std::string missing = m_box.File("404.jpg");
    // A 404 download still creates the target file and leaves it empty; the result carries status
    // 404 and no table text.
    HttpResult r = m_client.DownloadFile(Url("/404"), CString(missing));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(FileExists(missing));
    EXPECT_EQ(ReadFileBytes(missing), "");
    EXPECT_EQ(r.error, ""); // the status table is not consulted
    EXPECT_EQ(r.status, 404u);

    // A target inside a missing folder fails with the file error ENOENT and no error text.
    r = m_client.DownloadFile(Url("/ok"), CString(m_box.File("no/such/folder/x.jpg")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.fileErrno, ENOENT);

    const std::string ok = m_box.File(Utf8ToGbk("相片.jpg"));
    // The path is handed over in GBK while the file is read back by its UTF-8 name, so the client
    // converts the path; the older, longer content must be replaced completely.
    const CString gbkPath = CString(m_box.File("")) + G("相片.jpg");
    WriteFileBytes(m_box.File("相片.jpg"), "older and longer content");
    EXPECT_TRUE(m_client.DownloadFile(Url("/ok"), gbkPath).ok);
    EXPECT_EQ(ReadFileBytes(m_box.File("相片.jpg")), std::string("\x00\xFF\r\n\x1A binary", 12)); // truncated first

    const std::string partial = m_box.File("partial.jpg");
    // A reset after 5000 of the 100000 promised bytes reports a network error, and the bytes
    // already received stay in the file.
    EXPECT_EQ(m_client.DownloadFile(Url("/reset"), CString(partial)).error, G("网络错误"));
    EXPECT_EQ(ReadFileBytes(partial), std::string(5000, 'x'));
}

TEST_F(HttpClientTest, DownloadWritesTheBodyAsItArrives) {
    // The server sends half the body, then waits until that half is on disk before sending the rest:
    // a client that held the body in memory would never let it go on.
    const std::string path = m_box.File("stream.bin");
    const std::string half(1 << 20, 'a');
    std::atomic<bool> sawHalfOnDisk{false};
    SetAnswer([&](CHttpExchange& ex) {
        ex.Send("HTTP/1.0 200 OK\r\n\r\n");
        ex.Send(half);
        // The server polls up to 500 times at 10 ms intervals, about five seconds, for the first 1
        // MiB to appear on disk before it sends the second.
        for (int i = 0; i < 500 && !sawHalfOnDisk; ++i) {
            sawHalfOnDisk = ReadFileBytes(path).size() == half.size();
            ex.Sleep(10);
        }
        ex.Send(std::string(1 << 20, 'b'));
    });
    ASSERT_TRUE(m_client.DownloadFile(Url("/big"), CString(path)).ok);
    EXPECT_TRUE(sawHalfOnDisk);
    EXPECT_EQ(ReadFileBytes(path).size(), 2u << 20);
}

TEST_F(HttpClientTest, ReceiveTimeOutKeepsTheLinesReadSoFar) {
    // With a 300 ms receive limit, a stall after two whole lines and a partial third ends the call
    // with a receive error; the whole lines are kept with CRLF endings, and the unfinished "part"
    // is dropped.
    Tune([](HttpTimeouts& t) { t.nReceiveMs = 300; });
    SetAnswer([](CHttpExchange& ex) {
        ex.Send("HTTP/1.0 200 OK\r\n\r\nfirst 相册\nsecond\npart");
        ex.Sleep(5000);
    });
    CString out;
    EXPECT_EQ(m_client.GetPage(Url("/stall"), out).error, G("接收数据错误"));
    EXPECT_EQ(out, G("first 相册\r\nsecond\r\n"));

    // Silence before the status line: the request was never answered.
    SetAnswer([](CHttpExchange& ex) { ex.Sleep(5000); });
    out = "x";
    // Without a status line the error is the status-query one, and out is emptied.
    EXPECT_EQ(m_client.GetPage(Url("/silent"), out).error, G("网络错误－无法查询反馈代码"));
    EXPECT_EQ(out, "");

    // A trickle that never pauses as long as the limit is not a stall.
    SetAnswer([](CHttpExchange& ex) {
        ex.Send("HTTP/1.0 200 OK\r\n\r\n");
        // The 20 bytes come one every 50 ms, about a second in all and well past the 300 ms limit,
        // but the line is never silent for 300 ms.
        ex.Trickle(std::string(20, 'z'), 1, 50);
    });
    out.Empty();
    EXPECT_TRUE(m_client.GetPage(Url("/trickle"), out).ok);
    EXPECT_EQ(out, std::string(20, 'z') + "\r\n");
}

TEST_F(HttpClientTest, RefusedConnectionIsRetriedThenFails) {
    // Bind a port and close it again: nothing listens there now.
    CMiniHttpServer closed([](CHttpExchange&) {});
    ASSERT_TRUE(closed.Start());
    const std::string url = closed.BaseUrl() + "/x";
    closed.Stop();
    // With a 100 ms back-off, three retries take at least 300 ms; the 10 ms margin allows for
    // timer rounding.
    Tune([](HttpTimeouts& t) { t.nBackoffMs = 100; });
    const auto start = Clock::now();
    CString out("x");
    const HttpResult r = m_client.GetPage(CString(url), out);
    EXPECT_GE(MsSince(start), 3 * 100 - 10); // three retries, each after the back-off
    EXPECT_EQ(r.error, G("网络错误－无法查询反馈代码"));
    EXPECT_EQ(r.failure, TransferFailure::Refused);
    EXPECT_EQ(out, "");
    // Because the download is never answered either, it leaves no file behind.
    EXPECT_FALSE(m_client.DownloadFile(CString(url), CString(m_box.File("never"))).ok);
    EXPECT_FALSE(FileExists(m_box.File("never"))); // no answer, no file
}

// A listening socket whose accept queue is full: further connects hang in the handshake.
class CHangingListener {
public:
    CHangingListener() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed address leaves the port at 0, so the system picks a free one, which
        // getsockname reads back below.
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_fd, 0);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // With backlog 0, four non-blocking connects fill the queue; nothing accepts them, and
        // they stay open until the destructor closes them.
        for (int i = 0; i < 4; ++i) {
            const int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            m_fillers.push_back(c);
        }
    }
    ~CHangingListener() {
        for (int c : m_fillers)
            close(c);
        close(m_fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/x"; }

private:
    int m_fd;
    uint16_t m_port;
    std::vector<int> m_fillers;
};

// Runs the call on another thread, stops it after the delay and returns how long the call went on
// after the stop.
template <typename Call>
long long StopAfter(int delayMs, CStopToken& stop, Call call, HttpResult& result) {
    Clock::time_point stoppedAt;
    // The worker writes result by reference, so result is read only after join; timing starts just
    // before Stop, so the return value is how long the call took to end once stopped.
    std::thread worker([&] { result = call(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    stoppedAt = Clock::now();
    stop.Stop();
    worker.join();
    return MsSince(stoppedAt);
}

TEST_F(HttpClientTest, StopEndsTheCallAtOnceInEveryPhase) {
    // The limit sits well below libcurl's one-second timer, which is what a stop without a wake-up
    // would wait for.
    const long long kLimitMs = 500;
    // Every limit is set far above the 300 ms wait, so within kLimitMs only the stop can end each
    // call.
    Tune([](HttpTimeouts& t) {
        t.nConnectMs = 10000;
        t.nReceiveMs = 60000;
        t.nBackoffMs = 10000;
    });
    HttpResult result;

    {
        CHangingListener hanging;
        CStopToken stop;
        const long long ms = StopAfter(300, stop, [&] {
            CString out;
            return m_client.GetPage(CString(hanging.Url()), out, &stop);
        }, result);
        EXPECT_TRUE(result.stopped);
        EXPECT_LT(ms, kLimitMs) << "while connecting";
    }
    {
        CStopToken stop;
        SetAnswer([](CHttpExchange& ex) {
            ex.Send("HTTP/1.0 200 OK\r\n\r\nsome text\n");
            ex.Sleep(10000);
        });
        const long long ms = StopAfter(300, stop, [&] {
            CString out;
            return m_client.GetPage(Url("/stall"), out, &stop);
        }, result);
        EXPECT_TRUE(result.stopped);
        EXPECT_LT(ms, kLimitMs) << "during a stall";
    }
    {
        CStopToken stop;
        SetAnswer([](CHttpExchange& ex) {
            ex.Send("HTTP/1.0 200 OK\r\n\r\n");
            // One MiB sent 100 bytes every 5 ms needs far more than 300 ms, so the stop lands in
            // the middle of the body.
            ex.Trickle(std::string(1 << 20, 'x'), 100, 5);
        });
        const std::string path = m_box.File("mid.bin");
        const long long ms = StopAfter(300, stop, [&] {
            return m_client.DownloadFile(Url("/body"), CString(path), &stop);
        }, result);
        EXPECT_TRUE(result.stopped);
        EXPECT_LT(ms, kLimitMs) << "mid-body";
        EXPECT_GT(ReadFileBytes(path).size(), 0u); // the bytes so far stay
    }
    {
        // Refused, then waiting ten seconds before the next try.
        CMiniHttpServer closed([](CHttpExchange&) {});
        ASSERT_TRUE(closed.Start());
        const std::string url = closed.BaseUrl() + "/x";
        closed.Stop();
        CStopToken stop;
        // With a 10 s back-off, the call is waiting after the first refusal, and the stop must cut
        // that wait short.
        const long long ms = StopAfter(300, stop, [&] {
            CString out;
            return m_client.GetPage(CString(url), out, &stop);
        }, result);
        EXPECT_TRUE(result.stopped);
        EXPECT_LT(ms, kLimitMs) << "between connect retries";
    }
    // A token stopped before the call sends nothing.
    CStopToken stopped;
    stopped.Stop();
    m_server.ClearRequests();
    CString out;
    // A token stopped beforehand makes the call return a stopped result before any request reaches
    // the server.
    EXPECT_TRUE(m_client.GetPage(Url("/never"), out, &stopped).stopped);
    EXPECT_EQ(m_server.RequestCount(), 0u);
}

} // namespace
