/*
 * Position lookups check both ends before indexing. TakePhotosRead carries a job's reading back
 * into the record that stands for the album.
 */
#include "core/Records.h"

AlbumInfo* AlbumAt(const AlbumList& albums, int pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= albums.size())
        return nullptr;
    return albums[static_cast<size_t>(pos)].get();
}

PhotoInfo* PhotoAt(AlbumInfo& album, int pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= album.m_photos.size())
        return nullptr;
    return &album.m_photos[static_cast<size_t>(pos)];
}

void TakePhotosRead(AlbumInfo& record, const AlbumInfo& read) {
    // The photo vector is copied whole. The record's name, tick and listed flag stay as they were.
    record.m_photos = read.m_photos;
    record.m_bPhotosLoaded = read.m_bPhotosLoaded;
    record.m_bPhotoPicks = read.m_bPhotoPicks;
    record.m_bPhotosListed = read.m_bPhotosListed;
    record.m_bLocked = read.m_bLocked;
}
