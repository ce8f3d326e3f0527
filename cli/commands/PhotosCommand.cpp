// albumdownload-cli photos ADDRESS N [--json]: the photo view's columns of album N, one photo a line.
#include "cli/CliOutput.h"
#include "cli/CliViews.h"
#include "cli/commands/Commands.h"
#include "core/RecordColumns.h"
#include "core/Tr.h"

#include <cstdio>

int RunPhotosCommand(CliSession& session, const CInterruptWatcher& watcher) {
    GalleryInfo& gallery = session.gallery;
    const int count = static_cast<int>(gallery.m_albums.size());
    const int number = session.options.album;
    // N counts from 1, so album N is m_albums[N - 1]. When the gallery has no albums, count is 0,
    // every N fails this test, and the command ends with kExitUsage before any page is read.
    if (number < 1 || number > count) {
        fprintf(stderr, "albumdownload-cli: %s\n", Fill(Tr("PhotosCommand", "相册编号要在 1 到 %1 之间"), {Num(count)}).GetString());
        return kExitUsage;
    }
    const AlbumPtr album = gallery.m_albums[static_cast<size_t>(number - 1)];
    CCliScanView view(stderr);
    // ScanAlbum reads the album's pages and fills album->m_photos, which the output below prints.
    const PageFailures albumFailures =
        ScanAlbum(gallery.m_siteKind, album, session.http, view, session.stop, session.retry);
    // The failures of pages it could not read go onto the session's list, which is reported and
    // decides the exit code at the end.
    session.failures.insert(session.failures.end(), albumFailures.begin(), albumFailures.end());
    // An interrupt during the scan ends the command with kExitStopped before anything is printed
    // to stdout.
    if (watcher.Interrupted())
        return kExitStopped;
    if (session.options.json) {
        WriteOut(PhotosJson(album->m_photos));
    } else {
        WriteOut(TsvLine(ColumnHeaders(PhotoColumns())));
        for (size_t i = 0; i < album->m_photos.size(); ++i)
            WriteOut(TsvLine(RowCells(PhotoColumns(), album->m_photos[i], static_cast<int>(i))));
    }
    ReportPageFailures(session.failures);
    // Any failure on the session's list gives kExitIncomplete, whether it came from this scan or
    // was recorded earlier in the session.
    return session.failures.empty() ? kExitDone : kExitIncomplete;
}
