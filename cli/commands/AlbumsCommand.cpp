// albumdownload-cli albums ADDRESS [--json]: the album view's columns, one album a line.
#include "cli/CliOutput.h"
#include "cli/commands/Commands.h"
#include "core/RecordColumns.h"

// The interrupt watcher is not used, since this command only prints what the search already read.
int RunAlbumsCommand(CliSession& session, const CInterruptWatcher&) {
    const AlbumList& albums = session.gallery.m_albums;
    if (session.options.json) {
        WriteOut(AlbumsJson(albums));
    } else {
        // A header row, then one row per album, with the album's zero-based index passed to
        // RowCells.
        WriteOut(TsvLine(ColumnHeaders(AlbumColumns())));
        for (size_t i = 0; i < albums.size(); ++i)
            WriteOut(TsvLine(RowCells(AlbumColumns(), *albums[i], static_cast<int>(i))));
    }
    ReportPageFailures(session.failures);
    // Any unread page gives exit 3, even though the rows that were read are printed.
    return session.failures.empty() ? kExitDone : kExitIncomplete;
}
