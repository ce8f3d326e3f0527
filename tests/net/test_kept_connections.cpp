// Connections kept and shared by today's services (counted at the server): HTTP/1.1 keep-alive on the
// loopback server, HTTP/2 and resumed TLS sessions against nginx; a server that drops a kept
// connection costs one request again, never a photo; the 2010 services keep one connection a request.
#include "net/HttpClient.h"
#include "tests/testlib/TestUtils.h"
#include "tools/minihttp/MiniHttpServer.h"
#include "tools/sample-gallery/TlsAuthority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string Body(int n) { return std::string(1000 + n * 37, static_cast<char>('a' + n % 26)); }

// A client of today's services, with short limits.
CHttpClient ModernClient() {
    HttpProfile modern;
    modern.bModern = true;
    CHttpClient client(modern);
    HttpTimeouts t;
    t.nConnectMs = 5000;
    t.nBackoffMs = 20;
    t.nReceiveMs = 10000;
    client.SetTimeouts(t);
    return client;
}

// Three transfers at once, as a store's three slots, sharing one client as a download's do: slot s
// fetches photos s × each .. s × each + each − 1, photo n from url(n) into file(n). Photos that arrived.
template <typename Url, typename File>
int DownloadInThreeSlots(int each, Url url, File file) {
    const CHttpClient client = ModernClient();
    std::vector<std::thread> slots;
    std::atomic<int> ok{0};
    for (int s = 0; s < 3; ++s)
        slots.emplace_back([&, s] {
            for (int n = s * each; n < s * each + each; ++n)
                ok += client.DownloadFile(url(n), CString(file(n))).ok;
        });
    for (std::thread& t : slots)
        t.join();
    return ok.load();
}

// Photo n at /n.jpg; `answer` may leave a request unanswered.
struct PhotoServer {
    std::function<bool(CHttpExchange&)> drop = [](CHttpExchange&) { return false; };
    std::atomic<int> dropped{0};
    CMiniHttpServer server{[this](CHttpExchange& ex) {
        if (drop(ex)) {
            ++dropped; // the connection ends without an answer
            return;
        }
        ex.Respond(200, Body(atoi(ex.Path().c_str() + 1)), "image/jpeg");
    }};
    PhotoServer() {
        server.SetKeepAlive(true);
        server.Start();
    }
    CString Url(int n) const { return CString(server.BaseUrl() + "/" + std::to_string(n) + ".jpg"); }
};

TEST(KeptConnections, Http11KeepsOneConnectionAndSeveralAtOnceKeepTheirs) {
    PhotoServer photos;
    CSandbox box;
    CHttpClient client = ModernClient();
    for (int n = 0; n < 6; ++n) {
        CString page;
        ASSERT_TRUE(client.GetPage(photos.Url(n), page).ok);
        ASSERT_TRUE(client.DownloadFile(photos.Url(n), CString(box.File(std::to_string(n)))).ok);
        EXPECT_EQ(ReadFileBytes(box.File(std::to_string(n))), Body(n));
    }
    EXPECT_EQ(photos.server.RequestCount(), 12u);
    EXPECT_EQ(photos.server.ConnectionCount(), 1u);
    for (const std::string& head : photos.server.Requests())
        EXPECT_NE(head.find(" HTTP/1.1\r\n"), std::string::npos) << head;

    // Three transfers at once, as a store's three slots: at most three connections, each used again.
    PhotoServer busy;
    EXPECT_EQ(DownloadInThreeSlots(10, [&](int n) { return busy.Url(n); },
                                   [&](int n) { return box.File("b" + std::to_string(n)); }),
              30);
    EXPECT_EQ(busy.server.RequestCount(), 30u);
    EXPECT_LE(busy.server.ConnectionCount(), 3u);
}

TEST(KeptConnections, ADroppedKeptConnectionCostsOneRequestNeverAPhoto) {
    PhotoServer photos;
    // Every third request on a connection finds it closed: the server reads it and hangs up.
    photos.drop = [](CHttpExchange& ex) { return ex.RequestOnConnection() == 3; };
    CSandbox box;
    CHttpClient client = ModernClient();
    for (int n = 0; n < 12; ++n) {
        const std::string file = box.File(std::to_string(n));
        ASSERT_TRUE(client.DownloadFile(photos.Url(n), CString(file)).ok) << n;
        EXPECT_EQ(ReadFileBytes(file), Body(n)) << n;
    }
    EXPECT_GT(photos.dropped.load(), 0);
    EXPECT_EQ(photos.server.RequestCount(), 12u + static_cast<size_t>(photos.dropped.load()));
}

TEST(KeptConnections, TheDescribedServicesKeepOneConnectionPerRequest) {
    PhotoServer photos;
    CSandbox box;
    CHttpClient client; // the 2010 services' requests
    HttpTimeouts t;
    t.nReceiveMs = 10000;
    client.SetTimeouts(t);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(client.DownloadFile(photos.Url(n), CString(box.File(std::to_string(n)))).ok);
    EXPECT_EQ(photos.server.ConnectionCount(), 3u);
    for (const std::string& head : photos.server.Requests())
        EXPECT_NE(head.find(" HTTP/1.0\r\n"), std::string::npos) << head;
}

// nginx from Debian on a free loopback port, with a certificate of the sample gallery's CA for
// 127.0.0.1. Port `h2` speaks HTTP/2 (and HTTP/1.1); port `h1` HTTP/1.1 only, ending each connection
// after two requests. The access log tells each request's connection, its protocol and whether the
// TLS session was resumed.
class Nginx {
public:
    explicit Nginx(const CSandbox& box) : m_box(box), m_authority({"127.0.0.1"}) {}
    ~Nginx() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Start() {
        const std::string dir = m_box.Path();
        mkdir((dir + "/www").c_str(), 0755);
        mkdir((dir + "/tmp").c_str(), 0755);
        if (!m_authority.WriteServerFiles(dir + "/cert.pem", dir + "/key.pem") ||
            !m_authority.WriteCaFile(dir + "/ca.pem"))
            return false;
        h2 = FreePort();
        h1 = FreePort();
        std::ostringstream conf;
        conf << "daemon off; master_process off; worker_processes 1; pid " << dir << "/nginx.pid;\n"
             << "error_log " << dir << "/error.log;\n"
             << "events { worker_connections 64; }\n"
             << "http {\n"
             << "  log_format kept '$server_port $connection $server_protocol $ssl_session_reused $uri';\n"
             << "  access_log " << dir << "/access.log kept;\n";
        for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            conf << "  " << kind << "_temp_path " << dir << "/tmp/" << kind << ";\n";
        conf << "  ssl_certificate " << dir << "/cert.pem; ssl_certificate_key " << dir << "/key.pem;\n"
             << "  ssl_session_cache shared:kept:1m;\n"
             << "  server { listen 127.0.0.1:" << h2 << " ssl http2; root " << dir << "/www; }\n"
             << "  server { listen 127.0.0.1:" << h1 << " ssl; keepalive_requests 2; root " << dir << "/www; }\n"
             << "}\n";
        WriteFileBytes(dir + "/nginx.conf", conf.str());
        const std::string conf_path = dir + "/nginx.conf";
        std::vector<std::string> args = {"nginx", "-p", dir, "-c", conf_path, "-e", dir + "/error.log"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Debian's nginx lives in /usr/sbin, which not every PATH names.
        const char* program = access("/usr/sbin/nginx", X_OK) == 0 ? "/usr/sbin/nginx" : "nginx";
        if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
            return false;
        }
        return WaitUntil([&] { return Listening(h2) && Listening(h1); });
    }
    std::string Root() const { return m_box.Path() + "/www"; }
    std::string CaFile() const { return m_box.Path() + "/ca.pem"; }
    std::string ErrorLog() const { return ReadFileBytes(m_box.Path() + "/error.log"); }
    // The access log's lines, split into their fields.
    std::vector<std::vector<std::string>> Log() const {
        std::vector<std::vector<std::string>> lines;
        std::istringstream in(ReadFileBytes(m_box.Path() + "/access.log"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::vector<std::string> f;
            for (std::string w; fields >> w;)
                f.push_back(w);
            lines.push_back(f);
        }
        return lines;
    }
    int h2 = 0, h1 = 0;

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        return addr;
    }
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }
    static bool Listening(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in addr = Loopback(port);
        const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        return ok;
    }
    const CSandbox& m_box;
    CTlsAuthority m_authority;
    pid_t m_pid = 0;
};

TEST(KeptConnections, Http2CarriesSeveralAtOnceOnOneConnectionAndTlsSessionsAreResumed) {
    CSandbox box;
    Nginx nginx(box);
    ASSERT_TRUE(nginx.Start()) << nginx.ErrorLog();
    for (int n = 0; n < 12; ++n)
        WriteFileBytes(nginx.Root() + "/" + std::to_string(n) + ".jpg", Body(n) + std::string(200000, 'x'));
    setenv("CURL_CA_BUNDLE", nginx.CaFile().c_str(), 1);
    const auto url = [](int port, int n) {
        return CString("https://127.0.0.1:" + std::to_string(port) + "/" + std::to_string(n) + ".jpg");
    };

    // Three at once, as a store's slots: streams on one HTTP/2 connection.
    EXPECT_EQ(DownloadInThreeSlots(4, [&](int n) { return url(nginx.h2, n); },
                                   [&](int n) { return box.File("d" + std::to_string(n)); }),
              12);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(ReadFileBytes(box.File("d" + std::to_string(n))), Body(n) + std::string(200000, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return nginx.Log().size() >= 12; }));
    std::set<std::string> connections;
    for (const auto& f : nginx.Log()) {
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[2], "HTTP/2.0");
        connections.insert(f[1]);
    }
    EXPECT_EQ(connections.size(), 1u);

    // HTTP/1.1 where the server offers no HTTP/2; it ends each connection after two requests, and
    // the next connection resumes the TLS session.
    CHttpClient client = ModernClient();
    for (int n = 0; n < 6; ++n) {
        CString page;
        ASSERT_TRUE(client.GetPage(url(nginx.h1, n), page).ok);
    }
    ASSERT_TRUE(WaitUntil([&] { return nginx.Log().size() >= 18; }));
    std::map<std::string, int> perConnection;
    int resumed = 0;
    for (const auto& f : nginx.Log()) {
        if (f[0] != std::to_string(nginx.h1))
            continue;
        EXPECT_EQ(f[2], "HTTP/1.1");
        ++perConnection[f[1]];
        resumed += f[3] == "r";
    }
    EXPECT_EQ(perConnection.size(), 3u);
    for (const auto& c : perConnection)
        EXPECT_EQ(c.second, 2);
    EXPECT_EQ(resumed, 4); // every request on the second and third connections
    unsetenv("CURL_CA_BUNDLE");
}

} // namespace
