#include "ST/ListBox.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "ST/Font.h"
#include "engine/WidgetFixture.h"

namespace {

// Background 500 x 420 and highlight 300 x 70: six visible rows. The font has a 1-pixel
// glyph at x = code on a 128-wide page, so draw records can be read back as text.
class ListBoxTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        back = Strip("back.png", 500, 420, {0xFF202020});
        item = Strip("item.png", 300, 70, {0xFFBD683D});
        slider = Strip("slider.png", 64, 16, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
        minus = Strip("minus.png", 64, 16, {0xFF000005});
        plus = Strip("plus.png", 64, 16, {0xFF000006});
        look.background = back.c_str();
        look.highlight = item.c_str();
        look.slider = slider.c_str();
        look.sliderMinus = minus.c_str();
        look.sliderPlus = plus.c_str();

        std::string page = Strip("page.png", 128, 8, {0xFFFFFFFF});
        std::vector<fixture::GLYPH_DEF> glyphs;
        for (int c = '0'; c <= 'z'; ++c)
            glyphs.push_back({c, c, 0, 1, 8, 0, 0});
        std::string fnt = dir.File("list.fnt");
        fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
        font = std::make_unique<FONT>(fnt.c_str());
        font->spacing = 0;

        list = std::make_unique<ZLISTBOX>(look);
        list->x = 100;
        list->y = 50;
        list->SetSize(500, 420);
    }

    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            list->AddItem(font.get(), (std::string("p") + std::to_string(i)).c_str());
    }

    // Text drawn with the font, one string per row top (the row's text y).
    std::map<int, std::string> DrawnRows() {
        std::map<int, std::string> rows;
        for (const DRAW_RECORD& r : Records())
            if (r.texture == font->page->quad.texture)
                rows[static_cast<int>(r.corners[0].y)] +=
                    static_cast<char>(std::lround(r.corners[0].u * 128));
        return rows;
    }
    int CountDrawnWith(uint32_t firstPixel) {
        int n = 0;
        for (const DRAW_RECORD& r : Records())
            if (r.texture && !r.texture->pixels.empty() && r.texture->pixels[0] == firstPixel) ++n;
        return n;
    }
    void ClickRow(int row, int state = 1) {
        Mouse(150, 50 + row * 70 + 30);
        In().buttonLeft = state;
        list->Update(0, 0);
    }

    std::string back, item, slider, minus, plus;
    LISTBOX_LOOK look;
    std::unique_ptr<FONT> font;
    std::unique_ptr<ZLISTBOX> list;
};

TEST_F(ListBoxTest, NewestFirstWithNumbersAndAScrollBar) {
    testing::internal::CaptureStdout();
    Fill(8);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Element added 7\n"), std::string::npos);
    EXPECT_EQ(list->selectedIndex, 7);
    list->Update(0, 0);
    EXPECT_EQ(list->visibleRows, 6);
    EXPECT_FLOAT_EQ(list->scrollBar->maxValue, 2);

    BeginDraw();
    list->Draw(0);
    std::map<int, std::string> rows = DrawnRows();
    ASSERT_EQ(rows.size(), 6u);
    // Alignment 7 centres the 16-pixel line on ty + 40: glyphs start at ty + 32.
    EXPECT_EQ(rows[50 + 32], "1p7");
    EXPECT_EQ(rows[50 + 70 * 5 + 32], "6p2");
    // The highlight lies behind the selected (top) row, centred on (x + 210, ty + 35).
    EXPECT_EQ(CountDrawnWith(0xFFBD683D), 1);
    EXPECT_GT(CountDrawnWith(0xFF000001), 0); // the scroll bar is shown
    EXPECT_EQ(font->page->quad.colour, 0xFFFFFFFFu);
    EndDraw();

    // Scrolled to the end: rows show items 5 down to 0.
    list->scrollBar->rv = 2;
    list->Update(0, 0);
    EXPECT_EQ(list->scrollOffset, 2);
    ClickRow(0);
    EXPECT_EQ(list->selectedIndex, 5);
    ClickRow(5);
    EXPECT_STREQ(list->GetSelectedName(), "p0");
}

TEST_F(ListBoxTest, SelectionFollowsAHeldMouse) {
    Fill(4);
    list->Update(0, 0);
    ClickRow(0);
    EXPECT_EQ(list->selectedIndex, 3);
    ClickRow(2, 5); // still held
    EXPECT_EQ(list->selectedIndex, 1);
    ClickRow(3, -1); // released over the last row
    EXPECT_EQ(list->selectedIndex, 0);
    ClickRow(1, 0); // button up: nothing changes
    EXPECT_EQ(list->selectedIndex, 0);
    int selected = 0;
    for (const LISTBOX_ITEM& it : list->items)
        selected += it.selected;
    EXPECT_EQ(selected, 1);
}

TEST_F(ListBoxTest, AddFindAndRemove) {
    Fill(3);
    char name[] = "Anna";
    list->AddItem(font.get(), name);
    name[0] = 'X'; // the list keeps its own copy
    EXPECT_EQ(list->selectedIndex, 3);
    EXPECT_STREQ(list->GetSelectedName(), "Anna");
    EXPECT_TRUE(list->FindName("Anna"));
    EXPECT_FALSE(list->FindName("anna"));
    EXPECT_FALSE(list->FindName("Ann"));
    EXPECT_FALSE(list->FindName("Xnna"));

    EXPECT_EQ(list->RemoveSelected(), 0); // the top row
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_STREQ(list->GetSelectedName(), "p2");
    EXPECT_EQ(list->items[2].selected, 1);

    while (list->items.size() > 1)
        list->RemoveSelected();
    EXPECT_EQ(list->RemoveSelected(), 0);
    EXPECT_EQ(list->GetSelectedName(), nullptr);
    EXPECT_EQ(list->RemoveSelected(), 1);
    list->Update(0, 0);
    BeginDraw();
    list->Draw(0);
    ASSERT_EQ(Records().size(), 1u); // the background alone
    EXPECT_EQ(Records()[0].texture->pixels[0], 0xFF202020u);
}

TEST_F(ListBoxTest, ScrollBarHidesWhenRemovalsLeaveNothingToScroll) {
    Fill(8);
    list->Update(0, 0);
    list->scrollBar->rv = 2;
    list->Update(0, 0);
    list->RemoveSelected();
    EXPECT_FLOAT_EQ(list->scrollBar->rv, 1); // one row back
    list->RemoveSelected();
    list->Update(0, 0);
    EXPECT_EQ(list->scrollOffset, 0);
    BeginDraw();
    list->Draw(0);
    EXPECT_EQ(CountDrawnWith(0xFF000001), 0);
    EXPECT_EQ(DrawnRows().size(), 6u);
}

} // namespace
