/*
 * Builds one thumbnail per element of a category node, lays the thumbnails out in two rows of four
 * per page, and routes clicks and page flips. The constructor loads the arrows from the menu pack
 * and the thumbnails from the pre pack, then sets the arrow looks and the page count. Reset or
 * Layout gives thumbnails their positions and hit boxes before Draw. LayoutSlots, DrawPage and
 * SetArrows are static, so they work on any frame list passed in.
 */
#include "GAME/shell/FramesList.h"
#include <cmath>
#include <cstdio>
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/XmlValues.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace {

// Picture attributes; a value that begins with 1, t, T, y or Y is true.
bool AttrBool(const pugi::xml_node& node, const char* name) {
    // Only the first character counts, so "yes" and "true" pass while "no" and "false" fail.
    const char c = XmlAttrText(node, name)[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

} // namespace

FRAMES_LIST::FRAMES_LIST(const pugi::xml_node& category) {
    {
        SELECTED_PACK pack(chMenuPack);
        nextButton = std::make_unique<ZBUTTONMAP4>(chNextPage);
        prevButton = std::make_unique<ZBUTTONMAP4>(chPrevPage);
        // The same guard switches to the pre pack, where the thumbnails are.
        pack.Select(chPrePack);
        for (pugi::xml_node picture = category.first_child(); picture; picture = picture.next_sibling()) {
            // Comments and text nodes are skipped, so only elements make frames.
            if (picture.type() != pugi::node_element) continue;
            auto frame = std::make_unique<FRAME>(XmlAttrText(picture, "adrSm"), XmlAttrInt(picture, "amount"),
                                                 AttrBool(picture, "rot"));
            frame->pictureName = XmlAttrText(picture, "adrFm");
            // lastFrame ends at the final thumbnail built; DrawPage moves it afterwards.
            lastFrame = frame.get();
            frames.push_back(std::move(frame));
        }
    }

    UpdatePageButtons();
    const int n = static_cast<int>(frames.size());
    // This is ceiling division: 17 frames give 2 + 1 = 3 pages, and an empty list gives 0.
    pageCount = n / PER_PAGE + (n % PER_PAGE != 0 ? 1 : 0);
}

FRAMES_LIST::~FRAMES_LIST() = default;

FRAME* FRAMES_LIST::Selected() const {
    // `selected` starts at 1, so a list of a single thumbnail yields null until a click sets it.
    if (selected < 0 || selected >= static_cast<int>(frames.size())) return nullptr;
    return frames[selected].get();
}

void FRAMES_LIST::SetLook(ZBUTTONMAP4* button, bool normal) {
    if (!button) return;
    button->HoldLook(!normal);
}

void FRAMES_LIST::SetArrows(ZBUTTONMAP4* prev, ZBUTTONMAP4* next, int count, int page) {
    // With 8 thumbnails, (8 - 1) / 8 = 0 also disables next, so one full page has no live arrow.
    // With 9 on page 0, next is live because (9 - 1) / 8 = 1.
    if (count <= 7) {
        SetLook(prev, false);
        SetLook(next, false);
        return;
    }
    SetLook(prev, page > 0);
    SetLook(next, page < (count - 1) / PER_PAGE);
}

void FRAMES_LIST::UpdatePageButtons() {
    SetArrows(prevButton.get(), nextButton.get(), static_cast<int>(frames.size()), pageIndex);
}

void FRAMES_LIST::Reset(int w, int h) {
    if (frames.empty()) return;
    // The area is a fraction of the logical size, inset by cfgOffsetFromPage at the sides and 40
    // pixels at top and bottom.
    Layout(static_cast<int>(static_cast<float>(w) * cfgOptSizeULX) + cfgOffsetFromPage,
           static_cast<int>(static_cast<float>(h) * cfgOptSizeULY) + 40,
           static_cast<int>(static_cast<float>(w) * cfgOptSizeDRX) - cfgOffsetFromPage,
           static_cast<int>(static_cast<float>(h) * cfgOptSizeDRY) - 40);
}

void FRAMES_LIST::LayoutSlots(std::vector<std::unique_ptr<FRAME>>& list, int left, int top, int right,
                              int bottom) {
    std::printf("Saves reset...\n");
    // Four columns and two rows. x0 lies half a column left of `left`, so slot p (1–4) is centred
    // in column p - 1; for example, left 100 and right 900 give cw 200, x0 0, and slot 1 at 200.
    const int cw = (right - left) / 4;
    const int rh = (bottom - top) / 2;
    const int x0 = left - cw / 2;
    const int y1 = top + rh - rh / 2;
    const int y2 = top + 2 * rh - rh / 2;
    const double dcw = cw, drh = rh;
    for (size_t i = 0; i < list.size(); ++i) {
        FRAME& f = *list[i];
        const int p = static_cast<int>(i % PER_PAGE) + 1;
        // Odd slots move right and even slots move left by a tenth of a column, and the rows move
        // a tenth of a row toward each other, so the thumbnails pair up toward the middle.
        const double side = (p % 2 == 1 ? 0.1 : -0.1) * dcw;
        if (p <= 4) {
            f.x = static_cast<float>(x0 + cw * p + side);
            f.y = static_cast<float>(y1 + 0.1 * drh + cfgCountPixelForFramesOffset);
        } else {
            f.x = static_cast<float>(x0 + cw * (p - 4) + side);
            f.y = static_cast<float>(y2 - 0.1 * drh + cfgCountPixelForFramesOffset);
        }
        // The longer texture side is scaled to s, keeping the aspect; for example, cw 200 with a
        // factor of 0.8 turns a 100×50 texture into 160×80.
        const float s = static_cast<float>(cw) * cfgSizeOfFramesInPercent;
        const float w = static_cast<float>(f.texW > 0 ? f.texW : 1),
                    h = static_cast<float>(f.texH > 0 ? f.texH : 1);
        if (w > h)
            f.SetHitSize(static_cast<int>(s), static_cast<int>(s * h / w));
        else
            f.SetHitSize(static_cast<int>(s * w / h), static_cast<int>(s));
        f.SetPivot(ZSPRITE::PIVOT_CENTRE);
        // The clickable box is larger than the picture.
        f.hitW = static_cast<int>(static_cast<float>(f.hitW) * cfgFramesExtraBoundbox);
        f.hitH = static_cast<int>(static_cast<float>(f.hitH) * cfgFramesExtraBoundbox);
    }
}

void FRAMES_LIST::Layout(int left, int top, int right, int bottom) {
    LayoutSlots(frames, left, top, right, bottom);
    nextButton->x = std::trunc(0.65f * static_cast<float>(right));
    nextButton->y = std::trunc(0.98f * static_cast<float>(bottom));
    prevButton->x = std::trunc(0.51f * static_cast<float>(right));
    prevButton->y = std::trunc(0.98f * static_cast<float>(bottom));
    // The page counter sits 100 pixels left of and 80 pixels above the area's bottom-right corner.
    counterX = right - 100;
    counterY = bottom - 80;
}

int FRAMES_LIST::Update() {
    const int n = static_cast<int>(frames.size());
    if (n == 0) return -1;
    // Only the shown page's thumbnails are polled, and a thumbnail press returns before the arrows
    // are polled.
    for (int i = pageIndex * PER_PAGE; i < n && i < pageIndex * PER_PAGE + PER_PAGE; ++i) {
        const int u = frames[i]->Update(0, 0);
        // A right press selects just like a left one.
        if (u == FRAME::PRESS_LEFT || u == FRAME::PRESS_RIGHT) {
            selected = i;
            SOUND::Play(sndPuzzleSelection);
            return i;
        }
        // `selected` is set here too, so Selected() gives the double-clicked thumbnail for the
        // start.
        if (u == FRAME::PRESS_DOUBLE) {
            selected = i;
            return DOUBLE_CLICK;
        }
    }
    // An arrow acts only in its live look, which SetArrows keeps off at the first and last page; a
    // flip moves `selected` to the new page's first slot.
    if (nextButton->Update(0, 0) != 0 && nextButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) {
        ++pageIndex;
        selected = pageIndex * PER_PAGE;
        UpdatePageButtons();
    }
    if (prevButton->Update(0, 0) != 0 && prevButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) {
        --pageIndex;
        selected = pageIndex * PER_PAGE;
        UpdatePageButtons();
    }
    return 0;
}

void FRAMES_LIST::DrawPage(std::vector<std::unique_ptr<FRAME>>& list, int page, int selectedIndex,
                           FRAME*& lastFrame) {
    const int n = static_cast<int>(list.size());
    const float p = static_cast<float>(cfgCountPixelForFrame);
    // `i >= 0` stops a negative page from indexing the list.
    for (int i = page * PER_PAGE; i >= 0 && i < n && i < page * PER_PAGE + PER_PAGE; ++i) {
        FRAME& f = *list[i];
        lastFrame = &f;
        const float w = static_cast<float>(f.Width()), h = static_cast<float>(f.Height());
        // The plate is cfgCountPixelForFrame pixels larger than the thumbnail in each dimension.
        const int pw = static_cast<int>(p + w), ph = static_cast<int>(p + h);
        // Only the selected thumbnail gets a shadow, 10 pixels down and right. It is drawn before
        // the plate, so the plate covers all but the offset edge.
        if (i == selectedIndex && shadowSplain) {
            shadowSplain->SetSize(pw, ph);
            shadowSplain->SetPivot(ZSPRITE::PIVOT_CENTRE);
            shadowSplain->angle = f.angle;
            shadowSplain->DrawAt(std::trunc(f.x + 10.0f), std::trunc(f.y + 10.0f));
        }
        if (whiteSplain) {
            whiteSplain->SetSize(pw, ph);
            whiteSplain->SetScale(1.0f, 1.0f);
            whiteSplain->SetPivot(ZSPRITE::PIVOT_CENTRE);
            whiteSplain->angle = f.angle;
            whiteSplain->DrawAt(std::trunc(f.x), std::trunc(f.y));
        }
        f.Draw(0);
        // The label comes after the thumbnail, so it lies on top.
        f.info->Draw(&f);
    }
}

void FRAMES_LIST::Draw() {
    if (frames.empty()) return;
    RENDER* render = ZINNAME;
    // Smoothing is on only for the tilted drawing and switched off before returning.
    render->SetSmoothing(true);
    DrawPage(frames, pageIndex, selected, lastFrame);
    nextButton->Draw(0);
    prevButton->Draw(0);
    if (pageCount > 1 && fontBig) fontBig->Printf(counterX, counterY, "%i/%i", pageIndex + 1, pageCount);
    render->SetSmoothing(false);
    // The plates keep the last thumbnail's angle, so it is reset to 0 for their next use.
    if (shadowSplain) shadowSplain->angle = 0.0f;
    if (whiteSplain) whiteSplain->angle = 0.0f;
}
