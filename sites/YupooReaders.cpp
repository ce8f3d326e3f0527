/*
 * Reads album cards and photo entries out of raw page text by finding fixed markers in order. Each
 * ExtractField call resumes from the position the call before it returned. ParseYupooAlbums
 * appends one shared AlbumInfo per "SetCase" block, with its flags cleared and its photos marked
 * as not yet loaded. ParseYupooPhotos appends PhotoInfo records to the album it is given.
 */
#include "core/ExtractField.h"
#include "core/HtmlText.h"
#include "sites/PageReaders.h"

void ParseYupooAlbums(const CString& galleryAddress, const CString& page, AlbumList& albums) {
    int pos = 0;
    for (;;) {
        pos = page.Find("SetCase", pos);
        if (pos == -1)
            return;
        pos = page.Find("a href=", pos);
        if (pos == -1)
            return;
        const int link = pos;
        auto album = std::make_shared<AlbumInfo>();
        album->m_bChecked = 0;
        album->m_bDownloaded = 0;
        // Steps over the 7 characters of "a href=" and one more, the quote that follows.
        pos += 8;
        CString key, count;
        pos = ExtractField(page, pos, "albums", 7, "\"", key);
        album->m_strAddress = galleryAddress + key + "?style=detail";
        pos = ExtractField(page, pos, "src=", 5, "\"", album->m_strCover);
        pos = ExtractField(page, pos, "alt=", 5, "\"", album->m_strName);
        album->m_strName = DecodeHtmlEntities(album->m_strName); // names are shown and saved as text
        pos = ExtractField(page, pos, "<b>", 3, "<", count);
        album->m_nPhotoCount = count.ToInt();
        album->m_bPhotosLoaded = 0;
        albums.push_back(std::move(album));
        if (pos <= link)
            return; // a marker was missing: going on would read the page again from its start
    }
}

void ParseYupooPhotos(AlbumInfo& album, const CString& page) {
    int pos = 0;
    // The album's count from its list card bounds the loop, so a count of 0 reads nothing.
    for (int n = 0; n != album.m_nPhotoCount; ++n) {
        const int p = page.Find("photos[", pos);
        if (p == -1)
            return;
        PhotoInfo photo;
        photo.m_strAlbumName = album.m_strName;
        photo.m_bChecked = 0;
        pos = p + 7;
        CString title, key, preview;
        pos = ExtractField(page, pos, "title:", 7, "'", title);
        photo.m_strOriginalName = DecodeHtmlEntities(title) + ".jpg";
        pos = ExtractField(page, pos, "file_key:", 10, "'", key);
        photo.m_strAlbumFileName = DecodeHtmlEntities(key) + ".jpg";
        // An empty title leaves just ".jpg", so the name built from the file key is used instead.
        if (photo.m_strOriginalName == ".jpg")
            photo.m_strOriginalName = photo.m_strAlbumFileName;
        pos = ExtractField(page, pos, "img src=", 9, "\"", preview);
        photo.m_strThumbAddress = preview;
        // Both addresses come from the one preview address: ".../small.jpg" gives the thumb
        // ".../square.jpg" and the image ".../large.jpg".
        photo.m_strThumbAddress.Replace("small", "square");
        photo.m_strImageAddress = preview;
        photo.m_strImageAddress.Replace("small", "large");
        album.m_photos.push_back(photo);
        if (pos <= p)
            return; // a marker was missing: going on would read the same entries again
    }
}
