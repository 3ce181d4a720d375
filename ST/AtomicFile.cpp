/*
 * Replaces files through a temporary sibling that mkstemp names. The sibling is filled, flushed,
 * closed and renamed over the target, and then the folder itself is flushed. IsAtomicTempName
 * recognises the names that this template produces, and RemoveOrphanTempFiles uses it to delete
 * such files left by writes that never reached the rename.
 */
#include "ST/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "a/b.sav" gives "a", "b.sav" gives "." and "/b.sav" gives "/".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so this loops until all are written and retries calls
// that a signal interrupted; any other error returns false with errno set.
bool WriteAll(int fd, const unsigned char* p, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Flushes the folder entry so the rename itself survives a crash; failure here is not fatal.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    if (path.empty() || path.back() == '/' || (size > 0 && data == nullptr)) {
        errno = EINVAL;
        return false;
    }

    // The temporary file is in the same folder, so the rename stays on one file system; mkstemp
    // rewrites the six X's in place, hence the writable buffer and the copy back into tmp.
    std::string name = path + ".tmpXXXXXX";
    std::vector<char> tmpl(name.begin(), name.end());
    tmpl.push_back('\0');
    int fd = mkstemp(tmpl.data());
    if (fd < 0) return false;
    std::string tmp(tmpl.data());

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and put straight back; with
        // a umask of 022 the new file gets 0644.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }

    // The first failure's errno is the cause; the clean-up must not overwrite it.
    int error = 0;
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size);
    if (!ok) error = errno;
    if (ok && fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(tmp.c_str());
        errno = error;
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool IsAtomicTempName(const char* name, std::string* stem) {
    // WriteFileAtomic's names: the file's own name, ".tmp" and mkstemp's six letters or digits.
    const size_t n = strlen(name);
    // "save.dat.tmpA1b2C3" is 18 characters long: ".tmp" starts 10 from the end, the last six are
    // alphanumeric and the stem is "save.dat"; a name of 10 characters or fewer would have an
    // empty stem, so it is rejected.
    if (n <= 10 || strncmp(name + n - 10, ".tmp", 4) != 0) return false;
    for (size_t i = n - 6; i < n; i++)
        if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
    if (stem != nullptr) stem->assign(name, n - 10);
    return true;
}

namespace {

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

int RemoveOrphanTempFiles(const std::string& folder, const std::function<bool(const std::string&)>& isOwnFile,
                          const timespec& startedAt) {
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return 0;
    int removed = 0;
    while (dirent* e = readdir(d)) {
        struct stat st;
        std::string stem;
        // An empty isOwnFile rejects every name; with AT_SYMLINK_NOFOLLOW a symlink is examined
        // itself and fails S_ISREG; only files changed strictly before startedAt are removed.
        if (!IsAtomicTempName(e->d_name, &stem) || !isOwnFile || !isOwnFile(stem) ||
            fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            !Before(st.st_mtim, startedAt))
            continue;
        // A failed unlink is neither logged nor counted.
        if (unlinkat(dirfd(d), e->d_name, 0) == 0) {
            std::printf("removed the unfinished write %s/%s\n", folder.c_str(), e->d_name);
            removed++;
        }
    }
    closedir(d);
    return removed;
}
