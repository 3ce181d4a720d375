#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "ST/Button.h"

class FRAME;

// The label under a thumbnail's corner: piece count, rotation mark and, for a save, the
// progress in percent. Widths are measured in fontMain.
struct FRAME_INFO {
    int32_t percent = -1; // -1: no percent box (book thumbnails)
    int32_t count = 0;
    uint8_t rotationOn = 0;
    int32_t labelHeight = 0;
    int32_t countWidth = 0;
    int32_t percentWidth = 0;

    void Set(int count, int percent, bool rot);
    void SetPercent(int p);
    // Drawn at the owner's bottom-right corner, not turned with it.
    void Draw(FRAME* owner);
};

// A thumbnail button of a book picture or of a saved puzzle, tilted at random. The caller
// selects the pack the thumbnail comes from.
class FRAME : public ZBUTTON {
public:
    // amount: wished piece total; 0 (or a negative value) picks a random size.
    FRAME(const char* thumbnail, int amount, bool rot);
    ~FRAME() override;

    // ZBUTTON's presses, or a double click: a second left press on the same thumbnail
    // within DOUBLE_CLICK_MS (the window delivers double clicks as two presses).
    enum : int { PRESS_DOUBLE = 3 };
    int Update(int event = 0, int param = 0) override;

    static constexpr uint32_t DOUBLE_CLICK_MS = 500;

    std::string pictureName;   // picture entry in the low pack
    std::string thumbnailName; // thumbnail entry in the pre pack
    std::string savePath;      // the .pzl file of a save; empty in the book
    int32_t sideCount = 0;     // pieces on the shorter side for a start from the book
    uint8_t rotationOn = 0;
    std::unique_ptr<FRAME_INFO> info;

    // Last left press, for the double click.
    uint32_t lastPressMs = 0;
    uint8_t pressSeen = 0;
};
