#include "GAME/players/ProgressFile.h"

#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "GAME/tables/Tables.h"
#include "TestFiles.h"
#include "GAME/players/WinRecord.h"

namespace fs = std::filesystem;
using GAME::PROGRESS_ENTRY;
using GAME::PROGRESS_FILE;

namespace {

class ProgressFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.dir.empty());
        path = tmp.Path("Progress.xml");
    }

    // Appends and returns the firstCompletion flag, failing the test on a write error.
    bool AppendOk(const PROGRESS_ENTRY& e) {
        bool first = false;
        EXPECT_EQ(0, PROGRESS_FILE::Append(path, e, &first));
        return first;
    }

    TEMP_FOLDER tmp{"progress"};
    std::string path;
};

PROGRESS_ENTRY Entry(const std::string& face, int score, int count, bool rot, double time) {
    PROGRESS_ENTRY e;
    e.face = face;
    e.score = score;
    e.count = count;
    e.rotata = rot;
    e.time = time;
    return e;
}

} // namespace

TEST_F(ProgressFileTest, FirstFinishCreatesTheFileInItsExactForm) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(AppendOk(Entry("pre/cat.jpg", 1500, 48, true, 754.21)));
    EXPECT_TRUE(AppendOk(Entry("pre/dog.jpg", 20, 6, false, 1023540.0)));
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(
        "<?xml version=\"1.0\"?>\n"
        "<root>\n"
        "\t<element face=\"pre/cat.jpg\" score=\"1500\" count=\"48\" rotata=\"true\" time=\"754.21\" />\n"
        "\t<element face=\"pre/dog.jpg\" score=\"20\" count=\"6\" rotata=\"false\" time=\"1.02354e+06\" />\n"
        "</root>\n",
        ReadFileBytes(path));
    // A new file needs no lookup; the second picture is new to an existing file.
    EXPECT_EQ(std::string::npos, log.find("pre/cat.jpg not detected "));
    EXPECT_NE(std::string::npos, log.find("pre/dog.jpg not detected \n100%    !!!\n"));
}

// A win's mark follows the five values and is read back; a win that could not be counted is
// taken out again by its mark alone, and a file left without records goes, as before it.
TEST_F(ProgressFileTest, AWinMarkIsKeptFoundAndTakenOutAgain) {
    testing::internal::CaptureStdout();
    PROGRESS_ENTRY kept = Entry("pre/cat.jpg", 10, 4, false, 5.0), taken = kept;
    kept.win = 11;
    taken.win = 22;
    AppendOk(kept);
    AppendOk(taken);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(ReadFileBytes(path).find("time=\"5\" win=\"22\" />"), std::string::npos);
    EXPECT_TRUE(PROGRESS_FILE::HoldsWin(path, 22, "pre/cat.jpg"));
    EXPECT_FALSE(PROGRESS_FILE::HoldsWin(path, 33, "pre/cat.jpg"));
    EXPECT_FALSE(PROGRESS_FILE::HoldsWin(path, 0, "pre/cat.jpg"));

    ASSERT_EQ(PROGRESS_FILE::RemoveWin(path, 22, "pre/cat.jpg"), 0);
    const std::vector<PROGRESS_ENTRY> left = PROGRESS_FILE::Read(path);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].win, 11);
    ASSERT_EQ(PROGRESS_FILE::RemoveWin(path, 11, "pre/cat.jpg"), 0);
    EXPECT_FALSE(fs::exists(path));
}

// A file edited by hand. A win is held by its mark on its own picture's record only: the same
// mark on another picture's record is not this win, and taking this win out leaves that one.
// A mark the game never writes (beyond 1 .. the largest int, negative, not wholly a number)
// is none, with a log line: read as the largest int it would stand for a real win.
TEST_F(ProgressFileTest, AWinIsItsMarkOnItsPictureAndAMarkTheGameNeverWritesIsNone) {
    auto record = [](const char* face, const char* win) {
        return std::string("\t<element face=\"") + face +
               "\" score=\"1\" count=\"4\" rotata=\"false\" time=\"1\" win=\"" + win + "\" />\n";
    };
    WriteFileBytes(path, std::string("<?xml version=\"1.0\"?>\n<root>\n") + record("pre/dog.jpg", "22") +
                             record("pre/cat.jpg", "99999999999") + record("pre/cat.jpg", "2147483647") +
                             record("pre/cat.jpg", "-7") + record("pre/cat.jpg", "12x") + "</root>\n");
    auto marks = [&] {
        std::vector<int32_t> out;
        for (const PROGRESS_ENTRY& e : PROGRESS_FILE::Read(path))
            out.push_back(e.win);
        return out;
    };
    // The log is taken before anything is checked: a failure's message goes to stdout too.
    CAPTURED_STDOUT capture;
    const std::vector<int32_t> before = marks();
    const bool dogHeld = PROGRESS_FILE::HoldsWin(path, 22, "pre/dog.jpg");
    const bool catHeld = PROGRESS_FILE::HoldsWin(path, 22, "pre/cat.jpg");
    const int removedOther = PROGRESS_FILE::RemoveWin(path, 22, "pre/cat.jpg");
    const int removedTop = PROGRESS_FILE::RemoveWin(path, INT32_MAX, "pre/cat.jpg");
    const std::vector<int32_t> after = marks();
    const std::string log = capture.Take();

    EXPECT_EQ(before, (std::vector<int32_t>{22, 0, INT32_MAX, 0, 0}));
    for (const char* bad : {"99999999999", "-7", "12x"})
        EXPECT_NE(log.find(std::string("win ") + bad + " is no win mark"), std::string::npos) << bad;
    EXPECT_TRUE(dogHeld);
    EXPECT_FALSE(catHeld);
    EXPECT_EQ(removedOther, 0);
    EXPECT_EQ(removedTop, 0);
    EXPECT_EQ(after, (std::vector<int32_t>{22, 0, 0, 0})) << "only the one record of that win goes";
}

TEST_F(ProgressFileTest, SamePictureTwiceGivesTwoRecordsButOneFirstCompletion) {
    AppendOk(Entry("a.jpg", 100, 12, false, 60));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(AppendOk(Entry("a.jpg", 200, 12, false, 50)));
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("100%"));

    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(100, entries[0].score);
    EXPECT_EQ(200, entries[1].score);
    EXPECT_EQ(1, PROGRESS_FILE::IsFaceRecorded(path, "a.jpg"));
    EXPECT_EQ(-1, PROGRESS_FILE::IsFaceRecorded(path, "A.jpg"));
    EXPECT_EQ(-1, PROGRESS_FILE::IsFaceRecorded(tmp.Path("missing.xml"), "a.jpg"));
}

TEST_F(ProgressFileTest, HostileTextRoundTripsAsText) {
    const std::string face = "a\"b<c>&d'%s%n name.jpg";
    AppendOk(Entry(face, -5, 0, true, 0));
    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(face, entries[0].face);
    EXPECT_EQ(-5, entries[0].score);
    EXPECT_TRUE(entries[0].rotata);
    EXPECT_EQ(1, PROGRESS_FILE::IsFaceRecorded(path, face.c_str()));
}

TEST_F(ProgressFileTest, HandWrittenValuesReadDecimalOrZero) {
    WriteFileBytes(path, "<root>\n"
                         "<element face=\"x\" score=\"0x1F\" count=\"99999999999\" time=\"abc\" />\n"
                         "<!-- a note -->\n"
                         "<element />\n"
                         "text between\n"
                         "<element score=\" 42junk\" count=\"-3\" time=\"-7.5\" />\n"
                         "</root>\n");
    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(3u, entries.size()); // only elements are records
    EXPECT_EQ(0, entries[0].score);
    EXPECT_EQ(INT32_MAX, entries[0].count);
    EXPECT_EQ(0.0, entries[0].time);
    EXPECT_EQ("", entries[1].face);
    EXPECT_EQ(0, entries[1].score);
    EXPECT_EQ(42, entries[2].score);
    EXPECT_EQ(-3, entries[2].count);
}

TEST_F(ProgressFileTest, RowRecordWords) {
    struct CASE {
        double time;
        int minutes, seconds;
    } cases[] = {
        {3725.9, 62, 5}, // minutes are not reduced to hours
        {4505.0, 75, 5}, // 75:05
        {59.99, 0, 59},  // truncated, not rounded
        {0.0, 0, 0},
        {-7.5, 0, 0}, // nonsense from a hand edit reads as nothing
        {std::nan(""), 0, 0},
        {std::numeric_limits<double>::infinity(), INT32_MAX / 60, INT32_MAX % 60},
        {1e30, INT32_MAX / 60, INT32_MAX % 60},
    };
    for (const CASE& c : cases) {
        auto r = PROGRESS_FILE::RowRecord(Entry("f", 77, 300, false, c.time));
        EXPECT_EQ(c.minutes, r[WIN_RECORD::MINUTES]) << c.time;
        EXPECT_EQ(c.seconds, r[WIN_RECORD::SECONDS]) << c.time;
        EXPECT_EQ(300, r[WIN_RECORD::PIECES]);
        EXPECT_EQ(77, r[WIN_RECORD::SCORE]);
        for (int i : {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
            EXPECT_EQ(0, r[i]) << "word " << i;
    }
}

TEST_F(ProgressFileTest, TruncatedFileKeepsACopyAndTheRecordsBeforeTheCut) {
    AppendOk(Entry("a.jpg", 1, 4, false, 10));
    AppendOk(Entry("b.jpg", 2, 4, false, 10));
    std::string whole = ReadFileBytes(path);
    std::string cut = whole.substr(0, whole.find("b.jpg") + 3);
    WriteFileBytes(path, cut);

    // The picture cut off is no longer known as finished.
    EXPECT_TRUE(AppendOk(Entry("c.jpg", 3, 4, false, 10)));
    EXPECT_EQ(cut, ReadFileBytes(path + ".bak"));
    // What is left of the record cut short (an element without its values) is not carried.
    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("a.jpg", entries[0].face);
    EXPECT_EQ("c.jpg", entries[1].face);

    // A later bad file does not overwrite the first copy.
    WriteFileBytes(path, "garbage");
    AppendOk(Entry("d.jpg", 4, 4, false, 10));
    EXPECT_EQ(cut, ReadFileBytes(path + ".bak"));
    EXPECT_EQ("garbage", ReadFileBytes(path + ".bak2"));
    ASSERT_EQ(1u, PROGRESS_FILE::Read(path).size());
}

TEST_F(ProgressFileTest, DeeplyNestedFileKeepsACopyAndItsRecordsAndTakesTheWin) {
    // Saving this back whole used to overflow the stack and lose the win.
    const int depth = 100000;
    std::string deep = "<root><element face=\"a.jpg\" score=\"7\" count=\"4\" rotata=\"false\" time=\"9\" />";
    for (int i = 0; i < depth; ++i)
        deep += "<n>";
    for (int i = 0; i < depth; ++i)
        deep += "</n>";
    deep += "</root>";
    WriteFileBytes(path, deep);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(AppendOk(Entry("b.jpg", 3, 4, false, 10)));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("nested deeper than"), std::string::npos) << log;
    EXPECT_EQ(deep, ReadFileBytes(path + ".bak"));
    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(2u, entries.size()); // the nesting is no record
    EXPECT_EQ("a.jpg", entries[0].face);
    EXPECT_EQ(7, entries[0].score);
    EXPECT_EQ("b.jpg", entries[1].face);
    EXPECT_LT(ReadFileBytes(path).size(), 2000u);
}

// A file that breaks off after whole records leaves fragments besides them: an element whose
// values were cut, stray text, an element of another kind. The new file holds the whole
// records and the win, byte for byte as the game writes them; the old one is kept as it was.
TEST_F(ProgressFileTest, AHalfReadableFileIsRewrittenWithItsWholeRecordsOnly) {
    const std::string a = "<element face=\"a.jpg\" score=\"1\" count=\"4\" rotata=\"false\" time=\"10\" />";
    const std::string b = "<element face=\"b.jpg\" score=\"2\" count=\"9\" rotata=\"true\" time=\"5.5\" />";
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?>\n<root>\n\t" + a + "\n\t" + b + "\n\t<element face=\"c.j",
        "<root>" + a + "&#02;<element /><element face=\"x.jpg\"></element>" + b + "<note>1</note><element",
        "<root>" + a + "<element face=\"x.jpg\" score=\"3\" count=\"4\" rotata=\"false\">" + b +
            "</element>" + b + "<",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        fs::remove_all(tmp.dir);
        fs::create_directories(tmp.dir);
        WriteFileBytes(path, bytes);
        AppendOk(Entry("d.jpg", 3, 4, false, 1));
        EXPECT_EQ(bytes, ReadFileBytes(path + ".bak"));
        EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n\t" + a + "\n\t" + b +
                      "\n\t<element face=\"d.jpg\" score=\"3\" count=\"4\" rotata=\"false\" time=\"1\" "
                      "/>\n</root>\n",
                  ReadFileBytes(path));
    }
}

// The old file is kept without being read into memory: one far beyond the bound (sparse
// here) costs the win neither its memory nor a copy of its bytes.
TEST_F(ProgressFileTest, AHugeUnreadableFileIsKeptWithoutReadingIt) {
    constexpr off_t size = 256 << 20;
    WriteFileBytes(path, "<root>");
    ASSERT_EQ(0, truncate(path.c_str(), size));
    auto peakKb = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1L;
    };
    // Sets the peak to what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = peakKb();
    ASSERT_GT(before, 0);
    AppendOk(Entry("a.jpg", 1, 4, false, 10));
    EXPECT_LT(peakKb() - before, 32L << 10) << "kB more at the peak";
    EXPECT_EQ(size, static_cast<off_t>(fs::file_size(path + ".bak")));
    ASSERT_EQ(1u, PROGRESS_FILE::Read(path).size());
}

TEST_F(ProgressFileTest, OtherRootNameIsFoundButNotExtended) {
    const std::string hand = "<records><element face=\"a.jpg\" score=\"9\" /></records>";
    WriteFileBytes(path, hand);
    EXPECT_EQ(1, PROGRESS_FILE::IsFaceRecorded(path, "a.jpg"));
    EXPECT_TRUE(PROGRESS_FILE::Read(path).empty()); // the board reads only "root"

    EXPECT_FALSE(AppendOk(Entry("a.jpg", 5, 4, false, 10)));
    EXPECT_EQ(hand, ReadFileBytes(path + ".bak"));
    auto entries = PROGRESS_FILE::Read(path);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(5, entries[0].score);
}

TEST_F(ProgressFileTest, UnusableFileThatCannotBeCopiedIsLeftAlone) {
    // A folder in the file's place can neither be parsed nor copied.
    fs::create_directory(path);
    fs::create_directory(path + "/inner");
    bool first = false;
    EXPECT_EQ(-1, PROGRESS_FILE::Append(path, Entry("a.jpg", 1, 4, false, 1), &first));
    EXPECT_TRUE(fs::is_directory(path + "/inner"));
    EXPECT_TRUE(PROGRESS_FILE::Read(path).empty());
}

// Beyond its bound (grown here as a sparse file after a valid record) the file is read as
// an unreadable one, with a log line: no records, no picture known as finished.
TEST_F(ProgressFileTest, AFileBeyondItsBoundIsReadAsAnUnreadableOne) {
    AppendOk(Entry("a.jpg", 1, 4, false, 10));
    ASSERT_EQ(1u, PROGRESS_FILE::Read(path).size());
    ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(PROGRESS_FILE::MAX_FILE_BYTES + 1)));
    CAPTURED_STDOUT capture;
    EXPECT_TRUE(PROGRESS_FILE::Read(path).empty());
    EXPECT_EQ(-1, PROGRESS_FILE::IsFaceRecorded(path, "a.jpg"));
    EXPECT_NE(std::string::npos,
              capture.Take().find(path + " holds more than " + std::to_string(PROGRESS_FILE::MAX_FILE_BYTES) +
                                  " bytes"));
}

TEST_F(ProgressFileTest, PathFollowsTheResourceName) {
    const char* saved = chProgressFile;
    chProgressFile = "Progress.xml";
    EXPECT_EQ("/data/Anna/Progress.xml", PROGRESS_FILE::PathIn("/data/Anna/"));
    chProgressFile = saved;
}
