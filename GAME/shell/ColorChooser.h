#pragma once
#include <cstdint>
#include <memory>

class ZBUTTON;
class ZSPRITE;

// Four table colours as white swatches with a coloured square; the chosen one has a shadow.
class COLOR_CHOOSER {
public:
    // Loads the sample from the pack its caller selected, then the swatches and the shadow
    // from the menu pack; clears the pack selection. The chosen swatch is the first whose
    // colour equals `colour`, else 0.
    explicit COLOR_CHOOSER(uint32_t colour);
    ~COLOR_CHOOSER();
    COLOR_CHOOSER(const COLOR_CHOOSER&) = delete;
    COLOR_CHOOSER& operator=(const COLOR_CHOOSER&) = delete;

    // Swatch i goes to (x + 95 * i, y).
    void SetPosition(int x, int y);
    // Index of the swatch pressed in this frame (left, right or double), else -1.
    int Update();
    void Draw();

    std::unique_ptr<ZBUTTON> swatches[4];
    std::unique_ptr<ZSPRITE> sample;
    std::unique_ptr<ZSPRITE> shadow;
    int32_t chosen = 0;
    int32_t x = 0, y = 0;
    uint32_t colors[4] = {};
};
