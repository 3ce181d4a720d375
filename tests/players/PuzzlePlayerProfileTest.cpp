/*
 * Checks the player profile record's fixed byte image, its line-feed block encoding, and its file
 * reads and writes. FullRecord fills every field with distinct bytes. ExpectSame compares whole
 * ToBytes images, padding included, so a misplaced field or a stray byte fails. The image is SIZE
 * bytes, 76 going by the last offset checked below. On disk each 0x0A byte of the image is written
 * as 0x0D 0x0A, so a file is SIZE plus one byte per line feed in the image. ReadFile and WriteFile
 * return 0 on success and 1 when the folder does not exist.
 */
#include "GAME/players/PuzzlePlayerProfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Every field holds a value whose bytes differ from its neighbours', so a field at the wrong offset shows.
PUZZLE_PLAYER_PROFILE FullRecord() {
    PUZZLE_PLAYER_PROFILE r;
    r.videoMode = 1296000;
    r.fullScreen = 1;
    r.fastCollector = 2;
    // The constant is above the int32 range, so the cast keeps its bit pattern; the image then
    // holds 3D 68 BD FF at offset 8.
    r.backgroundColor = static_cast<int32_t>(0xFFBD683D);
    r.levelCollector = 5;
    r.levelJigsawMaster = 3;
    r.levelEndurence = 4;
    r.levelMeditation = 6;
    r.levelInconstancy = 7;
    r.levelSage = 8;
    r.levelLord = 9;
    r.musicVolume = 0.25f;
    r.soundVolume = 0.75f;
    // Only three bytes are copied with no terminator; the rest of the name stays zero, which is
    // why NameText reads "abc".
    std::memcpy(r.name, "abc", 3);
    r.gameCursor = 11;
    r.showHelp = 12;
    // Four different bytes make the byte order visible: 04 03 02 01 at offset 52.
    r.playSeconds = 0x01020304;
    r.completedPuzzles = 26;
    r.totalScore = 0xF0E0D0C0u;
    r.collectedPieces = 123456;
    r.lastWin = 0x55;
    r.reserved2 = 0x66;
    return r;
}

void ExpectSame(const PUZZLE_PLAYER_PROFILE& a, const PUZZLE_PLAYER_PROFILE& b) {
    uint8_t x[PUZZLE_PLAYER_PROFILE::SIZE], y[PUZZLE_PLAYER_PROFILE::SIZE];
    a.ToBytes(x);
    b.ToBytes(y);
    EXPECT_EQ(0, std::memcmp(x, y, sizeof(x)));
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.dir.empty()); }
    TEMP_FOLDER folder{"record"};
    fs::path dir{folder.dir};
};

} // namespace

TEST(PuzzlePlayerProfile, NewRecordIsZeroAndDefaultsAreThePlayersFirstValues) {
    PUZZLE_PLAYER_PROFILE r;
    uint8_t image[PUZZLE_PLAYER_PROFILE::SIZE];
    r.ToBytes(image);
    // Every byte is zero, padding included.
    for (uint8_t b : image)
        EXPECT_EQ(0, b);

    r = FullRecord();
    // SetDefaults takes the video mode and the full screen flag; it also resets the statistics,
    // the levels and the name, though FullRecord had set them.
    r.SetDefaults(786432, true);
    EXPECT_EQ(786432, r.videoMode);
    EXPECT_EQ(1, r.fullScreen);
    EXPECT_EQ(1, r.gameCursor);
    EXPECT_EQ(1, r.showHelp);
    EXPECT_FLOAT_EQ(0.3f, r.musicVolume);
    EXPECT_FLOAT_EQ(0.3f, r.soundVolume);
    EXPECT_EQ(-1, r.backgroundColor);
    EXPECT_EQ(0, r.completedPuzzles);
    EXPECT_EQ(0u, r.totalScore);
    EXPECT_EQ(0, r.levelSage);
    EXPECT_EQ("", r.NameText());
}

TEST(PuzzlePlayerProfile, FieldsSitAtTheirOffsetsLittleEndianWithZeroPadding) {
    uint8_t image[PUZZLE_PLAYER_PROFILE::SIZE];
    FullRecord().ToBytes(image);

    struct At {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Padding shows here: offset 4 holds two one-byte fields and then two zero bytes, offset 12
    // holds seven level bytes and then one zero byte, and the name starts at 28 with the next
    // field at 48.
    const At cases[] = {
        {0, {0x80, 0xC6, 0x13, 0x00}}, // 1296000
        {4, {1, 2, 0, 0}},
        {8, {0x3D, 0x68, 0xBD, 0xFF}},
        {12, {5, 3, 4, 6, 7, 8, 9, 0}},
        {20, {0x00, 0x00, 0x80, 0x3E}}, // 0.25f
        {24, {0x00, 0x00, 0x40, 0x3F}}, // 0.75f
        {28, {'a', 'b', 'c', 0}},
        {48, {11, 12, 0, 0}},
        {52, {0x04, 0x03, 0x02, 0x01}},
        {56, {26, 0, 0, 0}},
        {60, {0xC0, 0xD0, 0xE0, 0xF0}},
        {64, {0x40, 0xE2, 0x01, 0x00}},
        {68, {0x55, 0, 0, 0}},
        {72, {0x66, 0, 0, 0}},
    };
    for (const At& c : cases) {
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(c.bytes[i], image[c.offset + i]) << "offset " << c.offset + i;
    }

    PUZZLE_PLAYER_PROFILE back;
    // Reading the full image back must give the same bytes, so FromBytes and ToBytes use the same
    // layout.
    back.FromBytes(image, sizeof(image));
    ExpectSame(FullRecord(), back);
    EXPECT_EQ("abc", back.NameText());
}

TEST(PuzzlePlayerProfile, EncodingDoublesOnlyLineFeeds) {
    const struct {
        std::string image;
        std::string file;
    } cases[] = {
        {"\x0A", "\x0D\x0A"},
        {"\x0D\x0A", "\x0D\x0D\x0A"},
        {"\x1A\x0D", "\x1A\x0D"},
        {"a\x0A\x0A", "a\x0D\x0A\x0D\x0A"},
    };
    // The second case shows that an image's own 0x0D before a 0x0A is kept: only the 0x0A gains a
    // 0x0D. 0x1A and a 0x0D not followed by 0x0A pass unchanged.
    for (const auto& c : cases) {
        auto* data = reinterpret_cast<const uint8_t*>(c.image.data());
        EXPECT_EQ(c.file, PUZZLE_PLAYER_PROFILE::EncodeBlock(data, c.image.size()));
        uint8_t out[8] = {};
        // DecodeBlock returns the number of image bytes it wrote.
        ASSERT_EQ(c.image.size(), PUZZLE_PLAYER_PROFILE::DecodeBlock(c.file, out, sizeof(out)));
        EXPECT_EQ(c.image, std::string(reinterpret_cast<char*>(out), c.image.size()));
    }
    // A lone 0x0A in a file (written by someone else) is still a 0x0A.
    uint8_t out[2];
    EXPECT_EQ(2u, PUZZLE_PLAYER_PROFILE::DecodeBlock("\x0A\x0D", out, 2));
    EXPECT_EQ(0x0A, out[0]);
    EXPECT_EQ(0x0D, out[1]);
}

TEST_F(RecordFileTest, TenFinishedPuzzlesGiveA77ByteFileThatReadsBack) {
    PUZZLE_PLAYER_PROFILE r;
    r.completedPuzzles = 10;
    fs::path p = dir / "set.bin";
    // completedPuzzles 10 is 0x0A at offset 56 and is the only nonzero byte, so the file is 76 + 1
    // = 77 bytes.
    ASSERT_EQ(0, r.WriteFile(p));

    std::string file = ReadFileBytes(p);
    ASSERT_EQ(77u, file.size());
    // The 0x0D is inserted at 56 and the line feed moves to 57; every later byte shifts by one.
    EXPECT_EQ('\x0D', file[56]);
    EXPECT_EQ('\x0A', file[57]);

    PUZZLE_PLAYER_PROFILE back;
    ASSERT_EQ(0, back.ReadFile(p));
    EXPECT_EQ(10, back.completedPuzzles);
    ExpectSame(r, back);
}

TEST_F(RecordFileTest, RecordWithLineFeedAndEndOfFileBytesRoundTrips) {
    PUZZLE_PLAYER_PROFILE r = FullRecord(); // completedPuzzles 26 = 0x1A
    // Image bytes 1A 0A 0D 0A and 0A 0A 0D 0D: four line feeds, some next to an image 0x0D, and
    // FullRecord has no other 0x0A byte.
    r.collectedPieces = 0x0A0D0A1A;
    r.totalScore = 0x0D0D0A0A;
    fs::path p = dir / "set.bin";
    ASSERT_EQ(0, r.WriteFile(p));
    EXPECT_EQ(PUZZLE_PLAYER_PROFILE::SIZE + 4, ReadFileBytes(p).size());

    PUZZLE_PLAYER_PROFILE back;
    ASSERT_EQ(0, back.ReadFile(p));
    ExpectSame(r, back);
}

TEST_F(RecordFileTest, ShortFileLeavesTheRestOfTheRecordAsItWas) {
    PUZZLE_PLAYER_PROFILE full = FullRecord();
    uint8_t image[PUZZLE_PLAYER_PROFILE::SIZE];
    full.ToBytes(image);
    fs::path p = dir / "set.bin";
    // The first 40 bytes cover videoMode through soundVolume and part of the name; later fields
    // keep the zeros of a new record.
    WriteFileBytes(p, std::string(reinterpret_cast<char*>(image), 40));

    PUZZLE_PLAYER_PROFILE back;
    ASSERT_EQ(0, back.ReadFile(p));
    EXPECT_EQ(full.videoMode, back.videoMode);
    EXPECT_FLOAT_EQ(full.soundVolume, back.soundVolume);
    EXPECT_EQ("abc", back.NameText());
    EXPECT_EQ(0, back.gameCursor);
    EXPECT_EQ(0, back.completedPuzzles);
    EXPECT_EQ(0u, back.totalScore);

    // A field cut in half keeps its old upper bytes.
    PUZZLE_PLAYER_PROFILE half;
    half.playSeconds = 0x7F000000;
    // 54 bytes end two bytes into playSeconds at 52. The low bytes 04 03 come from the file and
    // the upper 7F 00 stay, so the value is 0x7F000304.
    WriteFileBytes(p, std::string(reinterpret_cast<char*>(image), 54));
    ASSERT_EQ(0, half.ReadFile(p));
    EXPECT_EQ(0x7F000304, half.playSeconds);
}

TEST_F(RecordFileTest, MissingFileOrFolderIsReportedAndChangesNothing) {
    PUZZLE_PLAYER_PROFILE r = FullRecord();
    EXPECT_EQ(1, r.ReadFile(dir / "none" / "set.bin"));
    ExpectSame(FullRecord(), r);
    // Writing does not create the missing folder.
    EXPECT_EQ(1, r.WriteFile(dir / "none" / "set.bin"));
    EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST_F(RecordFileTest, SavingReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    fs::path p = dir / "set.bin";
    // The old 300-byte file is longer than the new one, and FullRecord has no 0x0A byte. A result
    // of exactly SIZE therefore means the old tail is gone, and a single directory entry means no
    // temporary file was left.
    WriteFileBytes(p, std::string(300, 'x'));
    PUZZLE_PLAYER_PROFILE r = FullRecord();
    ASSERT_EQ(0, r.WriteFile(p));
    EXPECT_EQ(PUZZLE_PLAYER_PROFILE::SIZE, ReadFileBytes(p).size());
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}
