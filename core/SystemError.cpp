/*
 * Turns an errno value into text for the user. A switch picks a Chinese text for the common file
 * errors, and Tr gives that text in the language spoken. Any other value falls back to strerror_r.
 */
#include "core/SystemError.h"

#include "core/CodePage.h"
#include "core/Tr.h"

#include <cerrno>
#include <cstring>

CString SystemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOSPC:
        text = TR_NOOP("SystemError", "磁盘空间不足");
        break;
    case EDQUOT:
        text = TR_NOOP("SystemError", "超出磁盘配额");
        break;
    case EFBIG:
        text = TR_NOOP("SystemError", "文件太大，超出了允许的大小");
        break;
    case EACCES:
    // EPERM shares EACCES's text: both read to the user as missing permission.
    case EPERM:
        text = TR_NOOP("SystemError", "没有权限");
        break;
    case EROFS:
        text = TR_NOOP("SystemError", "只读文件系统");
        break;
    case ENOENT:
        text = TR_NOOP("SystemError", "文件夹不存在");
        break;
    case ENOTDIR:
        text = TR_NOOP("SystemError", "路径中有一项不是文件夹");
        break;
    case ENAMETOOLONG:
        text = TR_NOOP("SystemError", "文件名太长");
        break;
    case EIO:
        text = TR_NOOP("SystemError", "读写错误");
        break;
    case EISDIR:
        text = TR_NOOP("SystemError", "这是一个文件夹，不是文件");
        break;
    case ELOOP:
        text = TR_NOOP("SystemError", "保存位置中有符号链接，不会沿着它保存");
        break;
    case EEXIST:
        text = TR_NOOP("SystemError", "文件已存在");
        break;
    default:
        break;
    }
    if (text)
        return Tr("SystemError", text);
    char buffer[256];
    // This is the form of strerror_r that returns the text's pointer. That pointer may point into
    // buffer or to a static string of the library.
    return CString(strerror_r(error, buffer, sizeof buffer));
}
