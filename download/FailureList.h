#pragma once
// What a download could not fetch, kept in the target folder as "下载失败.txt" ("failed
// downloads.txt" when the program speaks English), so that the user sees
// later what is missing (and fetches it with the update choice): a line per photo given up, with its
// album, its name, its address and why, tab-separated, UTF-8.

#include "core/CString.h"

#include <vector>

struct FailedPhoto;

CString FailureListFileName(); // "下载失败.txt", in the language the program speaks

// The file's text: a heading line, then one line per photo.
std::string FailureListText(const std::vector<FailedPhoto>& photos);

// Writes the list into the target folder, replacing an earlier one whole: a file (or link) of that
// name is replaced, never written through. The path written; empty when it could not be written
// (errno set).
CString WriteFailureList(const CString& target, const std::vector<FailedPhoto>& photos);
