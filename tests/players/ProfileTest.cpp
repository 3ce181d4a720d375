/*
 * Tests the player profile against a temporary per-user folder. It covers how the current player
 * is chosen at start from the last-player file, how the data folder and default player are
 * created, loading and saving the settings record with the video mode it carries, listing,
 * changing and deleting player folders, removing the leftovers of interrupted writes, and the
 * greeting text. Each test points XDG_DATA_HOME at the temporary home and sets the shared game
 * object's display fields before it makes a PROFILE, because the constructor reads both.
 */
#include "GAME/players/Profile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "GAME/players/PlayerName.h"
#include "GAME/tables/Tables.h"
#include "ST/Game.h"
#include "ST/SystemServices.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// If the write fails, the ASSERT ends only this helper, not the calling test.
void WriteRecord(const fs::path& folder, const PUZZLE_PLAYER_PROFILE& r) {
    fs::create_directories(folder);
    ASSERT_EQ(0, r.WriteFile(folder / "set.bin"));
}

// Follows the list from head through next until it reaches null, so an empty list gives an empty
// vector.
std::vector<std::string> Names(FILE_ITEM* head) {
    std::vector<std::string> names;
    for (FILE_ITEM* i = head; i != nullptr; i = i->next)
        names.push_back(i->name);
    return names;
}

// A per-user folder in a temporary home; the game object shows a 1440x900 window on a
// 1920x1080 desktop unless a test says otherwise.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test if the temporary folder could not be made.
        ASSERT_FALSE(folder.dir.empty());
        home = folder.dir;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        maker = home / "Tarnhill";
        data = maker / "Kolvaro 2";
        // The game object is shared between tests, so every display field the profile reads is set
        // again here.
        game = ZGAMENAME;
        game->desktopW = 1920;
        game->desktopH = 1080;
        game->resX = 1440;
        game->resY = 900;
        game->resolution = 1440 * 900;
        game->FullScreen = false;
    }
    // The engine makes the data folder before the player comes up.
    void MakeDataFolder() { fs::create_directories(data); }

    TEMP_FOLDER folder{"profile"};
    fs::path home, maker, data;
    ZIN::ST_GAME* game = nullptr;
};

} // namespace

TEST_F(ProfileTest, FreshUserGetsTheDefaultPlayerSilently) {
    MakeDataFolder();
    PROFILE profile(nullptr);

    EXPECT_EQ("Игрок", profile.GetPlayerName());
    EXPECT_EQ("Игрок", ReadFileBytes(data / "LC.pzl"));
    EXPECT_TRUE(fs::is_directory(data / "Игрок"));
    EXPECT_FALSE(fs::exists(data / "Игрок" / "set.bin")); // written when the shell applies it
    // The player folder path ends with a separator.
    EXPECT_EQ((data / "Игрок/").string(), profile.GetPlayerFolder());
    EXPECT_EQ(nullptr, profile.GetManager());

    PUZZLE_PLAYER_PROFILE* r = profile.GetSettings();
    // A fresh record takes the window's pixel count, 1440 x 900 = 1296000, as its video mode, and
    // full screen is off because the game is windowed.
    EXPECT_EQ(1296000, r->videoMode);
    EXPECT_EQ(0, r->fullScreen);
    EXPECT_EQ(1, r->gameCursor);
    EXPECT_EQ(-1, r->backgroundColor);
}

TEST_F(ProfileTest, MissingDataFolderIsCreatedWithTheDefaultPlayer) {
    // No data folder exists yet, so the constructor creates both the maker folder and the data
    // folder.
    PROFILE profile(nullptr);
    EXPECT_TRUE(fs::is_directory(maker));
    EXPECT_TRUE(fs::is_directory(data / "Игрок"));
    EXPECT_EQ("Игрок", ReadFileBytes(data / "LC.pzl"));
    EXPECT_EQ(data.string(), profile.dataFolder);
    EXPECT_NE(nullptr, profile.GetManager()); // the selection screen greets the first start
}

TEST_F(ProfileTest, LastPlayersRecordIsLoadedButTheModeFollowsTheGame) {
    MakeDataFolder();
    WriteFileBytes(data / "LC.pzl", "Anna");
    PUZZLE_PLAYER_PROFILE stored;
    // The stored record asks for 1024 x 768 (786432) full screen.
    stored.SetDefaults(786432, true);
    stored.collectedPieces = 4321;
    stored.totalScore = 99;
    stored.fastCollector = 1;
    WriteRecord(data / "Anna", stored);

    // The game runs at desktop size in full screen, so the loaded record's mode becomes 0, the
    // desktop mode, while its other fields such as the piece count stay as loaded.
    game->resolution = 1920 * 1080; // the desktop size
    game->FullScreen = true;
    PROFILE profile(nullptr);

    EXPECT_EQ("Anna", profile.GetPlayerName());
    PUZZLE_PLAYER_PROFILE* r = profile.GetSettings();
    EXPECT_EQ(4321u, r->collectedPieces);
    EXPECT_EQ(1, r->fastCollector);
    EXPECT_EQ(0, r->videoMode);
    EXPECT_EQ(1, r->fullScreen);
    // The current player's score comes from the settings in memory.
    EXPECT_EQ(99, profile.GetScore("Anna"));
}

TEST_F(ProfileTest, LastPlayerWithoutFolderGetsDefaultsAndAFolder) {
    MakeDataFolder();
    WriteFileBytes(data / "LC.pzl", "Boris");
    PROFILE profile(nullptr);

    EXPECT_EQ("Boris", profile.GetPlayerName());
    EXPECT_TRUE(fs::is_directory(data / "Boris"));
    // A player without a record gets the default settings: help shown and music at 0.3.
    EXPECT_EQ(1, profile.GetSettings()->showHelp);
    EXPECT_FLOAT_EQ(0.3f, profile.GetSettings()->musicVolume);

    profile.SaveSettings();
    PUZZLE_PLAYER_PROFILE back;
    ASSERT_EQ(0, back.ReadFile(data / "Boris" / "set.bin"));
    EXPECT_EQ(1, back.gameCursor);
}

TEST_F(ProfileTest, UnusableNameInLastPlayerFileFallsBackToTheDefaultPlayer) {
    // The names are empty, dot names, hold a separator, end in a newline, hold a NUL byte or are a
    // single control character. The length-taking string constructor keeps the NUL.
    const std::string names[] = {"", ".", "..", "a/b", "..\\x", "Anna\n", std::string("An\0na", 5), "\x7f"};
    for (const std::string& name : names) {
        // The home is wiped each round so nothing from the previous name remains.
        fs::remove_all(home);
        MakeDataFolder();
        WriteFileBytes(data / "LC.pzl", name);
        PROFILE profile(nullptr);
        // Saving checks that the record lands in the default player's folder and never in the data
        // or maker folder. An empty name or ".." joined to the data path would resolve to those.
        profile.SaveSettings();

        EXPECT_EQ("Игрок", profile.GetPlayerName()) << name;
        EXPECT_EQ("Игрок", ReadFileBytes(data / "LC.pzl")) << name;
        EXPECT_TRUE(fs::exists(data / "Игрок" / "set.bin")) << name;
        EXPECT_FALSE(fs::exists(data / "set.bin")) << name;
        EXPECT_FALSE(fs::exists(maker / "set.bin")) << name;
    }
}

TEST_F(ProfileTest, NamesLongerThanAFolderNameAndNonFilesAreRefused) {
    // The limit is 255 bytes. "Ж" takes two bytes in UTF-8, so 128 + 2 + 126 = 256 bytes, one too
    // many.
    EXPECT_TRUE(IsValidPlayerName(std::string(255, 'a')));
    EXPECT_FALSE(IsValidPlayerName(std::string(256, 'a')));
    EXPECT_FALSE(IsValidPlayerName(std::string(128, 'a') + "Ж" + std::string(126, 'a')));

    // A last-player file too long for a folder, or a FIFO that would block the start.
    for (int kind = 0; kind < 2; ++kind) {
        fs::remove_all(home);
        MakeDataFolder();
        if (kind == 0)
            WriteFileBytes(data / "LC.pzl", std::string(300, 'a'));
        else
            ASSERT_EQ(0, mkfifo((data / "LC.pzl").c_str(), 0600));
        PROFILE profile(nullptr);
        EXPECT_EQ("Игрок", profile.GetPlayerName()) << kind;
    }
}

TEST_F(ProfileTest, FailedSettingsWriteIsLoggedNotReportedSaved) {
    MakeDataFolder();
    PROFILE profile(nullptr);
    const fs::path setBin = data / "Игрок" / "set.bin";
    fs::create_directories(setBin / "inner"); // a folder in its place cannot be replaced
    testing::internal::CaptureStdout();
    profile.SaveSettings();
    const std::string log = testing::internal::GetCapturedStdout();
    // The failure line names the full path of the settings file.
    EXPECT_NE(std::string::npos, log.find("Settings not saved " + setBin.string())) << log;
    EXPECT_EQ(std::string::npos, log.find("Saved ")) << log;
}

TEST_F(ProfileTest, StartRemovesOnlyTheLeftoversOfInterruptedWrites) {
    const char* savedProgress = chProgressFile;
    // A known progress-file name lets its leftovers be recognised; the old value is put back after
    // the profile is made.
    chProgressFile = "Progress.xml";
    MakeDataFolder();
    WriteFileBytes(data / "LC.pzl", "Anna");
    fs::create_directories(data / "Anna");
    // Leftovers are a name the game writes (the last-player file, game.xml, set.bin, a numbered
    // save, the progress file or a .bak2 of it) followed by .tmp and six characters, with a write
    // time before the start.
    const fs::path orphans[] = {data / "LC.pzl.tmpAb12Cd",
                                data / "game.xml.tmpQwErTy",
                                data / "Anna" / "set.bin.tmpXYZ789",
                                data / "Anna" / "3.pzl.tmp000000",
                                data / "Anna" / "Progress.xml.tmpaaaaaa",
                                data / "Anna" / "Progress.xml.bak2.tmpbbbbbb"};
    // The player's own files that merely look like temporary ones, and a write of another
    // moment than an interrupted one: newer than the start.
    const fs::path kept[] = {data / "notes.tmpAB12CD",
                             data / "Anna" / "my.pzl.tmpAB12CD",
                             data / "Anna" / "0.pzl.tmpAB12CD",
                             data / "Anna" / "Progress.xml.old.tmpAB12CD",
                             data / "notes.tmp",
                             data / "Anna" / "a.tmpfile",
                             data / "Anna" / "x.tmp12345",
                             data / "Anna" / "1.pzl"};
    const fs::path fresh = data / "Anna" / "set.bin.tmpNEW123";
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& p : orphans) {
        WriteFileBytes(p, "half");
        fs::last_write_time(p, hourAgo);
    }
    for (const fs::path& p : kept) {
        WriteFileBytes(p, "mine");
        fs::last_write_time(p, hourAgo);
    }
    WriteFileBytes(fresh, "mine");
    // Dated an hour ahead, this file is newer than the start, so it counts as a write in progress
    // rather than a leftover.
    fs::last_write_time(fresh, fs::file_time_type::clock::now() + std::chrono::hours(1));
    // A directory with a temporary-looking name is never removed.
    fs::create_directories(data / "Anna" / "dir.tmpABCDEF");
    testing::internal::CaptureStdout();
    PROFILE profile(nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    chProgressFile = savedProgress;
    EXPECT_EQ("Anna", profile.GetPlayerName());
    for (const fs::path& p : orphans) {
        EXPECT_FALSE(fs::exists(p)) << p;
        // Each removal is logged under the file's name.
        EXPECT_NE(std::string::npos, log.find(p.filename().string())) << log;
    }
    for (const fs::path& p : kept)
        EXPECT_EQ("mine", ReadFileBytes(p)) << p;
    EXPECT_EQ("mine", ReadFileBytes(fresh));
    EXPECT_TRUE(fs::is_directory(data / "Anna" / "dir.tmpABCDEF"));
}

TEST_F(ProfileTest, EmptyDefaultNameNeverMakesTheDataFolderAPlayer) {
    // A static array keeps the pointed-to text alive for as long as the profile can use it.
    static char empty[] = "";
    auto saved = strDefaultPlayerName;
    strDefaultPlayerName = empty;
    MakeDataFolder();
    {
        PROFILE profile(nullptr);
        profile.SaveSettings();
        // With the default name empty, the player still comes up as the default player.
        EXPECT_EQ("Игрок", profile.GetPlayerName());
    }
    strDefaultPlayerName = saved;
    EXPECT_EQ("Игрок", ReadFileBytes(data / "LC.pzl"));
    EXPECT_FALSE(fs::exists(data / "set.bin"));
}

TEST_F(ProfileTest, SavingMapsTheVideoModeForTheDisplayConfiguration) {
    MakeDataFolder();
    PROFILE profile(nullptr);
    PUZZLE_PLAYER_PROFILE* r = profile.GetSettings();
    const fs::path setBin = data / "Игрок" / "set.bin";

    const struct {
        int32_t mode;
        uint8_t full;
        int w, h;
        bool gameFull;
        uint8_t recordFull;
    } cases[] = {
        {0, 0, 1920, 1080, true, 1},      // desktop: always full screen
        {786432, 0, 1024, 768, false, 0}, // named modes keep the record's flag
        {2073600, 1, 1920, 1080, true, 1},
        {12345, 1, 1440, 900, false, 0}, // unknown: the game's own mode and flag
    };
    for (const auto& c : cases) {
        // Every case starts from the same windowed 1440 x 900 game.
        game->resX = 1440;
        game->resY = 900;
        game->FullScreen = false;
        r->videoMode = c.mode;
        r->fullScreen = c.full;
        profile.SaveSettings();

        EXPECT_EQ(c.w, game->resX) << c.mode;
        EXPECT_EQ(c.h, game->resY) << c.mode;
        EXPECT_EQ(c.w * c.h, game->resolution) << c.mode;
        EXPECT_EQ(c.gameFull, game->FullScreen) << c.mode;
        EXPECT_EQ(c.recordFull, r->fullScreen) << c.mode;
        // Saving also writes game.xml in the data folder.
        EXPECT_TRUE(fs::exists(data / "game.xml"));

        PUZZLE_PLAYER_PROFILE file;
        ASSERT_EQ(0, file.ReadFile(setBin));
        EXPECT_EQ(c.mode, file.videoMode);
        EXPECT_EQ(c.full, file.fullScreen) << "set.bin holds the flag from before the mapping";
    }
}

TEST_F(ProfileTest, ScoresComeFromMemoryForTheCurrentPlayerAndFromSetBinForOthers) {
    MakeDataFolder();
    PUZZLE_PLAYER_PROFILE other;
    // As an int this is negative, so the score read back is the stored bits, not a value clamped
    // to the int range.
    other.totalScore = 0x80000001u;
    WriteRecord(data / "Boris", other);
    fs::create_directories(data / "Empty");
    PUZZLE_PLAYER_PROFILE outside;
    outside.totalScore = 77;
    WriteRecord(maker, outside); // Tarnhill/set.bin, reachable only through ".."

    PROFILE profile(nullptr);
    profile.GetSettings()->totalScore = 500;
    EXPECT_EQ(500, profile.GetScore("Игрок")); // no set.bin yet
    EXPECT_EQ(static_cast<int>(0x80000001u), profile.GetScore("Boris"));
    // A folder without a record and a name with no folder both give -1.
    EXPECT_EQ(-1, profile.GetScore("Empty"));
    EXPECT_EQ(-1, profile.GetScore("Nobody"));
    // Any name that is not a single folder name gives -1, so the maker folder's record is never
    // reached.
    for (const char* bad : {"", ".", "..", "../Kolvaro 2/Boris", "Boris/"})
        EXPECT_EQ(-1, profile.GetScore(bad)) << bad;
}

TEST_F(ProfileTest, PlayerListHoldsEveryUsableFolderLastFoundFirst) {
    MakeDataFolder();
    // The name holding a tab is not a usable folder, and a plain file is not a folder, so neither
    // is listed.
    for (const char* name : {"Anna", "Boris", "Vera", "bad\tname"})
        fs::create_directories(data / name);
    PROFILE profile(nullptr); // adds the default player's folder
    WriteFileBytes(data / "notes.txt", "not a player");

    FILE_ITEM* list = profile.ListPlayerFolders();
    std::vector<std::string> names = Names(list);
    ASSERT_EQ(4u, names.size());
    // The default player's folder, made by the constructor, comes first, and the others follow in
    // reverse order of finding.
    EXPECT_EQ((std::vector<std::string>{"Игрок", "Vera", "Boris", "Anna"}), names);
    // Indexes descend along the list.
    EXPECT_GT(list->index, list->next->index);

    profile.FreePlayerList();
    // Listing again after freeing gives the same names, with no entries left over from the first
    // list.
    EXPECT_EQ(names, Names(profile.ListPlayerFolders())); // rebuilt, not appended
}

TEST_F(ProfileTest, ChangingPlayerWritesLastPlayerAndANewRecord) {
    MakeDataFolder();
    // The longer previous name checks that the file is rewritten to exactly the new name with no
    // tail left.
    WriteFileBytes(data / "LC.pzl", "A much longer previous name");
    PROFILE profile(nullptr);
    profile.GetSettings()->totalScore = 12;

    ASSERT_TRUE(profile.ChangePlayer("Anna"));
    EXPECT_EQ("Anna", ReadFileBytes(data / "LC.pzl"));
    EXPECT_TRUE(fs::exists(data / "Anna" / "set.bin"));
    // The new player starts at zero; the previous player's 12 is not carried over.
    EXPECT_EQ(0u, profile.GetSettings()->totalScore);

    // A refused name leaves both the current player and the last-player file unchanged.
    for (const char* bad : {"", "..", "x/y", "x\\y"}) {
        EXPECT_FALSE(profile.ChangePlayer(bad)) << bad;
        EXPECT_EQ("Anna", profile.GetPlayerName());
        EXPECT_EQ("Anna", ReadFileBytes(data / "LC.pzl"));
    }
}

TEST_F(ProfileTest, DeleteRefusesNamesThatAreNotOnePlayerFolder) {
    MakeDataFolder();
    fs::create_directories(data / "Anna");
    fs::create_directories(data / "a" / "b");
    PROFILE profile(nullptr);

    // Only one direct child folder of the data folder can be deleted. These are empty, dot names,
    // two levels deep, the data folder reached through .., or hold a backslash.
    for (const char* bad : {"", ".", "..", "a/b", "../Kolvaro 2", "a\\b"})
        EXPECT_FALSE(profile.DeletePlayerFolder(bad)) << bad;
    EXPECT_TRUE(fs::is_directory(data / "Anna"));
    EXPECT_TRUE(fs::is_directory(data / "a" / "b"));
    EXPECT_TRUE(fs::exists(data / "LC.pzl"));

    EXPECT_TRUE(profile.DeletePlayerFolder("Anna"));
    EXPECT_FALSE(fs::exists(data / "Anna"));
    // A player with no folder cannot be deleted.
    EXPECT_FALSE(profile.DeletePlayerFolder("Nobody"));
}

TEST_F(ProfileTest, DeleteNeverReachesThroughLinks) {
    MakeDataFolder();
    fs::path outside = home / "outside";
    fs::create_directories(outside / "inner");
    WriteFileBytes(outside / "keep.txt", "keep");
    fs::create_directories(data / "Anna" / "deep");
    fs::create_directory_symlink(outside, data / "Anna" / "link");
    fs::create_directory_symlink(outside, data / "Linked");
    PROFILE profile(nullptr);

    EXPECT_FALSE(profile.DeletePlayerFolder("Linked")); // a link is not a player folder
    EXPECT_TRUE(fs::is_symlink(data / "Linked"));
    // The player folder and the link inside it go, while the folder the link points to keeps all
    // its content.
    EXPECT_TRUE(profile.DeletePlayerFolder("Anna"));
    EXPECT_FALSE(fs::exists(data / "Anna"));
    EXPECT_EQ("keep", ReadFileBytes(outside / "keep.txt"));
    EXPECT_TRUE(fs::is_directory(outside / "inner"));
}

TEST(ProfileGreeting, HeaderTakesTheNameWithoutBeingAFormat) {
    const struct {
        const char* header;
        const char* text;
    } cases[] = {
        {"Добро пожаловать, %s!", "Добро пожаловать, %d%n!"},
        {"100%% %s", "100% %d%n"},
        {"Hello", "Hello"},
        {"%s and %s %n %d", "%d%n and %s %n %d"},
        {nullptr, "%d%n"},
    };
    // Only the first %s takes the name, and the name is inserted literally. %% becomes %, any
    // later %s, %n or %d stays as written, and a null header yields the name alone.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, PROFILE::GreetingText(c.header, "%d%n")) << (c.header ? c.header : "null");
}
