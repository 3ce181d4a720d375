/*
 * Shows the items newest on top: row i holds item itemCount - 1 - i - scrollOffset. Update, run
 * each frame, counts visibleRows as background height over highlight height, drives the scroll bar
 * and selects the row under a pressed left button. Draw relies on that count and offset, and
 * visibleRows starts at 0, so no rows show before the first Update. AddItem, SelectName and
 * RemoveSelected keep exactly one item selected. SelectName and RemoveSelected set the bar's rv, v
 * and knob directly.
 */
#include "ST/ListBox.h"
#include <algorithm>
#include <cstdio>
#include "ST/Font.h"
#include "ST/Game.h"

ZLISTBOX::ZLISTBOX(const LISTBOX_LOOK& look) : numberColour(look.numberColour), input(gInput) {
    x = y = 100;
    scaleX = scaleY = 100;
    background = std::make_unique<ZSPRITE>(look.background);
    background->SetPivotXY(0, 0);
    background->x = x;
    background->y = y;
    background->SetSize(static_cast<int>(scaleX), static_cast<int>(scaleY));
    highlight = std::make_unique<ZSPRITE>(look.highlight);
    scrollBar = std::make_unique<ZVSLIDER_E>(look.slider, look.sliderMinus, look.sliderPlus);
    // Puts the bar just right of the box.
    scrollBar->SetPosition(x + scaleX + scrollBar->StripW() / 2, y + scrollBar->StripH() / 8);
    scrollBar->SetLength(scaleX);
    // An empty range keeps the bar still until Update sets maxValue.
    scrollBar->minValue = scrollBar->maxValue = scrollBar->rv = 0;
    // Row spacing for clicks and drawing is the highlight texture's height, or 0 without a
    // renderer.
    rowHeight = highlight->render ? highlight->render->TextureHeight(highlight->quad.texture) : 0;
}

void ZLISTBOX::SetSize(int w, int h) {
    scaleX = static_cast<float>(w);
    scaleY = static_cast<float>(h);
    background->SetSize(w, h);
    scrollBar->SetPosition(x + scaleX + scrollBar->StripH() / 2, y + scrollBar->StripW() / 6);
    const int backH = background->render ? background->render->TextureHeight(background->quad.texture) : 0;
    // The length follows the background texture's height, not h: a 500-pixel texture gives 300.
    scrollBar->SetLength(0.6f * static_cast<float>(backH));
}

void ZLISTBOX::AddItem(FONT* font, const char* name) {
    for (LISTBOX_ITEM& it : items)
        it.selected = 0;
    LISTBOX_ITEM item;
    item.font = font;
    item.name = name ? name : "";
    item.selected = 1;
    items.push_back(std::move(item));
    // The new item is last in items, so it is the top row.
    selectedIndex = static_cast<int32_t>(items.size()) - 1;
    std::printf("Element added %d\n", selectedIndex);
}

bool ZLISTBOX::FindName(const char* name) const {
    if (!name) return false;
    for (const LISTBOX_ITEM& it : items)
        if (it.name == name) return true;
    return false;
}

bool ZLISTBOX::SelectName(const char* name) {
    if (!name) return false;
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        if (items[i].name != name) continue;
        for (LISTBOX_ITEM& it : items)
            it.selected = 0;
        items[i].selected = 1;
        selectedIndex = i;
        // The newest row is on top: row r shows item n - 1 - r - offset. Scroll the bar so
        // that the row stands on the last visible line at the lowest.
        const int rowH = highlight->Height();
        const int rows = rowH > 0 ? background->Height() / rowH : 0;
        ZVSLIDER_E& bar = *scrollBar;
        const int row = n - 1 - i;
        if (rows > 0 && n > rows && (row < bar.rv || row >= bar.rv + rows)) {
            bar.minValue = 0;
            bar.maxValue = static_cast<float>(n - rows);
            // Example: n 10, rows 4, i 2 gives row 7. With rv 0 it is hidden, so rv becomes
            // clamp(4, 0, 6) = 4, showing rows 4..7 with the item on the last line.
            bar.rv = static_cast<float>(std::clamp(row - rows + 1, 0, n - rows));
            // v is the knob position in percent of the range: 100 / 6 * 4 ≈ 66.7.
            bar.v = 100 / bar.maxValue * bar.rv;
            bar.PlaceKnob();
        }
        return true;
    }
    return false;
}

const char* ZLISTBOX::GetSelectedName() const {
    if (items.empty() || selectedIndex < 0 || selectedIndex >= static_cast<int>(items.size())) return nullptr;
    return items[selectedIndex].name.c_str();
}

int ZLISTBOX::RemoveSelected() {
    if (items.empty()) return 1;
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(items.size()))
        items.erase(items.begin() + selectedIndex);
    // The next older item takes the selection; index 0 stays 0.
    if (selectedIndex != 0) --selectedIndex;

    // Scroll one row back, as a minus step of the bar would.
    ZVSLIDER_E& bar = *scrollBar;
    // Works on the whole row under rv and steps back only while above minValue.
    const float whole = static_cast<float>(static_cast<int>(bar.rv));
    if (whole != bar.minValue) {
        bar.rv = whole - 1;
        const float range = bar.maxValue - bar.minValue;
        bar.v = range != 0 ? 100 / range * (bar.rv - bar.minValue) : 0;
        bar.PlaceKnob();
        // Keeps the knob no higher than the track top plus an eighth of the strip width.
        bar.sliderY = std::max(bar.sliderY, bar.trackY + bar.StripW() / 8);
    }
    if (!items.empty()) {
        // Example: 3 items with index 2 removed leaves 2 items and selects index 1, the new top.
        selectedIndex = std::min(selectedIndex, static_cast<int32_t>(items.size()) - 1);
        items[selectedIndex].selected = 1;
    }
    return 0;
}

int ZLISTBOX::Update(int, int) {
    itemCount = static_cast<int32_t>(items.size());
    const int rowH = highlight->Height();
    visibleRows = rowH > 0 ? background->Height() / rowH : 0;
    // The bar only scrolls when there are more items than rows; the offset is rv cut to a whole
    // row.
    if (visibleRows < itemCount) {
        scrollBar->Update(0, 0);
        scrollBar->maxValue = static_cast<float>(itemCount - visibleRows);
        scrollOffset = static_cast<int32_t>(scrollBar->rv);
    } else {
        // Nothing left to scroll: hide the bar and bring it back to the top.
        scrollOffset = 0;
        scrollBar->maxValue = 0;
        scrollBar->rv = 0;
        scrollBar->v = 0;
        scrollBar->SetPosition(scrollBar->trackX, scrollBar->trackY);
    }
    if (!input) return 0;
    const int rows = std::min(itemCount, visibleRows);
    const int highlightW = highlight->render ? highlight->render->TextureWidth(highlight->quad.texture) : 0;
    for (int i = 0; i < rows; ++i) {
        const int n = ItemAtRow(i);
        if (n < 0 || n >= itemCount) continue;
        // Any non-zero button state counts, so holding the button and dragging moves the selection
        // to the row under the pointer.
        if (input->buttonLeft != 0 &&
            input->MouseInRect(static_cast<int>(x), static_cast<int>(y + i * rowHeight), highlightW,
                               rowHeight)) {
            for (LISTBOX_ITEM& it : items)
                it.selected = 0;
            items[n].selected = 1;
            selectedIndex = n;
        }
    }
    return 0;
}

int ZLISTBOX::Draw(int) {
    itemCount = static_cast<int32_t>(items.size());
    background->Draw(0);
    scrollBar->Draw(0);
    if (items.empty()) return 0;
    const int rows = std::min(itemCount, visibleRows);
    for (int i = 0; i < rows; ++i) {
        const int n = ItemAtRow(i);
        // Later rows only give lower indexes, so none remain.
        if (n < 0) break;
        if (n >= itemCount) continue;
        const LISTBOX_ITEM& item = items[n];
        const float ty = y + static_cast<float>(i * rowHeight);
        if (item.selected)
            highlight->DrawAt(x + static_cast<float>(highlightX), ty + static_cast<float>(highlightRowY));
        FONT* font = item.font;
        if (!font) continue;
        const int tx = static_cast<int>(ty) + textRowY;
        font->alignment = 7;
        font->page->quad.colour = numberColour;
        // The newest item shows itemCount and the oldest shows 1.
        font->Printf(static_cast<int>(x) + numberColumnX, tx, "%i", itemCount - n);
        const uint32_t before = font->page->quad.colour;
        // Selected names get their own colour and the rest are black; the page colour is put back
        // afterwards.
        font->page->quad.colour = item.selected ? 0xFFBD683Du : 0xFF000000u;
        font->alignment = 7;
        font->DrawTextUtf8(static_cast<int>(x) + nameColumnX, tx, item.name.c_str());
        font->page->quad.colour = before;
    }
    // The font page is shared, so its colour is returned to white after the list.
    if (items[0].font) items[0].font->page->quad.colour = 0xFFFFFFFF;
    return 0;
}
