#pragma once
#include <cstdint>
#include <memory>

class ZSPRITE;
class ZBUTTONMAP4;
class SCENE_KEY;

namespace GAME {

// The side panel in the top-left corner where the player parks pieces. Its button opens
// it (the panel slides out to 60 % of the screen) and closes it (only the rims show).
// Pieces in the pocket keep coordinates of the open panel and are drawn shifted by
// (x - openX, y - openY) while it slides.
class POCKET {
public:
    // Loads the four tiles and the button from the pocket pack.
    POCKET();
    ~POCKET();
    POCKET(const POCKET&) = delete;
    POCKET& operator=(const POCKET&) = delete;

    // What Update saw of the button in this frame.
    enum RESULT : int {
        UNTOUCHED = 0,
        TOGGLED = 1, // the button opened or closed the pocket
        HELD = -2,   // a press on the button is being held: the table ignores the mouse
    };
    int Update();
    // The cursor is on the open (or opening) panel, or on the closed pocket's button.
    bool IsMouseOver() const;
    // The cursor is where the open panel lies once it has slid out: a part dropped there
    // goes into the pocket even while the panel is still on its way, so the drop's outcome
    // never depends on how far the slide has come.
    bool IsMouseOverOpenArea() const;
    // The point lies where the open panel lies once it has slid out.
    bool OpenAreaHolds(float px, float py) const;
    // The cursor is on the panel where it shows now, opening, open or closing.
    bool IsMouseOverPanel() const;

    // The panel with its shadow; the button separately, after the pocket pieces.
    void Draw();
    void DrawButton();
    // Everything Draw and DrawButton read, for the scene key.
    void Describe(SCENE_KEY& key) const;

    // Shift of pocket pieces from their open-panel coordinates to where they show now.
    float ShiftX() const { return x - static_cast<float>(openX); }
    float ShiftY() const { return y - static_cast<float>(openY); }

    std::unique_ptr<ZSPRITE> mainTile, bottomTile, rightTile, cornerTile;
    std::unique_ptr<ZBUTTONMAP4> button;
    // The shared shadow plate drawn under the panel; not owned, skipped while null.
    ZSPRITE* shadow = nullptr;
    float x = 20.0f, y = 20.0f; // the inner corner where the four tiles meet
    int width = 0, height = 0;
    int openX = 0, openY = 0;
    uint8_t isOpen = 0;
    int slide = 0; // +1 opening, -1 closing, 0 at rest
};

} // namespace GAME
