#pragma once
// What the list shows for the records, built with plain functions: report rows of albums and of
// photos, and the captions and image addresses of thumbnails. Called on a job's thread for what a
// job shows and on the UI thread for what a command shows; the caller holds the gallery's lock.
// A record shown for the first time is added ticked; one shown before keeps the user's tick.

#include "core/Records.h"
#include "ui/controls/XListModel.h"

#include <vector>

// Rows are added in batches of this many, each batch one change on the UI thread.
const int kRowBatch = 256;

std::vector<XListRow> AlbumRows(const AlbumList& albums, int first, int count);
// keepTicks: the album's photos were shown before (AlbumInfo::m_bPhotosListed).
std::vector<XListRow> PhotoRows(const std::vector<PhotoInfo>& photos, int first, int count, bool keepTicks);

struct ThumbItem {
    QString caption;
    CString address; // the image to fit, or empty
    bool checked = true;
};
// "(n)name(共N张)" under each album's cover; "(n)file(original name)" under each photo.
std::vector<ThumbItem> AlbumThumbItems(const AlbumList& albums);
std::vector<ThumbItem> PhotoThumbItems(const std::vector<PhotoInfo>& photos, bool keepTicks);
