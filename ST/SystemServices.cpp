/*
 * Gives the game its platform services on a POSIX system through one constant-initialised ISYS
 * object: the data folder, file checks, reads and writes, folder deletion, directory listing,
 * opening files or web shortcuts with the desktop, and reading zip pack entries. The pack calls
 * share state in iSys and run in order: ZipOpen, ZipLocate, ZipRead, then use of the read entry
 * until ZipFreeBuffer and ZipClose. Each ZipOpen closes the previous archive, and each ZipRead
 * frees the previous buffer. Free functions add bounded reads of regular files and escaping of
 * text for logs.
 */
#include "ST/SystemServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <new>
#include <pwd.h>
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "ST/AtomicFile.h"
#include "ST/PackCrypto.h"
#include "ST/Utf8.h"

// Constant-initialised, so it is ready before any other static constructor runs.
constinit ISYS iSys;

namespace {

// Larger entries are refused rather than allocated; packs hold textures and sounds.
constexpr uint64_t MAX_ENTRY_SIZE = uint64_t(1) << 30;

// Reads to end of file and retries interrupted reads. Any other error returns false and leaves the
// bytes read so far appended to out. The descriptor is not closed here.
bool ReadFd(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
    }
}

// 1 read, 0 missing, -1 exists but cannot be read.
int ReadExisting(const char* path, std::string& out) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    // Only a missing path counts as 0. A permission error is -1, so PrependLine refuses to rewrite
    // a file it could not read.
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    bool ok = ReadFd(fd, out);
    close(fd);
    return ok ? 1 : -1;
}

// Deletes everything inside the open folder `dir` (consumed), never leaving it through a link.
bool DeleteInside(int dir) {
    // fdopendir takes over the descriptor on success, and on failure it is closed here, so `dir`
    // is consumed either way.
    DIR* d = fdopendir(dir);
    if (d == nullptr) {
        close(dir);
        return false;
    }
    // All names are collected before anything is removed, so removals do not disturb the directory
    // stream while it is being read.
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    }
    bool ok = true;
    for (const std::string& name : names) {
        struct stat st;
        // A link is examined as itself, so it falls to the else branch and is unlinked rather than
        // followed.
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            // A read-only folder must become writable for its entries to go.
            if ((st.st_mode & S_IRWXU) != S_IRWXU)
                fchmodat(dir, name.c_str(), (st.st_mode & 07777) | S_IRWXU, 0);
            // O_DIRECTORY with O_NOFOLLOW opens only a real folder at that name. The recursive
            // call consumes `sub`, then the emptied folder is removed. The first failure stops the
            // whole walk.
            int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || !DeleteInside(sub) || unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0) {
                ok = false;
                break;
            }
        } else {
            if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
                fchmodat(dir, name.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
            if (unlinkat(dir, name.c_str(), 0) != 0) {
                ok = false;
                break;
            }
        }
    }
    // This closes `dir` too, since the stream owns it.
    closedir(d);
    return ok;
}

// Refuses any control byte, space or DEL. Bytes above 0x7F pass.
bool IsUrlSafe(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// The URL of an InternetShortcut file ("URL=" line), or empty.
std::string ShortcutUrl(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        size_t lead = line.find_first_not_of(" \t");
        if (lead != std::string::npos) line.erase(0, lead);
        if (StartsWithNoCase(line, "URL=")) return line.substr(4);
        pos = end + 1;
    }
    return std::string();
}

std::string FileUrl(const std::string& absolute) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolute) {
        if (isalnum(c) || strchr("/-._~", c) != nullptr) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(hex[c >> 4]);
            url.push_back(hex[c & 15]);
        }
    }
    return url;
}

} // namespace

void FreeFileItems(FILE_ITEM* head) {
    while (head != nullptr) {
        FILE_ITEM* next = head->next;
        delete head;
        head = next;
    }
}

ISYS::~ISYS() {
    ZipFreeBuffer();
    ZipClose();
}

// XDG_DATA_HOME is used only when it is absolute. Otherwise the folder is HOME, or the password
// entry's home, plus "/.local/share", so HOME=/home/u gives "/home/u/.local/share". Null when no
// home is known. The result points into a static string that is rebuilt on every call.
const char* ISYS::GetDocumentsFolder() {
    // Not a member: clang cannot constant-initialise a std::string of libstdc++, and iSys
    // must be ready before every static constructor.
    static std::string documents;
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        documents = xdg;
    } else {
        const char* home = getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* pw = getpwuid(getuid());
            home = pw != nullptr ? pw->pw_dir : nullptr;
        }
        if (home == nullptr || home[0] == '\0') return nullptr;
        documents = std::string(home) + "/.local/share";
    }
    while (documents.size() > 1 && documents.back() == '/')
        documents.pop_back();
    // Named, not made: a start that fails leaves no trace in the home folder. The data
    // folder's lock makes the folders before anything is written there.
    return documents.c_str();
}

bool ISYS::FileExists(const char* path) {
    struct stat st;
    // lstat means a dangling link still counts as existing.
    return path != nullptr && lstat(path, &st) == 0;
}

bool ISYS::CanWriteInto(const char* folder) {
    struct stat st;
    // access() answers for a read-only file system too, and for root as the kernel would.
    return folder != nullptr && stat(folder, &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder, W_OK | X_OK) == 0;
}

// Returns 0 when the folder was made, 1 when anything at all already sits at the path (even a
// file), and 2 for null or a failed mkdir.
int ISYS::CreateDirectory(const char* path) {
    if (path == nullptr) return 2;
    if (FileExists(path)) return 1;
    return mkdir(path, 0777) == 0 ? 0 : 2;
}

std::unique_ptr<char[]> ISYS::ReadWholeFile(const char* path) {
    if (path == nullptr) return nullptr;
    // A missing file is created empty. Permission or read-only file system errors fall back to
    // opening read-only. The result carries a trailing NUL, so a new empty file gives a one-byte
    // "\0".
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::string bytes;
    bool ok = ReadFd(fd, bytes);
    close(fd);
    if (!ok) return nullptr;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[bytes.size() + 1]);
    if (!buffer) return nullptr;
    memcpy(buffer.get(), bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    return buffer;
}

int ISYS::TruncateFile(const char* path) {
    if (path == nullptr) return 1;
    // The file must already exist: 0 when it was emptied, 1 otherwise.
    int fd = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return 1;
    close(fd);
    return 0;
}

int ISYS::PrependLine(const char* path, const char* line) {
    if (path == nullptr || line == nullptr) return 1;
    std::string old;
    if (ReadExisting(path, old) < 0) return 1;
    std::string bytes = line;
    // The new text is the line, then a newline and the old contents. A missing or empty file gets
    // the bare line, and no trailing newline is added.
    if (!old.empty()) bytes += "\n" + old;
    return WriteFileAtomic(path, bytes) ? 0 : 1;
}

int ISYS::DeleteFile(const char* path) {
    // Returns 1 when nothing is at the path, otherwise 0 after the unlink.
    if (!FileExists(path)) return 1;
    unlink(path);
    return 0;
}

bool ISYS::DeleteFolderTree(const char* path) {
    if (path == nullptr) return false;
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return unlink(path) == 0; // the link goes, its target stays
    if (!S_ISDIR(st.st_mode)) return false;
    // The top folder gets owner rwx so that its entries can be listed and removed.
    if ((st.st_mode & S_IRWXU) != S_IRWXU) chmod(path, (st.st_mode & 07777) | S_IRWXU);
    // O_NOFOLLOW refuses a link at the path, so the deletion never leaves the tree through it.
    int dir = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return false;
    if (!DeleteInside(dir)) return false;
    return rmdir(path) == 0;
}

FILE_ITEM* ISYS::FindFiles(const char* folder, const char* pattern, int mode) {
    // Mode 0 lists every matching name and mode 1 lists only folders. Any other mode gives null,
    // as does a folder that cannot be opened or one with no matches.
    if (folder == nullptr || pattern == nullptr || (mode != 0 && mode != 1)) return nullptr;
    std::string dirPath = folder[0] != '\0' ? folder : ".";
    // On Windows "*.*" matches every name, with or without a dot.
    const char* glob = strcmp(pattern, "*.*") == 0 ? "*" : pattern;
    DIR* d = opendir(dirPath.c_str());
    if (d == nullptr) return nullptr;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        if (fnmatch(glob, e->d_name, 0) != 0) continue;
        if (mode == 1) {
            struct stat st;
            // fstatat follows links here, so a link to a folder counts as a folder.
            if (fstatat(dirfd(d), e->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode)) continue;
        }
        names.push_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    FILE_ITEM* head = nullptr;
    int32_t index = 0;
    for (const std::string& name : names) {
        FILE_ITEM* item = new FILE_ITEM;
        item->name = new char[name.size() + 1];
        memcpy(item->name, name.c_str(), name.size() + 1);
        item->index = index++;
        // Items are pushed onto the front in ascending name order, so the list comes out
        // descending. For example, a, b, c yield c(2) → b(1) → a(0).
        item->next = head;
        head = item;
    }
    return head;
}

bool ISYS::ShellOpen(const char* path) {
    if (path == nullptr || !FileExists(path)) return false;
    std::string name = path;
    std::string url;
    // A ".url" shortcut opens only an http or https address with no control bytes or spaces.
    if (name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".url") == 0) {
        std::string text;
        if (ReadExisting(path, text) <= 0) return false;
        url = ShortcutUrl(text);
        if (!(StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) || !IsUrlSafe(url))
            return false;
    } else {
        std::string absolute = name;
        if (absolute[0] != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd) == nullptr) return false;
            absolute = std::string(cwd) + "/" + absolute;
        }
        url = FileUrl(absolute);
    }
    // The openUrl hook, when set, replaces SDL_OpenURL. Success is a result of 0.
    int r = openUrl != nullptr ? openUrl(url.c_str()) : SDL_OpenURL(url.c_str());
    return r == 0;
}

int ISYS::ZipOpen(const char* path) {
    ZipClose();
    if (path == nullptr) return -1;
    archive = unzOpen64(path);
    return archive != nullptr ? 1 : -1;
}

// Scans from the first entry with an exact, case-sensitive comparison. On 1, entryInfo and
// entryName describe the entry found. A negative library error is passed on, and every other
// failure is -1.
int ISYS::ZipLocate(const char* name) {
    if (archive == nullptr || name == nullptr) return -1;
    if (unzGoToFirstFile(archive) != UNZ_OK) return -1;
    // The name buffer is offered one byte short, and its last byte stays 0, so entryName is always
    // terminated.
    entryName[sizeof entryName - 1] = '\0';
    int r =
        unzGetCurrentFileInfo64(archive, &entryInfo, entryName, sizeof entryName - 1, nullptr, 0, nullptr, 0);
    if (r != UNZ_OK) return r < 0 ? r : -1;
    while (strcmp(entryName, name) != 0) {
        if (unzGoToNextFile(archive) != UNZ_OK) {
            std::printf("Zip not find %s\n", LogText(name).c_str());
            return -1;
        }
        r = unzGetCurrentFileInfo64(archive, &entryInfo, entryName, sizeof entryName - 1, nullptr, 0, nullptr,
                                    0);
        if (r != UNZ_OK) return r < 0 ? r : -1;
    }
    return 1;
}

int ISYS::ZipRead(const char* password) {
    ZipFreeBuffer();
    if (archive == nullptr) return -1;
    int method = 0, level = 0;
    // The final argument asks for the stored bytes unchanged, so decompression and decryption are
    // left to PackDecodeEntry.
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) return -1;
    uint64_t rawSize = entryInfo.compressed_size;
    uint64_t size = entryInfo.uncompressed_size;
    bool ok = rawSize <= MAX_ENTRY_SIZE && size <= MAX_ENTRY_SIZE;
    std::unique_ptr<unsigned char[]> raw;
    std::unique_ptr<unsigned char[]> plain;
    if (ok) {
        // One extra byte lets an empty entry still allocate and leaves room for the terminator
        // added below.
        raw.reset(new (std::nothrow) unsigned char[rawSize + 1]);
        plain.reset(new (std::nothrow) unsigned char[size + 1]);
        ok = raw && plain;
    }
    if (ok) {
        uint64_t got = 0;
        // Reads in pieces of at most 1 GiB so each count fits the library's unsigned length. A
        // short or failed read leaves ok false.
        while (got < rawSize) {
            uint64_t want = rawSize - got;
            int n = unzReadCurrentFile(archive, raw.get() + got,
                                       static_cast<unsigned>(want < (1u << 30) ? want : (1u << 30)));
            if (n <= 0) break;
            got += static_cast<uint64_t>(n);
        }
        ok = got == rawSize;
    }
    // The entry is closed on every path before decoding begins.
    unzCloseCurrentFile(archive);
    if (ok) {
        bool encrypted = (entryInfo.flag & 1) != 0;
        // This is the zip encryption check byte: the high byte of the time field when bit 3 (data
        // descriptor) is set, otherwise the CRC's high byte.
        unsigned check =
            (entryInfo.flag & 8) ? (entryInfo.dosDate >> 8) & 0xFF : (entryInfo.crc >> 24) & 0xFF;
        ok = PackDecodeEntry(raw.get(), rawSize, method, encrypted, check,
                             static_cast<uint32_t>(entryInfo.crc), password, plain.get(), size);
    }
    if (!ok) {
        std::printf("ReadError\n");
        return -1;
    }
    // The terminator lets a text entry be used as a C string, while readSize still counts only the
    // entry's bytes.
    plain[size] = 0;
    readBuffer = std::move(plain);
    readSize = size;
    return 1;
}

void ISYS::ZipFreeBuffer() {
    readBuffer.reset();
    readSize = 0;
}

void ISYS::ZipClose() {
    if (archive != nullptr) unzClose(archive);
    archive = nullptr;
}

const char* GetMakerDataFolder() {
    static std::string folder;
    const char* docs = iSys.GetDocumentsFolder();
    // Rebuilt from the documents folder on each call, with "." when there is none. The pointer
    // stays valid until the next call.
    folder = std::string(docs != nullptr ? docs : ".") + "/Tarnhill/";
    return folder.c_str();
}

const char* GetGameDataFolder() {
    static std::string folder;
    const char* docs = iSys.GetDocumentsFolder();
    folder = std::string(docs != nullptr ? docs : ".") + "/Tarnhill/Kolvaro 2/";
    return folder.c_str();
}

char* GetCurrentDir(char* buffer) {
    if (buffer == nullptr) return nullptr;
    // The buffer must hold at least 260 bytes. A failure leaves it as an empty string.
    if (getcwd(buffer, 260) == nullptr) buffer[0] = '\0';
    return buffer;
}

// Returns 0 for null or a missing path. It returns -1 for any other open failure, a path that is
// not a regular file, or a read error. It returns 1 with at most `limit` bytes, without telling
// whether more remained.
int ReadRegularFile(const char* path, std::string& out, size_t limit) {
    if (path == nullptr) return 0;
    // Non-blocking, so a FIFO without a writer cannot hold the caller in open().
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    out.clear();
    char buf[65536];
    while (ok && out.size() < limit) {
        ssize_t n = read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return ok ? 1 : -1;
}

int ReadBoundedFile(const char* path, std::string& out, size_t maxBytes) {
    out.clear();
    // Its size refuses a large file unread; one byte past the bound tells a file that grew
    // since, and the read stops there.
    struct stat st;
    const bool large = path != nullptr && stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
                       static_cast<uint64_t>(st.st_size) > maxBytes;
    // For example, with maxBytes 100: a file stat'ed at 150 bytes is refused unread; one stat'ed
    // at 80 that has grown to 120 reads 101 bytes and is refused; exactly 100 returns 1.
    const int read = large ? 1 : ReadRegularFile(path, out, maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes);
    // A missing file passes its 0 through. Only an over-size file is logged.
    if (read != 1 || (!large && out.size() <= maxBytes)) return read;
    std::printf("%s holds more than %zu bytes: not read\n", LogText(path).c_str(), maxBytes);
    out.clear();
    return -1;
}

// At most `limit` bytes of text (never part of a character), anything a terminal would act on
// shown escaped: C0 and C1 controls, DEL and bytes that are not UTF-8.
static std::string Printable(const char* text, size_t size, size_t limit) {
    std::string out;
    const size_t end = std::min(size, limit);
    // The loop stops at `end`, but decoding sees the whole text, so a character crossing the cut
    // is dropped whole rather than split.
    for (size_t i = 0; i < end;) {
        uint32_t code = 0;
        const size_t length = Utf8Character(text + i, size - i, code);
        if (length > end - i) break;
        char escape[8] = "";
        if (length == 0)
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
        else if (code == '\n' || code == '\r' || code == '\t')
            std::snprintf(escape, sizeof escape, "\\%c", code == '\n' ? 'n' : code == '\r' ? 'r' : 't');
        else if (code < 0x20 || code == 0x7F)
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(code));
        else if (code >= 0x80 && code <= 0x9F)
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
        if (*escape)
            out += escape;
        else
            out.append(text + i, length);
        i += length == 0 ? 1 : length;
    }
    return out;
}

std::string PrintableText(const std::string& text) {
    // No cut: the whole text is escaped.
    return Printable(text.data(), text.size(), text.size());
}

std::string LogText(const char* text) {
    constexpr size_t MAX_LOG_TEXT = 300;
    if (text == nullptr) return std::string();
    // A character is at most 4 bytes: 3 more tell whether the one across the cut is whole.
    const size_t n = strnlen(text, MAX_LOG_TEXT + 3);
    std::string out = Printable(text, n, MAX_LOG_TEXT);
    // For example, a 350-byte text gives n = 303, at most 300 bytes of output, and a trailing
    // "...".
    return n > MAX_LOG_TEXT ? out + "..." : out;
}
