#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/TileMap9.h"

// The pages of the book as its tabs name them (the shell's `page`).
enum BOOK_PAGE : int32_t {
    BOOK_FIRST_CATEGORY = 1, // the first category tab
    BOOK_LAST_CATEGORY = 5,  // the fifth category tab, laid out but never shown
    BOOK_SAVES_PAGE = 10,    // the saves page, offered while saves exist
};

// The open book of the main menu: two nine-slice page frames and the tabs of the
// categories and of the saves page. Only tabs 1 to 4 and the saves tab are drawn and
// polled; tab 5 is laid out and given looks but never shown.
class PUZZLE_MENU {
public:
    // selectCategory runs on a tab click with the tab's BOOK_PAGE.
    explicit PUZZLE_MENU(std::function<void(int)> selectCategory);
    ~PUZZLE_MENU();
    PUZZLE_MENU(const PUZZLE_MENU&) = delete;
    PUZZLE_MENU& operator=(const PUZZLE_MENU&) = delete;

    void Layout(int w, int h);
    int Update(); // always 1; the tab callbacks do the work
    void Draw();
    void DrawCaptions();
    // The tab of BOOK_PAGE n gets the pressed look; the others all normal.
    void SelectTab(int n);

    int32_t pageLeft = 0, pageTop = 0, pageRight = 0, pageBottom = 0;
    int32_t tileWidth = 0;
    int32_t savedSpacing = 0;
    uint8_t savesTabShown = 0;
    BUTTONACT* polledTabs[5] = {};
    std::unique_ptr<BUTTONACT> tab1, tab2, tab3, tab4, tab5, savesTab;
    std::unique_ptr<GAME::ZTILE_MAP_9> leftPage, rightPage;
};
