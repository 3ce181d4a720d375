#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <pugixml.hpp>
#include "GAME/shell/Frame.h"
#include "ST/ButtonMap4.h"

// One category of the book: its thumbnails in file order, eight to a page, with page
// arrows and a page counter. The saves page shares its layout and page drawing.
class FRAMES_LIST {
public:
    static constexpr int PER_PAGE = 8;
    static constexpr int DOUBLE_CLICK = 999;

    // One thumbnail per child element of the category node (pre pack selected inside).
    explicit FRAMES_LIST(const pugi::xml_node& category);
    ~FRAMES_LIST();
    FRAMES_LIST(const FRAMES_LIST&) = delete;
    FRAMES_LIST& operator=(const FRAMES_LIST&) = delete;

    // Layout for a logical size (the shell rounds both down to even numbers).
    void Reset(int w, int h);
    void Layout(int left, int top, int right, int bottom);
    // -1 empty; the index after a single click on a thumbnail; DOUBLE_CLICK after a double
    // click; 0 otherwise (nothing or a page flip).
    int Update();
    void Draw();
    void UpdatePageButtons();

    // The thumbnail a start uses, or null when `selected` lies outside the list.
    FRAME* Selected() const;

    // Shared with the saves page.
    static void LayoutSlots(std::vector<std::unique_ptr<FRAME>>& frames, int left, int top, int right,
                            int bottom);
    // Plates, thumbnails and labels of one page; lastFrame follows the drawing.
    static void DrawPage(std::vector<std::unique_ptr<FRAME>>& frames, int pageIndex, int selected,
                         FRAME*& lastFrame);
    // Arrows with 7 or fewer thumbnails disabled, else by the page shown.
    static void SetArrows(ZBUTTONMAP4* prev, ZBUTTONMAP4* next, int count, int pageIndex);
    // Normal look (enabled) or the fourth frame (disabled / pressed tab).
    static void SetLook(ZBUTTONMAP4* button, bool normal);

    int32_t selected = 1;
    int32_t pageIndex = 0;
    int32_t pageCount = 0;
    int32_t counterX = 0, counterY = 0;
    FRAME* lastFrame = nullptr;
    std::vector<std::unique_ptr<FRAME>> frames;
    std::unique_ptr<ZBUTTONMAP4> nextButton, prevButton;
};
