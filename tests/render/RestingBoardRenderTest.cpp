// A board at rest is not drawn again: the renderer keeps its last scene while only the
// interface changes. Whatever then changes on the table, the next frame must show it, and
// every frame must be the one the same board painted whole gives.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "RenderFixture.h"
#include "ST/SceneKey.h"
#include "ST/Sprite.h"
#include "TestFiles.h"
#include "board/BoardUnderTest.h"
#include "board/CutFixture.h"

namespace {

class RestingBoard : public RenderFixture {
protected:
    static constexpr int W = 640, H = 480;

    void SetUp() override {
        OpenDevice(W, H);
        game->centerX = W / 2;
        game->centerY = H / 2;
        ASSERT_FALSE(tmp.dir.empty());
        const std::string file = tmp.Path("picture.png");
        ASSERT_TRUE(cutfix::WritePicturePng(file, 240, 180));
        board = std::make_unique<BOARD_UNDER_TEST>();
        ASSERT_EQ(board->Init(file.c_str(), 12, 0, nullptr, 0, 1.0f, 0), 0);
        ASSERT_EQ(board->CutPieces(), 0);
        board->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY;
        board->Reset(0);
        // The pieces at rest in a loose overlapping row, so that a change of one shows on its
        // neighbours too.
        float x = 120.0f;
        for (GAME::PIECE* p : board->grid) {
            p->sprite->x = x;
            p->sprite->y = 240.0f + (static_cast<int>(x) % 3) * 9.0f;
            p->targetX = static_cast<int>(p->sprite->x);
            p->targetY = static_cast<int>(p->sprite->y);
            p->velX = p->velY = 0;
            x += 0.7f * static_cast<float>(p->cellW);
        }
    }

    void TearDown() override { board.reset(); }

    // One frame as the shell draws it: the board's scene (kept when its key is the last
    // one's) and a cursor in the interface pass.
    std::vector<uint32_t> Frame(bool& kept) {
        RENDER& render = game->render;
        render.clearColor = 0xFF000000;
        EXPECT_EQ(render.BeginFrame(), 0);
        key.Clear();
        board->DescribeScene(key);
        kept = render.KeepScene(key);
        if (!kept) board->Draw(0);
        render.EndScenePass();
        render.BeginCompositePass();
        render.FrameRect(cursorX, cursorY, cursorX + 12.0f, cursorY + 18.0f, 0xFFFFFFFF, 0x80FF8000);
        render.EndFrame();
        std::vector<uint32_t> px;
        EXPECT_TRUE(render.Device()->ReadPixels(0, 0, W, H, px));
        return px;
    }

    // The frame just shown against the same frame painted whole by a fresh device.
    void ExpectSameAsWhole(const std::vector<uint32_t>& shown, const std::string& what) {
        game->render.ResetDevice();
        bool kept = true;
        const std::vector<uint32_t> whole = Frame(kept);
        EXPECT_FALSE(kept) << "a fresh device has no scene to keep";
        ASSERT_EQ(shown.size(), whole.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != whole[i] && differ++ == 0) first = i;
        ASSERT_EQ(differ, 0u) << what << ": " << differ << " pixels differ, the first at " << first % W << ","
                              << first / W;
    }

    GAME::PIECE* Piece(int i) { return board->grid[static_cast<size_t>(i)]; }

    TEMP_FOLDER tmp{"restingboard"};
    std::unique_ptr<BOARD_UNDER_TEST> board;
    SCENE_KEY key;
    float cursorX = 20.0f, cursorY = 20.0f;
};

TEST_F(RestingBoard, EachChangeOfTheTableShowsAndTheRestIsKept) {
    struct CHANGE {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<CHANGE> changes = {
        {"a piece moved", [&] { Piece(3)->MoveBy(5.0f, -3.0f); }},
        {"a piece hovered", [&] { Piece(4)->hover = 1; }},
        {"the hover gone", [&] { Piece(4)->hover = 0; }},
        {"a piece selected", [&] { Piece(5)->selected = 1; }},
        {"a piece lifted",
         [&] {
             Piece(6)->liftDir = 1;
             Piece(6)->Update(0, 0.1f);
         }},
        {"a piece halfway through a turn",
         [&] {
             Piece(7)->StartTurn(Piece(7)->sprite->x, Piece(7)->sprite->y);
             Piece(7)->Update(0, 0.05f);
         }},
        {"a piece brought to the front",
         [&] {
             auto& order = board->drawOrder;
             const auto at = std::find(order.begin(), order.end(), Piece(8));
             order.erase(at);
             order.push_front(Piece(8));
         }},
        {"two pieces joined", [&] { Piece(1)->group = Piece(2)->group = 1; }},
        {"the ghost picture on", [&] { board->ghostOn = 1; }},
        {"the border tool fading the inner pieces",
         [&] {
             board->borderToolOn = 1;
             for (GAME::PIECE* p : board->grid)
                 if (!p->AtRest(1)) p->Update(1, 0.25f);
         }},
        {"the picture window on", [&] { board->previewOn = 1; }},
        {"the score counter up", [&] { board->scoreCounter->shown = 120.0f; }},
    };
    bool kept = false;
    Frame(kept);
    for (const CHANGE& c : changes) {
        // At rest, with only the cursor moving over the place about to change.
        cursorX = Piece(4)->sprite->x;
        cursorY = Piece(4)->sprite->y;
        std::vector<uint32_t> shown = Frame(kept);
        EXPECT_TRUE(kept) << "the table at rest before " << c.what;
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(shown, std::string("at rest before ") + c.what));
        Frame(kept); // the fresh device's first frame is drawn whole: the next one keeps it
        c.apply();
        cursorX += 7.0f;
        shown = Frame(kept);
        EXPECT_FALSE(kept) << c.what << " was not drawn";
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(shown, c.what));
    }
}

// A texture's pixels changed, or one given back, leaves no scene that drew from it standing.
TEST_F(RestingBoard, ATextureChangedOrGivenBackRedrawsTheScene) {
    bool kept = false;
    Frame(kept);
    Frame(kept);
    ASSERT_TRUE(kept);
    RENDER& render = game->render;
    ZINTEX t = Piece(0)->sprite->quad.texture;
    ASSERT_NE(render.LockTexture(t), nullptr);
    render.UnlockTexture(t);
    Frame(kept);
    EXPECT_FALSE(kept) << "a piece's texture changed";
    Frame(kept);
    ASSERT_TRUE(kept);
    ZINTEX spare = render.TextureCreate(8, 8);
    render.ReleaseTexture(spare);
    Frame(kept);
    EXPECT_FALSE(kept) << "a texture given back: its address may come again";
}

} // namespace
