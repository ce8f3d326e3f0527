// Marker search and the page readers on pages of several megabytes, with memmem over the same text as
// the reference for Find.
#include "core/CodePage.h"
#include "core/CString.h"
#include "sites/PageReaders.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// A page of mixed markup and Chinese text of about the given size, ending in the marker.
CString MixedPage(size_t bytes, bool chineseHeavy) {
    const std::string ascii = "<div class=\"photo\"><a href=\"/photos/u/albums/12345/\">link</a></div>\r\n";
    const std::string chinese = std::string("<p>这是一段中文的相册说明文字，包含很多汉字。</p>\r\n");
    std::string s;
    // Whole blocks are appended until the size is reached, so the page can overshoot by up to one
    // block. The marker goes last, so Find must scan the entire page.
    while (s.size() < bytes)
        s += chineseHeavy ? chinese + chinese + ascii : ascii + ascii + chinese;
    s += "MARKER_AT_END";
    return CString(s);
}

void BM_Find(benchmark::State& state) {
    // A 4 MiB page; the argument 0 or 1 picks the ASCII-heavy or the Chinese-heavy mix, reported
    // as chinese:0 and chinese:1 through ArgNames.
    const CString page = MixedPage(4 << 20, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.Find("MARKER_AT_END"));
    // Bytes = iterations × page length, so the report reads as throughput and can be set beside
    // BM_Memmem.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.GetLength());
}
BENCHMARK(BM_Find)->Arg(0)->Arg(1)->ArgNames({"chinese"});

void BM_Memmem(benchmark::State& state) {
    const CString page = MixedPage(4 << 20, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(page.GetString(), page.GetLength(), "MARKER_AT_END", 13));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.GetLength());
}
BENCHMARK(BM_Memmem)->Arg(0)->Arg(1)->ArgNames({"chinese"});

// A marker whose first bytes keep matching second bytes of characters: every candidate is checked.
void BM_FindManyFalseCandidates(benchmark::State& state) {
    std::string s;
    // Fills 4 MiB with a five-byte unit; the three bytes appended after it occur nowhere else,
    // because the '!' appears only at the end.
    while (s.size() < (4u << 20))
        s += "\xC4\xE3\xC4\xE3 ";
    s += "\xE3\xC4!";
    const CString page(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.Find("\xE3\xC4!"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.GetLength());
}
BENCHMARK(BM_FindManyFalseCandidates);

// The same filler follows every record of every reader page, giving the readers text to skip
// between records.
std::string Filler() { return "<p class=\"desc\">相册描述 description text</p>\r\n"; }

CString YupooAlbumPage(size_t bytes) {
    std::string s;
    // Records are appended until the size is reached; i numbers the album, and i % 90 keeps its
    // count below 90.
    for (int i = 0; s.size() < bytes; ++i) {
        s += "<div class=\"SetCase\"><a href=\"/photos/u/albums/" + std::to_string(i) +
             "/\"><img src=\"http://photo.yupoo.com/u/c" + std::to_string(i) + "/square.jpg\" alt=\"" +
             std::string("相册") + std::to_string(i) + "\" /></a><b>" + std::to_string(i % 90) + "</b></div>\r\n";
        s += Filler();
    }
    return CString(s);
}

CString YupooPhotoPage(size_t bytes) {
    std::string s;
    for (int i = 0; s.size() < bytes; ++i) {
        // Each photo appears twice, as a photos[i] script entry and as an img tag.
        s += "photos[" + std::to_string(i) + "] = { title:'" + std::string("照片") + std::to_string(i) +
             "', file_key:'k" + std::to_string(i) + "' };\r\n<img src=\"http://photo.yupoo.com/u/k" +
             std::to_string(i) + "/small.jpg\" />\r\n" + Filler();
    }
    return CString(s);
}

CString PicasaAlbumPage(size_t bytes) {
    std::string s;
    for (int i = 0; s.size() < bytes; ++i) {
        // The URLs are written with \x2F escapes inside the quoted strings, so the reader has to
        // handle those escapes.
        s += "{access:'public',title:'" + std::string("相册") + std::to_string(i) +
             "',url:'http:\\x2F\\x2Fpicasaweb.google.com\\x2Fu\\x2Fa" + std::to_string(i) +
             "',src:'http:\\x2F\\x2Flh3.ggpht.com\\x2Fc.jpg',count:" + std::to_string(i % 90) +
             ",date:'2009-05-01'},\r\n" + Filler();
    }
    return CString(s);
}

CString PicasaPhotoPage(size_t bytes) {
    std::string feed, view = "<div id=\"lhid_feedview\">";
    // The loop condition counts both strings; the feed entries come first in the page, followed by
    // the img tags.
    for (int i = 0; feed.size() + view.size() < bytes; ++i) {
        feed += "{\"media\":{\"content\":[{\"url\":\"http://lh3.ggpht.com/p" + std::to_string(i) +
                ".jpg\",\"height\":1200,\"width\":1600}],\"title\":\"IMG_" + std::to_string(i) + ".JPG\"}},\r\n" +
                Filler();
        view += "<img src=\"http://lh3.ggpht.com/s" + std::to_string(i) + ".jpg\">\r\n";
    }
    return CString(feed + view);
}

// The lambda builds fresh output on every call, so results never pile up across iterations.
template <typename Parse>
void RunReader(benchmark::State& state, const CString& page, Parse parse) {
    for (auto _ : state)
        parse(page);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.GetLength());
}

void BM_ParseYupooAlbums(benchmark::State& state) {
    RunReader(state, YupooAlbumPage(4 << 20), [](const CString& page) {
        AlbumList albums;
        ParseYupooAlbums("http://www.yupoo.com/photos/u/albums/", page, albums);
        // DoNotOptimize on the results keeps the parse from being removed as unused work.
        benchmark::DoNotOptimize(albums.data());
    });
}
BENCHMARK(BM_ParseYupooAlbums);

void BM_ParseYupooPhotos(benchmark::State& state) {
    RunReader(state, YupooPhotoPage(4 << 20), [](const CString& page) {
        AlbumInfo album;
        album.m_nPhotoCount = -1;
        ParseYupooPhotos(album, page);
        benchmark::DoNotOptimize(album.m_photos.data());
    });
}
BENCHMARK(BM_ParseYupooPhotos);

void BM_ParsePicasaAlbums(benchmark::State& state) {
    RunReader(state, PicasaAlbumPage(4 << 20), [](const CString& page) {
        AlbumList albums;
        ParsePicasaAlbums(page, albums);
        benchmark::DoNotOptimize(albums.data());
    });
}
BENCHMARK(BM_ParsePicasaAlbums);

void BM_ParsePicasaPhotos(benchmark::State& state) {
    RunReader(state, PicasaPhotoPage(4 << 20), [](const CString& page) {
        AlbumInfo album;
        album.m_nPhotoCount = -1;
        ParsePicasaPhotos(album, page);
        benchmark::DoNotOptimize(album.m_photos.data());
    });
}
BENCHMARK(BM_ParsePicasaPhotos);

void BM_Utf8ToGbk(benchmark::State& state) {
    std::string utf8;
    while (utf8.size() < (4u << 20))
        utf8 += "<p>这是一段中文的相册说明文字 with some ASCII markup.</p>\r\n";
    // Throughput is counted in bytes of UTF-8 input, about 4 MiB each call.
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToGbk(utf8));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_Utf8ToGbk);

} // namespace

// Supplies main(), which runs every benchmark registered above.
BENCHMARK_MAIN();
