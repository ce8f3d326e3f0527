// bench_hostile CASE [N]: one hostile input of the kind a red team sent, run once in this process, so
// that /usr/bin/time can tell its time and peak memory (bench_hostile.sh runs every case that way).
//   nested-span N   a store list page with its cards inside N nested <span> (default 300000)
//   nested-div N    the same with <div> (default 200000)
//   long-title N    an album folder and a photo name from a title of N CJK characters (default 10000000)
//   many-albums N   a gallery whose first page lists N albums and claims 10,000 pages (default 250000)
#include "core/CodePage.h"
#include "download/Naming.h"
#include "net/HttpClient.h"
#include "sites/ScanJobs.h"
#include "sites/YupooStoreReaders.h"
#include "tools/minihttp/MiniHttpServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class CQuietView : public IScanView {
public:
    void ShowGalleryUser(const CString&) override {}
    void ShowStatus(const CString&) override {}
    void ShowAlbumCount(const CString&) override {}
    void ShowPhotoTotal(const CString&) override {}
    void ShowAlbums(const AlbumList&) override {}
    void ClearPhotoView() override {}
    void ShowPhotos(const AlbumPtr&) override {}
};

std::string Repeat(const std::string& s, long n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (long i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    const long n = argc > 2 ? atol(argv[2]) : 0;
    const auto start = std::chrono::steady_clock::now();
    std::string result;
    if (kind == "nested-span" || kind == "nested-div") {
        const std::string tag = kind == "nested-span" ? "span" : "div";
        const long depth = n > 0 ? n : (tag == "span" ? 300000 : 200000);
        const std::string page = "<!DOCTYPE html><html><body>" + Repeat("<" + tag + ">", depth) +
                                 "<a class=\"album__main\" title=\"t\" href=\"/albums/1?uid=1\"></a></body></html>";
        CStopToken stop;
        const YupooStoreList list = ParseYupooStoreList(page, "https://u.x.yupoo.com", &stop);
        result = list.recognised ? "recognised" : "not recognised (exit 6)";
    } else if (kind == "long-title") {
        const long chars = n > 0 ? n : 10000000;
        const CString title(Repeat("长", chars));
        const std::string dir = std::filesystem::temp_directory_path().string() + "/bench-hostile-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        const CString folder = MakeAlbumFolder(CString(dir), title, title);
        const CString photo = MakeUniqueFilePath(CString(dir), title + ".jpg");
        result = std::to_string(folder.GetLength()) + " bytes of folder path, " +
                 std::to_string(photo.GetLength() - dir.size() - 1) + " bytes of photo name";
        std::filesystem::remove_all(dir);
    } else if (kind == "many-albums") {
        const long albums = n > 0 ? n : 250000;
        std::string page;
        for (long i = 0; i < albums; ++i)
            page += "<div class=\"SetCase\"><a href=\"/photos/u/albums/" + std::to_string(i) +
                    "/\"><img src=\"c\" alt=\"A\" /></a><b>1</b></div>\n";
        page += "<div class=\"pages\"><a class=\"end\">10000</a></div>";
        CMiniHttpServer server([&](CHttpExchange& ex) { ex.Respond(200, page); });
        if (!server.Start())
            return 1;
        GalleryInfo gallery;
        gallery.m_strAddress = CString(server.BaseUrl() + "/www.yupoo.com/photos/u/albums/");
        gallery.m_siteKind = SiteKind::Yupoo;
        gallery.m_strUser = "u";
        CHttpClient http;
        CQuietView view;
        CStopToken stop;
        const PageFailures failures = ScanGallery(gallery, http, view, stop);
        result = std::to_string(gallery.m_albums.size()) + " albums listed, " + std::to_string(server.RequestCount()) +
                 " requests, " + (failures.empty() ? std::string("no failure") : failures.back().error.Str());
    } else {
        fprintf(stderr, "usage: bench_hostile nested-span|nested-div|long-title|many-albums [N]\n");
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s: %s in %.3f s\n", kind.c_str(), result.c_str(), seconds);
    return 0;
}
