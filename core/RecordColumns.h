#pragma once
// The columns of the album and photo report views: headers and the cells of one row. The window
// and the command line show the same texts.
#include "core/Records.h"
#include <vector>

std::vector<CString> AlbumColumnHeaders();
std::vector<CString> AlbumRowCells(const AlbumInfo& album, int index); // index from 0; shown from 1
std::vector<CString> PhotoColumnHeaders();
std::vector<CString> PhotoRowCells(const PhotoInfo& photo, int index);
