#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <minizip/unzip.h>

// One entry of a folder listing. The chain runs from the entry kept last to the one kept
// first; deleting an item frees its name, FreeFileItems frees a whole chain.
struct FILE_ITEM {
    char* name = nullptr; // file name without folder
    int32_t index = 0;    // 0 for the first entry kept, then 1, 2, ...
    FILE_ITEM* next = nullptr;

    FILE_ITEM() = default;
    FILE_ITEM(const FILE_ITEM&) = delete;
    FILE_ITEM& operator=(const FILE_ITEM&) = delete;
    ~FILE_ITEM() { delete[] name; }
};
void FreeFileItems(FILE_ITEM* head);

// The system services: the per-user folders, small file and folder operations, folder
// listing, opening a file with the desktop, and the reader of the password-protected
// resource packs, whose state lives here. Paths are UTF-8 byte strings joined with '/'.
class ISYS {
public:
    constexpr ISYS() = default;
    ~ISYS();
    ISYS(const ISYS&) = delete;
    ISYS& operator=(const ISYS&) = delete;

    // The user's documents folder: $XDG_DATA_HOME, else $HOME/.local/share (named only, not
    // made); null when neither is known. Valid until the next call.
    const char* GetDocumentsFolder();

    // Files and folders.
    bool FileExists(const char* path);     // a file, folder or link of that name exists
    bool CanWriteInto(const char* folder); // a folder this process may make files in
    int CreateDirectory(const char* path); // 1 existed, 0 created, 2 failed; last level only
    // The whole file plus a terminating zero; a missing file is created empty first. Null
    // when the file cannot be opened.
    std::unique_ptr<char[]> ReadWholeFile(const char* path);
    int TruncateFile(const char* path);                  // 0 emptied, 1 cannot be opened (not created)
    int PrependLine(const char* path, const char* line); // 0 done, 1 cannot be read or written
    int DeleteFile(const char* path);                    // 0 existed (deletion attempted), 1 missing
    // Deletes a folder with everything in it; links are removed, never followed.
    bool DeleteFolderTree(const char* path);
    // Entries of `folder` matching the glob `pattern` ("*.*" means every name), sorted by
    // name; mode 0 every entry, 1 folders only, other modes nothing. "." and ".." never.
    FILE_ITEM* FindFiles(const char* folder, const char* pattern, int mode);
    // Hands a file to the desktop: a .url link file's http(s) URL, any other file as a
    // file:// URL. True when the desktop accepted it.
    bool ShellOpen(const char* path);
    // Replaces SDL_OpenURL (tests); returns 0 when the URL was accepted.
    int (*openUrl)(const char* url) = nullptr;

    // Where the game's data set lives (DataFolder.cpp): the folder $KOLVARO_DATA_DIR names
    // when set, else the working folder when it holds a data set, else `installed`. Empty
    // when the folder to use holds none; `searched` gets every folder looked at.
    std::string FindDataFolder(const std::string& installed, std::vector<std::string>& searched);

    // Pack reader; each result 1 means success.
    int ZipOpen(const char* path);     // 1 or -1
    int ZipLocate(const char* name);   // 1, or negative after walking the archive
    int ZipRead(const char* password); // 1 or -1; fills the read buffer
    void ZipFreeBuffer();
    void ZipClose();
    const unsigned char* ZipBuffer() const { return readBuffer.get(); } // size + 1 bytes, zero-ended
    size_t ZipBufferSize() const { return readBuffer ? readSize : 0; }
    bool ZipIsOpen() const { return archive != nullptr; }

    // Pack-reader state.
    char entryName[260] = {};
    const char* packPath = nullptr; // the selected pack; null loads loose files
    const char* packPass = nullptr; // its password
    std::unique_ptr<unsigned char[]> readBuffer;
    size_t readSize = 0;
    unz_file_info64 entryInfo = {};
    unzFile archive = nullptr;
};

extern ISYS iSys;

// The maker data folder (documents + "/Tarnhill/") and the game data folder
// (documents + "/Tarnhill/Kolvaro 2/"), rebuilt on every call; valid until the next call.
const char* GetMakerDataFolder();
const char* GetGameDataFolder();
// Reads a file, at most its first `limit` bytes; it must be a regular file (a folder, FIFO or
// device is refused without blocking). 1 read, 0 missing, -1 not a regular file or unreadable.
int ReadRegularFile(const char* path, std::string& out, size_t limit = SIZE_MAX);
// The same for a file the game reads whole: one of more than maxBytes is refused (-1, out
// empty) with a log line, and costs no more than maxBytes + 1 bytes read.
int ReadBoundedFile(const char* path, std::string& out, size_t maxBytes);
// A text from a file as it goes into the log: cut to a few hundred bytes (at a character
// boundary, marked with "...") so a hostile file cannot flood the log, and printable as
// PrintableText makes it.
std::string LogText(const char* text);
inline std::string LogText(const std::string& text) {
    return LogText(text.c_str());
}
// `text` with what a terminal would act on shown escaped, so that a name from a file can
// neither retitle nor recolour it nor break its line: C0 controls (\n, \r, \t, else \x1b
// style), DEL, C1 controls (\u009b style) and bytes that are not UTF-8 (\xff style). Other
// text, Cyrillic included, stays as it is.
std::string PrintableText(const std::string& text);
// Writes the current directory (at most 260 bytes with its zero) into `buffer`.
char* GetCurrentDir(char* buffer);
