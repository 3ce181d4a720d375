/*
 * Packs the player's 76-byte settings record into set.bin and reads it back. ToBytes writes each
 * field at its fixed little-endian offset over a zeroed image. FromBytes lays the bytes it is
 * given over the current image and unpacks every field from that. EncodeBlock puts a 0x0D before
 * each 0x0A and DecodeBlock takes it out again. WriteFile runs record, image, encoding and then an
 * atomic replace; ReadFile runs the other way, so a short file changes only the fields its bytes
 * reach.
 */
#include "GAME/players/PuzzlePlayerProfile.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "ST/AtomicFile.h"
#include "ST/SystemServices.h"

namespace {

// Low byte first: 0x12345678 is stored as 78 56 34 12 at out[at] to out[at+3].
void Put32(uint8_t* out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
    out[at + 2] = static_cast<uint8_t>(v >> 16);
    out[at + 3] = static_cast<uint8_t>(v >> 24);
}

// The inverse of Put32, so Get32(out, at) gives back the value Put32 stored there.
uint32_t Get32(const uint8_t* in, size_t at) {
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

// A decoded record never needs more than two raw bytes per byte; the rest of a longer file is ignored.
constexpr size_t MAX_RAW = 2 * PUZZLE_PLAYER_PROFILE::SIZE + 2;

} // namespace

PUZZLE_PLAYER_PROFILE::PUZZLE_PLAYER_PROFILE() {
    Clear();
}

// Fields are zeroed one by one; the padding bytes are not fields, and ToBytes zeroes them itself.
void PUZZLE_PLAYER_PROFILE::Clear() {
    videoMode = 0;
    fullScreen = 0;
    fastCollector = 0;
    backgroundColor = 0;
    levelCollector = levelJigsawMaster = levelEndurence = levelMeditation = 0;
    levelInconstancy = levelSage = levelLord = 0;
    musicVolume = soundVolume = 0.0f;
    std::memset(name, 0, sizeof(name));
    gameCursor = 0;
    showHelp = 0;
    playSeconds = completedPuzzles = 0;
    totalScore = collectedPieces = 0;
    lastWin = 0;
    reserved2 = 0;
}

// Clear runs first, so the levels, counters, name and lastWin of a new player all start at 0.
void PUZZLE_PLAYER_PROFILE::SetDefaults(int32_t mode, bool full) {
    Clear();
    videoMode = mode;
    fullScreen = full ? 1 : 0;
    gameCursor = 1;
    showHelp = 1;
    musicVolume = soundVolume = 0.3f;
    backgroundColor = -1;
}

std::string PUZZLE_PLAYER_PROFILE::NameText() const {
    return std::string(name, strnlen(name, NAME_SIZE));
}

// The memset gives the padding bytes 6-7, 19, 50-51 and 73-75 the value zero in every image.
void PUZZLE_PLAYER_PROFILE::ToBytes(uint8_t out[SIZE]) const {
    std::memset(out, 0, SIZE);
    Put32(out, 0, static_cast<uint32_t>(videoMode));
    out[4] = fullScreen;
    out[5] = fastCollector;
    Put32(out, 8, static_cast<uint32_t>(backgroundColor));
    out[12] = levelCollector;
    out[13] = levelJigsawMaster;
    out[14] = levelEndurence;
    out[15] = levelMeditation;
    out[16] = levelInconstancy;
    out[17] = levelSage;
    out[18] = levelLord;
    // bit_cast keeps the float's exact bits, so a volume such as 0.3f reads back unchanged.
    Put32(out, 20, std::bit_cast<uint32_t>(musicVolume));
    Put32(out, 24, std::bit_cast<uint32_t>(soundVolume));
    // All 20 bytes are copied, with no terminator required; NameText stops at the first zero byte
    // or at byte 20.
    std::memcpy(out + 28, name, NAME_SIZE);
    out[48] = gameCursor;
    out[49] = showHelp;
    Put32(out, 52, static_cast<uint32_t>(playSeconds));
    Put32(out, 56, static_cast<uint32_t>(completedPuzzles));
    Put32(out, 60, totalScore);
    Put32(out, 64, collectedPieces);
    Put32(out, 68, static_cast<uint32_t>(lastWin));
    out[72] = reserved2;
}

void PUZZLE_PLAYER_PROFILE::FromBytes(const uint8_t* data, size_t size) {
    // Overlay the bytes on the current image, so a short read leaves the tail (even half a field) as it was.
    uint8_t in[SIZE];
    // The image starts from the current values. A 10-byte read replaces bytes 0-9 only: videoMode,
    // both flags, the padding and the low two bytes of backgroundColor, whose upper two bytes keep
    // their old value.
    ToBytes(in);
    if (size > SIZE) size = SIZE;
    if (size > 0) std::memcpy(in, data, size);

    videoMode = static_cast<int32_t>(Get32(in, 0));
    fullScreen = in[4];
    fastCollector = in[5];
    backgroundColor = static_cast<int32_t>(Get32(in, 8));
    levelCollector = in[12];
    levelJigsawMaster = in[13];
    levelEndurence = in[14];
    levelMeditation = in[15];
    levelInconstancy = in[16];
    levelSage = in[17];
    levelLord = in[18];
    musicVolume = std::bit_cast<float>(Get32(in, 20));
    soundVolume = std::bit_cast<float>(Get32(in, 24));
    std::memcpy(name, in + 28, NAME_SIZE);
    gameCursor = in[48];
    showHelp = in[49];
    playSeconds = static_cast<int32_t>(Get32(in, 52));
    completedPuzzles = static_cast<int32_t>(Get32(in, 56));
    totalScore = Get32(in, 60);
    collectedPieces = Get32(in, 64);
    lastWin = static_cast<int32_t>(Get32(in, 68));
    reserved2 = in[72];
}

// Bytes 41 0A 42 become 41 0D 0A 42, so the image grows by one byte for each 0x0A in it.
std::string PUZZLE_PLAYER_PROFILE::EncodeBlock(const uint8_t* data, size_t size) {
    std::string raw;
    raw.reserve(size + 8);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x0A) raw.push_back('\x0D');
        raw.push_back(static_cast<char>(data[i]));
    }
    return raw;
}

size_t PUZZLE_PLAYER_PROFILE::DecodeBlock(const std::string& raw, uint8_t* out, size_t size) {
    size_t n = 0;
    // Decoding stops after `size` output bytes, and any raw bytes left over are ignored.
    for (size_t i = 0; i < raw.size() && n < size; ++i) {
        uint8_t b = static_cast<uint8_t>(raw[i]);
        // Only a 0x0D followed by 0x0A collapses into one byte; a lone 0x0D, or a 0x0D that is the
        // last raw byte, is kept as it is.
        if (b == 0x0D && i + 1 < raw.size() && raw[i + 1] == '\x0A') {
            b = 0x0A;
            ++i;
        }
        out[n++] = b;
    }
    return n;
}

int PUZZLE_PLAYER_PROFILE::WriteFile(const std::string& path) const {
    uint8_t image[SIZE];
    ToBytes(image);
    // A failed atomic write gives 1.
    return WriteFileAtomic(path, EncodeBlock(image, SIZE)) ? 0 : 1;
}

int PUZZLE_PLAYER_PROFILE::ReadFile(const std::string& path) {
    std::string raw;
    // MAX_RAW is 154: an image made only of 0x0A bytes encodes to 152 bytes. Any result from
    // ReadRegularFile other than 1 counts as not opened.
    if (ReadRegularFile(path.c_str(), raw, MAX_RAW) != 1) return 1;

    uint8_t image[SIZE];
    size_t n = DecodeBlock(raw, image, SIZE);
    // n may be less than SIZE, and the fields past it keep their current values.
    FromBytes(image, n);
    return 0;
}
