/*
 * Builds a thumbnail button and sizes and draws its corner label. FRAME's constructor tilts the
 * button by a random angle. It works out sideCount and the piece total from the wished amount and
 * the texture's aspect ratio, clamps sideCount to the saved puzzle's limits, and hands the total
 * to a new FRAME_INFO. FRAME_INFO::Set measures the box sizes in fontMain, and Draw places the
 * boxes around the owner's corners. Update turns two left presses close in time into PRESS_DOUBLE.
 */
#include "GAME/shell/Frame.h"
#include "ST/SystemServices.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "GAME/board/SavedPuzzle.h"
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/SharedSprites.h"

void FRAME_INFO::Set(int countValue, int percentValue, bool rot) {
    count = countValue;
    percent = percentValue;
    rotationOn = rot ? 1 : 0;
    // These are the fallbacks when fontMain is missing: 8 high, 30 wide and no percent box.
    labelHeight = 8;
    countWidth = 30;
    percentWidth = 0;
    if (!fontMain) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    // The count box is the measured text plus 8 pixels in height and 30 in width.
    labelHeight = fontMain->TextHeight(text) + 8;
    countWidth = fontMain->TextWidth(text) + 30;
    // The percent box is measured on a fixed sample, so its width does not change with the value.
    if (percent >= 0) percentWidth = fontMain->TextWidth("99%%") + 10;
}

void FRAME_INFO::SetPercent(int p) {
    percent = p;
    // Only the percent width is recomputed; a negative p leaves the old width, and Draw then skips
    // the box.
    if (p >= 0) percentWidth = (fontMain ? fontMain->TextWidth("99%%") : 0) + 10;
}

void FRAME_INFO::Draw(FRAME* owner) {
    const float w = static_cast<float>(owner->Width()), h = static_cast<float>(owner->Height());
    // The owner's x, y is taken as its centre, so cx, cy is the bottom-right corner and `top` is
    // the top edge.
    const float cx = owner->x + 0.5f * w, cy = owner->y + 0.5f * h;
    const float top = owner->y - 0.5f * h;
    if (lTexSprite) {
        lTexSprite->SetSize(countWidth, labelHeight);
        lTexSprite->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
        lTexSprite->DrawAt(std::trunc(cx), std::trunc(cy));
    }
    // The square mark shares the count box's corner and pivot, so it covers the box's right end;
    // the count is printed labelHeight + 5 pixels further left.
    if (ZSPRITE* mark = rotationOn ? rotYesSprite : rotNoSprite) {
        mark->SetSize(labelHeight, labelHeight);
        mark->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
        mark->DrawAt(std::trunc(cx), std::trunc(cy));
    }
    if (fontMain) {
        if (fontMain->page) fontMain->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
        fontMain->alignment = FONT::ALIGN_RIGHT_BOTTOM;
        fontMain->Printf(static_cast<int>(cx - static_cast<float>(labelHeight) - 5.0f),
                         static_cast<int>(cy - 5.0f), "%i", count);
    }
    // Book thumbnails (percent -1) stop after the count box.
    if (percent < 0) return;
    if (lTexSprite) {
        lTexSprite->SetSize(percentWidth, labelHeight);
        lTexSprite->SetPivot(ZSPRITE::PIVOT_TOP_RIGHT);
        lTexSprite->DrawAt(std::trunc(cx), std::trunc(top));
    }
    if (fontMain) {
        fontMain->alignment = FONT::ALIGN_RIGHT;
        fontMain->Printf(static_cast<int>(cx - 5.0f), static_cast<int>(top + 5.0f), "%i %%", percent);
    }
}

FRAME::FRAME(const char* thumbnail, int amount, bool rot) : ZBUTTON(thumbnail) {
    ClampUV();
    thumbnailName = thumbnail ? thumbnail : "";
    ZIN::ST_GAME* game = ZGAMENAME;
    // The tilt lies within ±cfgMaxFrameRotation and advances the game seed, so every frame built
    // shifts the sequence for the next.
    angle = RandomFloat(&game->seed, -cfgMaxFrameRotation, cfgMaxFrameRotation);

    // The renderer never hands out an empty texture, but a bad pack entry must not divide by zero.
    const float w = static_cast<float>(std::max(texW, 1)), h = static_cast<float>(std::max(texH, 1));
    if (amount < 0) {
        std::printf("Bad amount %d for %s, random size\n", amount, LogText(thumbnailName).c_str());
        amount = 0;
    }
    int total = 0;
    // For a random size, k becomes the short-side count and the total is k times k·ratio rounded.
    // For example, k 4 on a 200×100 texture gives ratio 2, so 4 × 8 = 32 pieces.
    if (amount == 0) {
        const int k = RandomInt(&game->seed, 3, 12);
        sideCount = k;
        const float ratio = w > h ? w / h : h / w;
        total = k * static_cast<int>(static_cast<float>(k) * ratio + 0.5f);
    } else {
        // With r = short/long ≤ 1, sqrt(4·amount·r)/(2r) reduces to sqrt(amount/r), the long-side
        // count. For example, amount 32 on 200×100 gives r 0.5, d 64 and m 8, so sideCount =
        // min(32/8, 8) = 4.
        const float r = w > h ? h / w : w / h;
        const float d = 4.0f * static_cast<float>(amount) * r;
        std::printf("D= %g\n", static_cast<double>(d));
        const int m = std::max(1, static_cast<int>(std::sqrt(d) / (2.0f * r)));
        sideCount = std::min(amount / m, m);
        total = amount;
    }
    // A count the board cannot cut would stall or fail the start.
    const int clamped =
        std::clamp(sideCount, GAME::SAVED_PUZZLE::MIN_PIECE_COUNT, GAME::SAVED_PUZZLE::MAX_PIECE_COUNT);
    if (clamped != sideCount) {
        std::printf("Side count %d of %s out of range, using %d\n", sideCount, LogText(thumbnailName).c_str(),
                    clamped);
        sideCount = clamped;
    }
    rotationOn = rot ? 1 : 0;
    info = std::make_unique<FRAME_INFO>();
    // The label starts without a percent box.
    info->Set(total, -1, rot);
}

FRAME::~FRAME() = default;

int FRAME::Update(int event, int param) {
    const int u = ZBUTTON::Update(event, param);
    // Only left presses take part in the double click; every other result passes through
    // unchanged.
    if (u != PRESS_LEFT) return u;
    const uint32_t now = ZGAMENAME->timer.GetTime();
    // The unsigned subtraction stays correct across a timer wrap. Clearing pressSeen makes a third
    // quick press start a new pair rather than a second double.
    if (pressSeen && now - lastPressMs <= DOUBLE_CLICK_MS) {
        pressSeen = 0;
        return PRESS_DOUBLE;
    }
    pressSeen = 1;
    lastPressMs = now;
    return PRESS_LEFT;
}
