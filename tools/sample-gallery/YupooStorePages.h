#pragma once
// The pages of today's Yupoo stores as the sample gallery serves them: the album list (120 albums a
// page, the jump form and "共N页"), a category ("x / N"), an album over pages of its own, the password
// form of a locked album, and a redesigned page without any of the markers.

#include "tools/sample-gallery/Catalog.h"

#include <string>

std::string StoreListPage(const SampleUser& store, const SampleCategory* category, int page);
std::string StoreAlbumPage(const SampleUser& store, const SampleAlbum& album, int page);
std::string StoreRedesignedPage(const SampleUser& store);
// The pages of an album (1 for an empty one).
int StoreAlbumPages(const SampleAlbum& album);
