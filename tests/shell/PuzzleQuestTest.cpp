/*
 * Checks the quit and save questions built against the game's screen centre. It covers their
 * layout, how buttons and Enter or Escape answer them, and that a key counts only in the frame it
 * was pressed. It also covers the order and placement of what they draw, and that Open selects the
 * GUI pack only while constructing. Yes answers 1, No answers -1 and nothing answers 0.
 */
#include "GAME/shell/PuzzleQuest.h"
#include "shell/DialogFixture.h"

namespace {

class PuzzleQuestTest : public DialogFixture {};

TEST_F(PuzzleQuestTest, ButtonsMeetAtTheCentreLineAndStandOutOfTheBottomEdge) {
    // Set before construction: the question takes its position from the centre only then.
    game->centerX = 512;
    game->centerY = 384;
    PUZZLE_QUIT_QUEST q;
    EXPECT_EQ(q.x, 512);
    EXPECT_EQ(q.y, 384);
    EXPECT_EQ(q.picture->x, 412); // 512 - 0.25 * 400
    EXPECT_EQ(q.picture->y, 384);
    // Yes stands 30 left and No 30 right of the centre line (512 ∓ 30), both 85 below the centre
    // (384 + 85 = 469).
    EXPECT_EQ(q.yesButton->x, 482);
    EXPECT_EQ(q.yesButton->y, 469);
    EXPECT_EQ(q.noButton->x, 542);
    EXPECT_EQ(q.noButton->y, 469);
    EXPECT_EQ(q.GetClassFlag(), 1);
}

// Yes at (370, 385), No at (430, 385) with the screen centre at (400, 300).
TEST_F(PuzzleQuestTest, AnswersFromButtonsAndKeys) {
    struct CASE {
        const char* what;
        int clickX; // 0: no click
        int key1, key2;
        int expected;
    } cases[] = {
        {"nothing", 0, 0, 0, 0},
        {"yes button", 370, 0, 0, 1},
        {"no button", 430, 0, 0, -1},
        {"Enter", 0, VK_RETURN, 0, 1},
        {"Escape", 0, VK_ESCAPE, 0, -1},
        {"Enter and Escape", 0, VK_RETURN, VK_ESCAPE, 1},
        {"yes button and Escape", 370, VK_ESCAPE, 0, 1},
        {"no button and Enter", 430, VK_RETURN, 0, 1},
        {"a click on the window", 400, 0, 0, 0},
        {"another key", 0, VK_SPACE, 0, 0},
    };
    // Yes wins every tie: Enter with Escape, the yes button with Escape, and the no button with
    // Enter all answer 1.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh input per case, so a key or button from the case before cannot count as held or
        // pressed.
        In() = INPUT();
        PUZZLE_QUIT_QUEST q;
        auto keys = [&] {
            if (c.key1) Key(c.key1);
            if (c.key2) Key(c.key2);
        };
        // The keys go into ClickOn so they arrive in the same frame as the click.
        if (c.clickX != 0) {
            EXPECT_EQ(ClickOn(q, c.clickX, 385, keys), c.expected);
        } else {
            // Keys are pressed after the frame advances, so Update sees them as pressed in this
            // very frame.
            NextFrame();
            keys();
            EXPECT_EQ(q.Update(0, 0), c.expected);
        }
    }
}

TEST_F(PuzzleQuestTest, AKeyCountsOnlyInTheFrameItWasPressed) {
    PUZZLE_SAVE_QUEST q;
    Key(VK_ESCAPE);
    NextFrame(); // now held
    EXPECT_EQ(q.Update(0, 0), 0);
    // Enter is likewise pressed the frame before and only held when Update runs, so the save
    // question takes no answer from it.
    Key(VK_RETURN);
    NextFrame();
    EXPECT_EQ(q.Update(0, 0), 0);
}

TEST_F(PuzzleQuestTest, DrawsDimLayerWindowPictureTextThenButtons) {
    Set(strExitGame, "Quit? 100%% %s %n");
    PUZZLE_QUIT_QUEST q;
    const int32_t keptColour = cfgFontMainColor;
    // Set before Draw and restored after it; the page colour checked below shows the text takes
    // the font colour at draw time.
    cfgFontMainColor = static_cast<int32_t>(0xFF123456);
    BeginDraw();
    q.Draw(0);
    cfgFontMainColor = keptColour;

    // FirstDraw gives the index of the first draw record using that texture, so the comparisons
    // below order the layers.
    const int dim = FirstDraw(blackSplain->quad.texture), window = FirstDraw(q.quad.texture),
              picture = FirstDraw(q.picture->quad.texture), yes = FirstDraw(q.yesButton->quad.texture),
              no = FirstDraw(q.noButton->quad.texture), text = FirstDraw(big->page->quad.texture);
    EXPECT_EQ(dim, 0);
    EXPECT_LT(dim, window);
    EXPECT_LT(window, picture);
    EXPECT_LT(picture, text);
    // Unlike the resolution message, the text goes before the buttons.
    EXPECT_LT(text, yes);
    EXPECT_LT(yes, no);

    // The table's text is shown, never used as a format.
    auto texts = Texts(big.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Quit? 100% %s %n");
    // Left-middle at the picture's right edge (300 + 100 / 2) on the centre line.
    EXPECT_EQ(texts[0].left, 350);
    EXPECT_EQ(texts[0].top, 300 - 10); // half the line height of the 20-pixel font
    EXPECT_EQ(big->page->quad.colour, 0xFF123456u);
    // The question writes only in the big font.
    EXPECT_EQ(Texts(main.get()).size(), 0u);
}

TEST_F(PuzzleQuestTest, SaveQuestionShowsItsOwnPictureAndText) {
    Set(strSavePuzzle, "Save?");
    PUZZLE_SAVE_QUEST q;
    // The save picture is 120 wide and stands at 300 = 400 − 0.25 × 400, the same offset as the
    // quit picture.
    EXPECT_EQ(q.picture->texW, 120);
    EXPECT_EQ(q.picture->x, 300);
    BeginDraw();
    q.Draw(0);
    auto texts = Texts(big.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Save?");
    // 360 is the picture's right edge: 300 + 120 / 2.
    EXPECT_EQ(texts[0].left, 360);
}

TEST_F(PuzzleQuestTest, OpenSelectsTheGuiPackOnlyForTheConstruction) {
    // A pack that does not exist: every texture falls back to the default one.
    const std::string pack = dir.File("gui.pack");
    Set(chGuiPack, pack.c_str());
    auto q = PUZZLE_QUIT_QUEST::Open();
    ASSERT_TRUE(q);
    // A width of 8 comes from the default texture that the missing pack falls back to.
    EXPECT_EQ(q->texW, 8);
    // After Open the pack selection is back to none, path and pass alike.
    EXPECT_EQ(iSys.packPath, nullptr);
    EXPECT_EQ(iSys.packPass, nullptr);
    auto s = PUZZLE_SAVE_QUEST::Open();
    ASSERT_TRUE(s);
    // The save question's Open clears the selection the same way.
    EXPECT_EQ(iSys.packPath, nullptr);
}

} // namespace
