#pragma once
// Text output of the command line: tab-separated rows and JSON, in UTF-8.
#include "core/Records.h"

#include <string>
#include <vector>

// One tab-separated line; tabs and line breaks inside a cell become spaces.
std::string TsvLine(const std::vector<CString>& cells);

std::string AlbumsJson(const AlbumList& albums);
// A search that found nothing, for --json: {"error": kind, "message": …, "address": …, "failures":
// [{"page", "address", "error"}…]}; kind is "unrecognised", "unreadable" or "noAlbum".
std::string SearchFailureJson(const std::string& kind, const std::string& message, const std::string& address,
                              const std::vector<std::vector<std::string>>& failures);
std::string PhotosJson(const std::vector<PhotoInfo>& photos);

// Album numbers like "1,3-5" (counting from 1) as zero-based positions in order, each once. False
// when the text is malformed or names a number outside 1..count.
bool ParseAlbumSelection(const std::string& text, int count, std::vector<int>& positions);
