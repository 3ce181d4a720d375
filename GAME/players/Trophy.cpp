#include "GAME/players/Trophy.h"
#include <algorithm>
#include <cmath>
#include "GAME/tables/ConfigTable.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Input.h"

TROFEI::TROFEI(const char* textureName, int tipAtTrophy_) : ZSPRITE(textureName), tipAtTrophy(tipAtTrophy_) {
    const uint32_t c = static_cast<uint32_t>(cfgFontMainColor);
    textColour = {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
}

void TROFEI::UpdateHover(float dt) {
    hoverTime += dt;
    if (hoverTime > FADE_TIME) hoverTime = FADE_TIME;
    if (!text.empty() && font && gInput) {
        // The unscaled picture: a trophy shown enlarged still reacts only over its own size.
        const float w = static_cast<float>(Width()), h = static_cast<float>(Height());
        if (gInput->MouseInRect(static_cast<int>(x - w / 2.0f), static_cast<int>(y - h / 2.0f),
                                static_cast<int>(w), static_cast<int>(h))) {
            hovered = true;
        } else {
            hovered = false;
            hoverTime = 0.0f;
        }
    }
    const float t = hoverTime / FADE_TIME;
    fillColour.a = t * 0.5f;
    lineColour.a = t * 0.5f;
    textColour.a = t;
}

static uint32_t Channel(float c) {
    if (c >= 1.0f) return 255;
    if (c <= 0.0f) return 0;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

uint32_t TROFEI::PackColour(const COLOUR& c) {
    return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

void TROFEI::DrawTooltip() {
    if (!hovered || !font || text.empty()) return;
    const uint32_t fill = PackColour(fillColour), line = PackColour(lineColour);
    int textX = 0, textY = 0;
    const int32_t savedSize = font->size, savedSpacing = font->spacing;
    // The picture as drawn, about its centre: the box never covers it (nor the stars at its foot).
    const float halfH = static_cast<float>(Height()) * scaleY * 0.5f;
    const int pictureTop = static_cast<int>(std::floor(y - halfH));
    const int pictureBottom = static_cast<int>(std::ceil(y + halfH));
    if (tipAtTrophy) {
        const int w = font->TextWidth(text.c_str());
        const int half = static_cast<int>(0.6f * static_cast<float>(font->size));
        tipLeft = static_cast<int>(x - static_cast<float>(w / 2));
        tipRight = static_cast<int>(x + static_cast<float>(w / 2) + 8.0f);
        tipTop = pictureBottom + TIP_GAP;
        tipBottom = tipTop + 2 * half;
        textX = static_cast<int>(x);
        textY = tipTop + half;
    } else {
        // Every trophy of the window shares one place below the centre, in looser lines: the
        // block of lines is centred on its widest line and kept off the box's edges as a
        // button's hint is.
        font->size = static_cast<int32_t>(static_cast<float>(savedSize) * 1.5f);
        font->spacing = -8;
        const int cx = ZGAMENAME->centerX, cy = ZGAMENAME->centerY;
        int w = 0;
        for (size_t from = 0; from <= text.size();) {
            const size_t end = std::min(text.find('\n', from), text.size());
            w = std::max(w, font->TextWidth(text.substr(from, end - from).c_str()));
            from = end + 1;
        }
        const int t = font->TextHeight(text.c_str());
        tipLeft = cx - w / 2 - TIP_MARGIN_X;
        tipTop = cy + 180;
        tipRight = cx + w / 2 + TIP_MARGIN_X;
        tipBottom = tipTop + t + 2 * TIP_MARGIN_Y;
        textX = cx - w / 2;
        textY = tipTop + TIP_MARGIN_Y;
    }
    // A box that would cover the picture goes below it; with no room there on the screen,
    // above it. Past a side of the screen it slides back in.
    int dx = 0, dy = 0;
    if (tipTop < pictureBottom + TIP_GAP && tipBottom > pictureTop - TIP_GAP)
        dy = pictureBottom + TIP_GAP - tipTop;
    if (tipBottom + dy > render->GetHeight()) dy = std::max(pictureTop - TIP_GAP - tipBottom, -tipTop);
    if (tipLeft < 0)
        dx = -tipLeft;
    else if (tipRight > render->GetWidth())
        dx = std::max(render->GetWidth() - tipRight, -tipLeft);
    tipLeft += dx;
    tipRight += dx;
    textX += dx;
    tipTop += dy;
    tipBottom += dy;
    textY += dy;
    render->FrameRect(static_cast<float>(tipLeft), static_cast<float>(tipTop), static_cast<float>(tipRight),
                      static_cast<float>(tipBottom), line, fill);
    // The window's block of lines is written from its top-left corner.
    font->alignment = tipAtTrophy ? FONT::ALIGN_CENTRE : FONT::ALIGN_TOP_LEFT;
    uint32_t pageColour = 0;
    if (font->page) {
        pageColour = font->page->quad.colour;
        font->page->quad.colour = PackColour(textColour);
    }
    font->DrawTextUtf8(textX, textY, text.c_str());
    if (font->page) font->page->quad.colour = pageColour;
    font->size = savedSize;
    font->spacing = savedSpacing;
}
