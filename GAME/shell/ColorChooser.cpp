/*
 * Shows four configured table colours as clickable swatches and tracks which is chosen. The
 * constructor loads the sprites and matches the given colour to a swatch; SetPosition spreads the
 * swatches, Update polls them, and Draw paints shadow, swatch and colour sample for each.
 */
#include "GAME/shell/ColorChooser.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Button.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

COLOR_CHOOSER::COLOR_CHOOSER(uint32_t colour) {
    sample = std::make_unique<ZSPRITE>(chChoiceColorBack);
    sample->SetSize(51, 55);
    sample->SetPivot(ZSPRITE::PIVOT_CENTRE);
    {
        SELECTED_PACK pack(chMenuPack);
        // Swatches and shadow load inside this block, while the menu pack is selected; the sample
        // above loads before it.
        for (std::unique_ptr<ZBUTTON>& s : swatches) {
            s = std::make_unique<ZBUTTON>(chWhitePlain);
            s->SetHitSize(75, 75);
            s->SetPivot(ZSPRITE::PIVOT_CENTRE);
        }
        shadow = std::make_unique<ZSPRITE>(chQShadow);
        shadow->SetSize(75, 75);
        shadow->SetPivot(ZSPRITE::PIVOT_CENTRE);
    }

    colors[0] = static_cast<uint32_t>(cfgColorBackground0);
    colors[1] = static_cast<uint32_t>(cfgColorBackground1);
    colors[2] = static_cast<uint32_t>(cfgColorBackground2);
    colors[3] = static_cast<uint32_t>(cfgColorBackground3);
    chosen = 0;
    // A colour not among the four leaves swatch 0 chosen.
    for (int i = 0; i < 4; ++i) {
        if (colors[i] == colour) {
            chosen = i;
            break;
        }
    }
}

COLOR_CHOOSER::~COLOR_CHOOSER() = default;

void COLOR_CHOOSER::SetPosition(int px, int py) {
    x = px;
    y = py;
    for (int i = 0; i < 4; ++i) {
        swatches[i]->x = static_cast<float>(px + 95 * i);
        swatches[i]->y = static_cast<float>(py);
    }
}

int COLOR_CHOOSER::Update() {
    for (int i = 0; i < 4; ++i) {
        // Polled in order, the first non-zero answer wins and later swatches are not updated in
        // that frame.
        if (swatches[i]->Update(0, 0) != 0) {
            chosen = i;
            return i;
        }
    }
    return -1;
}

void COLOR_CHOOSER::Draw() {
    for (int i = 0; i < 4; ++i) {
        ZBUTTON& s = *swatches[i];
        // Drawn before the swatch and 8 pixels down and right, so it shows under the chosen one's
        // edge.
        if (i == chosen) shadow->DrawAt(s.x + 8, s.y + 8);
        s.Draw(0);
        // One sample sprite serves all four, recoloured before each draw.
        sample->quad.colour = colors[i];
        sample->DrawAt(static_cast<float>(static_cast<int>(s.x)), static_cast<float>(static_cast<int>(s.y)));
    }
}
