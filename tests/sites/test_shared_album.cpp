// Shared Google Photos albums: which addresses are theirs, and what the data readers take from the
// page's block and the paging answers, and refuse.
#include "core/CodePage.h"
#include "sites/GooglePhotosReaders.h"
#include "net/HttpClient.h"
#include "net/Url.h"
#include "sites/PhotoService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Builds the page data as the reader expects it: an array whose slot 1 holds the items, slot 2 the
// paging token and slot 3 a details array of 22 slots, where 0 is the album id, 1 the title, 19
// the key and 21 the count.
json Data(const json& items, const json& token) {
    json details = json::array();
    for (int i = 0; i < 22; ++i)
        details.push_back(nullptr);
    details[0] = "AF1QipA";
    details[1] = "旅行 \xF0\x9F\x97\xBC";
    details[19] = "K-1";
    details[21] = 3;
    return json::array({nullptr, items, token, details, nullptr, 0});
}

// An item is an array: id, then [address, width, height], then the time taken, with the extras map
// in slot 7 (an entry under "76647426" marks i2 as a video below).
json Item(const std::string& id, const std::string& url, long long taken, const json& meta) {
    return json::array({id, json::array({url, 640, 480}), taken, "d", 0, 1, "u", meta});
}

// Two data blocks: ds:0 carries only [1], so the test passes only if the reader takes the ds:1
// block and not the first one.
std::string Page(const std::string& data) {
    return "<script class=\"ds:0\">AF_initDataCallback({key: 'ds:0', hash: '1', data:[1], sideChannel: {}});</script>"
           "<script class=\"ds:1\">AF_initDataCallback({key: 'ds:1', hash: '2', data:" +
           data + ", sideChannel: {}});</script>";
}

// Accepted are short links with one code segment and share addresses with an id; rejected are
// album paths, a short link with two segments or with none, and a share with an empty id.
TEST(SharedAlbum, AddressesOfAShareOrAShortLinkAreRecognised) {
    for (const char* address : {"https://photos.app.goo.gl/AbC123", "photos.app.goo.gl/AbC123",
                                "https://photos.google.com/share/AF1Qip?key=k", "photos.google.com/share/AF1Qip?key=k"}) {
        CString user;
        const IPhotoService* service = RecognizeService(CString(address), user);
        EXPECT_TRUE(service && service->Kind() == SiteKind::GooglePhotos) << address;
    }
    for (const char* address : {"https://photos.google.com/album/x", "https://photos.app.goo.gl/a/b",
                                "https://photos.app.goo.gl/", "https://photos.google.com/share/?key=k"}) {
        CString user;
        const IPhotoService* service = RecognizeService(CString(address), user);
        EXPECT_FALSE(service && service->Kind() == SiteKind::GooglePhotos) << address;
    }
}

TEST(SharedAlbum, TheBlockOfItsKeyIsReadWithItsItemsVideosAndToken) {
    const json items = json::array({Item("i1", "https://lh3.googleusercontent.com/pw/a", 2000, json::object()),
                                    Item("i2", "https://lh3.googleusercontent.com/pw/b", 90000000000LL,
                                         json::object({{"76647426", json::array({1, nullptr, 2, 3})}})),
                                    Item("i3", "http://elsewhere/c", 3000, json::object()), // not https: left out
                                    json::array({42})});                                    // no item at all
    // Four items go in, and two come out: i3 is dropped for its http address and [42] for not
    // being an item.
    const SharedAlbumPage page = ParseSharedAlbumPage(Page(Data(items, "next-1").dump()));
    ASSERT_TRUE(page.recognised);
    EXPECT_EQ(page.albumId, "AF1QipA");
    EXPECT_EQ(page.key, "K-1");
    EXPECT_EQ(page.title, CString("旅行 \xF0\x9F\x97\xBC"));
    // The count comes from details slot 21, not from the number of items read.
    EXPECT_EQ(page.count, 3);
    EXPECT_EQ(page.token, "next-1");
    ASSERT_EQ(page.items.size(), 2u);
    // The full copy is the address plus "=d" (plus "=dv" for a video), the thumbnail the address
    // plus "=w160-h160", and the file name is the id plus ".jpg".
    EXPECT_EQ(page.items[0].m_strImageAddress, "https://lh3.googleusercontent.com/pw/a=d");
    EXPECT_EQ(page.items[0].m_strThumbAddress, "https://lh3.googleusercontent.com/pw/a=w160-h160");
    EXPECT_EQ(page.items[0].m_strAlbumFileName, "i1.jpg");
    EXPECT_EQ(page.items[1].m_bVideo, 1);
    EXPECT_EQ(page.items[1].m_strImageAddress, "https://lh3.googleusercontent.com/pw/b=dv");
    // Read as milliseconds since the epoch, 90000000000 gives the date checked here, so newest is
    // the larger taken time (i2's), not the first item's.
    EXPECT_EQ(SharedAlbumDate(page.newest), "1972-11-07");

    // The last page has no token; a page whose data is no literal, or of another shape, is not read.
    EXPECT_TRUE(ParseSharedAlbumPage(Page(Data(json::array(), nullptr).dump())).token.empty());
    EXPECT_FALSE(ParseSharedAlbumPage(Page("function(){return x}")).recognised);
    EXPECT_FALSE(ParseSharedAlbumPage(Page("{\"items\": []}")).recognised);
    EXPECT_FALSE(ParseSharedAlbumPage("<html>no data</html>").recognised);
}

TEST(SharedAlbum, ThePagingRequestAndItsAnswerAreJsonWithinJson) {
    const std::string body = SharedAlbumBatchBody("AF1QipA", "tok/1", "K-1");
    // rfind at position 0 checks that the body starts with f.req=; the value after those 6
    // characters must be fully percent-encoded.
    ASSERT_EQ(body.rfind("f.req=", 0), 0u);
    // "tok/1" holds a slash, so this check also proves that the token is encoded.
    EXPECT_EQ(body.find_first_of(" \"[]/,", 6), std::string::npos); // every special character encoded
    const std::string decoded = PercentDecode(std::string_view(body).substr(6));
    const json request = json::parse(decoded);
    EXPECT_EQ(request[0][0][0], "snAcKc");
    // The request is JSON inside JSON: slot 1 of the call is a string that parses to [album id,
    // token, null, key].
    EXPECT_EQ(json::parse(request[0][0][1].get<std::string>()), json::parse(R"(["AF1QipA","tok/1",null,"K-1"])"));

    const json items = json::array({Item("i9", "https://lh3.googleusercontent.com/pw/z", 1, json::object())});
    const std::string line = json::array({json::array({"wrb.fr", "snAcKc", Data(items, "").dump(), nullptr}),
                                          json::array({"di", 7})})
                                 .dump();
    // The answer is ")]}'", a blank line, the length of the next line, then that JSON line; the
    // wrb.fr entry carries the page data as a string, and an empty token marks the last page.
    const SharedAlbumPage answer = ParseSharedAlbumBatch(")]}'\n\n" + std::to_string(line.size()) + "\n" + line + "\n");
    ASSERT_TRUE(answer.recognised);
    ASSERT_EQ(answer.items.size(), 1u);
    EXPECT_TRUE(answer.token.empty());
    // The wrb.fr entry's third slot is not parseable JSON, so nothing is read.
    EXPECT_FALSE(ParseSharedAlbumBatch(")]}'\n\n12\n[[\"wrb.fr\",\"snAcKc\",\"not json\"]]\n").recognised);
    EXPECT_FALSE(ParseSharedAlbumBatch("<html>sign in</html>").recognised);
}

TEST(SharedAlbum, TheFileNameOfAContentDisposition) {
    // A filename* value is percent-decoded and wins over filename; the name is cut to its last
    // path segment by / or \; no parameter, or only a longer name that ends in filename, gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"attachment; filename=\"IMG_0001.JPG\"", "IMG_0001.JPG"},
        {"attachment; filename=plain.png; size=3", "plain.png"},
        {"attachment; filename=\"fallback.jpg\"; filename*=UTF-8''%E4%B8%9C%E4%BA%AC.jpg", "\xE4\xB8\x9C\xE4\xBA\xAC.jpg"},
        {"attachment; filename=\"../../etc/passwd\"", "passwd"}, // only the last segment
        {"attachment; filename=\"a\\\\b.jpg\"", "b.jpg"},
        {"inline", ""},
        {"attachment; myfilename=\"x.jpg\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DispositionFileName(c.first), c.second) << c.first;
}

} // namespace
