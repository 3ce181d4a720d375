#pragma once
#include <memory>
#include "ST/Button.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Slider.h"
#include "ST/Sprite.h"

// The options screen before play: piece count on the shorter side (3..22), distortion
// (0..100) and rotation, under a live preview board that the shell owns and re-cuts.
// The shell reads countSlider->rv, distortionSlider->rv, rotationCheck->ticked and
// panel->Height().
class PZL_OPTIONS {
public:
    PZL_OPTIONS();
    ~PZL_OPTIONS();
    PZL_OPTIONS(const PZL_OPTIONS&) = delete;
    PZL_OPTIONS& operator=(const PZL_OPTIONS&) = delete;

    // What Update saw in this frame.
    enum RESULT : int {
        UNCHANGED = 0,
        START = 1,   // Start or Enter
        CANCEL = -1, // Cancel or Escape
        // A slider or the rotation check changed: the shell cuts the preview board again
        // from the new values.
        SETTINGS_CHANGED = -2,
    };

    // Places everything for the current logical screen size.
    void Layout();
    int Update();
    // The two numbers are the preview board's: trunc(100 x distortion) and rows x cols.
    void Draw(int distortionPercent, int pieceTotal);

    std::unique_ptr<ZBUTTONMAP4> startButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;
    std::unique_ptr<ZIN::ZSLIDER_E> countSlider;
    std::unique_ptr<ZIN::ZSLIDER_E> distortionSlider;
    std::unique_ptr<ZBUTTONCHK> rotationCheck;
    std::unique_ptr<ZSPRITE> panel;
    std::unique_ptr<ZSPRITE> rotationPlate;
};
