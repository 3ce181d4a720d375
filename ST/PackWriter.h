#pragma once
#include <cstddef>
#include <string>

// Writes a resource pack: a zip file whose entries are deflated and, with a password,
// encrypted with traditional zip encryption. Equal input gives byte-equal packs (fixed
// timestamps and encryption header). The pack is built in memory and written with
// WriteFileAtomic on Close. Used by the tests and the data set builder; needs only minizip
// and zlib.
class PACK_WRITER {
public:
    PACK_WRITER();
    ~PACK_WRITER(); // discards a pack that was not closed
    PACK_WRITER(const PACK_WRITER&) = delete;
    PACK_WRITER& operator=(const PACK_WRITER&) = delete;

    // Starts a new pack that Close writes to `path`. False when one is already open.
    bool Open(const std::string& path);
    // Adds an entry; a null password stores it unencrypted. False when no pack is open or
    // the entry cannot be written.
    bool Add(const std::string& name, const void* data, size_t size, const char* password);
    bool Add(const std::string& name, const std::string& bytes, const char* password);
    // Finishes the pack and writes the file. False when nothing was open, an Add failed or
    // the file cannot be written (an old file of that name then stays as it was).
    bool Close();

    // The bytes of the pack being built, as far as it goes (complete after Close).
    const std::string& Bytes() const { return bytes; }

    struct STREAM; // the in-memory file minizip writes to

private:
    void* zip = nullptr;
    std::string path;
    std::string bytes;
    size_t position = 0;
    bool failed = false;
};
