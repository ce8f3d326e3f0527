/*
 * Uses the UTF-8 path as it stands, refuses anything but a regular file, and reads a file whole
 * under a byte cap. Each function leaves errno as the failing call set it.
 */
#include "core/FsPath.h"

#include <cstdio>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ToFsPath(const CString& path) { return path.Str(); }

bool PathExists(const CString& path) {
    struct stat st;
    // lstat does not follow a link, so a dangling symbolic link still counts as existing.
    return lstat(ToFsPath(path).c_str(), &st) == 0;
}

int OpenRegularFile(const CString& path, int flags) {
    // O_NONBLOCK keeps opening a FIFO from waiting for its other end before fstat can refuse it.
    const int fd = open(ToFsPath(path).c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory reports EISDIR; a device, FIFO or socket reports EINVAL.
        const bool folder = S_ISDIR(st.st_mode);
        close(fd);
        errno = folder ? EISDIR : EINVAL;
        return -1;
    }
    // A regular file never blocks; the flag is dropped so that writes behave as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadWholeFile(const CString& path, std::string& bytes, size_t nMaxBytes) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    char buf[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // The room left is measured by subtraction, and bytes already in the string count toward
        // the cap. With a cap of 100000, a second 65536-byte chunk finds only 34464 bytes of room
        // and fails with EFBIG.
        if (static_cast<size_t>(n) > nMaxBytes - bytes.size()) {
            errno = EFBIG;
            ok = false;
            break;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
    // close may overwrite errno, so the read's error is saved and restored for the caller.
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
}
