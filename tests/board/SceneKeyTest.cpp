// The scene key must say everything the board, its pieces, the pocket and the picture window
// draw: a change that draws differently under an unchanged key is kept off the screen by the
// renderer, which paints the last scene again.
#include <algorithm>
#include <functional>
#include <vector>
#include "BoardPlayFixture.h"
#include "GAME/board/FluingFrame.h"
#include "GAME/board/Pocket.h"
#include "GAME/board/ScoreCounter.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "engine/FontFixture.h"
#include "ST/SceneKey.h"
#include "ST/platform/NullDevice.h"

using namespace GAME;

namespace {

// Two draws match only if every recorded field agrees, with floats compared exactly, so any nudge
// of a corner or colour counts as a different draw.
bool SameDraw(const DRAW_RECORD& a, const DRAW_RECORD& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.preset != b.preset || a.count != b.count ||
        a.pointSize != b.pointSize || a.clipped != b.clipped)
        return false;
    // The clip box is compared only when clipped; by now both share the flag, so two unclipped
    // draws with different leftover clip values still match.
    if (a.clipped && (a.clip.x0 != b.clip.x0 || a.clip.y0 != b.clip.y0 || a.clip.x1 != b.clip.x1 ||
                      a.clip.y1 != b.clip.y1))
        return false;
    for (int i = 0; i < 4; i++) {
        const VERTEX &u = a.corners[i], &v = b.corners[i];
        if (u.x != v.x || u.y != v.y || u.colour != v.colour || u.u != v.u || u.v != v.v) return false;
    }
    return true;
}

class SceneKeyTest : public BoardPlayFixture {
protected:
    // One scene pass as the shell runs it: the key first, then the draws.
    struct SCENE {
        SCENE_KEY key;
        std::vector<DRAW_RECORD> draws;
        std::vector<NULL_DEVICE::LAYER_SPAN> layers;
    };
    // The key is described before drawing, as the shell does it, and the recorder's layer spans
    // are cleared first so each scene holds only the spans of its own pass.
    SCENE Take() {
        SCENE s;
        board->DescribeScene(s.key);
        BeginDraw();
        game->render.Recorder()->layers.clear();
        board->Draw(0);
        s.draws = Records();
        s.layers = game->render.Recorder()->layers;
        EndDraw();
        return s;
    }
    // Sizes are checked first because std::equal with three iterators reads as many entries of b
    // as a has.
    static bool SameDraws(const SCENE& a, const SCENE& b) {
        if (a.draws.size() != b.draws.size() || a.layers.size() != b.layers.size()) return false;
        for (size_t i = 0; i < a.layers.size(); i++)
            if (a.layers[i].first != b.layers[i].first || a.layers[i].end != b.layers[i].end) return false;
        return std::equal(a.draws.begin(), a.draws.end(), b.draws.begin(), SameDraw);
    }
    // Joins two pieces into group g at the back of the stacking order, next to each other.
    void JoinAtBack(PIECE* a, PIECE* b, int g) {
        // Each piece is erased and appended in turn, so a ends second to last and b last; both
        // must already be in the order, since erasing the end iterator from a failed find is
        // undefined.
        auto& order = board->drawOrder;
        for (PIECE* p : {a, b}) {
            order.erase(std::find(order.begin(), order.end(), p));
            order.push_back(p);
            p->group = g;
        }
    }
};

// Every input the drawing reads, changed in turn from a table at rest: each draws
// differently, so each must change the key.
TEST_F(SceneKeyTest, EveryChangeThatDrawsDifferentlyChangesTheKey) {
    MakeBoard();
    PIECE* ring = board->borderRing.at(0);
    ASSERT_EQ(ring, Grid(0, 0)); // the ring and the finale both start at the top-left piece
    // The pair in group 5 is used again below: the join pulse lights group 5, and the held group
    // lifts these same two pieces.
    JoinAtBack(Grid(0, 0), Grid(0, 1), 5);
    // No group pulses at the start, so the pulse changes below start from a dark table.
    board->pulseGroup = -1;
    POCKET* pocket = board->pocket.get();
    FLUING_FRAME* window = board->preview.get();
    ASSERT_NE(pocket, nullptr);
    ASSERT_NE(window, nullptr);
    board->bandSprite->x = 300.0f;
    board->bandSprite->y = 200.0f;
    // The score shows only in a font: ten digits side by side on one page.
    std::vector<fixture::GLYPH_DEF> digits;
    // Digit d sits at x = d * 8, eight wide and sixteen high; for example '3' covers 24..32, and
    // the ten digits fill the 80 x 16 page written next.
    for (int d = 0; d < 10; d++)
        digits.push_back({'0' + d, d * 8, 0, 8, 16, 0, 0});
    ASSERT_TRUE(fixture::WriteSolidPng(dir + "/digits.png", 80, 16, 0xFFFFFFFF));
    fixture::WriteText(dir + "/digits.fnt", fixture::FntXml(16, dir + "/digits.png", digits));
    FONT font((dir + "/digits.fnt").c_str());
    SCORE_COUNTER* score = board->scoreCounter.get();
    score->font = &font;

    struct CHANGE {
        const char* what;
        std::function<void()> apply;
        bool moving = false; // leaves the table on the move: no scene to keep until the next change
    };
    // Changes apply in order and pile up, each starting from the state the last one left, so
    // several first switch off the effect before them, as pulseGroup = -1 before the ring or
    // ghostOn = 0 before the picture window.
    const std::vector<CHANGE> changes = {
        {"a piece moved", [&] { Grid(1, 1)->sprite->x += 3.0f; }},
        {"a piece turned", [&] { Grid(1, 1)->sprite->angle += 0.3f; }},
        {"a piece faded", [&] { Grid(1, 2)->alpha = 0.5f; }},
        {"a piece selected", [&] { Grid(1, 3)->selected = 1; }},
        {"a piece hovered", [&] { Grid(2, 2)->hover = 1; }},
        {"the hovered piece locked", [&] { Grid(2, 2)->locked = 1; }},
        {"a piece lifted", [&] { Grid(2, 3)->lift = 0.5f; }},
        {"a piece put in the pocket", [&] { Grid(3, 3)->inPocket = 1; }},
        {"two pieces joined",
         [&] {
             // The joined pair holds the last two places, so these are the two pieces just in
             // front of it, put together into a new group 6.
             auto& order = board->drawOrder;
             (*(order.end() - 3))->group = (*(order.end() - 4))->group = 6;
         }},
        {"the stacking order changed", [&] { std::swap(board->drawOrder[0], board->drawOrder[1]); }},
        {"the join pulse lit",
         [&] {
             board->pulseGroup = 5;
             board->StepFlashes(0.3f);
         }},
        {"the join pulse on its way", [&] { board->StepFlashes(0.1f); }},
        {"the border ring lit",
         [&] {
             board->pulseGroup = -1;
             board->ringFlashIndex = 0;
             board->StepFlashes(0.05f);
         }},
        {"the border ring on its way", [&] { board->StepFlashes(0.03f); }},
        {"the finale lit",
         [&] {
             // Marking the ring as done leaves only the finale running in the steps that follow.
             board->ringFlashIndex = PUZZLE_PIECES_SYSTEM::RING_FLASHED;
             board->gridFlashIndex = 0;
             board->StepFlashes(0.05f);
         }},
        {"the finale on its way", [&] { board->StepFlashes(0.05f); }},
        {"the ghost picture on",
         [&] {
             board->gridFlashIndex = PUZZLE_PIECES_SYSTEM::GRID_NOT_FLASHED;
             board->ghostOn = 1;
         }},
        {"the ghost picture moved", [&] { board->picture->x += 10.0f; }},
        {"the table's colour", [&] { board->background->quad.colour = 0xFF336699; }},
        {"the score counting up",
         [&] {
             // Update runs until the shown value reaches at least one whole point, so the digits
             // drawn change and not just the target behind them.
             score->SetTarget(20);
             while (static_cast<int>(score->shown) == 0)
                 score->Update();
         }},
        {"the picture window on",
         [&] {
             board->ghostOn = 0;
             board->previewOn = 1;
         }},
        {"the picture window moved", [&] { window->MoveBy(30.0f, 20.0f); }},
        {"the picture window zoomed", [&] { window->SetZoom(1); }},
        {"a button of the picture window pressed", [&] { window->closeButton->HoldLook(true); }},
        {"the pocket button pressed", [&] { pocket->button->HoldLook(true); }},
        {"the pocket open",
         [&] {
             board->previewOn = 0;
             pocket->isOpen = 1;
             // The pocket jumps straight to its open place instead of sliding, so the scene is at
             // rest again for the next change.
             pocket->x = static_cast<float>(pocket->openX);
             pocket->y = static_cast<float>(pocket->openY);
         }},
        {"the open pocket's panel tile", [&] { pocket->mainTile->quad.colour = 0xFF808080; }},
        {"the pocket sliding shut",
         [&] {
             // This case is marked moving: with slide set the pocket keeps going between passes,
             // so the next pair of passes is expected to give different keys.
             pocket->isOpen = 0;
             pocket->slide = -1;
             pocket->x -= 40.0f;
             pocket->y -= 40.0f;
         },
         true},
        {"the pocket shut",
         [&] {
             pocket->slide = 0;
             pocket->x = pocket->y = 20.0f;
         }},
        {"the band drawn", [&] { board->bandActive = 1; }},
        {"the band stretched", [&] { board->bandSprite->SetSize(140, 90); }},
        {"a group held",
         [&] {
             board->bandActive = 0;
             Grid(0, 0)->lift = Grid(0, 1)->lift = 1.0f;
         }},
        {"the magnifier on over the held group", [&] { board->magnifierOn = 1; }},
        {"a piece hinted", [&] { Grid(3, 4)->hinted = 1; }, true},
    };
    // The first pass is thrown away because it still moves the joined pair and would spoil the
    // at-rest check.
    Take(); // the first draw lines the joined pair up
    bool atRest = true;
    for (const CHANGE& c : changes) {
        const SCENE before = Take();
        // Two passes in a row must give one key when the table is at rest, and different keys
        // right after a change that left it moving.
        EXPECT_EQ(Take().key == before.key, atRest) << "the table before " << c.what;
        c.apply();
        const SCENE after = Take();
        // The test stops here when a change draws nothing new, since a key check on that case
        // would prove nothing.
        ASSERT_FALSE(SameDraws(before, after)) << c.what << " draws as before: the case shows nothing";
        EXPECT_FALSE(after.key == before.key) << c.what << " leaves the key as it was";
        atRest = !c.moving;
    }
}

} // namespace
