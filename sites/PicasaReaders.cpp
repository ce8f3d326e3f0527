/*
 * Two readers for Picasa Web Albums pages, each a forward scan by marker. The album reader starts
 * a record at each access: marker and takes the fields after it in page order. The photo reader
 * takes each media entry's fields, while a second position walks the thumbnail sources from
 * lhid_feedview in step with it.
 */
#include "core/CodePage.h"
#include "core/ExtractField.h"
#include "core/HtmlText.h"
#include "sites/PageReaders.h"

namespace {
CString WithoutX2F(CString address) {
    address.Replace("x2F", "");
    return address;
}
} // namespace

void ParsePicasaAlbums(const CString& page, AlbumList& albums) {
    int pos = 0;
    for (;;) {
        const int p = page.Find("access:", pos);
        if (p == -1)
            return;
        auto album = std::make_shared<AlbumInfo>();
        album->m_bChecked = 0;
        album->m_bDownloaded = 0;
        // Skips the marker and the one character after it. Each ExtractField offset below likewise
        // covers its marker and the punctuation that follows it.
        pos = p + 8;
        const int e = page.Find("'", pos);
        album->m_strAccess = page.Mid(pos, e - pos);
        CString value;
        pos = ExtractField(page, pos, "title:", 7, "'", album->m_strName);
        album->m_strName = DecodeHtmlEntities(album->m_strName); // names are shown and saved as text
        pos = ExtractField(page, pos, "url:", 5, "'", value);
        album->m_strAddress = WithoutX2F(value);
        pos = ExtractField(page, pos, "src:", 5, "'", value);
        album->m_strCover = WithoutX2F(value);
        pos = ExtractField(page, pos, "count:", 6, ",", value);
        album->m_nPhotoCount = value.ToInt();
        pos = ExtractField(page, pos, "date:", 6, "'", album->m_strUpdated);
        album->m_bPhotosLoaded = 0;
        albums.push_back(std::move(album));
        if (pos <= p)
            return; // a marker was missing: going on would read the page again from its start
    }
}

void ParsePicasaPhotos(AlbumInfo& album, const CString& page) {
    static const CString times = CString("×");
    int feedPos = page.Find("lhid_feedview");
    int pos = 0;
    // A stated count of 0 reads no photo. Otherwise the loop ends at that count or at the last
    // media entry.
    for (int n = 0; n != album.m_nPhotoCount; ++n) {
        const int p = page.Find("\"media\":", pos);
        if (p == -1)
            return;
        PhotoInfo photo;
        photo.m_strAlbumName = album.m_strName;
        photo.m_bChecked = 0;
        CString height, width, title;
        int q = ExtractField(page, p, "url\"", 6, "\"", photo.m_strImageAddress);
        q = ExtractField(page, q, "height", 8, ",", height);
        q = ExtractField(page, q, "width", 7, ",", width);
        photo.m_strSize = width + times + height;
        pos = ExtractField(page, q, "title\"", 8, "\"", title);
        photo.m_strOriginalName = DecodeHtmlEntities(title);
        photo.m_strAlbumFileName = photo.m_strOriginalName;
        // Thumbnails come from their own run of src markers, each search starting where the
        // previous one ended, so the n-th src after lhid_feedview goes with the n-th media entry.
        feedPos = ExtractField(page, feedPos, "src", 5, "\"", photo.m_strThumbAddress);
        album.m_photos.push_back(photo);
        if (pos <= p)
            return; // a marker was missing: going on would read the same entries again
    }
}
