#pragma once
// A board in play on the recording device: a 400 x 320 picture cut into 4 rows of 5
// square 80 px pieces, every piece at rest where the test puts it, a scripted mouse and
// a fixed frame time.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "CutFixture.h"
#include "TestFiles.h"
#include "GAME/board/BoardHost.h"
#include "BoardUnderTest.h"
#include "ST/Sprite.h"
#include "engine/HeadlessGame.h"

// Records what the board asks of the shell and the trophy rules.
class FAKE_HOST : public GAME::BOARD_HOST {
public:
    void EnableBorderButton() override { borderButton++; }
    ZSPRITE* LevelWin(GAME::PUZZLE_PIECES_SYSTEM&) override {
        levelWins++;
        return dialog.release();
    }
    int borderButton = 0, levelWins = 0;
    std::unique_ptr<ZSPRITE> dialog;
};

class BoardPlayFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    static constexpr int CELL = 80;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        game->timer.delta = 0.016f;
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { board.reset(); }

    // A fresh board in play; pieces rest on a spread-out layout, grid piece i at Home(i).
    void MakeBoard(int w = 400, int h = 320, int n = 4, uint8_t rotation = 0) {
        const std::string file = dir + "/p.png";
        ASSERT_TRUE(cutfix::WritePicturePng(file, w, h));
        board = std::make_unique<BOARD_UNDER_TEST>();
        board->Init(file.c_str(), n, 0, nullptr, rotation, 1.0f, 0);
        ASSERT_EQ(board->CutPieces(), 0);
        board->state = 4;
        board->Reset(0);
        board->host = &host;
        for (size_t i = 0; i < board->grid.size(); i++) {
            GAME::PIECE* p = board->grid[i];
            p->turns = 0;
            p->sprite->angle = 0.0f;
            Place(p, 150 + p->col * 170, 150 + p->row * 150);
        }
    }

    static void Place(GAME::PIECE* p, float x, float y) {
        p->sprite->x = x;
        p->sprite->y = y;
        p->targetX = static_cast<int>(x);
        p->targetY = static_cast<int>(y);
        p->velX = p->velY = 0;
    }
    GAME::PIECE* Grid(int row, int col) { return board->grid[static_cast<size_t>(row) * board->cols + col]; }
    int IndexOf(const GAME::PIECE* p) const {
        for (size_t i = 0; i < board->drawOrder.size(); i++)
            if (board->drawOrder[i] == p) return static_cast<int>(i);
        return -1;
    }

    // One frame of play: the board's update, then the input ages as the engine does.
    int Frame(float dt = 0.016f) {
        game->timer.delta = dt;
        int r = board->Update(0, 0);
        game->input.Age();
        return r;
    }
    // Frames until every lift has settled.
    void Settle() {
        for (int n = 0; n < 60; n++)
            Frame();
    }
    int PressLeft() {
        INPUT::ButtonDown(game->input.buttonLeft);
        return Frame();
    }
    int ReleaseLeft() {
        INPUT::ButtonUp(game->input.buttonLeft);
        return Frame();
    }
    int PressRight() {
        INPUT::ButtonDown(game->input.buttonRight);
        int r = Frame();
        INPUT::ButtonUp(game->input.buttonRight);
        Frame();
        return r;
    }
    // Picks p at its centre and drops it with its centre at (x, y); answers the drop's code.
    int Drag(GAME::PIECE* p, int x, int y) {
        const int px = static_cast<int>(p->sprite->x), py = static_cast<int>(p->sprite->y);
        Mouse(px, py);
        PressLeft();
        Mouse(px + (x - px) / 2, py + (y - py) / 2);
        Frame();
        Mouse(x, y);
        Frame();
        return ReleaseLeft();
    }

    TEMP_FOLDER folder{"play"};
    const std::string& dir = folder.dir;
    FAKE_HOST host;
    std::unique_ptr<BOARD_UNDER_TEST> board;
};
