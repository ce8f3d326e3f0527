// Downloads over loopback, one after another, each on a new HTTP/1.0 connection:
//   1. 1,000 files of 100 KB with CHttpClient::DownloadFile, against one curl process fetching the
//      same list the same way;
//   2. one 200 MB body, reporting how much the process's peak memory grew;
//   3. how long a stopped transfer goes on after the stop.
#include "net/HttpClient.h"
#include "tools/minihttp/MiniHttpServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Uses the monotonic clock, so a change of the system time cannot skew a measurement.
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// getrusage reports ru_maxrss in kilobytes on Linux. It is a high-water mark that never falls, so
// part 2 shows growth only where the big download goes past the peak already reached.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? atoi(argv[1]) : 1000;
    // 100 KiB of 'p', the answer for every path other than /big and /slow.
    const std::string body(100 * 1024, 'p');
    // 1 MiB; 200 sends of it make exactly the 200 << 20 = 209,715,200 bytes that the /big header
    // announces.
    const std::string chunk(1 << 20, 'b');
    CMiniHttpServer server([&](CHttpExchange& ex) {
        if (ex.Path() == "/big") {
            ex.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(200u << 20) + "\r\n\r\n");
            // The loop ends early once Send returns false.
            for (int i = 0; i < 200 && ex.Send(chunk); ++i) {
            }
        } else if (ex.Path() == "/slow") {
            // Headers without a Content-Length, then 30 s of silence: the client waits for body
            // bytes, and part 3 stops it during that wait.
            ex.Send("HTTP/1.0 200 OK\r\n\r\n");
            ex.Sleep(30000);
        } else {
            ex.Respond(200, body, "image/jpeg");
        }
    });
    if (!server.Start()) {
        fprintf(stderr, "cannot start the server\n");
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "album-bench-http";
    // Clearing first leaves no files from an earlier run in either output folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ours");
    std::filesystem::create_directories(dir / "curl");

    // 1. Many small files.
    CHttpClient client;
    auto start = Clock::now();
    for (int i = 0; i < files; ++i) {
        const std::string url = server.BaseUrl() + "/f/" + std::to_string(i) + ".jpg";
        const std::string path = (dir / "ours" / (std::to_string(i) + ".jpg")).string();
        if (!client.DownloadFile(CString(url), CString(path))) {
            fprintf(stderr, "download %d failed\n", i);
            return 1;
        }
    }
    const double ours = SecondsSince(start);

    const std::string config = (dir / "curl.cfg").string();
    {
        std::ofstream cfg(config);
        for (int i = 0; i < files; ++i)
            cfg << "url = \"" << server.BaseUrl() << "/f/" << i << ".jpg\"\noutput = \"" << (dir / "curl").string()
                << "/" << i << ".jpg\"\n";
    }
    start = Clock::now();
    // One curl process reads every url/output pair from the config; -f turns an HTTP error into a
    // nonzero exit, and HTTP/1.0 with Connection: close gives one connection per file, as for
    // DownloadFile.
    const std::string command = "curl --http1.0 -s -f -H 'Connection: close' -K '" + config + "'";
    if (system(command.c_str()) != 0) {
        fprintf(stderr, "curl failed\n");
        return 1;
    }
    const double curl = SecondsSince(start);
    printf("%d files of 100 KB: DownloadFile %.3f s (%.0f files/s), curl %.3f s (%.0f files/s), ratio ours/curl "
           "%.2f\n",
           files, ours, files / ours, curl, files / curl, ours / curl);

    // 2. One large body.
    const long before = PeakRssKb();
    start = Clock::now();
    const std::string big = (dir / "big.bin").string();
    // 200 is the body size in MiB, so 200 / bigSeconds below is MiB/s.
    const bool ok = client.DownloadFile(CString(server.BaseUrl() + "/big"), CString(big)).ok;
    const double bigSeconds = SecondsSince(start);
    printf("200 MB body: %s in %.2f s (%.0f MB/s), file %ju bytes, peak memory grew by %ld KB\n",
           ok ? "ok" : "FAILED", bigSeconds, 200 / bigSeconds,
           static_cast<uintmax_t>(std::filesystem::file_size(big)), PeakRssKb() - before);

    // 3. Stop latency during a stall.
    double worst = 0;
    for (int i = 0; i < 10; ++i) {
        CStopToken stop;
        // GetPage runs on its own thread so this thread can call Stop while the request is blocked
        // in the stalled /slow response.
        std::thread t([&] {
            CString out;
            client.GetPage(CString(server.BaseUrl() + "/slow"), out, &stop);
        });
        // 100 ms lets the request reach the stall before the stop arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto stopped = Clock::now();
        stop.Stop();
        t.join();
        // The time from Stop until the thread has been joined, worst of the 10 tries.
        worst = std::max(worst, SecondsSince(stopped));
    }
    printf("stop during a stall: the call ended at most %.1f ms after the stop (10 tries)\n", worst * 1000);
    server.Stop();
    std::filesystem::remove_all(dir);
    return 0;
}
