// The main menu's buttons and what the shell does with the settings dialog's results,
// driven through the shell's frame; the bottom bar's layout.
#include <SDL_mixer.h>
#include <filesystem>
#include <functional>
#include "GAME/players/LiderBoard.h"
#include "GAME/players/ProfileManager.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/players/ScoreBoard.h"
#include "GAME/players/Trophy.h"
#include "GAME/players/TrophyPanel.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PuzzleSettings.h"
#include "ST/Button.h"
#include "ST/ButtonMap4.h"
#include "ST/Cursor.h"
#include "ST/Font.h"
#include "ST/Sound.h"
#include "engine/FontFixture.h"
#include "shell/PuzzleFixture.h"
#include "ST/Input.h"

namespace fs = std::filesystem;

namespace {

class PuzzleMenuTest : public PuzzleFixture {
protected:
    void Click(const ZSPRITE& s) {
        game->input.OnMouseMove(static_cast<int>(s.x), static_cast<int>(s.y));
        INPUT::ButtonDown(game->input.buttonLeft);
        Frame();
        INPUT::ButtonUp(game->input.buttonLeft);
        Frame();
    }
    // Pictures missing from the packs are the 1 x 1 default texture: a button gets a
    // clickable area of its own.
    static void Clickable(ZBUTTONMAP4& b) {
        b.frameW = 40;
        b.frameH = 40;
    }
    // The menu after its first frame, its buttons apart and clickable.
    void Menu() {
        Frame();
        Spread();
    }
    // Every layout puts the 1 x 1 buttons on top of one another: they go apart again.
    void Spread() {
        int x = 100;
        for (BUTTONACT* b : {shell->settingsButton.get(), shell->topButton.get(), shell->trophiesButton.get(),
                             shell->scoresButton.get(), shell->playButton.get(), shell->changeButton.get(),
                             shell->exitButton.get()}) {
            Clickable(*b);
            b->x = static_cast<float>(x);
            b->y = 560.0f;
            x += 90;
        }
        shell->upPanel->x = 700.0f;
        shell->upPanel->y = 40.0f;
        shell->upPanel->SetHitSize(40, 40);
    }
    PUZZLE_PLAYER_PROFILE SetBin() {
        PUZZLE_PLAYER_PROFILE r;
        EXPECT_EQ(r.ReadFile(PlayerFolder() + "set.bin"), 0);
        return r;
    }
};

// A sound whose volume the test can read; the mixer need not be open for that.
struct PROBE_SOUND {
    explicit PROBE_SOUND(SOUND*& slot) : slot(slot), old(slot) {
        sound.chunk = &chunk;
        slot = &sound;
    }
    ~PROBE_SOUND() {
        sound.chunk = nullptr;
        slot = old;
    }
    int Volume() const { return chunk.volume; }
    Mix_Chunk chunk{};
    SOUND sound{nullptr};
    SOUND*& slot;
    SOUND* old;
};

// A settings dialog that answers what the test sets; event 15 only counts the re-layout.
class SCRIPTED_SETTINGS : public GAME::PUZZLE_SETTINGS {
public:
    SCRIPTED_SETTINGS(PUZZLE_PLAYER_PROFILE* r, int* answer)
        : PUZZLE_SETTINGS(chCheckBox, nullptr, r), answer(answer) {}
    int Update(int event, int) override {
        if (event == 15) {
            relaidOut++;
            return 0;
        }
        return *answer;
    }
    int* answer;
    int relaidOut = 0;
};

// A trophy's tooltip is named with the screen once it has faded in: a picture of it waits for that.
TEST_F(PuzzleMenuTest, AFadedInTrophyTooltipJoinsTheScreenName) {
    Menu();
    Click(*shell->trophiesButton);
    ASSERT_NE(shell->trophyPanel, nullptr);
    TROFEI& trophy = *shell->trophyPanel->trophies[0];
    ASSERT_FALSE(trophy.text.empty());
    trophy.SetSize(40, 40); // the missing picture is the 1 x 1 default texture
    // The shell of the tests has no font, which the tooltip needs.
    const std::string page = (root / "page.png").string(), fnt = (root / "tip.fnt").string();
    ASSERT_TRUE(fixture::WriteSolidPng(page, 16, 16, 0xFFFFFFFF));
    fixture::WriteText(fnt, fixture::FntXml(16, page, {{'A', 0, 0, 8, 16, 0, 0}}));
    FONT font(fnt.c_str());
    trophy.font = &font;
    game->input.OnMouseMove(static_cast<int>(trophy.x), static_cast<int>(trophy.y));
    game->timer.delta = 0.1f;
    Frame();
    EXPECT_EQ(shell->ScreenName(), "trophies"); // still fading in
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(shell->ScreenName(), "trophies tooltip");
    game->input.OnMouseMove(5, 5);
    Frame();
    EXPECT_EQ(shell->ScreenName(), "trophies");
}

TEST_F(PuzzleMenuTest, EachMenuButtonOpensItsWindowWhichTakesTheFrameAndClosesItself) {
    GAME::PROGRESS_ENTRY done;
    done.face = "a1_s.jpg";
    ASSERT_EQ(GAME::PROGRESS_FILE::Append(GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str()), done, nullptr),
              0);
    Menu();
    ASSERT_EQ(shell->scoresButton->stateLook, 1);
    struct CASE {
        const char* name;
        ZSPRITE* button;
        std::function<bool()> open;
        int closeKey; // answered by the window, never by the menu behind it
    } cases[] = {
        {"settings", shell->settingsButton.get(), [&] { return shell->settingsSlot != nullptr; }, VK_ESCAPE},
        {"top", shell->topButton.get(), [&] { return shell->leaderBoard != nullptr; }, VK_RETURN},
        {"trophies", shell->trophiesButton.get(), [&] { return shell->trophyPanel != nullptr; }, VK_RETURN},
        {"scores", shell->scoresButton.get(), [&] { return shell->scoreBoard != nullptr; }, VK_RETURN},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Spread();
        Click(*c.button);
        ASSERT_TRUE(c.open());
        Click(*shell->playButton); // the menu does not answer behind the window
        EXPECT_EQ(shell->board, nullptr);
        PressKey(c.closeKey);
        EXPECT_FALSE(c.open());
        EXPECT_EQ(shell->board, nullptr);
        EXPECT_EQ(shell->quitQuest, nullptr);
        EXPECT_EQ(shell->state, 0);
    }

    // The top panel opens the player selection, whose cancel closes it.
    Spread();
    Click(*shell->upPanel);
    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(shell->quitQuest, nullptr);
    ASSERT_EQ(shell->profile->GetManager(), manager);
    Clickable(*manager->cancelButton);
    Click(*manager->cancelButton);
    EXPECT_EQ(shell->profile->GetManager(), nullptr);
    PressKey(VK_ESCAPE); // the menu answers again
    EXPECT_NE(shell->quitQuest, nullptr);
}

TEST_F(PuzzleMenuTest, SettingsResultsPreviewVolumesAndCursorAndCancelRestoresTheRecord) {
    PROBE_SOUND music(sndGame01), effects(sndButtonPress);
    ZMOUSEB cursor("no_cursor.png");
    ZMOUSEB* oldCursor = cursors[0];
    cursors[0] = &cursor;
    Menu();
    PUZZLE_PLAYER_PROFILE* record = shell->profile->GetSettings();
    record->musicVolume = 0.25f;
    record->soundVolume = 0.5f;
    record->gameCursor = 1;
    int answer = 0;
    auto* dialog = new SCRIPTED_SETTINGS(record, &answer);
    shell->settingsSlot.reset(dialog);

    dialog->musicVolume = 0.75f;
    answer = 5;
    Frame();
    EXPECT_EQ(music.Volume(), 96);
    dialog->soundVolume = 1.0f;
    answer = 6;
    Frame();
    EXPECT_EQ(effects.Volume(), 128);
    dialog->gameCursor = 0;
    answer = 7;
    Frame();
    EXPECT_EQ(cursor.quad.colour, 0u);
    EXPECT_EQ(record->musicVolume, 0.25f); // previews only
    PressKey(VK_RETURN);                   // the open dialog holds the menu's keys
    EXPECT_EQ(shell->board, nullptr);

    answer = -1; // Cancel: the shell applies the record again
    Frame();
    EXPECT_EQ(shell->settingsSlot, nullptr);
    EXPECT_EQ(music.Volume(), 32);
    EXPECT_EQ(effects.Volume(), 64);
    EXPECT_EQ(cursor.quad.colour, 0xFFFFFFFFu);
    cursors[0] = oldCursor;
}

TEST_F(PuzzleMenuTest, ATriedVideoModeReachesTheFilesOnlyWhenKept) {
    Menu();
    PUZZLE_PLAYER_PROFILE* record = shell->profile->GetSettings();
    record->videoMode = 0;
    record->fullScreen = 1;
    shell->SetPrefences();
    ASSERT_EQ(SetBin().videoMode, 0);
    ASSERT_EQ(game->resX, 1280);
    int answer = 0;
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        auto* dialog = new SCRIPTED_SETTINGS(record, &answer);
        shell->settingsSlot.reset(dialog);
        record->videoMode = 786432; // what the resolution dialog writes before OK
        record->fullScreen = 0;
        answer = -15;
        Frame();
        EXPECT_EQ(game->centerX, 512); // switched to try it
        EXPECT_EQ(dialog->relaidOut, 1);
        EXPECT_EQ(SetBin().videoMode, 0); // a kill now brings the kept mode back
        EXPECT_EQ(game->resX, 1280);      // and so does game.xml
        if (keep) {
            answer = GAME::PUZZLE_SETTINGS::MODE_KEPT;
            Frame();
            EXPECT_EQ(SetBin().videoMode, 786432);
            EXPECT_EQ(game->resX, 1024);
        } else {
            record->videoMode = 0; // the revert puts the old values back
            record->fullScreen = 1;
            answer = -15;
            Frame();
            EXPECT_EQ(game->centerX, 640);
            EXPECT_EQ(SetBin().videoMode, 0);
        }
        answer = -1;
        Frame();
        ASSERT_EQ(shell->settingsSlot, nullptr);
    }
}

TEST_F(PuzzleMenuTest, ResetLaysTheBottomBarOutAroundThePlayButtonAndScalesTheCorners) {
    Frame();
    shell->playButton->SetSize(400, 100); // one frame of 100: the buttons stand 80 apart
    shell->menuPanel->SetSize(1024, 60);
    shell->pencils->SetSize(100, 300);
    shell->flashDrive->SetSize(100, 200);
    struct CASE {
        int w, h;
        int trophies, top, scores, play, change, settings, exit;
        float pencils, flashDrive;
    } cases[] = {
        {1024, 768, 256, 336, 416, 512, 608, 688, 768, 1.0f, 1.0f},
        {640, 480, 64, 144, 224, 320, 416, 496, 576, 0.8f, 1.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.w);
        game->render.ChangeMiddleScreen(c.w, c.h);
        game->centerX = c.w / 2;
        game->centerY = c.h / 2;
        shell->Reset(7);
        EXPECT_EQ(shell->resolutionCode, 7);
        EXPECT_EQ(shell->trophiesButton->x, c.trophies);
        EXPECT_EQ(shell->topButton->x, c.top);
        EXPECT_EQ(shell->scoresButton->x, c.scores);
        EXPECT_EQ(shell->playButton->x, c.play);
        EXPECT_EQ(shell->changeButton->x, c.change);
        EXPECT_EQ(shell->settingsButton->x, c.settings);
        EXPECT_EQ(shell->exitButton->x, c.exit);
        EXPECT_EQ(shell->exitButton->y, c.h - 30);
        EXPECT_EQ(shell->menuPanel->y, c.h - 30);
        EXPECT_FLOAT_EQ(shell->pencils->scaleX, c.pencils);
        EXPECT_FLOAT_EQ(shell->flashDrive->scaleX, c.flashDrive);
        EXPECT_EQ(shell->pencils->y, c.h);
        EXPECT_EQ(shell->flashDrive->x, c.w);
    }
}

} // namespace
