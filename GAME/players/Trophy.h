#pragma once
#include <cstdint>
#include <string>
#include "ST/Sprite.h"

class FONT;

// One trophy as the screen shows it: a picture (chosen by the owner from the level), a
// description, and a tooltip that fades in while the mouse rests on the picture. Used by
// the trophy window and the win dialog; the owner runs UpdateHover every frame and
// DrawTooltip after all pictures are drawn.
class TROFEI : public ZSPRITE {
public:
    struct COLOUR {
        float r, g, b, a;
    };

    // Loads the picture from the selected pack. tipAtTrophy: 0 tooltip at a fixed place
    // below the screen centre (trophy window), else just below the picture (win dialog).
    // Either way the tooltip stays clear of the picture and on the screen.
    TROFEI(const char* textureName, int tipAtTrophy);
    ~TROFEI() override = default;

    // Hover step over the unscaled picture; fades the tooltip in over 0.3 s.
    void UpdateHover(float dt);
    // Draws the tooltip while hovered.
    void DrawTooltip();
    // The tooltip is drawn and has faded in fully.
    bool TooltipShown() const { return hovered && hoverTime >= FADE_TIME; }

    // Float channels to a packed ARGB word: 255 at 1 or more, 0 at 0 or less, else rounded.
    static uint32_t PackColour(const COLOUR& c);

    static constexpr float FADE_TIME = 0.3f;
    // Space between the trophy window's tooltip text and its box.
    static constexpr int TIP_MARGIN_X = 8, TIP_MARGIN_Y = 6;
    // Space between the picture and its tooltip.
    static constexpr int TIP_GAP = 2;

    std::string text; // tooltip text, set by the owner; empty: no tooltip
    bool hovered = false;
    COLOUR lineColour{1.0f, 1.0f, 1.0f, 136.0f / 255.0f};
    COLOUR fillColour{1.0f, 204.0f / 255.0f, 0.0f, 1.0f};
    COLOUR textColour{};
    FONT* font = nullptr; // not owned; set by the owner before the first hover step
    int32_t tipAtTrophy = 0;
    float hoverTime = 0.0f;
    int32_t tipLeft = 0, tipTop = 0, tipRight = 0, tipBottom = 0; // of the last draw
};
