/*
 * Builds a fixed sample catalog of users on several services, with albums and photos chosen to
 * cover edge cases: album-list and photo paging, stated counts that differ from the real ones,
 * duplicate, empty, path-like and overlong names, a missing image, stores with categories, shared
 * albums, and bulk sets sized by the options. A single CBuilder, seeded from the options, hands
 * out photo ids in increasing order and pseudo-random sizes, access and dates. The same seed
 * therefore gives the same catalog, as long as the order of calls is kept. The id index is built
 * last, after m_users stops growing, because it holds pointers into those vectors. The lookups
 * search users by service and name or album id, and photos by id or hash. PageCount and
 * ListedPhotos work out what a listing shows.
 */
#include "tools/sample-gallery/Catalog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
SampleUser NewUser(SampleService service, const std::string& name, int albumsPerPage, int showAllFirst) {
    SampleUser u;
    u.service = service;
    u.name = name;
    u.albumsPerPage = albumsPerPage;
    u.showAllFirst = showAllFirst;
    return u;
}
} // namespace

class CBuilder {
public:
    // Mixes the seed once so that nearby seeds start far apart.
    explicit CBuilder(uint32_t seed) : m_state(seed * 747796405u + 2891336453u) {}

    // A linear congruential step. Only the upper 24 bits are returned, because the low bits of
    // such a generator repeat with short periods.
    uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // Inclusive of both ends: Between(1, 9) gives 1 to 9. Needs hi >= lo.
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

    // Ids come from one counter shared by every album built with this builder, so they are unique
    // across the catalog. With maxSide 900 the width is 180 to 900 and the height 150 to 675.
    SamplePhoto Photo(const std::string& title, const std::string& fileKey, int maxSide = 900) {
        SamplePhoto p;
        p.id = m_nextId++;
        p.title = title;
        p.fileKey = fileKey;
        p.width = Between(maxSide / 5, maxSide);
        p.height = Between(maxSide / 6, maxSide * 3 / 4);
        return p;
    }

    // Each call draws from the generator and takes ids in turn, so reordering Album or Photo calls
    // changes the ids, sizes, access and dates of everything built after them.
    SampleAlbum Album(const std::string& key, const std::string& title, int photos, int stated = -1,
                      int perPage = 4) {
        SampleAlbum a;
        a.key = key;
        a.title = title;
        a.photosPerPage = perPage;
        // Private when Next() % 3 == 0, otherwise public.
        a.access = (Next() % 3 == 0) ? "private" : "public";
        // The month is 1 to 9 and the day 10 to 19; draws of 4 and 7 give "2010-04-17".
        a.date = "2010-0" + std::to_string(Between(1, 9)) + "-1" + std::to_string(Between(0, 9));
        for (int i = 0; i < photos; ++i) {
            const std::string n = std::to_string(i + 1);
            // Photo N is titled 照片N, and its file key joins the album key and N, so album "1001"
            // photo 3 has key "1001-3".
            a.photos.push_back(Photo("照片" + n, key + "-" + n));
        }
        a.statedCount = stated < 0 ? photos : stated;
        return a;
    }

private:
    uint32_t m_state;
    int m_nextId = 1;
};

CSampleCatalog::CSampleCatalog(const SampleCatalogOptions& options) : m_seed(options.seed) {
    CBuilder b(options.seed);

    // Yupoo "demo": albums over three album-list pages, albums over several photo pages.
    SampleUser demo = NewUser(SampleService::Yupoo, "demo", 3, 0);
    // Nine photos at four per page gives (9 + 3) / 4 = 3 pages.
    demo.albums.push_back(b.Album("1001", "春天的花", 9));                 // three photo pages
    demo.albums.push_back(b.Album("1002", "Tom & Jerry \"Best\" <2010>", 5, 3)); // stated count below the pages
    demo.albums.push_back(b.Album("1003", "空相册", 2, 0));                // states no photos
    demo.albums.push_back(b.Album("1004", "", 2));                         // empty title
    // Built empty and then filled by hand, so the photos can repeat the file key "same" and the
    // title "海边".
    SampleAlbum dup = b.Album("1005", "My Album 2010.05", 0);
    dup.photos = {b.Photo("海边", "same"), b.Photo("", "same"), b.Photo("海边", "other"), b.Photo("x.y", "z.w")};
    dup.statedCount = 4;
    demo.albums.push_back(dup);
    demo.albums.push_back(b.Album("1006", "旅行 Travel", 4));
    demo.albums.push_back(b.Album("1007", "最后一个", 1));
    m_users.push_back(demo);

    // Picasa "alice": a first page with two albums and a link to the show-all page with all four.
    SampleUser alice = NewUser(SampleService::Picasa, "alice", 0, 2);
    alice.albums.push_back(b.Album("Spring", "Spring 春", 6));
    SampleAlbum same = b.Album("Camera", "Camera Roll", 0);
    same.photos = {b.Photo("IMG_0001.JPG", ""), b.Photo("IMG_0001.JPG", ""), b.Photo("IMG_0001.JPG", ""),
                   b.Photo("", ""), b.Photo("a.b.jpg", "")};
    same.statedCount = 5;
    alice.albums.push_back(same);
    alice.albums.push_back(b.Album("Hidden", "只在全部里", 2));
    alice.albums.push_back(b.Album("More", "More & more", 7, 4));
    m_users.push_back(alice);

    // Picasa "bob": no show-all page.
    SampleUser bob = NewUser(SampleService::Picasa, "bob", 0, 0);
    bob.albums.push_back(b.Album("Home", "家", 3));
    bob.albums.push_back(b.Album("Work", "Work", 2));
    m_users.push_back(bob);

    // Names that must never leave their folder, and names longer than a file system takes.
    const std::string longTitle = [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "长";
        return s;
    }();
    SampleUser hostile = NewUser(SampleService::Yupoo, "hostile", 3, 0);
    SampleAlbum h1 = b.Album("2001", "../../escape", 0);
    h1.photos = {b.Photo("../../../outside", "../../k1"), b.Photo("a/b\\c", "x/y"), b.Photo(longTitle, longTitle),
                 b.Photo("..", ".."), b.Photo(".", "."), b.Photo("tab\there", "nl\x01" "ctl")};
    // With ten per page, all six hostile photos sit on one listing page.
    h1.statedCount = static_cast<int>(h1.photos.size());
    h1.photosPerPage = 10;
    hostile.albums.push_back(h1);
    hostile.albums.push_back(b.Album("2002", longTitle, 1));
    hostile.albums.push_back(b.Album("2003", "???", 1));
    m_users.push_back(hostile);

    SampleUser mallory = NewUser(SampleService::Picasa, "mallory", 0, 0);
    SampleAlbum m1 = b.Album("Evil", "..", 0);
    m1.photos = {b.Photo("..", ""), b.Photo("../../../etc/passwd", ""), b.Photo("/abs\\path", ""),
                 b.Photo(longTitle + ".jpg", ""), b.Photo(".", "")};
    m1.statedCount = static_cast<int>(m1.photos.size());
    mallory.albums.push_back(m1);
    m_users.push_back(mallory);

    // Many photos, for measuring a whole download.
    SampleUser bulk = NewUser(SampleService::Yupoo, "bulk", 5, 0);
    // Both counts are at least 1; bulkPhotos 250 at 100 per album gives 3 albums of 100, 100 and
    // 50. With bulkPhotos 0 there is one empty album.
    const int perAlbum = std::max(1, options.bulkPerAlbum);
    const int albums = std::max(1, (options.bulkPhotos + perAlbum - 1) / perAlbum);
    for (int a = 0; a < albums; ++a) {
        const int photos = std::min(perAlbum, options.bulkPhotos - a * perAlbum);
        SampleAlbum album;
        album.key = std::to_string(5000 + a);
        album.title = "批量 " + std::to_string(a + 1);
        album.photosPerPage = 50;
        album.access = "public";
        album.date = "2010-01-01";
        for (int i = 0; i < photos; ++i)
            album.photos.push_back(b.Photo("bulk" + std::to_string(i + 1), album.key + "_" + std::to_string(i + 1), 320));
        album.statedCount = photos;
        bulk.albums.push_back(album);
    }
    m_users.push_back(bulk);

    // One photo whose full-size image is missing (404 for ever).
    SampleUser broken = NewUser(SampleService::Yupoo, "broken", 3, 0);
    broken.albums.push_back(b.Album("3001", "坏的", 2));
    // The second photo of album 3001 is the one marked missing.
    broken.albums.back().photos[1].missing = true;
    m_users.push_back(broken);

    // Many albums, for measuring a large album list.
    if (options.manyAlbums > 0) {
        SampleUser many = NewUser(SampleService::Yupoo, "many", 100, 0);
        for (int a = 0; a < options.manyAlbums; ++a) {
            SampleAlbum album;
            album.key = std::to_string(100000 + a);
            album.title = "相册 " + std::to_string(a + 1);
            album.photosPerPage = 10;
            album.access = "public";
            album.date = "2010-02-02";
            album.photos.push_back(b.Photo("one", album.key + "_1", 200));
            album.statedCount = 1;
            many.albums.push_back(album);
        }
        m_users.push_back(many);
    }

    // Called with the same builder, so store photos continue the id sequence and the generator's
    // draws.
    AddStores(b, options.storeBulk, std::max(1, options.storeBulkPerAlbum));

    // Runs after every user is pushed; an earlier index would keep pointers that a reallocating
    // vector invalidates.
    for (const SampleUser& u : m_users)
        for (const SampleAlbum& a : u.albums)
            for (const SamplePhoto& p : a.photos)
                m_photoById[p.id] = &p;
}

void CSampleCatalog::AddStores(CBuilder& b, int bulk, int perAlbum) {
    // Store photos have no file key; their original name numbers the photo, so n = 7 gives
    // "IMG_0007.jpg".
    auto storePhoto = [&](const std::string& title, int n, int maxSide) {
        SamplePhoto p = b.Photo(title, "", maxSide);
        char name[32];
        snprintf(name, sizeof name, "IMG_%04d.jpg", n);
        p.originalName = name;
        return p;
    };
    // Store albums keep the default access and date. An album with an empty title gives its photos
    // empty titles, otherwise "图 N".
    auto storeAlbum = [&](int id, const std::string& title, int photos, int perPage, int maxSide) {
        SampleAlbum a;
        a.key = std::to_string(id);
        a.title = title;
        a.photosPerPage = perPage;
        for (int i = 0; i < photos; ++i)
            a.photos.push_back(storePhoto(title.empty() ? "" : "图 " + std::to_string(i + 1), i + 1, maxSide));
        a.statedCount = photos;
        return a;
    };

    // A store with more albums than one list page holds (120), and two categories.
    SampleUser kicks = NewUser(SampleService::YupooStore, "kicks", 120, 0);
    // 130 albums, alternating one and two photos (1 + a % 2).
    for (int a = 0; a < 130; ++a)
        kicks.albums.push_back(storeAlbum(80000000 + a, "款式 " + std::to_string(a + 1), 1 + a % 2, 100, 240));
    kicks.categories.push_back(SampleCategory{501, "鞋子", {}});
    kicks.categories.push_back(SampleCategory{502, "包包", {}});
    // Category entries are indexes into the user's albums vector: 0 to 29 and 30 to 54.
    for (int a = 0; a < 30; ++a)
        kicks.categories[0].albums.push_back(a);
    for (int a = 30; a < 55; ++a)
        kicks.categories[1].albums.push_back(a);
    m_users.push_back(kicks);

    // A store of every kind of album: over several pages, titles with markup characters and
    // characters GBK cannot hold, a video among photos, a password.
    SampleUser today = NewUser(SampleService::YupooStore, "today", 120, 0);
    // 45 photos at 20 per page make three pages.
    SampleAlbum spring = storeAlbum(90001, "春季新品 \xF0\x9F\x8C\xB8 & <限量>", 45, 20, 400);
    spring.photos[1].title = "Tom & Jerry \"Best\"";
    spring.photos[2].title = "\xED\x95\x9C\xEA\xB5\xAD \xF0\x9F\x98\x80"; // Korean and an emoji
    spring.photos[3].title = "";
    // Both photos end up named "IMG_0006.jpg".
    spring.photos[4].originalName = spring.photos[5].originalName; // two originals of one name
    today.albums.push_back(spring);
    SampleAlbum clips = storeAlbum(90002, "Tom & Jerry \"Best\" <2010>", 4, 20, 300);
    SamplePhoto video = storePhoto("开箱视频", 99, 300);
    video.video = true;
    video.originalName = "clip.mp4";
    // The video goes in second place, so the stated count is 4 + 1 = 5; its name replaces
    // "IMG_0099.jpg".
    clips.photos.insert(clips.photos.begin() + 1, video);
    clips.statedCount = 5;
    today.albums.push_back(clips);
    SampleAlbum vip = storeAlbum(90003, "VIP 加密相册", 3, 20, 300);
    vip.locked = true;
    today.albums.push_back(vip);
    today.albums.push_back(storeAlbum(90004, "最新款", 6, 20, 300));
    // Indexes 0 and 3 put the first and fourth albums of this store in the category.
    today.categories.push_back(SampleCategory{601, "新品", {0, 3}});
    m_users.push_back(today);

    // A store front page in the commerce layout: 43 albums on one page, no pagination.
    SampleUser front = NewUser(SampleService::YupooStore, "front", 120, 0);
    for (int a = 0; a < 43; ++a)
        front.albums.push_back(storeAlbum(91000 + a, "潮流 T 恤 No." + std::to_string(a + 1), 5 + a % 4, 40, 200));
    front.commerceLayout = true;
    m_users.push_back(front);

    // A store whose sellers write in every script: Korean, kana, Thai, Greek, Cyrillic, accented Latin
    // (one written as e and a combining accent), emoji.
    SampleUser scripts = NewUser(SampleService::YupooStore, "scripts", 120, 0);
    const char* titles[] = {"신상 가방 2024", "東京ワンピース \xF0\x9F\x91\x97", "กระเป๋า ใหม่", "Ελληνικά Παπούτσια",
                            "Новая коллекция", "Cafe\xCC\x81 Cre\xCC\x80me E\xCC\x81te\xCC\x81", "\xF0\x9F\x8C\xB8\xF0\x9F\x98\x80"};
    int n = 0;
    for (const char* title : titles) {
        // Keys run from 92000 upward, one per title in the array's order.
        SampleAlbum a = storeAlbum(92000 + n, title, 3, 20, 200);
        a.photos[0].title = std::string(title) + " 1";
        a.photos[1].title = "사진 ภาพ Фото \xF0\x9F\x93\xB7";
        scripts.albums.push_back(a);
        ++n;
    }
    m_users.push_back(scripts);

    // A store after a redesign: its pages answer, but without any marker the program looks for.
    SampleUser redesign = NewUser(SampleService::YupooStore, "redesign", 120, 0);
    redesign.albums.push_back(storeAlbum(97001, "新版", 2, 20, 200));
    redesign.redesigned = true;
    m_users.push_back(redesign);

    // Shared Google Photos albums: one over several pages (300 items embedded, the rest by the paging
    // request) with videos and a title GBK cannot hold, and one whose page no longer parses.
    SampleUser trip = NewUser(SampleService::GooglePhotos, "trip", 300, 0);
    SampleAlbum items = storeAlbum(1, "东京之旅 \xF0\x9F\x97\xBC 2026", 450, 100, 240);
    // Photos 7, 57, and so on up to 407 are videos, nine in all.
    for (int i = 7; i < 450; i += 50)
        items.photos[static_cast<size_t>(i)].video = true;
    trip.albums.push_back(items);
    trip.albumId = "AF1QipTripAlbum";
    trip.key = "TripKey-1";
    trip.shortCode = "TripCode";
    m_users.push_back(trip);
    SampleUser changed = NewUser(SampleService::GooglePhotos, "changed", 300, 0);
    changed.albums.push_back(storeAlbum(2, "Changed", 3, 100, 200));
    changed.albumId = "AF1QipChanged";
    changed.key = "ChangedKey";
    changed.shortCode = "ChangedCode";
    changed.redesigned = true;
    m_users.push_back(changed);
    // A shared album as its page was saved in 2022: the album in ds:0, no ds:1.
    SampleUser saved = NewUser(SampleService::GooglePhotos, "saved2022", 300, 0);
    saved.albums.push_back(storeAlbum(3, "2022 \xED\x95\x9C\xEA\xB5\xAD \xEC\x97\xAC\xED\x96\x89", 12, 100, 200)); // 한국 여행
    saved.albumId = "AF1QipSaved2022";
    saved.key = "SavedKey";
    saved.shortCode = "SavedCode";
    saved.legacyBlock = true;
    m_users.push_back(saved);

    // Many photos in a store, for measuring a whole download.
    if (bulk > 0) {
        SampleUser store = NewUser(SampleService::YupooStore, "bulkstore", 120, 0);
        // The last album takes what remains: bulk 250 at 100 per album gives 100, 100 and 50.
        for (int a = 0; a * perAlbum < bulk; ++a)
            store.albums.push_back(
                storeAlbum(70000 + a, "批量 " + std::to_string(a + 1), std::min(perAlbum, bulk - a * perAlbum), 40, 320));
        m_users.push_back(store);
    }
}

std::string SamplePhoto::Hash() const {
    char hash[32];
    // The id, an "h", then eight hex digits of id * 2654435761 modulo 2^32; id 1 gives
    // "1h9e3779b1".
    snprintf(hash, sizeof hash, "%dh%08x", id, static_cast<unsigned>(id) * 2654435761u);
    return hash;
}

const SampleUser* CSampleCatalog::FindSharedAlbum(const std::string& albumId) const {
    for (const SampleUser& u : m_users)
        if (u.service == SampleService::GooglePhotos && u.albumId == albumId)
            return &u;
    return nullptr;
}

const SamplePhoto* CSampleCatalog::FindPhotoByHash(const std::string& hash) const {
    // atoi reads the leading digits up to the "h" as the id. The full hash must then match, so a
    // right id with wrong digits, or text with no leading number (atoi gives 0, and ids start at
    // 1), finds nothing.
    const SamplePhoto* photo = FindPhoto(atoi(hash.c_str()));
    return photo && photo->Hash() == hash ? photo : nullptr;
}

const SampleUser* CSampleCatalog::FindUser(SampleService service, const std::string& name) const {
    for (const SampleUser& u : m_users)
        if (u.service == service && u.name == name)
            return &u;
    return nullptr;
}

const SamplePhoto* CSampleCatalog::FindPhoto(int id) const {
    const auto it = m_photoById.find(id);
    return it == m_photoById.end() ? nullptr : it->second;
}

// Rounds up, so 45 photos at 20 per page gives 3. An empty album or a non-positive page size still
// counts as one page.
int CSampleCatalog::PageCount(const SampleAlbum& album) {
    if (album.photosPerPage <= 0 || album.photos.empty())
        return 1;
    return static_cast<int>((album.photos.size() + static_cast<size_t>(album.photosPerPage) - 1) /
                            static_cast<size_t>(album.photosPerPage));
}

// Yupoo albums are split into pages of photosPerPage, and each page lists at most statedCount
// photos from its start. Other services treat the whole album as one page. For 5 photos at 4 per
// page with a stated count of 3, page one gives indexes 0 to 2 and page two gives 4. A page size
// of 0 is treated as 1, and a negative stated count as 0.
std::vector<const SamplePhoto*> CSampleCatalog::ListedPhotos(const SampleUser& user, const SampleAlbum& album) {
    std::vector<const SamplePhoto*> listed;
    const size_t perPage = user.service == SampleService::Yupoo ? static_cast<size_t>(album.photosPerPage)
                                                                 : album.photos.size();
    for (size_t start = 0; start < album.photos.size(); start += std::max<size_t>(perPage, 1)) {
        const size_t end = std::min(album.photos.size(), start + std::max<size_t>(perPage, 1));
        const size_t take = std::min(end - start, static_cast<size_t>(std::max(album.statedCount, 0)));
        for (size_t i = start; i < start + take; ++i)
            listed.push_back(&album.photos[i]);
    }
    return listed;
}
