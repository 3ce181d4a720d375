#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "ST/Input.h"
#include "ST/SceneObject.h"
#include "ST/Slider.h"
#include "ST/Sprite.h"

class FONT;

// One row of a list box; the list keeps its own copy of the name.
struct LISTBOX_ITEM {
    FONT* font = nullptr;
    std::string name;
    uint8_t selected = 0;
};

// What a list box takes from its owner's tables: its pictures and the row numbers' colour.
struct LISTBOX_LOOK {
    const char* background = nullptr;
    const char* highlight = nullptr;
    const char* slider = nullptr; // the scroll bar's strip and its two buttons
    const char* sliderMinus = nullptr;
    const char* sliderPlus = nullptr;
    uint32_t numberColour = 0xFFFFFFFF;
};

// A scrolling list of names with one selection, newest first, on a background picture with
// a highlight bar, row numbers and an upright scroll bar. `scaleX`, `scaleY` are its width
// and height. Update always answers 0; the owner asks GetSelectedName.
class ZLISTBOX : public ZST::STO {
public:
    // Call it with the pack of the pictures selected.
    explicit ZLISTBOX(const LISTBOX_LOOK& look);

    void SetSize(int w, int h);
    void AddItem(FONT* font, const char* name);
    bool FindName(const char* name) const;
    // Selects the row holding name and scrolls it into view; false when no row holds it.
    bool SelectName(const char* name);
    const char* GetSelectedName() const; // null when empty
    int RemoveSelected();                // 1 when empty, else 0

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    int32_t visibleRows = 0;
    int32_t itemCount = 0;
    int32_t selectedIndex = 0;
    int32_t scrollOffset = 0;
    int32_t nameColumnX = 100;
    int32_t numberColumnX = 45;
    int32_t textRowY = 40;
    int32_t highlightRowY = 35;
    int32_t rowHeight = 0;
    int32_t highlightX = 210;
    uint32_t numberColour;
    std::unique_ptr<ZSPRITE> background;
    std::unique_ptr<ZSPRITE> highlight;
    std::unique_ptr<ZVSLIDER_E> scrollBar;
    INPUT* input;
    std::vector<LISTBOX_ITEM> items; // in order of addition

private:
    int ItemAtRow(int row) const { return itemCount - 1 - row - scrollOffset; }
};
