#include <memory>
#include <string>
#include <vector>
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/tables/ResourceTable.h"
#include "RenderFixture.h"
#include "ST/ButtonMap4.h"
#include "ST/Input.h"
#include "ST/Sprite.h"
#include "board/CutFixture.h"
#include "engine/FontFixture.h"

namespace {

// Solid colours, none of them found in the generated picture (its blue is 0x40 or 0xC0).
constexpr uint32_t CLEAR_COLOUR = 0xFF000000, TABLE_COLOUR = 0xFF3C5A78;
constexpr uint32_t MAIN_COLOUR = 0xFFAAAA00, BOTTOM_COLOUR = 0xFF00AA00, RIGHT_COLOUR = 0xFFAA0000,
                   CORNER_COLOUR = 0xFF0000AA;
// The button's four frames: normal, hover, pressed, the open pocket's look.
constexpr uint32_t FRAME_COLOURS[4] = {0xFF00FFFF, 0xFFFF00FF, 0xFFFF8000, 0xFF8000FF};

// A 1024 x 768 board in play whose pocket and table are made of solid-colour textures, so
// that every pixel read back tells which layer is on top. The pocket is 614 x 460 with a
// 40 px rim: open it fills (0, 0)-(614, 460), its inner corner at (574, 420).
class PocketRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        OpenDevice(1024, 768);
        game->centerX = 512;
        game->centerY = 384;
        oldDelta = game->timer.delta;
        game->timer.delta = 0.05f;
        game->input = INPUT();
        for (size_t i = 0; i < names.size(); i++)
            saved.push_back(*names[i]);
        const std::string button = dir.File("button.png");
        ASSERT_TRUE(fixture::WritePng(button, 256, 64, [](int x, int) { return FRAME_COLOURS[x / 64]; }));
        // No pocket pack: the tiles load as loose files.
        files = {"",
                 button,
                 Solid("p1_1.png", 64, 64, MAIN_COLOUR),
                 Solid("p1_2.png", 64, 40, BOTTOM_COLOUR),
                 Solid("p2_1.png", 40, 64, RIGHT_COLOUR),
                 Solid("p2_2.png", 40, 40, CORNER_COLOUR),
                 Solid("table.png", 16, 16, TABLE_COLOUR)};
        for (size_t i = 0; i < names.size(); i++)
            *names[i] = files[i].empty() ? nullptr : files[i].c_str();

        const std::string picture = dir.File("picture.png");
        ASSERT_TRUE(cutfix::WritePicturePng(picture, W, H));
        pictureData = cutfix::Picture(W, H);
        board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        board->Init(picture.c_str(), 4, 0, nullptr, 0, 1.0f, 0);
        ASSERT_EQ(board->CutPieces(), 0);
        board->state = 4;
        board->Reset(0);
        cell = board->grid[0]->cellW;
        // Everything out of the way in the lower-right corner of the table.
        for (GAME::PIECE* p : board->grid)
            Place(p, 900, 650);
    }
    void TearDown() override {
        board.reset();
        for (size_t i = 0; i < saved.size(); i++)
            *names[i] = saved[i];
        game->input = INPUT();
        game->timer.delta = oldDelta;
    }

    std::string Solid(const std::string& name, int w, int h, uint32_t argb) {
        const std::string file = dir.File(name);
        EXPECT_TRUE(fixture::WriteSolidPng(file, w, h, argb));
        return file;
    }
    static void Place(GAME::PIECE* p, int x, int y) {
        p->sprite->x = static_cast<float>(x);
        p->sprite->y = static_cast<float>(y);
        p->targetX = x;
        p->targetY = y;
        p->velX = p->velY = 0;
    }

    // A full click on the pocket button, then frames with the mouse away until the panel rests.
    void TogglePocket() {
        GAME::POCKET& pocket = *board->pocket;
        INPUT& in = game->input;
        in.OnMouseMove(30, 30);
        INPUT::ButtonDown(in.buttonLeft);
        pocket.Update();
        in.Age();
        INPUT::ButtonUp(in.buttonLeft);
        ASSERT_EQ(pocket.Update(), 1);
        in.Age();
        in.OnMouseMove(900, 300);
        for (int frames = 0; pocket.slide != 0; frames++) {
            ASSERT_LT(frames, 100);
            pocket.Update();
            in.Age();
        }
    }

    void DrawBoard() {
        BeginInterface(CLEAR_COLOUR);
        board->Draw(0);
        Finish();
    }

    // Samples around (cx, cy) must show piece p's own part of the picture, as drawn with its
    // centre there; away from the checker's edges so that one pixel of rounding cannot matter.
    void ExpectPieceAt(const GAME::PIECE* p, int cx, int cy) {
        int checked = 0;
        for (int dy : {-15, -8, -1, 6, 13})
            for (int dx : {-15, -8, -1, 6, 13}) {
                const int px = p->col * cell + cell / 2 + dx - 1, py = p->row * cell + cell / 2 + dy - 1;
                if (px % 16 < 2 || px % 16 > 13 || py % 16 < 2 || py % 16 > 13) continue;
                const uint32_t want = pictureData[static_cast<size_t>(py) * W + px];
                const uint32_t got = Pixel(cx + dx, cy + dy);
                EXPECT_TRUE(Near(got, want, 6))
                    << std::hex << got << " vs " << want << std::dec << " at " << cx + dx << "," << cy + dy;
                checked++;
            }
        EXPECT_GE(checked, 8);
    }

    struct SPOT {
        int x, y;
        uint32_t colour;
        const char* what;
    };
    void ExpectSpots(const std::vector<SPOT>& spots) {
        for (const SPOT& s : spots) {
            const uint32_t got = Pixel(s.x, s.y);
            EXPECT_TRUE(Near(got, s.colour))
                << s.what << " at " << s.x << "," << s.y << ": " << std::hex << got << " vs " << s.colour;
        }
    }

    static constexpr int W = 400, H = 320;
    fixture::TEMP_DIR dir;
    const std::vector<const char**> names = {&chPocketPack, &chPocketButton, &chPocket1_1,      &chPocket1_2,
                                             &chPocket2_1,  &chPocket2_2,    &chChoiceColorBack};
    std::vector<const char*> saved;
    std::vector<std::string> files;
    std::vector<uint32_t> pictureData;
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> board;
    int cell = 0;
    float oldDelta = 0.0f;
};

TEST_F(PocketRenderTest, OpenPanelCoversItsRectangleAndCarriesItsPiecesAboveIt) {
    GAME::PIECE* parked = board->grid[0];
    GAME::PIECE* under = board->grid[1];
    Place(parked, 300, 200);
    parked->inPocket = 1;
    Place(under, 450, 300);
    TogglePocket();
    ASSERT_EQ(board->pocket->x, 574.0f);
    ASSERT_EQ(board->pocket->y, 420.0f);
    DrawBoard();

    ExpectSpots({
        {150, 350, MAIN_COLOUR, "main area"},
        {500, 100, MAIN_COLOUR, "main area"},
        {571, 417, MAIN_COLOUR, "main area by the inner corner"},
        {450, 300, MAIN_COLOUR, "main area over a resting board piece"},
        {300, 423, BOTTOM_COLOUR, "bottom rim"},
        {300, 457, BOTTOM_COLOUR, "bottom rim"},
        {577, 200, RIGHT_COLOUR, "right rim"},
        {611, 200, RIGHT_COLOUR, "right rim"},
        {594, 440, CORNER_COLOUR, "outer corner"},
        {611, 457, CORNER_COLOUR, "outer corner"},
        {617, 200, TABLE_COLOUR, "table right of the panel"},
        {300, 463, TABLE_COLOUR, "table below the panel"},
        {630, 480, TABLE_COLOUR, "table beyond the outer corner"},
        {32, 32, FRAME_COLOURS[3], "button in its open look"},
        {6, 58, FRAME_COLOURS[3], "button in its open look"},
        {70, 100, MAIN_COLOUR, "main area beside the button"},
    });
    ExpectPieceAt(parked, 300, 200);
}

TEST_F(PocketRenderTest, ClosedPocketShowsOnlyItsButton) {
    GAME::PIECE* parked = board->grid[0];
    GAME::PIECE* table = board->grid[1];
    Place(parked, 300, 200);
    parked->inPocket = 1;
    Place(table, 450, 300);
    // As built, and after opening and closing again.
    for (int toggles : {0, 2}) {
        SCOPED_TRACE(testing::Message() << toggles << " toggles");
        for (int i = 0; i < toggles; i++)
            TogglePocket();
        ASSERT_EQ(board->pocket->isOpen, 0);
        ASSERT_EQ(board->pocket->x, 20.0f);
        DrawBoard();

        // The rims peeking out at (0, 0)-(60, 60) lie under the 64 x 64 button.
        ExpectSpots({
            {32, 32, FRAME_COLOURS[0], "button"},
            {4, 4, FRAME_COLOURS[0], "button"},
            {60, 60, FRAME_COLOURS[0], "button over the outer corner"},
            {62, 20, FRAME_COLOURS[0], "button's right edge"},
            {67, 30, CLEAR_COLOUR, "beside the button"},
            {30, 67, CLEAR_COLOUR, "below the button"},
            {100, 100, TABLE_COLOUR, "table where the open panel would be"},
            {300, 200, TABLE_COLOUR, "table where the parked piece lies when open"},
            {594, 440, TABLE_COLOUR, "table at the open panel's corner"},
            {300, 440, TABLE_COLOUR, "table at the open panel's bottom rim"},
        });
        ExpectPieceAt(table, 450, 300);
    }
}

TEST_F(PocketRenderTest, ParkedPiecesRideWithTheSlidingPanel) {
    GAME::PIECE* parked = board->grid[5];
    Place(parked, 400, 350);
    parked->inPocket = 1;
    // Halfway out: the inner corner at (374, 270), the panel ending at (414, 310).
    GAME::POCKET& pocket = *board->pocket;
    pocket.isOpen = 1;
    pocket.slide = 1;
    pocket.x = 374.0f;
    pocket.y = 270.0f;
    DrawBoard();

    ExpectPieceAt(parked, 200, 200);
    ExpectSpots({
        {100, 100, MAIN_COLOUR, "main area"},
        {404, 300, CORNER_COLOUR, "outer corner"},
        {420, 200, TABLE_COLOUR, "table beyond the panel"},
        {400, 350, TABLE_COLOUR, "table where the piece lies when open"},
    });
}

} // namespace
