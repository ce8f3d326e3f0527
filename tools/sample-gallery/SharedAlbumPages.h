#pragma once
// Shared Google Photos albums as the sample gallery serves them: the album's page with its data block
// (the first `albumsPerPage` items embedded), the paging request's answers (100 items a page), and a
// page whose data no longer parses.

#include "tools/sample-gallery/Catalog.h"

#include <string>

// The item's id in the listing, and its image address without a size suffix.
std::string SharedItemId(const SamplePhoto& photo);
std::string SharedItemImage(const SamplePhoto& photo);

std::string SharedAlbumHtml(const SampleUser& album);
// The answer to a paging request for the items after `token` ("" or null: from the start).
std::string SharedAlbumBatchAnswer(const SampleUser& album, const std::string& token);
// The paging request's album id and token from its form body; false when the body is not one.
bool ReadSharedBatchBody(const std::string& body, std::string& albumId, std::string& token);
