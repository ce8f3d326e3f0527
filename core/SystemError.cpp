#include "core/SystemError.h"

#include "core/CodePage.h"

#include <cerrno>
#include <cstring>

CString SystemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOSPC:
        text = "磁盘空间不足";
        break;
    case EDQUOT:
        text = "超出磁盘配额";
        break;
    case EFBIG:
        text = "文件太大，超出了允许的大小";
        break;
    case EACCES:
    case EPERM:
        text = "没有权限";
        break;
    case EROFS:
        text = "只读文件系统";
        break;
    case ENOENT:
        text = "文件夹不存在";
        break;
    case ENOTDIR:
        text = "路径中有一项不是文件夹";
        break;
    case ENAMETOOLONG:
        text = "文件名太长";
        break;
    case EIO:
        text = "读写错误";
        break;
    case EISDIR:
        text = "这是一个文件夹，不是文件";
        break;
    case ELOOP:
        text = "保存位置中有符号链接，不会沿着它保存";
        break;
    case EEXIST:
        text = "文件已存在";
        break;
    default:
        break;
    }
    if (text)
        return CString(text);
    char buffer[256];
    return CString(strerror_r(error, buffer, sizeof buffer));
}
