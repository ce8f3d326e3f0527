#pragma once
// What a service's readers work with while a job reads its pages: the fetch (with the job's retries,
// each failure recorded and shown), the records the pages go into (the job's own, never changed
// after a stop; the view is given copies), and the guards every page list needs (a page cap, a page that adds nothing new, a
// page that is not what the reader knows). Made by the jobs in ScanJobs.cpp; the services only use them.

#include "core/Records.h"
#include "net/HttpClient.h"
#include "net/StopGuard.h"
#include "sites/ScanJobs.h"

#include <functional>
#include <set>
#include <string>

// The most pages a page list may claim; far above any real gallery or album.
const int kMaxPages = 10000;
// Pages failing one after the other end a page list: the rest would not be read either.
const int kMaxFailedInARow = 3;

// The failure text of a page that answered but is not what its reader knows.
CString UnrecognisedPageText();

class CAlbumPages;

class CGalleryPages {
public:
    CGalleryPages(GalleryInfo& gallery, const CHttpClient& http, const CStopGuard<IScanView>& show, const CStopToken& stop,
                  const PageRetry& retry);

    const CString& Address() const { return m_address; } // as the search took it
    const CString& User() const { return m_user; }
    bool Stopped() const { return m_stop.IsStopped(); }
    const CStopToken& Stop() const { return m_stop; }
    const PageRetry& Retry() const { return m_retry; }
    const CHttpClient& Http() const { return m_http; }

    // Fetches one page of the list (number from 1; 0 for a page beside the numbered ones). A failure
    // is recorded and shown; false then, on the stop, and once a bound of ScanBounds was reached.
    bool Fetch(const CString& address, int number, CString& page, PageCheck whole = nullptr);
    // Adds one page's albums to the gallery (emptying pageAlbums); false on the stop, and when the
    // gallery's bound is reached (the albums up to it added). pages: the pages of the list in all,
    // once known (0 keeps what is known).
    bool Publish(AlbumList& pageAlbums, int pages = 0);
    // Whether a page added no album whose address the pages before it had not given.
    bool AddsNothing(const AlbumList& pageAlbums);
    // The claimed number of pages, held to kMaxPages; a larger claim is recorded as a failure.
    int CapPages(int claimed);
    // The page answered, but it is not the page the reader knows: a redesign, recorded as a failure.
    void Unrecognised(const CString& address, int number);
    void ShowStatus(const CString& text);
    // The gallery's user part, once a page has told it (a shared album's title): shown and kept.
    void SetUser(const CString& user);
    // The gallery of a single album: the album read whole with the search, by `read`, into a record
    // the search alone holds until it is published; marked loaded when every page was read.
    AlbumPtr ReadWholeAlbum(const CString& address, const std::function<void(CAlbumPages&)>& read);
    // Publishes it as the gallery's one album (one list page) under `name`, which its photos carry
    // too; its count is at least the photos read.
    bool PublishOnly(const AlbumPtr& album, const CString& name);
    // A page that could not be used for a reason of the service's own (a link that leads elsewhere).
    void Fail(const CString& address, int number, const CString& reason);

    PageFailures failures;
    AlbumList found;
    CString lastStatus;

private:
    // A bound reached: recorded once, and no page is asked for after it.
    void Full(const CString& text, int number);

    GalleryInfo& m_gallery;
    const CHttpClient& m_http;
    const CStopGuard<IScanView>& m_show;
    const CStopToken& m_stop;
    PageRetry m_retry;
    CString m_address, m_user;
    std::set<std::string> m_seen;
    long long m_nBytes = 0;
    bool m_bFull = false;
};

class CAlbumPages {
public:
    CAlbumPages(AlbumInfo& album, const CHttpClient& http, const CStopToken& stop, PageFailures& failures,
                const PageRetry& retry);

    const CString& Address() const { return m_address; } // the album's page
    bool Stopped() const { return m_stop.IsStopped(); }
    const CStopToken& Stop() const { return m_stop; }
    const CHttpClient& Http() const { return m_http; }
    // The page's photos go here; it carries the album's name and stated count for the readers.
    AlbumInfo& PagePhotos() { return m_page; }

    // Fetches one page of the album (number from 1). A failure is recorded and the album marked
    // incomplete; what a failed page held is still in `page`. False on the stop, and once a bound
    // of ScanBounds was reached.
    bool Fetch(const CString& address, int number, CString& page, PageCheck whole = nullptr,
               const std::string* postBody = nullptr);
    // Whether the last Fetch failed.
    bool LastFailed() const { return m_bLastFailed; }
    // Adds PagePhotos() to the album; false on the stop, and when the album's bound is reached (the
    // photos up to it added). `added`: whether a photo came that the pages before had not given
    // (known by its address and names together).
    bool Append(bool& added);
    bool Append() {
        bool added = false;
        return Append(added);
    }
    int CapPages(int claimed);
    void Unrecognised(const CString& address, int number);
    void MarkIncomplete() { m_bComplete = false; }
    // The album asks for a password: it stays listed and is not downloaded.
    void MarkLocked();
    bool Complete() const { return m_bComplete; }

private:
    AlbumInfo& m_album;
    const CHttpClient& m_http;
    const CStopToken& m_stop;
    PageFailures& m_failures;
    PageRetry m_retry;
    CString m_address;
    void Full(const CString& text, int number);

    AlbumInfo m_page;
    bool m_bComplete = true;
    bool m_bLastFailed = false;
    std::set<std::string> m_seen;
    long long m_nBytes = 0;
    int m_nLastPage = 0;
    bool m_bFull = false;
};
