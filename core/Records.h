#pragma once
// The records of one search: the gallery, its albums and their photos. Page readers create and fill
// them; the jobs set their flags; the views show them. Records are values: each has one owner (the
// window, the command line, or a job working on its own copies) and crosses threads only as a copy.
// Text fields are UTF-8 (the text inside). Flags are 0 or 1.

#include "core/CString.h"

#include <memory>
#include <vector>

// Which service a gallery belongs to (the registry of sites/PhotoService knows each by this value).
enum class SiteKind : int { None = 0, Picasa = 1, Yupoo = 4, YupooStore = 5, GooglePhotos = 6 };

struct PhotoInfo {
    CString m_strAlbumName;     // m_strName of the album the photo belongs to
    CString m_strAlbumFileName; // the album's file name for the photo (naming option 0)
    CString m_strOriginalName;  // the photo's own title as a file name (naming option 1)
    CString m_strImageAddress;  // the full-size image, the one downloaded
    CString m_strThumbAddress;  // the small preview image
    CString m_strSize;          // width + "×" + height as the page writes them
    int m_bChecked = 0;
    int m_bVideo = 0;           // a video: listed, never downloaded as an image
    // The service names the file only in its answer (Content-Disposition): under naming options 0
    // and 1 that name replaces the listed one when the answer gives it.
    int m_bNameFromAnswer = 0;
};

struct AlbumInfo {
    CString m_strName;
    CString m_strAddress; // the album's page
    CString m_strCover;
    CString m_strAccess;
    int m_nPhotoCount = 0; // the count the gallery page states, not the number of photos read
    CString m_strUpdated;
    int m_bPhotosLoaded = 0;
    int m_bChecked = 0;
    int m_bDownloaded = 0;
    CString m_strFolder; // the folder this run's last download put the album in (not kept on disk)
    // The user changed the ticks of the album's photo view: only its ticked photos are downloaded.
    // An album whose photo view was never changed downloads whole.
    int m_bPhotoPicks = 0;
    int m_bLocked = 0; // the album asks for a password: listed, not downloaded
    // Its row was shown: from then on its tick is the user's, kept when the list is filled again (a
    // display-mode switch, 上一层). A fresh record is shown ticked.
    int m_bListed = 0;
    // Its photos were shown: their ticks are the user's from then on (photos read again start afresh).
    int m_bPhotosListed = 0;
    std::vector<PhotoInfo> m_photos; // only ever appended to
};

// An album list holds its records by pointer, so that a long list is cheap to pass along; a list
// handed to another thread holds copies (see SnapshotOf, AlbumsFound).
using AlbumPtr = std::shared_ptr<AlbumInfo>;
using AlbumList = std::vector<AlbumPtr>;

struct GalleryInfo {
    CString m_strUser;    // the user part of the address
    CString m_strAddress; // the address as the search button took it
    long long m_nTotalPhotos = 0; // the stated counts summed: each may be as large as an int holds
    SiteKind m_siteKind = SiteKind::None;
    AlbumList m_albums;
    // How far the search got: album-list pages read, and in all (0 until the first page tells).
    int m_nPagesRead = 0;
    int m_nPagesTotal = 0;
};

// What an album's reading (by a job, on its own copy) changes in the record that stands for the
// album: its photos, and the flags that go with them.
void TakePhotosRead(AlbumInfo& record, const AlbumInfo& read);

// Lookup by zero-based position: a position outside the list yields no record.
AlbumInfo* AlbumAt(const AlbumList& albums, int pos);
PhotoInfo* PhotoAt(AlbumInfo& album, int pos);
