#include "core/RecordColumns.h"
#include "core/CodePage.h"

std::vector<CString> AlbumColumnHeaders() {
    return {FromUtf8("编号"), FromUtf8("相册名称"), FromUtf8("相册地址"), FromUtf8("属性"), FromUtf8("张数"),
            FromUtf8("更新时间")};
}

std::vector<CString> AlbumRowCells(const AlbumInfo& album, int index) {
    return {CString::Formatted("%d", index + 1), album.m_strName, album.m_strAddress, album.m_strAccess,
            FromUtf8("共") + CString::Formatted("%d", album.m_nPhotoCount) + FromUtf8("张"), album.m_strUpdated};
}

std::vector<CString> PhotoColumnHeaders() {
    return {FromUtf8("编号"),     FromUtf8("相册名称"), FromUtf8("原名称"), FromUtf8("称图片名称"),
            FromUtf8("资源地址"), FromUtf8("尺寸"),     FromUtf8("大小")};
}

std::vector<CString> PhotoRowCells(const PhotoInfo& photo, int index) {
    return {CString::Formatted("%d", index + 1), photo.m_strAlbumName, photo.m_strOriginalName,
            photo.m_strAlbumFileName, photo.m_strImageAddress, photo.m_strSize, CString()};
}
