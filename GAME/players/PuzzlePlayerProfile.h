#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One player's settings and lifetime counters: the 76-byte record kept in set.bin.
// The file layout is fixed (little-endian, offsets below); the struct is only the in-memory
// form, so the bytes are always packed and unpacked field by field.
struct PUZZLE_PLAYER_PROFILE {
    static constexpr size_t SIZE = 76;
    static constexpr size_t NAME_SIZE = 20;

    int32_t videoMode;       // 0: desktop size; else width * height
    uint8_t fullScreen;      // offset 4
    uint8_t fastCollector;   // offset 5
    int32_t backgroundColor; // offset 8, ARGB
    uint8_t levelCollector;  // offset 12, 0-5
    uint8_t levelJigsawMaster;
    uint8_t levelEndurence;
    uint8_t levelMeditation;
    uint8_t levelInconstancy;
    uint8_t levelSage;
    uint8_t levelLord;        // offset 18
    float musicVolume;        // offset 20
    float soundVolume;        // offset 24
    char name[NAME_SIZE];     // offset 28, never filled by the game, kept as read
    uint8_t gameCursor;       // offset 48
    uint8_t showHelp;         // offset 49
    int32_t playSeconds;      // offset 52
    int32_t completedPuzzles; // offset 56
    uint32_t totalScore;      // offset 60
    uint32_t collectedPieces; // offset 64
    int32_t lastWin;          // offset 68: the mark of the last win counted here, 0 none
    uint8_t reserved2;        // offset 72

    // A zero-filled record.
    PUZZLE_PLAYER_PROFILE();
    void Clear();
    // Zero-fill, then the values of a new player with the given mode fields.
    void SetDefaults(int32_t mode, bool full);
    // The name slot as text, up to its first zero byte.
    std::string NameText() const;

    // The byte image; padding is always zero.
    void ToBytes(uint8_t out[SIZE]) const;
    // Takes the first `size` bytes of an image (at most SIZE); the fields beyond keep their values.
    void FromBytes(const uint8_t* data, size_t size);

    // set.bin encoding: every 0x0A is stored as 0x0D 0x0A, everything else as it is.
    static std::string EncodeBlock(const uint8_t* data, size_t size);
    // Decodes into `out` up to `size` bytes; returns how many bytes were decoded.
    static size_t DecodeBlock(const std::string& raw, uint8_t* out, size_t size);

    // set.bin itself. WriteFile replaces the file in one step: 0 written, 1 not written
    // (the old file, if any, is intact). ReadFile: 1 when the file cannot be opened, else 0,
    // also when it decodes short.
    int WriteFile(const std::string& path) const;
    int ReadFile(const std::string& path);
};
