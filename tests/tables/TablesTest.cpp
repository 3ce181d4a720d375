/*
 * Drives LoadTables and SaveMissingTables over the three XML tables and checks the globals they
 * fill, the log they print and the files they leave. Each fixture test writes or edits table files
 * in its own temporary working directory, then calls Load. Load captures stdout across a
 * load-and-save pass and returns it, so log lines can be asserted. The cases cover first-start
 * writing, empty, edited, truncated and oversized files, and position-based reading of resource
 * sections. They also cover the format-argument check for texts, the window title, an unwritable
 * folder, cleanup of interrupted writes, and SaveDefaultTables.
 */
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>

#include "DefaultFiles.h"
#include "ST/XmlValues.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh working directory of its own, with the per-user data folder there too.
class TablesTest : public ::testing::Test {
protected:
    // The working directory is process-wide, so it is saved here and restored in TearDown;
    // otherwise later tests would run inside a folder that may already be gone.
    void SetUp() override {
        previous = fs::current_path();
        ASSERT_FALSE(tmp.dir.empty());
        folder = tmp.dir;
        fs::current_path(folder);
        // The per-user data location is pointed at the same temporary folder, with overwrite set
        // to 1, so nothing from the real environment is read or written.
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        // Reset before each test because several tests check that a load without a wnd_name entry
        // leaves the title exactly as it was.
        strcpy(title, "Kolvaro 2");
    }
    void TearDown() override { fs::current_path(previous); }

    // Binary mode plus a std::string keeps every byte, including the byte-order mark. The
    // temporary stream is closed at the end of the statement, so the file is complete before Load
    // runs.
    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Returns the whole file as raw bytes; a missing file yields an empty string because the
    // unopened stream yields no characters.
    static std::string Read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Writes all three tables so that a test changes only the one it looks at.
    static void WriteDefaults() {
        Write("resource.xml", DEFAULT_RESOURCE_XML);
        Write("config.xml", DEFAULT_CONFIG_XML);
        Write("strings.xml", DEFAULT_STRINGS_XML);
    }
    // Only the first occurrence is replaced. If the pattern is missing, a nonfatal failure names
    // it and the text comes back unchanged, so a change to the defaults shows up as a failing test
    // rather than an edit that silently did nothing.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    // The tables as a start that passed its check of the data set loads them.
    std::string Load() {
        ::testing::internal::CaptureStdout();
        // The buffer size is passed along so the loader can bound its copy of the window title;
        // see LongTitleIsCutAtACharacterBoundary.
        LoadTables(title, sizeof title);
        SaveMissingTables();
        // Flushed before the capture ends so text still sitting in the stdio buffer is part of the
        // returned log.
        fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    TEMP_FOLDER tmp{"tables"};
    fs::path previous, folder;
    // Sixty bytes leave room for 59 bytes of title plus the terminator.
    char title[60];
};

// The tables are read first, from the built-in bytes; they reach the disk only once the start
// has passed its check of the data set, so a start refused for a damaged one writes nothing.
TEST_F(TablesTest, FirstStartWritesTheBuiltInFilesByteForByteOnlyWhenAskedAndLogs) {
    ::testing::internal::CaptureStdout();
    LoadTables(title, sizeof title);
    fflush(stdout);
    std::string log = ::testing::internal::GetCapturedStdout();
    // The streamed message is evaluated only when the check fails, and then the folder holds at
    // least one entry, so dereferencing the iterator to show it is fine.
    EXPECT_TRUE(fs::is_empty(folder)) << fs::directory_iterator(folder)->path();
    // The values are already in place even though no file exists yet: they came from the built-in
    // bytes.
    EXPECT_STREQ(chGuiPack, "DATA/gui");
    EXPECT_EQ(cfgMaxSave, 150);
    EXPECT_STREQ(strChangePlayer, "Выбор игрока");

    ::testing::internal::CaptureStdout();
    SaveMissingTables();
    fflush(stdout);
    log += ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read("resource.xml"), DEFAULT_RESOURCE_XML);
    EXPECT_EQ(Read("config.xml"), DEFAULT_CONFIG_XML);
    EXPECT_EQ(Read("strings.xml"), DEFAULT_STRINGS_XML);
    // The whole log must match exactly. The save step prints the current directory between its two
    // lines.
    EXPECT_EQ(log, "RESOURCE LOADING...\n"
                   "left_corner.png  15\n"
                   "load config...\n"
                   "load strings...\n"
                   "RESOURCE LOADING   OK\n"
                   "SAVE_DEFAULT_RESOURCE ...\n" +
                       fs::current_path().string() +
                       "\n"
                       "SAVE_DEFAULT_RESOURCE   OK\n");
    // No temporary files of the atomic writes are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

// What the player reads: no built-in text puts a blank before a closing mark ("Игрок !").
TEST_F(TablesTest, BuiltInTextsPutNoBlankBeforeAClosingMark) {
    Load();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file("strings.xml"));
    int texts = 0;
    // pugixml's default parse keeps no declaration node, so the document's first child is the
    // strings root and its children are the entries.
    for (pugi::xml_node n = doc.first_child().first_child(); n; n = n.next_sibling()) {
        const std::string text = n.attribute("var").as_string();
        ++texts;
        for (const char* mark : {" !", " ?", " .", " ,", " :", " ;"})
            EXPECT_EQ(text.find(mark), std::string::npos) << n.name() << ": \"" << text << "\"";
    }
    // Guards against the loop passing without checking anything when the file reads as empty.
    EXPECT_GT(texts, 50);
}

// Holds the address of a global text pointer, so the value is read when the check runs, after
// Load, rather than when the table is built.
struct TEXT_CASE {
    const char* const* global;
    const char* value;
};

TEST_F(TablesTest, BuiltInFilesReadBackIntoEveryTable) {
    Load();
    // First and last of every section, and the entries with names of their own.
    const TEXT_CASE texts[] = {
        {&chProgressFile, "Progress.xml"},
        {&chBigFont, "Font_big.fnt"},
        {&chFontExpense, "numbers.fnt"},
        {&chLoadingPack, "DATA/loading"},
        {&chGuiPack, "DATA/gui"},
        {&chMidPack, "DATA/mid"},
        {&chUpPanel, "up_panel.png"},
        {&chWhitePlain, "white_plain.png"},
        {&chQShadow, "QSadow.png"},
        {&chLinoleum, "lenolium.jpg"},
        {&chBook1_1, "1-1.png"},
        {&chBook5_3, "5-3.png"},
        {&chParticleIce, "ice_piece.png"},
        {&chCursor, "Cursor.png"},
        {&chGalleryButton, "gallery_button.png"},
        {&chGuiWindow, "window_standart.png"},
        {&chTrophyFileExtemsion, ".png"},
        {&chTrophyLord, "trofi_povelitel.png"},
        {&chLidersUnderTable, "under_table.png"},
        {&chChangePlayerEditBox, "edit_name_box.png"},
        {&chSettingsFortepiano, "fortepiano.png"},
        {&chRotationText, "rotation_text.png"},
        {&chPlaySettings, "settings_button.png"},
        {&chFlyFrameClose, "close_button.png"},
        {&chPocket2_2, "pocket2-2.png"},
        {&chROT_YES, "complit_rotation.png"},
        {&chROT_NO, "complit_no_rotation.png"},
        {&chLoadingGear, "Loading.png"},
        {&chAuthorBluePic, "avtor_fon.png"},
        {&chFaqMouse2, "windows_FAQ_fon3.png"},
        {&chSndButtonDisabled, "button_disabled.ogg"},
        {&chSndToolsOff, "tools_off.ogg"},
        {&chFs1, ""},
        {&chFs2, ""},
        {&strMainHeader, "Добро пожаловать, %s!"},
        {&strGameFastCollector, ""},
        {&strScoreBoardItemScore, "Очки:   %i"},
        {&strScoreBoardItemTime, "Время:  %0*i:%0*i"},
        {&strDialogSelectResolutionSystem, "\n(системное)"},
        {&strFrameCompleat, "\nСобрано:   %i%%"},
        {&strChangePlayer, "Выбор игрока"},
    };
    // ASSERT stops at the first null pointer before EXPECT_STREQ would compare it, and the message
    // names the expected value.
    for (const TEXT_CASE& c : texts) {
        ASSERT_NE(*c.global, nullptr) << c.value;
        EXPECT_STREQ(*c.global, c.value);
    }
    EXPECT_EQ(iBigFontSpace, -8);
    EXPECT_EQ(iFontSpace, -6);
    EXPECT_EQ(iFontExpenseSpace, -8);
    // The &#10; references in the file become two real newlines in this text.
    EXPECT_EQ(std::count(strFaqAboutMouseRotation,
                         strFaqAboutMouseRotation + strlen(strFaqAboutMouseRotation), '\n'),
              2);

    // A colour written as a negative decimal must land as the same 32-bit pattern, so -13744777
    // compares equal to 0xFF2E4577 cast to int32_t.
    EXPECT_EQ(cfgFontMainColor, static_cast<int32_t>(0xFF2E4577));
    EXPECT_EQ(cfgBlackTransluvent, static_cast<int32_t>(0x99000010));
    EXPECT_EQ(cfgColorBackground3, -1);
    // The exact float comparison holds as long as the loaded value is the float nearest to the
    // decimal text, which is also what the literal 0.45f is.
    EXPECT_EQ(cfgButtonSokandCancelIdenty, 0.45f);
    EXPECT_EQ(cfgTimeForResetVideoMode, 15.0f);
    EXPECT_EQ(cfgMaxSave, 150);
    EXPECT_EQ(cfgMaxFrameRotation, 0.0f);
    EXPECT_EQ(cfgOptSizeDRY, 0.85f);
    EXPECT_EQ(cfgCountPixelForFramesOffset, -20);
    EXPECT_EQ(cfgCollector5, 1000000);
    EXPECT_EQ(cfgInconstancy4, 20);
    EXPECT_EQ(cfgMeditation4, 180000);
    EXPECT_EQ(cfgSage6, 100);

    // Optional texts absent from the file stay null, unlike required ones, which the empty-file
    // test shows come out as empty strings.
    EXPECT_EQ(chTEXT_ERROR_MESSAGE_PLAY_URL, nullptr);
    EXPECT_EQ(strCopyright1, nullptr);
    EXPECT_EQ(strCopyright2, nullptr);
    EXPECT_STREQ(title, "Kolvaro 2");
}

TEST_F(TablesTest, CreditsNameNoPerson) {
    Load();
    EXPECT_STREQ(strAuthorsProgrammersName, "Программирование\nГрафика\nЗвук");
    EXPECT_GT(strlen(strAuthorsArtistName), 0u);
    EXPECT_GT(strlen(strAuthorsManagerName), 0u);
}

TEST_F(TablesTest, EmptyFilesGiveMissingValuesAndStayUntouched) {
    Write("resource.xml", "");
    Write("config.xml", "");
    Write("strings.xml", "");
    std::string log = Load();
    // Files that exist, even empty ones, are not treated as missing, so nothing is saved.
    EXPECT_EQ(log.find("SAVE_DEFAULT"), std::string::npos);
    for (const char* const* text :
         {&chProgressFile, &chGuiPack, &chSndToolsOff, &chFs1, &strMainHeader, &strChangePlayer}) {
        // Required texts that are missing become empty strings rather than null, so code that
        // prints them needs no null check.
        ASSERT_NE(*text, nullptr);
        EXPECT_STREQ(*text, "");
    }
    EXPECT_EQ(iFontSpace, 0);
    EXPECT_EQ(cfgMaxSave, 0);
    EXPECT_EQ(cfgFontMainColor, 0);
    EXPECT_EQ(cfgButtonSokandCancelIdenty, 0.0f);
    EXPECT_EQ(chTEXT_ERROR_MESSAGE_PLAY_URL, nullptr);
    EXPECT_STREQ(title, "Kolvaro 2");
    // The empty files must keep their bytes: loading never rewrites an existing table.
    EXPECT_EQ(Read("resource.xml"), "");
    EXPECT_EQ(Read("config.xml"), "");
    EXPECT_EQ(Read("strings.xml"), "");
}

TEST_F(TablesTest, ExistingFileIsNeverCompleted) {
    WriteDefaults();
    // The file holds only two entries. Every other config value must come out as 0 rather than its
    // default, and the file must stay as written.
    std::string config = "<config><max_save var=\"7\" /><book><offset_from_page var=\"3\" /></book></config>";
    Write("config.xml", config);
    Load();
    EXPECT_EQ(cfgMaxSave, 7);
    EXPECT_EQ(cfgOffsetFromPage, 3);
    EXPECT_EQ(cfgFontMainColor, 0);
    EXPECT_EQ(cfgSizeOfFramesInPercent, 0.0f);
    EXPECT_EQ(cfgSage1, 0);
    EXPECT_EQ(Read("config.xml"), config);
}

// Expected outcomes of one text read by an integer entry and by a real entry.
struct NUMBER_CASE {
    const char* text;
    int32_t integer; // read by max_save
    float real;      // read by time_for_reset_video_mode
};

TEST_F(TablesTest, ConfigNumbersAreDecimalOnly) {
    WriteDefaults();
    // Worked readings: "0x1F" stops at the x and gives 0. "12abc" keeps its leading 12. "1e1"
    // gives 1 as an integer but 10 as a real, because only reals take an exponent. A leading blank
    // is skipped. 9999999999 clamps to INT32_MAX.
    const NUMBER_CASE cases[] = {
        {"0x1F", 0, 0.0f},
        {"12abc", 12, 12.0f},
        {"-1", -1, -1.0f},
        {"1e1", 1, 10.0f},
        {" 2.75", 2, 2.75f},
        {"", 0, 0.0f},
        {"9999999999", INT32_MAX, 9999999999.0f},
    };
    for (const NUMBER_CASE& c : cases) {
        // Two entries that take any number: the values of the others are held to a range.
        std::string config = std::string("<config><delete_saves var=\"") + c.text +
                             "\" /><time_for_show_hint_frame_choise var=\"" + c.text + "\" /></config>";
        // Each pass overwrites config.xml with only the two entries, so one case's values cannot
        // carry into the next.
        Write("config.xml", config);
        Load();
        EXPECT_EQ(cfgDeleteSaves, c.integer) << c.text;
        EXPECT_EQ(cfgTimeForShowHintFrameChoise, c.real) << c.text;
    }
}

TEST_F(TablesTest, ConfigValuesTheLayoutCannotUseGiveWayToTheDefaults) {
    WriteDefaults();
    struct RANGE_CASE {
        const char* key;
        const char* text;
        double read; // what the global holds afterwards
    };
    // Each row gives the text written into one key and the value the global must hold after the
    // load. For example, opt_size_DRY set to -3 falls back to 0.85, while opt_size_DRX set to 1.5
    // is kept.
    const RANGE_CASE cases[] = {
        {"opt_size_ULX", "1e38", 0.1},
        {"opt_size_DRY", "-3", 0.85},
        {"opt_size_DRX", "1.5", 1.5},
        {"offset_from_page", "-2147483648", 65},
        {"count_pixel_for_frame", "2147483647", 20},
        {"count_pixel_for_frames_offset", "-40", -40},
        {"size_of_frames_in_percent", "1e9", 0.6},
        {"frames_extra_boundbox", "-1", 1.3},
        {"max_frame_rotation", "1e38", 0},
        {"white_splain_extra", "-70", 70},
        {"button_sokand_cancel_identy", "1e38", 0.45},
        {"max_save", "-1", 150},
        {"max_save", "0", 0},
        {"time_for_reset_video_mode", "0", 15},
        {"collector_1", "-5", 10},
        {"font_main_color", "-2147483648", -2147483648.0},
    };
    for (const RANGE_CASE& c : cases) {
        // Starts from the defaults so that only one key differs; the value between the opening
        // quote and the next quote is swapped for the case text.
        std::string config = DEFAULT_CONFIG_XML;
        const std::string open = std::string("<") + c.key + " var=\"";
        const size_t at = config.find(open) + open.size();
        config.replace(at, config.find('"', at) - at, c.text);
        Write("config.xml", config);
        const std::string log = Load();
        // A refused value is recognised by a log line that starts with the file name and the key.
        const bool refused = log.find(std::string("config.xml: ") + c.key) != std::string::npos;
        double value = 0;
        // Floats and integers need two loops because each braced list of pairs must have a single
        // element type, float* in this one and int32_t* in the next.
        for (auto [key, global] : {std::pair{"opt_size_ULX", &cfgOptSizeULX},
                                   {"opt_size_DRY", &cfgOptSizeDRY},
                                   {"opt_size_DRX", &cfgOptSizeDRX},
                                   {"size_of_frames_in_percent", &cfgSizeOfFramesInPercent},
                                   {"frames_extra_boundbox", &cfgFramesExtraBoundbox},
                                   {"max_frame_rotation", &cfgMaxFrameRotation},
                                   {"button_sokand_cancel_identy", &cfgButtonSokandCancelIdenty},
                                   {"time_for_reset_video_mode", &cfgTimeForResetVideoMode}})
            if (!strcmp(key, c.key)) value = *global;
        for (auto [key, global] : {std::pair{"offset_from_page", &cfgOffsetFromPage},
                                   {"count_pixel_for_frame", &cfgCountPixelForFrame},
                                   {"count_pixel_for_frames_offset", &cfgCountPixelForFramesOffset},
                                   {"white_splain_extra", &cfgWhiteSplainExtra},
                                   {"max_save", &cfgMaxSave},
                                   {"collector_1", &cfgCollector1},
                                   {"font_main_color", &cfgFontMainColor}})
            if (!strcmp(key, c.key)) value = *global;
        EXPECT_FLOAT_EQ(value, c.read) << c.key << " " << c.text;
        // A value inside its range is kept as written; every colour is one, and 0 saves is allowed.
        const bool kept = c.read == XmlParseDouble(c.text);
        EXPECT_EQ(refused, !kept) << c.key << " " << c.text << "\n" << log;
    }
}

TEST_F(TablesTest, ResourceSectionsAreReadByPosition) {
    WriteDefaults();
    std::string resource = DEFAULT_RESOURCE_XML;
    // Renamed entries change nothing; swapped ones swap their values.
    resource = Replace(resource, "<button_over var=", "<x var=");
    resource = Replace(resource, "<x1 var=\"x1_button.png\" />\n<x2 var=\"x2_button.png\" />",
                       "<x2 var=\"x2_button.png\" />\n<x1 var=\"x1_button.png\" />");
    // A section moved to the end reads the same; a short section leaves its tail empty.
    resource =
        Replace(resource, "<author_screen>\n<blue_pic var=\"avtor_fon.png\" />\n</author_screen>\n", "");
    resource = Replace(resource, "</resource>",
                       "<author_screen>\n<blue_pic var=\"avtor_fon.png\" />\n</author_screen>\n</resource>");
    resource = Replace(resource, "<mouse_2 var=\"windows_FAQ_fon3.png\" />\n", "");
    // A child missing in the middle shifts the later ones.
    resource = Replace(resource, "<prev_page var=\"button_left.png\" />\n", "");
    // A comment after the root element must not upset the parse.
    resource += "<!-- after the root -->";
    // The three byte-order-mark bytes are dropped, so the file must also load without them.
    Write("resource.xml", resource.substr(3)); // no byte-order mark
    Load();
    EXPECT_STREQ(chSndButtonOver, "button_over.ogg");
    EXPECT_STREQ(chFlyFrameX1, "x2_button.png");
    EXPECT_STREQ(chFlyFrameX2, "x1_button.png");
    EXPECT_STREQ(chAuthorBluePic, "avtor_fon.png");
    EXPECT_STREQ(chFaqMouse, "windows_FAQ_fon2.png");
    EXPECT_STREQ(chFaqMouse2, "");
    EXPECT_STREQ(chSaveDelete, "button_trash.png");
    EXPECT_STREQ(chNextPage, "button_right.png");
    EXPECT_STREQ(chPrevPage, "lenolium.jpg");
    EXPECT_STREQ(chLinoleum, "");
}

TEST_F(TablesTest, ProgressFileIsTheRootsFirstChild) {
    WriteDefaults();
    // With progress_file gone, fonts becomes the root's first child. It has no var attribute, so
    // the progress file name becomes empty.
    Write("resource.xml", Replace(DEFAULT_RESOURCE_XML, "<progress_file var=\"Progress.xml\" />\n", ""));
    Load();
    EXPECT_STREQ(chProgressFile, ""); // fonts comes first now, and it has no var
    EXPECT_STREQ(chBigFont, "Font_big.fnt");

    // The root's name, the child's name and later progress_file entries are all ignored: only the
    // first child's var counts.
    Write("resource.xml", "<r><anything var=\"mine.xml\" /><progress_file var=\"other.xml\" /></r>");
    Load();
    EXPECT_STREQ(chProgressFile, "mine.xml");
}

// Cutting a table anywhere never crashes and never yields a value that was not in the file:
// every value is either complete or missing.
TEST_F(TablesTest, TruncatedTablesKeepWhatCameBeforeTheCut) {
    WriteDefaults();
    const std::string config = DEFAULT_CONFIG_XML;
    // A cut every third byte probes most positions within tags and values while keeping the loop
    // short.
    for (size_t cut = 0; cut < config.size(); cut += 3) {
        Write("config.xml", config.substr(0, cut));
        Load();
        EXPECT_TRUE(cfgMeditation4 == 180000 || cfgMeditation4 == 0) << cut << ": " << cfgMeditation4;
        EXPECT_TRUE(cfgFontMainColor == static_cast<int32_t>(0xFF2E4577) || cfgFontMainColor == 0) << cut;
        EXPECT_TRUE(cfgSizeOfFramesInPercent == 0.6f || cfgSizeOfFramesInPercent == 0.0f) << cut;
        // sage_6 is the last entry of the defaults, so once it has been read everything before it,
        // max_save included, must have been read too.
        if (cfgSage6 == 100) {
            EXPECT_EQ(cfgMaxSave, 150) << cut;
        }
    }
    const std::string strings = DEFAULT_STRINGS_XML;
    for (size_t cut = 0; cut < strings.size(); cut += 97) {
        Write("strings.xml", strings.substr(0, cut));
        Load();
        // strChangePlayer is never null after a load, so dereferencing it here is fine; it is
        // either empty or the whole text.
        EXPECT_TRUE(*strChangePlayer == '\0' || strcmp(strChangePlayer, "Выбор игрока") == 0) << cut;
    }
    // A broken tag in the middle keeps the values before it.
    Write("config.xml", Replace(config, "<delete_saves var=\"0\" />", "<delete_saves var=\"0\" </oops>"));
    Load();
    EXPECT_EQ(cfgMaxSave, 150);
    EXPECT_EQ(cfgSage6, 0);
}

// One row: an edited text, the built-in text it replaces, and whether the two take the same printf
// arguments.
struct FORMAT_CASE {
    const char* text;
    const char* reference;
    bool same;
};

TEST(SameConversions, AcceptsOnlyTheArgumentsOfTheReference) {
    // Each conversion must match the reference in kind and modifiers, and the count must match
    // too. %d stands for %i, and %0*i must stay %0*i. Width, precision, the minus flag, length
    // letters, positional arguments and %n are all refused. %% is a literal and counts for
    // nothing, but a lone trailing % is refused.
    const FORMAT_CASE cases[] = {
        {"Привет, %s!", "Добро пожаловать, %s!", true},
        {"%i", "Добро пожаловать, %s!", false},
        {"Счёт %n", "счёт: %i", false},
        {"Счёт %d", "счёт: %i", true},
        {"Счёт %5i", "счёт: %i", false},
        {"Счёт %999999999i", "счёт: %i", false},
        {"Счёт %.999999999i", "счёт: %i", false},
        {"Счёт %-i", "счёт: %i", false},
        {"Время %0*i-%999999999i", "Время:\t\t%0*i:%0*i", false},
        {"Время %*i-%0*i", "Время:\t\t%0*i:%0*i", false},
        {"Счёт %ld", "счёт: %i", false},
        {"Счёт %1$i", "счёт: %i", false},
        {"%i %i", "счёт: %i", false},
        {"Счёт", "счёт: %i", false},
        {"100%% %i", "счёт: %i", true},
        {"100%", "Настройки", false},
        {"Время %0*i-%0*i", "Время:\t\t%0*i:%0*i", true},
        {"Время %0*i-%0*s", "Время:\t\t%0*i:%0*i", false},
        {"Время %i:%i", "Время:\t\t%0*i:%0*i", false},
        {"%s", "Настройки", false},
        {"Опции", "Настройки", true},
    };
    for (const FORMAT_CASE& c : cases)
        EXPECT_EQ(SameConversions(c.text, c.reference), c.same) << c.text << " / " << c.reference;
}

TEST_F(TablesTest, EditedFormatTextsThatTakeOtherArgumentsFallBack) {
    WriteDefaults();
    std::string strings = DEFAULT_STRINGS_XML;
    // Dropping the exclamation mark keeps the single %s, so the edited text is used.
    strings = Replace(strings, "<main_header var=\"Добро пожаловать, %s!\" />",
                      "<main_header var=\"Привет, %s\" />");
    // Conversions that differ from the built-in %i make the entry fall back to the built-in text
    // and put its key in the log.
    strings = Replace(strings, "<score_up var=\"счёт: %i\" />", "<score_up var=\"счёт: %s%n\" />");
    strings = Replace(strings, "<settings_header var=\"Настройки\" />", "<settings_header var=\"%s%s%s\" />");
    strings = Replace(strings, "<change_screen_count var=\"Количество кусочков %i\" />",
                      "<change_screen_count var=\"\" />");
    strings = Replace(strings, "</strings>",
                      "<copyright1 var=\"(c) %s\" />\n<copyright2 var=\"(c) 100%%\" />\n</strings>");
    Write("strings.xml", strings);
    std::string log = Load();
    EXPECT_STREQ(strMainHeader, "Привет, %s");
    EXPECT_STREQ(strScoreUp, "счёт: %i");
    EXPECT_STREQ(strSettingsHeader, "Настройки");
    EXPECT_STREQ(strChangeScreenCount, ""); // a missing text stays empty and prints nothing
    ASSERT_NE(strCopyright1, nullptr);
    EXPECT_STREQ(strCopyright1, "");
    EXPECT_STREQ(strCopyright2, "(c) 100%%");
    EXPECT_NE(log.find("score_up"), std::string::npos);
}

TEST_F(TablesTest, OptionalTextsAndTheWindowTitle) {
    WriteDefaults();
    std::string strings = DEFAULT_STRINGS_XML;
    Write("strings.xml",
          Replace(strings, "</strings>",
                  "<error_play_url var=\"\" />\n<wnd_name value=\"Окно&#10;два\tслова\" />\n</strings>"));
    Load();
    ASSERT_NE(chTEXT_ERROR_MESSAGE_PLAY_URL, nullptr);
    EXPECT_STREQ(chTEXT_ERROR_MESSAGE_PLAY_URL, "");
    EXPECT_EQ(strCopyright1, nullptr);
    EXPECT_STREQ(title, "Окно\nдва слова");

    // A wnd_name without its attribute empties the title.
    Write("strings.xml", Replace(strings, "</strings>", "<wnd_name var=\"x\" />\n</strings>"));
    Load();
    EXPECT_STREQ(title, "");
    EXPECT_EQ(chTEXT_ERROR_MESSAGE_PLAY_URL, nullptr); // reset by every load
}

TEST_F(TablesTest, LongTitleIsCutAtACharacterBoundary) {
    WriteDefaults();
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += "Я"; // two bytes each: 59 bytes would split the 30th letter
    Write("strings.xml",
          Replace(DEFAULT_STRINGS_XML, "</strings>", "<wnd_name value=\"" + name + "\" />\n</strings>"));
    Load();
    EXPECT_EQ(strlen(title), 58u);
    EXPECT_EQ(std::string(title), name.substr(0, 58));

    Write("strings.xml",
          Replace(DEFAULT_STRINGS_XML, "</strings>", "<wnd_name value=\"a" + name + "\" />\n</strings>"));
    Load();
    EXPECT_EQ(strlen(title), 59u);
}

} // namespace

namespace {

// The values a load left in a few globals of each table, among them texts whose tabs and line
// breaks only read back right through the file's own reading rules.
struct TABLE_SNAPSHOT {
    // Values are copied into strings so that a later load, which may repoint the globals, cannot
    // change a snapshot that has already been taken.
    std::string font, book, progress, header, score, resolution;
    int32_t fontSpace, color;
    float frameRotation;
    bool operator==(const TABLE_SNAPSHOT&) const = default;
};

// The chosen fields span all three tables. They include texts with tabs and &#10; and a config
// float, so a read from memory that skipped the file's reading rules would differ.
TABLE_SNAPSHOT Snapshot() {
    return {chFont,
            chBook5_3,
            chProgressFile,
            strMainHeader,
            strScoreBoardItemScore,
            strDialogSelectResolutionSystem,
            iFontSpace,
            cfgColorBackground1,
            cfgMaxFrameRotation};
}

// An installed game's data folder cannot be written. A working directory that no longer
// exists refuses every write, whoever runs the test (root writes through read-only modes).
TEST_F(TablesTest, UnwritableFolderReadsTheBuiltInTablesFromMemory) {
    Load();
    const TABLE_SNAPSHOT fromFiles = Snapshot();
    ASSERT_FALSE(fromFiles.font.empty());

    // The directory is made, entered and then removed, so the working directory no longer exists
    // and every write into it fails.
    const fs::path gone = folder / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    fs::remove(gone);
    const std::string log = Load();
    // The working directory is restored before any check, so a failing assertion cannot leave
    // later code inside the removed folder.
    fs::current_path(folder);

    EXPECT_NE(log.find("RESOURCE LOADING   OK"), std::string::npos);
    // Loading from memory must give exactly what loading the written files gave.
    EXPECT_TRUE(Snapshot() == fromFiles);
    EXPECT_EQ(strCopyright1, nullptr); // the defaults have none
    EXPECT_STREQ(title, "Kolvaro 2");
    EXPECT_EQ(Snapshot().score, "Очки:   %i"); // the file's tabs read as blanks here too
    // Each table reports once that its built-in copy is being used instead of a file.
    for (const char* name : {"resource.xml", "config.xml", "strings.xml"})
        EXPECT_NE(log.find(std::string(name) + " cannot be written here: the built-in table is used"),
                  std::string::npos)
            << log;
}

// A table beyond its bound (grown here as a sparse file after its valid bytes) is read as an
// unreadable one: its values missing, the file left as it is, one log line.
TEST_F(TablesTest, ATableBeyondItsBoundIsReadAsAnUnreadableOne) {
    // Each case pairs a table's file name with a check that some value from that file was actually
    // loaded.
    const struct {
        const char* name;
        std::function<bool()> valuesRead;
    } cases[] = {
        {"resource.xml", [] { return chGuiPack != nullptr && *chGuiPack != 0; }},
        {"config.xml", [] { return cfgMaxSave != 0; }},
        {"strings.xml", [] { return strMainHeader != nullptr && *strMainHeader != 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDefaults();
        Load();
        ASSERT_TRUE(c.valuesRead());
        // The file grows past the bound with zero bytes after its valid content, so only its size,
        // not its XML, makes it unreadable.
        ASSERT_EQ(truncate(c.name, static_cast<off_t>(MAX_TABLE_BYTES + 1)), 0);
        const std::string log = Load();
        EXPECT_FALSE(c.valuesRead());
        EXPECT_NE(
            log.find(std::string(c.name) + " holds more than " + std::to_string(MAX_TABLE_BYTES) + " bytes"),
            std::string::npos)
            << log;
        // The oversized file keeps its size: it is neither cut back nor rewritten.
        EXPECT_EQ(fs::file_size(c.name), MAX_TABLE_BYTES + 1);
    }
}

// A write of a missing table cut short leaves its temporary file in the data folder: the
// next start removes those of the tables, and nothing else there.
TEST_F(TablesTest, StartRemovesTheLeftoversOfInterruptedTableWrites) {
    WriteDefaults();
    // Names of the form table name + ".tmp" + six characters, dated an hour back so they count as
    // older than this start.
    const char* orphans[] = {"config.xml.tmpAb12Cd", "resource.xml.tmp000000", "strings.xml.tmpQwErTy"};
    // Written there by no one but the player, a file of the per-user folder, a table write
    // newer than the start, and a folder.
    const char* kept[] = {"pzls.xml.tmpAB12CD", "LC.pzl.tmpAB12CD", "1.pzl.tmpAB12CD", "config.xml.tmp",
                          "config.xml.bak.tmpAB12CD"};
    const char* fresh = "config.xml.tmpNEW123";
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : orphans) {
        Write(name, "half");
        fs::last_write_time(name, hourAgo);
    }
    for (const char* name : kept) {
        Write(name, "mine");
        fs::last_write_time(name, hourAgo);
    }
    Write(fresh, "mine");
    // Dated an hour ahead, so it counts as a write newer than the start and must survive even
    // though its name matches.
    fs::last_write_time(fresh, fs::file_time_type::clock::now() + std::chrono::hours(1));
    // A directory with an orphan-like name must be left in place; only files are removed.
    fs::create_directories("strings.xml.tmpABCDEF");
    const std::string log = Load();
    for (const char* name : orphans) {
        EXPECT_FALSE(fs::exists(name)) << name;
        // The log names each removed file with a "./" prefix.
        EXPECT_NE(log.find(std::string("removed the unfinished write ./") + name), std::string::npos) << log;
    }
    for (const char* name : kept)
        EXPECT_EQ(Read(name), "mine") << name;
    EXPECT_EQ(Read(fresh), "mine");
    EXPECT_TRUE(fs::is_directory("strings.xml.tmpABCDEF"));
}

// The data set builder writes the three tables with the same bytes as the game's writers.
TEST_F(TablesTest, DefaultTablesAreWrittenIntoAnyFolder) {
    // A trailing separator after a folder that does not exist makes the call return false.
    ASSERT_TRUE(SaveDefaultTables((folder / "set").string() + "/") == false); // no such folder
    fs::create_directories(folder / "set");
    // Once the folder exists, a path without a trailing separator works too, and the files match
    // the built-in bytes.
    ASSERT_TRUE(SaveDefaultTables((folder / "set").string()));
    fs::current_path(folder / "set");
    EXPECT_EQ(Read("resource.xml"), DEFAULT_RESOURCE_XML);
    EXPECT_EQ(Read("config.xml"), DEFAULT_CONFIG_XML);
    EXPECT_EQ(Read("strings.xml"), DEFAULT_STRINGS_XML);
}

} // namespace
