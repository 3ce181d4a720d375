/*
 * Builds and lays out the book of the main menu: two nine-slice page frames from chBookPack and
 * the category and saves tabs from chMenuPack, each tab calling selectCategory with its page.
 * Layout takes the page bounds from cfgOptSize fractions of the render size and stacks the tabs
 * down the left edge; the constructor runs it with the current render size. Update polls the tabs
 * through polledTabs, while Draw and DrawCaptions draw them from tab 4 down. In all three,
 * savesTabShown decides whether the saves tab takes part.
 */
#include "GAME/shell/PuzzleMenu.h"
#include <cmath>
#include <cstdio>
#include <string>
#include "GAME/shell/FramesList.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace {

// The caption colour of any tab whose state is not LOOK_NORMAL.
constexpr uint32_t CAPTION_ACTIVE_COLOUR = 0xFFBD683D;

// The tab calls select with n on a click and plays sndButtonOver on hover.
std::unique_ptr<BUTTONACT> MakeTab(const std::function<void(int)>& select, int n) {
    auto tab = std::make_unique<BUTTONACT>(chGalleryButton, select, n);
    tab->hoverSound = sndButtonOver;
    return tab;
}

// The captions are format strings of strings.xml; only "%%" is honoured, so a stray
// conversion in an edited file is written as it stands instead of reading arguments.
std::string CaptionText(const char* text) {
    // E.g. "100%% done" becomes "100% done", "50%d" stays as written, and a null text gives an
    // empty string.
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        out += *p;
        // Only the second of a pair is dropped, so "%%%" gives "%%".
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

} // namespace

PUZZLE_MENU::PUZZLE_MENU(std::function<void(int)> selectCategory) {
    // The page tiles come from the book pack; the same guard is switched to the menu pack before
    // the tabs are made.
    SELECTED_PACK pack(chBookPack);
    leftPage = std::make_unique<GAME::ZTILE_MAP_9>(chBook1_1, chBook2_1, chBook3_1, chBook1_2, chBook2_2,
                                                   chBook3_2, chBook1_3, chBook2_3, chBook3_3);
    rightPage = std::make_unique<GAME::ZTILE_MAP_9>(chBook3_1, chBook4_1, chBook5_1, chBook3_2, chBook4_2,
                                                    chBook5_2, chBook3_3, chBook4_3, chBook5_3);
    // The shared middle column is drawn by the right page only.
    leftPage->ReleaseTileTexture(13);
    leftPage->ReleaseTileTexture(23);
    leftPage->ReleaseTileTexture(33);

    pack.Select(chMenuPack);
    tab1 = MakeTab(selectCategory, 1);
    tab2 = MakeTab(selectCategory, 2);
    tab3 = MakeTab(selectCategory, 3);
    tab4 = MakeTab(selectCategory, 4);
    tab5 = MakeTab(selectCategory, 5);
    // The saves tab reports BOOK_SAVES_PAGE, not 6.
    savesTab = MakeTab(selectCategory, BOOK_SAVES_PAGE);

    // Tab5 is left out of polledTabs, so it never takes input.
    polledTabs[0] = tab1.get();
    polledTabs[1] = tab2.get();
    polledTabs[2] = tab3.get();
    polledTabs[3] = tab4.get();
    polledTabs[4] = savesTab.get();
    RENDER* render = ZINNAME;
    Layout(render->GetWidth(), render->GetHeight());
    // The saves tab starts hidden.
    savesTabShown = 0;
}

PUZZLE_MENU::~PUZZLE_MENU() = default;

void PUZZLE_MENU::Layout(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    pageLeft = static_cast<int>(fw * cfgOptSizeULX);
    pageRight = static_cast<int>(fw * cfgOptSizeDRX);
    pageTop = static_cast<int>(fh * cfgOptSizeULY);
    pageBottom = static_cast<int>(fh * cfgOptSizeDRY);
    // Tile 11 of the right page gives tileWidth, which the page sizes and positions depend on; it
    // is 0 when the tile is absent.
    const ZSPRITE* tile = rightPage->Tile(11);
    tileWidth = tile ? tile->texW : 0;
    std::printf("reset: x: %d y: %d\n", w / 2 - pageLeft, pageBottom - pageTop);

    const ZIN::ST_GAME* game = ZGAMENAME;
    // E.g. w 1024, tileWidth 200 and pageLeft 100 give pageW = 100 - 100 + 512 = 512.
    const int pageW = tileWidth / 2 - pageLeft + w / 2, pageH = pageBottom - pageTop;
    leftPage->SetSize(pageW, pageH);
    // Each page centre is moved a quarter of the tile width and of the page span; with tileWidth
    // 200, pageLeft 100 and pageRight 900, the left page centres at w/2 - 150 and the right at
    // centerX + 149.
    leftPage->SetPosition(w / 2 + tileWidth / 4 - (pageRight - pageLeft) / 4, game->centerY);
    rightPage->SetSize(pageW, pageH);
    rightPage->SetPosition(game->centerX - 1 - tileWidth / 4 + (pageRight - pageLeft) / 4, game->centerY);

    // All tabs share one column: cfgOffsetFromPage plus 47 past pageLeft, less an eighth of the
    // tab's texture width.
    const float tabX = static_cast<float>(pageLeft + cfgOffsetFromPage + 47 - tab1->texW / 8);
    BUTTONACT* tabs[] = {tab1.get(), tab2.get(), tab3.get(), tab4.get(), tab5.get(), savesTab.get()};
    // The saves tab takes row 5 together with tab5, which is never drawn.
    const int rows[] = {1, 2, 3, 4, 5, 5};
    for (int i = 0; i < 6; ++i) {
        tabs[i]->x = tabX;
        // Rows step by 14.5% of the page height, starting 30 pixels below its top, and are
        // truncated; e.g. pageTop 50 and height 600 put row 1 at 167 and row 5 at 515.
        tabs[i]->y =
            std::trunc(static_cast<float>(pageTop) + 30.0f +
                       static_cast<float>(rows[i]) * 0.145f * static_cast<float>(pageBottom - pageTop));
    }
}

int PUZZLE_MENU::Update() {
    // Polling stops at the first category tab that reports non-zero, so later tabs are not updated
    // in that frame.
    for (int i = 0; i < 4; ++i)
        if (polledTabs[i]->Update(0, 0) != 0) break;
    // The saves tab is polled apart, even in a frame where a category tab answered.
    if (savesTabShown) polledTabs[4]->Update(0, 0);
    return 1;
}

void PUZZLE_MENU::Draw() {
    leftPage->Draw(0);
    rightPage->Draw(0);
    // The tabs are drawn from 4 down to 1, so where they overlap, tab1 ends up on top; the
    // captions follow the same order.
    tab4->Draw(0);
    tab3->Draw(0);
    tab2->Draw(0);
    tab1->Draw(0);
    if (savesTabShown) savesTab->Draw(0);
}

void PUZZLE_MENU::DrawCaptions() {
    if (!fontMain) return;
    FONT& font = *fontMain;
    // fontMain is shared, so its spacing is saved here and restored at the end; captions draw
    // tighter, at -8.
    savedSpacing = font.spacing;
    font.spacing = -8;
    struct CAPTION {
        BUTTONACT* tab;
        const char* text;
    };
    const CAPTION captions[] = {{tab4.get(), strBookCategory3},
                                {tab3.get(), strBookCategory2},
                                {tab2.get(), strBookCategory1},
                                {tab1.get(), strBookCategory0},
                                {savesTab.get(), strBookCategorySave}};
    for (const CAPTION& c : captions) {
        if (c.tab == savesTab.get() && !savesTabShown) continue;
        // The colour is set on the font page's quad before each caption and put back to
        // cfgFontMainColor after the loop, so later text keeps the main colour.
        if (font.page)
            font.page->quad.colour = c.tab->state == ZBUTTONMAP4::LOOK_NORMAL
                                         ? static_cast<uint32_t>(cfgFontMainColor)
                                         : CAPTION_ACTIVE_COLOUR;
        font.alignment = FONT::ALIGN_CENTRE;
        // Captions sit 5 pixels above the tab's position.
        font.DrawTextUtf8(static_cast<int>(c.tab->x), static_cast<int>(c.tab->y - 5.0f),
                          CaptionText(c.text).c_str());
    }
    if (font.page) font.page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
    font.spacing = savedSpacing;
}

void PUZZLE_MENU::SelectTab(int n) {
    BUTTONACT* tabs[] = {tab1.get(), tab2.get(), tab3.get(), tab4.get(), tab5.get(), savesTab.get()};
    // All six tabs, tab5 included, first get the normal look.
    for (BUTTONACT* tab : tabs)
        FRAMES_LIST::SetLook(tab, true);
    // Category n maps to tabs[n-1], so page 3 presses tab3; a page outside 1 to 5 that is not the
    // saves page leaves every tab normal.
    if (n >= BOOK_FIRST_CATEGORY && n <= BOOK_LAST_CATEGORY) FRAMES_LIST::SetLook(tabs[n - 1], false);
    if (n == BOOK_SAVES_PAGE) FRAMES_LIST::SetLook(savesTab.get(), false);
}
