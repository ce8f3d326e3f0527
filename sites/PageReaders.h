#pragma once
// The four page readers. Each reads a page by plain marker search, appends records and never fails:
// an odd page yields fewer or odd records. None touches the network or the window.
//
// Every reader ends on every input. A missing marker makes ExtractField fall back to a position
// near the start of the page; when that would send the next record search back to or before the
// record just read, the reader keeps that record and stops instead of reading the page again.

#include "core/CString.h"
#include "core/Records.h"

// One Picasa Web Albums gallery page: one album per "access:" description.
void ParsePicasaAlbums(const CString& page, AlbumList& albums);
// One Picasa Web Albums album page: at most album.m_nPhotoCount photos.
void ParsePicasaPhotos(AlbumInfo& album, const CString& page);
// One Yupoo album-list page: one album per "SetCase" block with a link.
void ParseYupooAlbums(const CString& galleryAddress, const CString& page, AlbumList& albums);
// One page of a Yupoo album: at most album.m_nPhotoCount photos.
void ParseYupooPhotos(AlbumInfo& album, const CString& page);
