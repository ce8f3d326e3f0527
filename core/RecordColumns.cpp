/*
 * Builds the two column tables once, as function statics, so every view and the JSON read the same
 * rows in the same order. Each row pairs a header marked for translation with a width, a JSON
 * name, a cell function and, where needed, a number function.
 */
#include "core/RecordColumns.h"

#include "core/Tr.h"

namespace {

// The numbering column shows the zero-based index from 1: index 0 gives "1". It has no JSON name,
// so the JSON leaves it out.
CString Number(const AlbumInfo&, int index) { return CString::Formatted("%d", index + 1); }
CString PhotoNumber(const PhotoInfo&, int index) { return CString::Formatted("%d", index + 1); }

} // namespace

const std::vector<RecordColumn<AlbumInfo>>& AlbumColumns() {
    using A = const AlbumInfo&;
    // The cover row has no header, so it reaches the JSON only. The photo count's number function
    // makes the JSON hold the count as a number: 12 photos give 12 rather than the cell's
    // translated sentence.
    static const std::vector<RecordColumn<AlbumInfo>> columns = {
        {TR_NOOP("RecordColumns", "编号"), 50, nullptr, Number},
        {TR_NOOP("RecordColumns", "相册名称"), 120, "name", [](A a, int) { return a.m_strName; }},
        {TR_NOOP("RecordColumns", "相册地址"), -1, "address", [](A a, int) { return a.m_strAddress; }},
        {nullptr, 0, "cover", [](A a, int) { return a.m_strCover; }},
        {TR_NOOP("RecordColumns", "属性"), 40, "access", [](A a, int) { return a.m_strAccess; }},
        {TR_NOOP("RecordColumns", "张数"), 60, "photoCount", [](A a, int) { return Fill(Tr("RecordColumns", "共%1张"), {Num(a.m_nPhotoCount)}); },
         [](A a) { return static_cast<long long>(a.m_nPhotoCount); }},
        {TR_NOOP("RecordColumns", "更新时间"), 120, "updated", [](A a, int) { return a.m_strUpdated; }},
    };
    return columns;
}

const std::vector<RecordColumn<PhotoInfo>>& PhotoColumns() {
    using P = const PhotoInfo&;
    // As with the albums, the thumbnail address is in the JSON only. The -1 width on the image
    // address lets that column take whatever room the others leave.
    static const std::vector<RecordColumn<PhotoInfo>> columns = {
        {TR_NOOP("RecordColumns", "编号"), 50, nullptr, PhotoNumber},
        {TR_NOOP("RecordColumns", "相册名称"), 100, "albumName", [](P p, int) { return p.m_strAlbumName; }},
        {TR_NOOP("RecordColumns", "原名称"), 100, "originalName", [](P p, int) { return p.m_strOriginalName; }},
        {TR_NOOP("RecordColumns", "称图片名称"), 100, "albumFileName", [](P p, int) { return p.m_strAlbumFileName; }},
        {TR_NOOP("RecordColumns", "资源地址"), -1, "imageAddress", [](P p, int) { return p.m_strImageAddress; }},
        {nullptr, 0, "thumbAddress", [](P p, int) { return p.m_strThumbAddress; }},
        {TR_NOOP("RecordColumns", "尺寸"), 60, "size", [](P p, int) { return p.m_strSize; }},
        {TR_NOOP("RecordColumns", "大小"), 60, nullptr, [](P, int) { return CString(); }},
    };
    return columns;
}
