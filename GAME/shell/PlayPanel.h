#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include "ST/ButtonMap4.h"
#include "ST/Input.h"
#include "ST/SceneKey.h"
#include "ST/Sprite.h"

// The tool bar of the play screen: one button per TOOL, swelling like a dock near the
// mouse. The tool number is both the result of Update for a click on it and the argument
// of SetButtonPressed / SetButtonNormal. Each tool's texture, hint, place in the row and
// pressed look is one row of the table in PlayPanel.cpp.
// Update: 0 nothing, the tool clicked (TOOL_EXIT also for Escape), TOOL_HELD a tool held down.
class PLAY_PANEL : public ZSPRITE {
public:
    enum TOOL {
        TOOL_FRAME = 1,
        TOOL_EXIT = 2,
        TOOL_BORDER = 3,
        TOOL_HINT = 4,
        TOOL_IMAGE = 5,
        TOOL_SORT = 6,
        TOOL_MAGNIFIER = 7,
        TOOL_SETTINGS = 8,
        TOOL_END, // after the last tool: a new tool goes above it, with its row in the table
    };
    static constexpr int TOOL_COUNT = TOOL_END - 1;
    // One tool of the bar. Texture and hint are the tables' entries, read when the bar is made.
    struct TOOL_INFO {
        int tool;
        const char** texture;
        const char** hint;
        float offset;      // resting x from the panel centre
        int leftPush;      // neighbour pushed to the left when magnified, 0 none
        int rightPush;     // neighbour pushed to the right
        bool showsPressed; // the shell shows its mode with the pressed look
    };
    // One row per tool, in the order of creation, drawing and hints.
    static std::span<const TOOL_INFO> Tools();
    // Update's answer, besides a tool number, while the left button is down on a tool: the
    // tool acts only when released over it, but the press is the bar's, not the table's.
    enum RESULT : int {
        TOOL_HELD = -3,
    };

    // The panel picture comes from the pack the caller selected; the buttons from the
    // level pack, which is cleared afterwards.
    explicit PLAY_PANEL(const char* textureName);
    ~PLAY_PANEL() override;

    void SetPosition(int x, int y);
    // Puts every button back at its resting place in the row.
    void Layout();

    int Update(int event = 0, int param = 0) override;
    // Called once at the end of every shell frame: when a window over the play screen took
    // the frame and Update did not run, the row rests as if the pointer were far away, so
    // no tool stays swollen, hovered or hinted under that window.
    void EndFrame();
    // Every tool small at its place, no hover, no hint; pressed looks stay.
    void Rest();
    int Draw(int param = 0) override; // 1
    // What Draw's pixels depend on: the bar and each tool's look, place and swell.
    void DescribeScene(SCENE_KEY& key) const;
    // Drawn in the interface pass, after everything else.
    void DrawHints();

    // Only the tools whose row shows a mode take these (all but the settings tool);
    // anything else is ignored.
    void SetButtonPressed(int n);
    void SetButtonNormal(int n);

    // The button of a tool number 1..TOOL_COUNT, null otherwise.
    BUTTONACT* Button(int n) const;
    // Resting x offset of a tool from the panel centre.
    static float Offset(int n);

    INPUT* input;
    uint8_t enabled = 1; // 0: no tool answers any more (the puzzle is finished)
    uint8_t updated = 0; // Update ran in this shell frame

private:
    // Tool n at [n - 1].
    std::array<std::unique_ptr<BUTTONACT>, TOOL_COUNT> buttons;
};
