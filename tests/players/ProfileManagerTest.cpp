/*
 * Tests the player selection screen opened from a profile: the rows it lists, which row is
 * selected when it opens, and what OK, Cancel, Add and Delete do to the player folders, the
 * last-player file and the current player's settings. Each test opens the screen through Open,
 * drives it with Click and Frame, which run the profile's manager update with mouse and key input
 * from the fixture, and reads it back through Screen, Rows and Selected. Over these tests the
 * screen answers -6 while it stays open, -5 after OK and 0 after Cancel.
 */
#include "GAME/players/ProfileManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GAME/players/Profile.h"
#include "GAME/tables/Tables.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/ListBox.h"
#include "engine/WidgetFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The selection screen on the recording renderer, with its pictures as loose PNG files and
// the per-user folder in a temporary home. The screen stands at (400, 300): OK and Cancel at
// (368, 434) and (432, 434), Add at (512, 240), Delete at (512, 279).
class ProfileManagerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        home = dir.path / "home";
        data = home / "Tarnhill" / "Kolvaro 2";
        fs::create_directories(data);
        setenv("XDG_DATA_HOME", home.c_str(), 1);

        // The global texture names point into the strings held by `textures`, so the vector must
        // outlive every draw. Teardown sets the names back to null.
        textures = {
            {&chGuiWindow, Strip("window.png", 400, 300, {0xFF808080})},
            {&chOkButton, Strip("ok.png", 256, 64, {1, 2, 3, 4})},
            {&chCancelButton, Strip("cancel.png", 256, 64, {1, 2, 3, 4})},
            {&chGuiFlat, Strip("flat.png", 256, 32, {1, 2, 3, 4})},
            {&chChangePlayerBack, Strip("back.png", 200, 50, {0xFF404040})},
            {&chChangePlayerListBack, Strip("names.png", 200, 200, {0xFF202020})},
            {&chChangePlayerItem, Strip("item.png", 150, 40, {0xFFFF0000})},
            {&chSlider, Strip("slider.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderMinus, Strip("minus.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderPlus, Strip("plus.png", 64, 16, {1, 2, 3, 4})},
            {&chGuiWindowMini, Strip("mini.png", 300, 200, {0xFF808080})},
            {&chChangePlayerEditBox, Strip("edit.png", 200, 40, {0xFFFFFFFF})},
        };
        for (auto& t : textures)
            *t.first = t.second.c_str();
    }
    void TearDown() override {
        // The profile is released before the texture names are cleared.
        profile.reset();
        for (auto& t : textures)
            *t.first = nullptr;
        WidgetFixture::TearDown();
    }

    PROFILE& Open() {
        // Each call makes a new profile, and replacing the pointer releases any earlier one. The
        // font is null unless a test sets it before calling.
        profile = std::make_unique<PROFILE>(font, game);
        profile->OpenProfileManager();
        return *profile;
    }
    // Only valid while the screen is open; after OK or Cancel the manager is null.
    PAZZLE_PROFILE_MANAGER& Screen() { return *profile->GetManager(); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const LISTBOX_ITEM& item : Screen().list->items)
            rows.push_back(item.name);
        return rows;
    }
    // A null selection shows as "(none)", so tests can compare it as a string.
    std::string Selected() {
        const char* s = Screen().GetSelectedName();
        return s != nullptr ? s : "(none)";
    }

    // A press and release over (x, y); the result of the release frame.
    int Click(float x, float y) {
        Mouse(static_cast<int>(x), static_cast<int>(y));
        Press();
        profile->UpdateManager();
        NextFrame();
        Release();
        // The release frame's answer is the one returned; the press frame's answer is dropped.
        int r = profile->UpdateManager();
        NextFrame();
        return r;
    }
    int Click(const std::unique_ptr<ZBUTTONMAP4>& b) { return Click(b->x, b->y); }
    int Frame() {
        int r = profile->UpdateManager();
        NextFrame();
        return r;
    }
    // Add, type the name, Enter.
    void AddTyped(const std::u16string& name) {
        // Add answers -6 because the screen stays open, and it switches from the list to name
        // entry.
        ASSERT_EQ(-6, Click(Screen().addButton));
        ASSERT_FALSE(Screen().listMode);
        Type(name);
        Frame();
        // Enter goes down in one frame and is released afterwards straight through the input
        // object, so the typed name is confirmed only once.
        Key(13);
        Frame();
        In().OnKeyUp(13);
        ASSERT_TRUE(Screen().listMode);
    }

    fs::path home, data;
    std::vector<std::pair<const char**, std::string>> textures;
    FONT* font = nullptr;
    std::unique_ptr<PROFILE> profile;
};

} // namespace

// Delete acts on the selected row, so the screen opens on the player the greeting names.
TEST_F(ProfileManagerTest, OpensWithEveryPlayerAndTheCurrentOneSelected) {
    fs::create_directories(data / "Anna");
    fs::create_directories(data / "Boris");
    // Each name in turn is written as the last player and the screen is reopened. The row order
    // stays the same whichever player is current; only the selection moves.
    for (const char* current : {"Игрок", "Boris", "Anna"}) {
        SCOPED_TRACE(current);
        // The last-player file holds the bare name with no line ending.
        std::ofstream(data / "LC.pzl") << current;
        Open();
        EXPECT_EQ((std::vector<std::string>{"Игрок", "Boris", "Anna"}), Rows());
        EXPECT_EQ(current, Selected());
        // -6 means the screen is still open after a plain frame.
        EXPECT_EQ(-6, Frame());
        EXPECT_TRUE(Screen().visible);
    }
}

TEST_F(ProfileManagerTest, TheCurrentPlayerIsScrolledIntoView) {
    for (int i = 0; i < 12; i++)
        fs::create_directories(data / ("p" + std::to_string(i)));
    std::ofstream(data / "LC.pzl") << "Игрок";
    Open();
    ZLISTBOX& list = *Screen().list;
    list.Update(0, 0);
    ASSERT_GT(list.itemCount, list.visibleRows); // more rows than the box shows
    ASSERT_EQ("Игрок", Selected());
    // Row r shows item count - 1 - r - offset: the selected one is on a visible line.
    const int row = list.itemCount - 1 - list.selectedIndex - list.scrollOffset;
    EXPECT_GE(row, 0);
    EXPECT_LT(row, list.visibleRows);
}

TEST_F(ProfileManagerTest, OkMakesTheSelectedPlayerCurrent) {
    fs::create_directories(data / "Anna");
    Open();
    // SelectName returns true only when a row with that name exists.
    ASSERT_TRUE(Screen().SelectName("Anna"));
    // OK closes the screen, makes the selected row the current player, writes the last-player file
    // and creates the player's settings file.
    EXPECT_EQ(-5, Click(Screen().okButton));
    EXPECT_EQ(nullptr, profile->GetManager());
    EXPECT_EQ("Anna", profile->GetPlayerName());
    EXPECT_EQ("Anna", ReadAll(data / "LC.pzl"));
    EXPECT_TRUE(fs::exists(data / "Anna" / "set.bin"));
}

TEST_F(ProfileManagerTest, AddedNameBecomesAPlayerOnlyWhenConfirmed) {
    Open();
    AddTyped(u"Vera");
    EXPECT_EQ((std::vector<std::string>{"Игрок", "Vera"}), Rows());
    EXPECT_EQ("Vera", Selected());
    // A typed name is only a row until OK; no folder exists for it yet.
    EXPECT_FALSE(fs::exists(data / "Vera"));

    EXPECT_EQ(-5, Click(Screen().okButton));
    EXPECT_EQ("Vera", profile->GetPlayerName());
    EXPECT_EQ("Vera", ReadAll(data / "LC.pzl"));
    PUZZLE_PLAYER_PROFILE stored;
    ASSERT_EQ(0, stored.ReadFile(data / "Vera" / "set.bin"));
    // A new player starts with help shown and the game cursor on.
    EXPECT_EQ(1, stored.showHelp);
    EXPECT_EQ(1, profile->GetSettings()->gameCursor);
}

TEST_F(ProfileManagerTest, CancelAfterAddCreatesNothing) {
    Open();
    AddTyped(u"Vera");
    // Cancel closes the screen and drops the added row without writing anything.
    EXPECT_EQ(0, Click(Screen().cancelButton));
    EXPECT_EQ(nullptr, profile->GetManager());
    EXPECT_FALSE(fs::exists(data / "Vera"));
    EXPECT_EQ("Игрок", profile->GetPlayerName());
    EXPECT_EQ("Игрок", ReadAll(data / "LC.pzl"));
}

TEST_F(ProfileManagerTest, DuplicateOrUnusableNamesAddNoRow) {
    fs::create_directories(data / "Anna");
    fs::create_directories(data / "Boris");
    Open();
    // That name already has a folder, so typing it again adds no second row.
    AddTyped(u"Boris");
    // Each of these is refused without a row: empty, the dot names, either path separator and a
    // name holding a tab.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there"})
        Screen().AddName(bad);
    Screen().AddName(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Игрок", "Boris", "Anna"}), Rows());
    EXPECT_EQ("Игрок", Selected()); // still the current player
}

TEST_F(ProfileManagerTest, DeletingTheOnlyPlayerBringsBackAFreshDefaultPlayer) {
    Open();
    // A nonzero score and a save file give the deletion something to wipe.
    profile->GetSettings()->totalScore = 50;
    profile->SaveSettings();
    std::ofstream(data / "Игрок" / "1.pzl") << "save";

    // The click only asks. The deletion happens when DeleteSelectedPlayer is called, as it is once
    // the player has answered.
    EXPECT_EQ(PROFILE::DELETE_ASKED, Click(Screen().deleteButton));
    EXPECT_TRUE(fs::exists(data / "Игрок" / "1.pzl")); // nothing goes before the answer
    // Deleting the only player brings the default player back with fresh settings and a zero score
    // written to disk. The screen stays open with that single row.
    EXPECT_EQ(-5, profile->DeleteSelectedPlayer());
    ASSERT_NE(nullptr, profile->GetManager()); // the screen stays open
    EXPECT_EQ((std::vector<std::string>{"Игрок"}), Rows());
    EXPECT_EQ("Игрок", profile->GetPlayerName());
    EXPECT_FALSE(fs::exists(data / "Игрок" / "1.pzl"));
    EXPECT_EQ(0u, profile->GetSettings()->totalScore);
    PUZZLE_PLAYER_PROFILE stored;
    ASSERT_EQ(0, stored.ReadFile(data / "Игрок" / "set.bin"));
    EXPECT_EQ(0u, stored.totalScore);
    EXPECT_TRUE(fs::exists(data / "LC.pzl")); // the data folder itself survives
}

TEST_F(ProfileManagerTest, DeletingAnotherPlayerMakesTheNextSelectedRowCurrent) {
    fs::create_directories(data / "Anna");
    fs::create_directories(data / "Boris");
    Open();
    ASSERT_TRUE(Screen().SelectName("Anna"));
    EXPECT_EQ(PROFILE::DELETE_ASKED, Click(Screen().deleteButton));
    EXPECT_TRUE(fs::exists(data / "Anna"));
    // The row selected after the deletion becomes the current player and is written to the
    // last-player file. The default player's folder is untouched.
    EXPECT_EQ(-5, profile->DeleteSelectedPlayer());
    EXPECT_FALSE(fs::exists(data / "Anna"));
    EXPECT_EQ((std::vector<std::string>{"Игрок", "Boris"}), Rows());
    EXPECT_EQ("Boris", Selected());
    EXPECT_EQ("Boris", profile->GetPlayerName());
    EXPECT_EQ("Boris", ReadAll(data / "LC.pzl"));
    EXPECT_TRUE(fs::is_directory(data / "Игрок"));
}

// The current player is a row even without a folder (one that could not be made, or was
// taken away): OK always has a player to confirm.
TEST_F(ProfileManagerTest, TheCurrentPlayerWithoutAFolderIsStillARowToConfirm) {
    // The profile is made before its folder is removed, so when the screen opens the current
    // player exists in memory but not on disk.
    profile = std::make_unique<PROFILE>(font, game);
    fs::remove_all(data / "Игрок");
    profile->OpenProfileManager();
    ASSERT_EQ(std::vector<std::string>{"Игрок"}, Rows());
    EXPECT_EQ("Игрок", Selected());

    EXPECT_EQ(-5, Click(Screen().okButton));
    EXPECT_EQ(nullptr, profile->GetManager());
    EXPECT_EQ("Игрок", profile->GetPlayerName());
    // OK makes the missing folder again.
    EXPECT_TRUE(fs::is_directory(data / "Игрок"));
}

TEST_F(ProfileManagerTest, ClosingTheScreenLeavesTheSharedFontAlone) {
    // Builds a real font from a generated page and one glyph for each printable ASCII character.
    // The test owns it, and the profile is only given the pointer.
    std::string page = Strip("page.png", 64, 64, {0xFFFFFFFF});
    std::vector<fixture::GLYPH_DEF> glyphs;
    for (int c = 0x21; c < 0x7F; ++c)
        glyphs.push_back({c, 0, 0, 8, 16, 0, 0});
    std::string fnt = dir.File("big.fnt");
    fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
    auto shared = std::make_unique<FONT>(fnt.c_str());
    font = shared.get();

    Open();
    BeginDraw();
    // Drawing the screen and the name makes the profile use the font before the screen closes.
    profile->DrawManager();
    profile->DrawName(400, 100);
    EndDraw();
    EXPECT_EQ(0, Click(Screen().cancelButton));
    EXPECT_EQ(nullptr, profile->GetManager());
    EXPECT_GT(shared->TextWidth("abc"), 0); // still alive; ASan would flag a double delete
    // The profile is released here so it does not outlive the font, which `shared` destroys when
    // the test body ends and before fixture teardown.
    profile.reset();
}
