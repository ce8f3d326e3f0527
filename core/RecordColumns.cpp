#include "core/RecordColumns.h"
#include "core/CodePage.h"

std::vector<CString> AlbumColumnHeaders() {
    return {CString("编号"), CString("相册名称"), CString("相册地址"), CString("属性"), CString("张数"),
            CString("更新时间")};
}

std::vector<CString> AlbumRowCells(const AlbumInfo& album, int index) {
    return {CString::Formatted("%d", index + 1), album.m_strName, album.m_strAddress, album.m_strAccess,
            CString("共") + CString::Formatted("%d", album.m_nPhotoCount) + CString("张"), album.m_strUpdated};
}

std::vector<CString> PhotoColumnHeaders() {
    return {CString("编号"),     CString("相册名称"), CString("原名称"), CString("称图片名称"),
            CString("资源地址"), CString("尺寸"),     CString("大小")};
}

std::vector<CString> PhotoRowCells(const PhotoInfo& photo, int index) {
    return {CString::Formatted("%d", index + 1), photo.m_strAlbumName, photo.m_strOriginalName,
            photo.m_strAlbumFileName, photo.m_strImageAddress, photo.m_strSize, CString()};
}
