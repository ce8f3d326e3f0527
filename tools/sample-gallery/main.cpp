// sample-gallery: serves the sample galleries until interrupted.
#include "tools/sample-gallery/SampleGallery.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// Written only by OnSignal and read by the wait loop; volatile sig_atomic_t is the type a handler
// may set and the loop can see change.
volatile std::sig_atomic_t g_bQuit = 0;
void OnSignal(int) { g_bQuit = 1; }

// Shown for an unknown option, a value-taking option given last with no value, or a port out of
// range; each caller then exits with 2.
void Usage() {
    fprintf(stderr,
            "usage: sample-gallery [--port N] [--seed N] [--bulk N] [--bulk-per-album N] [--many-albums N] [--latency MS]\n"
            "                      [--reset-rate P] [--stall-rate P] [--stall-ms MS] [--error-rate P] [--faults-everywhere]\n"
            "                      [--rate-limit] [--ca-file PATH] [--store-bulk N] [--store-bulk-per-album N]\n"
            "                      [--address-list FILE]\n"
            "Serves sample Yupoo and Picasa galleries on 127.0.0.1 (port 0: any free port), directly and as an HTTP proxy,\n"
            "and today's Yupoo stores over TLS through itself as the HTTPS proxy, with a CA written to --ca-file.\n");
}
} // namespace

int main(int argc, char** argv) {
    SampleCatalogOptions catalog;
    SampleFaults faults;
    int port = 0;
    std::string caFile;
    std::string addressList; // written at the end: every address asked for over TLS, one a line
    // Options apply in order, so a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Advances i past the value it returns, so the loop does not read the value again as an
        // option; it is called only after hasValue is checked.
        auto value = [&] { return std::string(argv[++i]); };
        // atoi gives 0 for text that is not a number, and 0 means any free port.
        if (arg == "--port" && hasValue) port = atoi(value().c_str());
        else if (arg == "--seed" && hasValue) catalog.seed = static_cast<uint32_t>(strtoul(value().c_str(), nullptr, 10));
        else if (arg == "--bulk" && hasValue) catalog.bulkPhotos = atoi(value().c_str());
        else if (arg == "--bulk-per-album" && hasValue) catalog.bulkPerAlbum = atoi(value().c_str());
        else if (arg == "--many-albums" && hasValue) catalog.manyAlbums = atoi(value().c_str());
        else if (arg == "--latency" && hasValue) faults.latencyMs = atoi(value().c_str());
        else if (arg == "--reset-rate" && hasValue) faults.resetRate = atof(value().c_str());
        else if (arg == "--stall-rate" && hasValue) faults.stallRate = atof(value().c_str());
        else if (arg == "--stall-ms" && hasValue) faults.stallMs = atoi(value().c_str());
        else if (arg == "--error-rate" && hasValue) faults.errorRate = atof(value().c_str());
        else if (arg == "--faults-everywhere") faults.everywhere = true;
        else if (arg == "--rate-limit") faults.rateLimit = true;
        else if (arg == "--store-bulk" && hasValue) catalog.storeBulk = atoi(value().c_str());
        else if (arg == "--store-bulk-per-album" && hasValue) catalog.storeBulkPerAlbum = atoi(value().c_str());
        else if (arg == "--address-list" && hasValue) addressList = value();
        else if (arg == "--ca-file" && hasValue) caFile = value();
        else { Usage(); return 2; }
    }
    // Checked before the cast to uint16_t at 75, which would otherwise wrap; 70000 would become
    // 4464.
    if (port < 0 || port > 65535) {
        Usage();
        return 2;
    }
    CSampleGallery gallery(catalog, faults);
    // Exit code 1 for a failed start keeps it apart from the usage error's 2.
    if (!gallery.Start(static_cast<uint16_t>(port), caFile)) {
        fprintf(stderr, "sample-gallery: cannot listen on 127.0.0.1:%d: %s\n", port, strerror(errno));
        return 1;
    }
    printf("sample-gallery listening on %s\n", gallery.BaseUrl().c_str());
    for (const SampleUser& u : gallery.Catalog().Users())
        printf("  %-7s %s\n",
               u.service == SampleService::Yupoo        ? "Yupoo"
               : u.service == SampleService::Picasa     ? "Picasa"
               : u.service == SampleService::YupooStore ? "Store"
                                                        : "Shared",
               gallery.GalleryAddress(u).c_str());
    printf("  as a proxy: http_proxy=%s with http://www.yupoo.com/photos/demo/albums/ or http://picasaweb.google.com/alice\n",
           gallery.BaseUrl().c_str());
    printf("  stores over TLS: https_proxy=%s CURL_CA_BUNDLE=%s\n", gallery.BaseUrl().c_str(), gallery.CaFile().c_str());
    // Flushed before the handlers and pause, so a process reading stdout through a pipe gets the
    // address lines while the server runs.
    fflush(stdout);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    // pause returns after any caught signal; the flag tells a quit apart from other interruptions,
    // which just wait again.
    while (!g_bQuit)
        pause();
    // Stopped before the log and addresses are read, so they are read after serving has stopped.
    gallery.Stop();
    // What was asked, for the benchmarks: every request, and the image requests among them.
    size_t images = 0;
    const auto log = gallery.RequestLog();
    for (const auto& entry : log)
        images += entry.first.find("/large.jpg") != std::string::npos;
    // Written only with --address-list; if the file cannot be opened it is skipped without a
    // message.
    if (!addressList.empty())
        if (FILE* f = fopen(addressList.c_str(), "w")) {
            for (const std::string& address : gallery.TlsAddresses())
                fprintf(f, "%s\n", address.c_str());
            fclose(f);
        }
    printf("sample-gallery served %zu requests, %zu of them images, over %zu connections\n", log.size(), images,
           gallery.Server().ConnectionCount());
    return 0;
}
