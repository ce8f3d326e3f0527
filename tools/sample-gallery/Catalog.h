#pragma once
// The sample galleries: users of both services with albums and photos, made from a seed. Texts are
// UTF-8 as a web page holds them, before markup escaping.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class SampleService { Yupoo, Picasa, YupooStore, GooglePhotos };

struct SamplePhoto {
    int id = 0;           // unique within the catalog; names the image addresses
    std::string title;
    std::string fileKey;  // Yupoo: the album's file name without ".jpg"
    int width = 0, height = 0;
    bool missing = false; // its full-size image answers 404
    // Stores of today: the original file's name in its address, and whether the item is a video.
    std::string originalName;
    bool video = false;
    std::string Hash() const; // the photo's folder in a store's image addresses
};

struct SampleAlbum {
    std::string key;   // in the album's address
    std::string title;
    int statedCount = 0;
    int photosPerPage = 0; // Yupoo: photos on one album page
    std::string access, date;
    bool locked = false; // stores of today: the album asks for a password
    std::vector<SamplePhoto> photos;
};

// A store's category: a name and the albums (by position in the store's list) it holds.
struct SampleCategory {
    int id = 0;
    std::string name;
    std::vector<int> albums;
};

struct SampleUser {
    SampleService service;
    std::string name;
    int albumsPerPage = 0; // Yupoo: albums on one album-list page
    int showAllFirst = 0;  // Picasa: >0: the first page lists this many albums and links the show-all page
    std::vector<SampleAlbum> albums;
    std::vector<SampleCategory> categories;
    bool redesigned = false; // a store whose pages no longer carry the markers the program knows
                             // (a shared album: a page whose data no longer parses)
    // A store whose front page lists its albums in the "commerce" layout (album3__main cards, data:
    // placeholders in src, four previews of photos in each card); a shared album saved before 2023
    // (only a ds:0 block, holding the album).
    bool commerceLayout = false;
    bool legacyBlock = false;
    // Shared Google Photos albums: the album's id and key, and the short link's code.
    std::string albumId, key, shortCode;
};

struct SampleCatalogOptions {
    uint32_t seed = 1;
    int bulkPhotos = 1000; // photos of the Yupoo user "bulk", bulkPerAlbum per album
    int bulkPerAlbum = 100;
    int manyAlbums = 0; // >0: the Yupoo user "many" with this many albums of one photo each
    int storeBulk = 0;  // >0: the store "bulkstore" with this many photos, 40 an album page
    int storeBulkPerAlbum = 100; // the bulk store's photos an album
};

class CSampleCatalog {
public:
    explicit CSampleCatalog(const SampleCatalogOptions& options = SampleCatalogOptions());
    CSampleCatalog(const CSampleCatalog&) = delete;
    CSampleCatalog& operator=(const CSampleCatalog&) = delete;
    const std::vector<SampleUser>& Users() const { return m_users; }
    const SampleUser* FindUser(SampleService service, const std::string& name) const;
    const SamplePhoto* FindPhoto(int id) const;
    // A shared album by its id, or nullptr.
    const SampleUser* FindSharedAlbum(const std::string& albumId) const;
    // A store's photo by the folder of its image addresses, or nullptr.
    const SamplePhoto* FindPhotoByHash(const std::string& hash) const;
    uint32_t Seed() const { return m_seed; }

    // The photos the program lists for an album: every album page adds at most the stated count.
    static std::vector<const SamplePhoto*> ListedPhotos(const SampleUser& user, const SampleAlbum& album);
    static int PageCount(const SampleAlbum& album);

private:
    void AddStores(class CBuilder& builder, int bulk, int perAlbum);
    uint32_t m_seed;
    std::vector<SampleUser> m_users;
    std::map<int, const SamplePhoto*> m_photoById;
};
