#pragma once
#include <memory>
#include "ST/Sprite.h"

class ZBUTTONMAP4;

// The confirmation after a video-mode switch: keep, or revert by button or when the
// countdown runs out. Takes no keys. Update: CONFIRMED keep, REVERT, or NO_ANSWER.
class APPLY_RESOLUTION : public ZSPRITE {
public:
    // The caller selects the gui pack around the construction.
    APPLY_RESOLUTION();
    ~APPLY_RESOLUTION() override;

    int Update(int event, int param) override;
    static constexpr int REVERT = -15;
    int Draw(int param) override; // returns 1
    int GetClassFlag() override { return 1; }
    void Layout();

    std::unique_ptr<ZBUTTONMAP4> keepButton;
    std::unique_ptr<ZBUTTONMAP4> revertButton;
    float secondsLeft;
};
