#pragma once
#include <cstdint>
#include <memory>
#include "ST/SceneObject.h"

class INPUT;
class SCENE_KEY;
class ZBUTTONMAP4;

namespace GAME {

// The picture window: floats over the table and shows the whole picture at 0.3, 0.6 or
// 0.9 of its size, with three zoom buttons and a close button along its top edge. The
// position is the window's top-left corner; the board draws the plate and the picture.
class FLUING_FRAME : public ZST::STO {
public:
    // Loads the buttons from the selected pack (the level pack).
    FLUING_FRAME(int pictureWidth, int pictureHeight);
    ~FLUING_FRAME() override;
    FLUING_FRAME(const FLUING_FRAME&) = delete;
    FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

    // What Update saw; the zoom steps 1 .. 3 are the clicked button's step.
    enum RESULT : int {
        ELSEWHERE = 0, // the cursor is not over the window
        ZOOM_1 = 1,    // a zoom button was clicked
        ZOOM_2 = 2,
        ZOOM_3 = 3,
        DRAGGED = 4, // the window is being dragged
        CLOSED = 5,  // the close button was clicked
        OVER = -3,   // the cursor is over it without dragging
    };
    int Update(int event = 0, int param = 0) override;
    // Draws the four buttons; returns 1.
    int Draw(int param = 0) override;
    // Everything Layout and Draw read, for the scene key: the board draws the window after
    // laying it out again.
    void Describe(SCENE_KEY& key) const;
    int GetClassFlag() override;

    // Zoom step n (1..3) presses its button; the zoom is 0.3 n whatever n is, but never
    // more than lets the window with its plate and close button fit the screen.
    void SetZoom(int n);
    void MoveBy(float dx, float dy);
    void SetPosition(float px, float py);
    // Keeps the window on the screen (with the size from before a zoom change) with the
    // whole close button and the button row clear of the corner kept out, sizes it and
    // lines the buttons up along its top edge.
    void Layout();
    // The corner (0, 0)-(w, h) that something drawn over the window holds (the pocket
    // button): the window's buttons are kept out of it so that every one stays clickable.
    void KeepOutOfCorner(int w, int h);
    // The largest zoom up to the step's at which the window fits a w x h screen.
    float FitZoom(int w, int h) const;

    INPUT* input;
    std::unique_ptr<ZBUTTONMAP4> zoomButton1, zoomButton2, zoomButton3, closeButton;
    int pictureWidth = 0, pictureHeight = 0;
    int frameWidth = 0, frameHeight = 0;
    float zoom = 0.0f;     // shown
    float stepZoom = 0.0f; // asked for by the zoom step
    uint8_t dragging = 0;
    int cornerW = 0, cornerH = 0; // kept out of, see KeepOutOfCorner
};

} // namespace GAME
