// Screens that change on their own, left alone on the game's loop: each change shows though
// no event comes, the loop idle (fixture::IDLE_LOOP holds them to that).
#include <filesystem>
#include "GAME/shell/ApplyResolution.h"
#include "GAME/shell/FaqScreen.h"
#include "engine/IdleLoop.h"
#include "shell/DialogFixture.h"
#include "shell/PuzzleFixture.h"

namespace fs = std::filesystem;

namespace {

class IdleShellTest : public PuzzleFixture {
protected:
    // The shell as the game runs it, through its callbacks, the pointer off the window: on
    // it, the cursor's trail keeps snowing and the loop awake.
    fixture::IDLE_LOOP::SCREEN Shell() {
        game->input.mouseInside = false;
        return {UpdateCallback, DrawSceneCallback, DrawInterfaceCallback};
    }
    // A puzzle of the book started at once, the start help as the player's record has it.
    GAME::PUZZLE_PIECES_SYSTEM& Play(int help) {
        shell->profile->GetSettings()->showHelp = help;
        Frame();
        shell->StartNow();
        Frame();
        return *shell->board;
    }
};

// A save put into the player folder behind the game's back shows its tab within the watch's
// look, the pointer away.
TEST_F(IdleShellTest, ASaveFoundShowsItsTabOnAnIdleMenu) {
    const fs::path kept = root / "kept";
    fs::create_directories(kept);
    ASSERT_EQ(Play(0).SaveGame((kept.string() + "/").c_str(), shell->resolutionCode), 0);
    shell = std::make_unique<PUZZLE_UNDER_TEST>(); // back to a book without saves
    puzzle = shell.get();
    Frame();
    ASSERT_EQ(shell->savesExist, 0);

    fixture::IDLE_LOOP loop(Shell());
    ASSERT_TRUE(loop.UntilIdle());
    int copied = 0;
    for (const auto& e : fs::directory_iterator(kept))
        copied += fs::copy_file(e.path(), fs::path(PlayerFolder()) / e.path().filename());
    ASSERT_EQ(copied, 1);
    loop.Run(4.0f);
    EXPECT_EQ(shell->savesExist, 1);
    EXPECT_GE(loop.idleFrames, 1);
    EXPECT_EQ(loop.missed, 0) << "first at " << loop.firstMissAt << " s";
}

// A new player's help waits on the board, then shows on its own.
TEST_F(IdleShellTest, TheStartHelpShowsOnAnIdleBoard) {
    Play(1);
    ASSERT_NE(shell->faq, nullptr);
    fixture::IDLE_LOOP loop(Shell());
    ASSERT_TRUE(loop.UntilIdle());
    ASSERT_EQ(shell->faq->modal, 0); // still hidden
    loop.Run(4.0f);
    EXPECT_EQ(shell->faq->modal, 1);
    EXPECT_GE(loop.idleFrames, 1);
    EXPECT_EQ(loop.missed, 0) << "first at " << loop.firstMissAt << " s";
}

// A hint glows and sparkles: nothing of it waits for the pointer.
TEST_F(IdleShellTest, AHintShowsEveryFrameOfItsOwn) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play(0);
    fixture::IDLE_LOOP loop(Shell());
    ASSERT_TRUE(loop.UntilIdle());
    ASSERT_EQ(b.Hint(), 1);
    loop.Run(5.0f);
    EXPECT_EQ(loop.missed, 0) << "first at " << loop.firstMissAt << " s";
}

// The confirmation of a new video mode counts its seconds down, the pointer away.
class IdleDialogTest : public DialogFixture {};

TEST_F(IdleDialogTest, TheVideoModeCountdownGoesOnOnAnIdleLoop) {
    APPLY_RESOLUTION confirm;
    confirm.secondsLeft = 5.0f;
    fixture::IDLE_LOOP loop({[&] { confirm.Update(0, 0); }, nullptr, [&] { confirm.Draw(0); }});
    ASSERT_TRUE(loop.UntilIdle());
    loop.Run(3.0f);
    EXPECT_EQ(static_cast<int>(confirm.secondsLeft + 0.5f), 2);
    EXPECT_GE(loop.idleFrames, 2);
    EXPECT_EQ(loop.missed, 0) << "first at " << loop.firstMissAt << " s";
}

} // namespace
