/*
 * Builds a zip pack entirely in memory. Open hands minizip the STREAM callbacks and passes the
 * writer itself as the opaque handle, so every write lands in bytes at position. Add gives minizip
 * each entry already deflated by PackEncodeEntry, which uses the password, along with the CRC and
 * original size it reports. Any failure, whether in Add or inside a stream write, sets failed.
 * Once failed is set, later Adds and Close return false, and Close writes the file only when
 * minizip finished and nothing failed.
 */
#include "ST/PackWriter.h"

#include <cstring>
#include <zlib.h>
#include <minizip/zip.h>
#include "ST/AtomicFile.h"
#include "ST/PackCrypto.h"

// minizip's file functions over the writer's byte string.
struct PACK_WRITER::STREAM {
    // The writer doubles as minizip's stream handle, and the file name is ignored because nothing
    // is opened on disk.
    static voidpf Open(voidpf opaque, const void*, int) { return opaque; }
    static uLong Read(voidpf, voidpf, void*, uLong) { return 0; }
    static uLong Write(voidpf opaque, voidpf, const void* buf, uLong size) {
        PACK_WRITER* w = static_cast<PACK_WRITER*>(opaque);
        try {
            // A seek beyond the end leaves a gap, which is filled with zero bytes before the
            // write.
            if (w->position > w->bytes.size()) w->bytes.resize(w->position, '\0');
            // Overwrites what already lies past position and appends the rest. With 10 bytes,
            // position 8 and size 4, two bytes are replaced and two are added, leaving 12.
            size_t overlap = std::min<size_t>(size, w->bytes.size() - w->position);
            w->bytes.replace(w->position, overlap, static_cast<const char*>(buf), size);
        } catch (...) {
            // A failed allocation is reported through Error and through failed, which Add and
            // Close both check.
            w->failed = true;
            return 0;
        }
        w->position += size;
        return size;
    }
    static ZPOS64_T Tell(voidpf opaque, voidpf) { return static_cast<PACK_WRITER*>(opaque)->position; }
    static long Seek(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
        PACK_WRITER* w = static_cast<PACK_WRITER*>(opaque);
        // Any origin other than current or end is taken as from the start, and the new position
        // may lie past the end.
        ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? w->position
                        : origin == ZLIB_FILEFUNC_SEEK_END ? w->bytes.size()
                                                           : 0;
        w->position = static_cast<size_t>(base + offset);
        return 0;
    }
    static int Close(voidpf, voidpf) { return 0; }
    static int Error(voidpf opaque, voidpf) { return static_cast<PACK_WRITER*>(opaque)->failed ? 1 : 0; }
};

PACK_WRITER::PACK_WRITER() {}

// Releases minizip's state but never writes path, so a pack that was not closed is lost.
PACK_WRITER::~PACK_WRITER() {
    if (zip != nullptr) zipClose(static_cast<zipFile>(zip), nullptr);
}

bool PACK_WRITER::Open(const std::string& target) {
    // A second Open while a pack is live is refused; an Open after Close starts again from empty
    // bytes.
    if (zip != nullptr || target.empty()) return false;
    path = target;
    bytes.clear();
    position = 0;
    failed = false;
    zlib_filefunc64_def io = {};
    io.zopen64_file = STREAM::Open;
    io.zread_file = STREAM::Read;
    io.zwrite_file = STREAM::Write;
    io.ztell64_file = STREAM::Tell;
    io.zseek64_file = STREAM::Seek;
    io.zclose_file = STREAM::Close;
    io.zerror_file = STREAM::Error;
    io.opaque = this;
    zip = zipOpen2_64(target.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    return zip != nullptr;
}

bool PACK_WRITER::Add(const std::string& name, const void* data, size_t size, const char* password) {
    if (zip == nullptr) return false;
    // An empty name or an entry larger than 32 bits spoils the whole pack through failed.
    if (name.empty() || size > 0xFFFFFFFFu) {
        failed = true;
        return false;
    }
    std::string raw;
    uint32_t crc = 0;
    if (!PackEncodeEntry(data, size, password, raw, crc)) {
        failed = true;
        return false;
    }
    zip_fileinfo info = {};
    info.tmz_date.tm_year = 2020; // fixed, so the bytes do not depend on the clock
    info.tmz_date.tm_mday = 1;
    zipFile z = static_cast<zipFile>(zip);
    // Bit 0 of the zip general purpose flag marks the entry as encrypted.
    int flagBase = password != nullptr ? 1 : 0;
    // raw = 1 makes minizip store the bytes as given, so the method and level only go into the
    // entry's header and minizip never sees the password.
    bool ok = zipOpenNewFileInZip4(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                   flagBase) == ZIP_OK;
    if (ok) ok = zipWriteInFileInZip(z, raw.data(), static_cast<unsigned>(raw.size())) == ZIP_OK;
    // In raw mode minizip cannot know the original size and CRC, so they are passed in at close.
    if (ok) ok = zipCloseFileInZipRaw(z, size, crc) == ZIP_OK;
    if (!ok) failed = true;
    // failed may have been set by an earlier stream write, so this Add also returns false in that
    // case.
    return ok && !failed;
}

bool PACK_WRITER::Add(const std::string& name, const std::string& data, const char* password) {
    return Add(name, data.data(), data.size(), password);
}

bool PACK_WRITER::Close() {
    if (zip == nullptr) return false;
    // zipClose writes the central directory into bytes. zip is cleared even on failure so the
    // destructor does not close it again.
    bool ok = zipClose(static_cast<zipFile>(zip), nullptr) == ZIP_OK;
    zip = nullptr;
    ok = ok && !failed;
    // Nothing reaches the disk unless every step succeeded.
    return ok && WriteFileAtomic(path, bytes);
}
