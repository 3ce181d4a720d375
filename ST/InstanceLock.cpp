#include "ST/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkdir -p: the data home itself may be missing on a fresh account.
void MakeFolders(const std::string& folder) {
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        mkdir(folder.substr(0, at).c_str(), 0777);
    mkdir(folder.c_str(), 0777);
}

} // namespace

INSTANCE_LOCK::~INSTANCE_LOCK() {
    if (fd >= 0) close(fd);
}

INSTANCE_LOCK::RESULT INSTANCE_LOCK::Take(const std::string& folder, MODE mode) {
    if (fd >= 0) return HELD;
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string path = base + "/" + FILE_NAME;
    // Open an existing lock file first: a second game must not even create it.
    int f = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (f < 0 && errno == ENOENT && mode == MAKE) {
        MakeFolders(base);
        f = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    // A read-only copy still takes a lock; only the holder's descriptor matters.
    if (f < 0 && (errno == EACCES || errno == EROFS))
        f = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (f < 0 && mode == EXISTING) return ABSENT;
    if (f < 0) {
        std::printf("data folder not locked: %s (%s)\n", path.c_str(), std::strerror(errno));
        return UNAVAILABLE;
    }
    int r;
    do
        r = flock(f, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const bool busy = errno == EWOULDBLOCK;
        if (!busy) std::printf("data folder not locked: %s (%s)\n", path.c_str(), std::strerror(errno));
        close(f);
        return busy ? BUSY : UNAVAILABLE;
    }
    fd = f;
    return HELD;
}
