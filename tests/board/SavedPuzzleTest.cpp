/*
 * Tests SAVED_PUZZLE, the plain record behind a .pzl save. ToXml writes it with attributes in a
 * fixed order. Read parses a file back into the same fields, or refuses it with a "save refused"
 * log line. Mend and MendGroups clamp values and loosen groups whose pieces do not lie as the cut
 * joins them, and SlotPath picks the next free numbered file. Sample gives one fully set record;
 * most tests edit its text by a single replacement, so each case differs from a known good file in
 * one attribute.
 */
#include "GAME/board/SavedPuzzle.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#include <limits>
#include "TestFiles.h"

using namespace GAME;

namespace {

// Most fields hold distinct values, so a swap between two attributes shows in the golden text.
SAVED_PUZZLE Sample() {
    SAVED_PUZZLE s;
    s.picturePath = "pics/lake.jpg";
    s.thumbnailPath = "pre/lake.jpg";
    s.packName = "DATA/low.pak";
    s.pieceCount = 3;
    s.distortPercent = 35;
    s.previewOn = true;
    s.timeSinceJoin = 2.5;
    s.playTime = 61.25;
    s.hintsUsed = 1;
    s.joins = 2;
    s.score = 40;
    s.tempo = 3;
    s.borderParts = 8;
    s.partsLeft = 10;
    s.rotationOn = true;
    s.pocketUsed = 1;
    s.quickJoins = 1;
    s.resolution = 786432;
    s.groupCounter = 2;
    // Pieces are {posx, posy, turns, group, inPocket}, as the golden Piece lines show: trt, nstr
    // and BK.
    s.pieces = {{100.5, 200, 1, 2, 0}, {300, 400.25, 0, 0, 1}};
    return s;
}

TEST(SavedPuzzleTest, WritesTheFileInItsExactForm) {
    // The attribute order is part of the form. Fields map as pieceCount to Min, hintsUsed to regH,
    // joins to regCg, tempo to regPf, borderParts to regBr, partsLeft to regF, pocketUsed to
    // regGVN and quickJoins to regFastGlue.
    const char* golden =
        "<?xml version=\"1.0\"?>\n"
        "<Save ImgAdr=\"pics/lake.jpg\" ImgSmAdr=\"pre/lake.jpg\" ImgPkAdr=\"DATA/low.pak\" ImgPss=\"8046\" "
        "Min=\"3\" distort=\"35\" typeborder=\"0\" fly=\"true\" frame=\"false\" regT=\"2.5\" regTa=\"61.25\" "
        "regH=\"1\" regCg=\"2\" regSc=\"40\" regPf=\"3\" regBr=\"8\" regF=\"10\" rt=\"true\" regGVN=\"1\" "
        "regGVN2=\"0\" regFastGlue=\"1\" regFinishP=\"0\" regRes=\"786432\" cstr=\"2\">\n"
        "\t<Piece posx=\"100.5\" posy=\"200\" trt=\"1\" nstr=\"2\" BK=\"0\" />\n"
        "\t<Piece posx=\"300\" posy=\"400.25\" trt=\"0\" nstr=\"0\" BK=\"1\" />\n"
        "</Save>\n";
    EXPECT_EQ(Sample().ToXml(), golden);
    SAVED_PUZZLE empty = Sample();
    empty.pieces.clear();
    // With no pieces the Save element closes itself.
    EXPECT_NE(empty.ToXml().find("cstr=\"2\" />\n"), std::string::npos);
}

TEST(SavedPuzzleTest, ReadsBackWhatItWrote) {
    TEMP_FOLDER dir("save");
    WriteFileBytes(dir.Path("1.pzl"), Sample().ToXml());
    SAVED_PUZZLE s;
    ASSERT_EQ(s.Read(dir.Path("1.pzl").c_str()), 0);
    // Writing what was read gives the same text, so no field is lost or moved.
    EXPECT_EQ(s.ToXml(), Sample().ToXml());
    // Missing attributes read as 0, false or empty.
    WriteFileBytes(dir.Path("2.pzl"), "<Save Min=\"4\"><Piece/></Save>");
    ASSERT_EQ(s.Read(dir.Path("2.pzl").c_str()), 0);
    EXPECT_EQ(s.picturePath, "");
    EXPECT_FALSE(s.rotationOn);
    ASSERT_EQ(s.pieces.size(), 1u);
    EXPECT_EQ(s.pieces[0].posx, 0.0);
}

// Every attribute with a value of its own, the flags the other way round from Sample: a
// value written to or read from the wrong field shows in the bytes.
TEST(SavedPuzzleTest, EveryAttributeKeepsItsOwnValueAndPlace) {
    SAVED_PUZZLE s;
    s.picturePath = "pics/reef.jpg";
    s.thumbnailPath = "pre/reef.jpg";
    s.packName = "DATA/high.pak";
    s.pieceCount = 7;
    s.distortPercent = 64;
    // borderType, ghostOn, sortUsed and borderGroupSize are left at zero by Sample; here they show
    // as typeborder, frame, regGVN2 and regFinishP.
    s.borderType = 1;
    s.ghostOn = true;
    s.timeSinceJoin = 3.75;
    s.playTime = 1234.5;
    s.hintsUsed = 11;
    s.joins = 12;
    s.score = 13;
    s.tempo = 14;
    s.borderParts = 15;
    s.partsLeft = 16;
    s.sortUsed = 1;
    s.quickJoins = 17;
    s.borderGroupSize = 18;
    s.resolution = 19;
    s.groupCounter = 20;
    s.pieces = {{1.5, 2.5, 3, 4, 1}};
    const std::string golden =
        "<?xml version=\"1.0\"?>\n"
        "<Save ImgAdr=\"pics/reef.jpg\" ImgSmAdr=\"pre/reef.jpg\" ImgPkAdr=\"DATA/high.pak\" ImgPss=\"8046\" "
        "Min=\"7\" distort=\"64\" typeborder=\"1\" fly=\"false\" frame=\"true\" regT=\"3.75\" "
        "regTa=\"1234.5\" regH=\"11\" regCg=\"12\" regSc=\"13\" regPf=\"14\" regBr=\"15\" regF=\"16\" "
        "rt=\"false\" regGVN=\"0\" regGVN2=\"1\" regFastGlue=\"17\" regFinishP=\"18\" regRes=\"19\" "
        "cstr=\"20\">\n"
        "\t<Piece posx=\"1.5\" posy=\"2.5\" trt=\"3\" nstr=\"4\" BK=\"1\" />\n"
        "</Save>\n";
    EXPECT_EQ(s.ToXml(), golden);
    TEMP_FOLDER dir("save");
    WriteFileBytes(dir.Path("1.pzl"), golden);
    SAVED_PUZZLE back;
    ASSERT_EQ(back.Read(dir.Path("1.pzl").c_str()), 0);
    EXPECT_EQ(back.ToXml(), golden);
    // A file without a win attribute reads as mark 0.
    EXPECT_EQ(back.winMark, 0);

    // The win mark is written only when set, after the rest, and read back.
    s.winMark = 4242;
    const std::string marked = s.ToXml();
    // The mark follows cstr as the last attribute and is written only when not 0.
    EXPECT_NE(marked.find("cstr=\"20\" win=\"4242\">"), std::string::npos);
    WriteFileBytes(dir.Path("1.pzl"), marked);
    ASSERT_EQ(back.Read(dir.Path("1.pzl").c_str()), 0);
    EXPECT_EQ(back.winMark, 4242);
}

// A win mark edited by hand: one the game never writes reads as none, with a log line, and
// the save still loads. Read as the nearest limit, two such marks would be one, and the
// second save's win would find the first's record and count nowhere.
TEST(SavedPuzzleTest, AWinMarkTheGameNeverWritesReadsAsNone) {
    TEMP_FOLDER dir("save");
    struct CASE {
        const char* text; // null: no attribute
        int mark;
        bool logged;
    } cases[] = {
        {nullptr, 0, false},     {"4242", 4242, false},    {"2147483647", INT_MAX, false},
        {"2147483648", 0, true}, {"99999999999", 0, true}, {"-5", 0, true},
        {"0", 0, true},          {"12x", 0, true},         {"", 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none");
        std::string bytes = Sample().ToXml();
        if (c.text)
            bytes.replace(bytes.find("cstr=\"2\""), 8, std::string("cstr=\"2\" win=\"") + c.text + "\"");
        WriteFileBytes(dir.Path("1.pzl"), bytes);
        SAVED_PUZZLE s;
        CAPTURED_STDOUT capture;
        const int read = s.Read(dir.Path("1.pzl").c_str());
        const std::string log = capture.Take();
        // A bad mark never fails the read itself.
        ASSERT_EQ(read, 0);
        EXPECT_EQ(s.winMark, c.mark);
        EXPECT_EQ(log.find("save: win ") != std::string::npos, c.logged);
    }
}

TEST(SavedPuzzleTest, RefusesFilesThatGiveNoUsableBoard) {
    TEMP_FOLDER dir("save");
    const std::string whole = Sample().ToXml();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = whole;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct CASE {
        const char* what;
        // Each case breaks the file as a whole, the piece count, or a file name that climbs out of
        // its folder, is absolute or starts with a drive, in either slash style.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", whole.substr(0, whole.size() - 20)},
        {"not a save", "<Game Min=\"3\"/>"},
        {"Min 0", with("Min=\"3\"", "Min=\"0\"")},
        {"Min negative", with("Min=\"3\"", "Min=\"-4\"")},
        {"Min huge", with("Min=\"3\"", "Min=\"100000\"")},
        {"picture climbs out", with("pics/lake.jpg", "../../etc/passwd")},
        {"picture absolute", with("pics/lake.jpg", "/etc/passwd")},
        {"pack climbs out", with("DATA/low.pak", "DATA/../../x.pak")},
        {"pack with a drive", with("DATA/low.pak", "C:\\x.pak")},
        {"thumbnail climbs out", with("pre/lake.jpg", "..\\lake.jpg")},
    };
    for (const CASE& c : cases) {
        WriteFileBytes(dir.Path("bad.pzl"), c.bytes);
        SAVED_PUZZLE s;
        testing::internal::CaptureStdout();
        EXPECT_EQ(s.Read(dir.Path("bad.pzl").c_str()), -1) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("save refused"), std::string::npos) << c.what;
    }
    SAVED_PUZZLE s;
    // A missing file is refused as well; only the return value is checked.
    EXPECT_EQ(s.Read(dir.Path("missing.pzl").c_str()), -1);
    // Harmless dots stay allowed.
    EXPECT_FALSE(SAVED_PUZZLE::IsUnsafeName("pics/a..b.jpg"));
    EXPECT_FALSE(SAVED_PUZZLE::IsUnsafeName(""));
}

TEST(SavedPuzzleTest, ClampsValuesThatCanBeMended) {
    TEMP_FOLDER dir("save");
    SAVED_PUZZLE bad = Sample();
    // Read itself clamps this to 100 and logs it; Mend then has no distortion left to fix.
    bad.distortPercent = 250;
    bad.groupCounter = 2;
    bad.borderGroupSize = 99;
    const double inf = std::numeric_limits<double>::infinity();
    bad.pieces = {
        {100, 100, 7, 0, 0},      // turns above 3
        {100, 100, -1, 0, 0},     // turns below 0
        {100, 100, 0, 5, 0},      // group above the counter
        {100, 100, 0, -3, 0},     // negative group
        {100, 100, 0, 0, 2},      // pocket mark 2
        {1.0e7, -1.0e7, 0, 0, 0}, // far off the table
        {inf, 300, 0, 0, 0},      // beyond the float range
        {1500, 900, 0, 0, 0},     // beside the table after a mode change: kept
    };
    std::string xml = bad.ToXml();
    // ToXml writes the infinite x as text with inf in it; 1e999 is put there instead, a number
    // past the double range.
    WriteFileBytes(dir.Path("m.pzl"), xml.replace(xml.find("inf"), 3, "1e999"));
    SAVED_PUZZLE s;
    CAPTURED_STDOUT capture;
    ASSERT_EQ(s.Read(dir.Path("m.pzl").c_str()), 0);
    EXPECT_EQ(s.distortPercent, 100);
    // The arguments are the piece count 12, the box 50..974 by 50..718 that far pieces are pulled
    // into, and the table 1024 x 768. The 8 matches one mend for each of the first seven pieces
    // plus borderGroupSize.
    EXPECT_EQ(s.Mend(12, 50, 50, 974, 718, 1024, 768), 8);
    std::string log = capture.Take();
    EXPECT_NE(log.find("distort 250 clamped"), std::string::npos);
    EXPECT_EQ(s.pieces[0].turns, 3);
    EXPECT_EQ(s.pieces[1].turns, 0);
    // A group id above the counter raises the counter rather than dropping the group.
    EXPECT_EQ(s.groupCounter, 5);
    EXPECT_EQ(s.pieces[2].group, 5);
    EXPECT_EQ(s.pieces[3].group, 0);
    EXPECT_EQ(s.pieces[4].inPocket, 0);
    // A piece far off the table is clamped into the box: x to 974, y to 50.
    EXPECT_EQ(s.pieces[5].posx, 974.0);
    EXPECT_EQ(s.pieces[5].posy, 50.0);
    EXPECT_TRUE(std::isfinite(s.pieces[6].posx));
    EXPECT_GE(s.pieces[6].posx, 50.0);
    EXPECT_LE(s.pieces[6].posx, 974.0);
    EXPECT_EQ(s.pieces[7].posx, 1500.0);
    EXPECT_EQ(s.borderGroupSize, 12);
    // Pieces beyond a smaller cut are dropped; the frame size follows the cut.
    EXPECT_EQ(s.Mend(4, 50, 50, 974, 718, 1024, 768), 1);
    EXPECT_EQ(s.pieces.size(), 4u);
    EXPECT_EQ(s.borderGroupSize, 4);
}

// A position written as nan or inf (the number reader takes a word for 0) is moved onto
// the table with a log line, as a position far off the table is.
TEST(SavedPuzzleTest, NotFinitePositionsAreMovedOntoTheTableWithALogLine) {
    TEMP_FOLDER dir("save");
    const char* texts[] = {"nan", "-nan", "inf", "-inf", " +Infinity", "NAN(1)"};
    for (const char* text : texts) {
        SAVED_PUZZLE written = Sample();
        written.pieces = {{123456, 300, 0, 0, 0}, {500, 123456, 0, 0, 0}, {400, 400, 0, 0, 0}};
        std::string xml = written.ToXml();
        // Each pass replaces one occurrence of 123456, so piece 0's x and piece 1's y both carry
        // the word.
        for (size_t at; (at = xml.find("123456")) != std::string::npos;)
            xml.replace(at, 6, text);
        WriteFileBytes(dir.Path("n.pzl"), xml);
        SAVED_PUZZLE s;
        CAPTURED_STDOUT capture;
        ASSERT_EQ(s.Read(dir.Path("n.pzl").c_str()), 0) << text;
        // One mend for each piece with a word for a coordinate; piece 2 is left alone.
        EXPECT_EQ(s.Mend(12, 50, 50, 974, 718, 1024, 768), 2) << text;
        const std::string log = capture.Take();
        EXPECT_NE(log.find("save: piece 0 position"), std::string::npos) << text << "\n" << log;
        EXPECT_NE(log.find("save: piece 1 position"), std::string::npos) << text << "\n" << log;
        // Only the coordinate that is not finite moves, to the middle of the table: 1024 / 2 = 512
        // for x, 768 / 2 = 384 for y.
        EXPECT_EQ(s.pieces[0].posx, 512.0) << text; // the middle of the table
        EXPECT_EQ(s.pieces[0].posy, 300.0) << text;
        EXPECT_EQ(s.pieces[1].posx, 500.0) << text;
        EXPECT_EQ(s.pieces[1].posy, 384.0) << text;
        EXPECT_EQ(s.pieces[2].posx, 400.0) << text;
    }
}

// A 3 x 2 cut of 50 x 40 cells: a group keeps only what lies as the cut joins it.
TEST(SavedPuzzleTest, GroupsHoldOnlyWhereTheirPiecesLieAsTheCutJoinsThem) {
    using P = SAVED_PIECE;
    auto solved = [](int i, int dx, int dy) {
        // Piece i solves at column i % 3 and row i / 3 of 50 x 40 cells from (100, 100), shifted
        // by (dx, dy).
        return P{100.0 + 50 * (i % 3) + dx, 100.0 + 40 * (i / 3) + dy, 0, 0, 0};
    };
    // One quarter turn clockwise: a step right goes down, a step down goes left.
    auto turned = [](int i) { return P{300.0 - 40 * (i / 3), 100.0 + 50 * (i % 3), 1, 0, 0}; };
    // Every neighbour on the far side: the layout half turned, the pieces not.
    auto mirrored = [](int i) { return P{100.0 - 50 * (i % 3), 100.0 - 40 * (i / 3), 0, 0, 0}; };
    // All six pieces on one spot, so no two of them can lie as neighbours.
    auto pile = [](int) { return P{200, 200, 0, 0, 0}; };
    // Builds the six pieces with their group ids. An entry of moved then replaces the position and
    // turns of the piece with the same index but keeps its group; an entry with negative turns
    // leaves its piece as placed.
    auto layout = [](auto place, std::vector<int> groups, std::vector<P> moved = {}) {
        std::vector<P> v;
        for (int i = 0; i < 6; i++) {
            v.push_back(place(i));
            v.back().group = groups[i];
        }
        for (size_t i = 0; i < moved.size() && i < v.size(); i++)
            if (moved[i].turns >= 0) v[i] = P{moved[i].posx, moved[i].posy, moved[i].turns, v[i].group, 0};
        return v;
    };
    auto at = [&](int i, int dx, int dy) {
        // Only piece i is shifted, and every other piece lies solved.
        return [&, i, dx, dy](int k) { return k == i ? solved(k, dx, dy) : solved(k, 0, 0); };
    };
    const struct CASE {
        const char* what;
        std::vector<P> pieces;
        std::vector<int> groups;
        // loosened is how many pieces MendGroups must make loose. "Within the slack" shows an
        // offset of (2, -2) still holds and (3, 0) does not.
        int loosened;
    } cases[] = {
        {"whole", layout(at(0, 0, 0), {1, 1, 1, 1, 1, 1}), {1, 1, 1, 1, 1, 1}, 0},
        {"turned whole", layout(turned, {1, 1, 1, 1, 1, 1}), {1, 1, 1, 1, 1, 1}, 0},
        {"two groups side by side", layout(at(0, 0, 0), {1, 1, 2, 3, 3, 2}), {1, 1, 2, 3, 3, 2}, 0},
        {"within the slack", layout(at(2, 2, -2), {1, 1, 1, 0, 0, 0}), {1, 1, 1, 0, 0, 0}, 0},
        {"beyond the slack", layout(at(2, 3, 0), {1, 1, 1, 0, 0, 0}), {1, 1, 0, 0, 0, 0}, 1},
        {"mirrored", layout(mirrored, {1, 1, 1, 1, 1, 1}), {0, 0, 0, 0, 0, 0}, 6},
        {"one pile, two ids", layout(pile, {1, 1, 1, 2, 2, 2}), {0, 0, 0, 0, 0, 0}, 6},
        {"a stray", layout(at(5, 400, 300), {1, 1, 0, 1, 0, 1}), {1, 1, 0, 1, 0, 0}, 1},
        {"turned apart",
         layout(at(0, 0, 0), {1, 1, 0, 0, 0, 0}, {P{150, 100, 1, 0, 0}}),
         {0, 0, 0, 0, 0, 0},
         2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SAVED_PUZZLE s;
        s.pieces = c.pieces;
        s.joins = s.quickJoins = 5;
        CAPTURED_STDOUT capture;
        // The arguments are the 3 columns, 2 rows and 50 x 40 cell size of the cut.
        EXPECT_EQ(s.MendGroups(3, 2, 50, 40), c.loosened);
        const std::string log = capture.Take();
        std::vector<int> groups;
        for (const P& p : s.pieces)
            groups.push_back(p.group);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(log.find("does not hold together") != std::string::npos, c.loosened > 0) << log;
        // What is left joined is all the joins there can have been.
        int held = 0;
        for (int g : {1, 2, 3}) {
            const int n = static_cast<int>(std::count(groups.begin(), groups.end(), g));
            held += n > 0 ? n - 1 : 0;
        }
        // joins is recounted only when a piece was loosened; otherwise it keeps the 5 set above.
        EXPECT_EQ(s.joins, c.loosened > 0 ? held : 5);
        EXPECT_LE(s.quickJoins, s.joins);
    }
}

TEST(SavedPuzzleTest, NumberedSlotsUpToTheLimit) {
    TEMP_FOLDER dir("slots");
    const std::string folder = dir.dir + "/";
    // Names run from 1 to limit - 1, and the lowest number with no file wins.
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 150), folder + "1.pzl");
    WriteFileBytes(folder + "1.pzl", "x");
    WriteFileBytes(folder + "3.pzl", "x");
    // 1.pzl and 3.pzl exist, so the gap at 2 is taken.
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 150), folder + "2.pzl");
    for (int n = 1; n <= 149; n++)
        WriteFileBytes(folder + std::to_string(n) + ".pzl", "x");
    // With every name from 1 to 149 taken, the highest one, 149, is given again.
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 150), folder + "149.pzl");
    // A limit of 2 allows only 1.pzl, which is given even though it exists.
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 2), folder + "1.pzl");
    // Limits of 1 and 0 allow no name at all, so the result is empty.
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 1), "");
    EXPECT_EQ(SAVED_PUZZLE::SlotPath(folder, 0), "");
}

} // namespace
