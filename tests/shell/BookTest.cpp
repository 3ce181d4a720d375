/*
 * Tests for the picture book and its category menu on BookFixture. BookLoadFramesList turns
 * pzls.xml into one FRAMES_LIST per category and points `current` at the last one. The tests check
 * parsing and bad input, piece counts derived from amount and thumbnail shape, layout positions,
 * page turning with eight thumbnails per page, single, double and right clicks, drawing, and how
 * PUZZLE_MENU tabs and BookSelectCategory answer.
 */
#include <cmath>
#include <memory>
#include <unistd.h>
#include "BookFixture.h"
#include "GAME/shell/Book.h"
#include "ST/SelectedPack.h"
#include "ST/SystemServices.h"

namespace {

class BookTest : public BookFixture {
protected:
    // Writes pzls.xml with the given categories and reads it.
    void LoadBook(const std::vector<std::string>& categories) {
        // The XML comment node sits between elements, so the reader has to pass over it for the
        // count check to hold.
        std::string xml = "<?xml version=\"1.0\"?><book><!-- note -->";
        for (const std::string& c : categories)
            xml += c;
        WriteFileBytes(dir.File("pzls.xml"), xml + "</book>");
        // The returned value is the number of categories read.
        EXPECT_EQ(BookLoadFramesList("pzls.xml", books, current, 1024, 768),
                  static_cast<int>(categories.size()));
    }
    // A single left click on a thumbnail: press, update, release.
    int ClickFrame(FRAMES_LIST& list, int i, bool right = false, uint32_t gapMs = 100) {
        Press(list.frames[i]->x, list.frames[i]->y, right);
        // Only the press frame's result is returned; the release frame's result is discarded.
        const int u = list.Update();
        // No time passes between press and release; gapMs is waited after the release, so it is
        // the pause before the next click.
        NextFrame(0);
        Release();
        list.Update();
        NextFrame(gapMs);
        return u;
    }

    std::vector<std::unique_ptr<FRAMES_LIST>> books;
    FRAMES_LIST* current = nullptr;
};

bool Disabled(const ZBUTTONMAP4& b) {
    return b.stateLook == 0 && b.state == 3;
}

TEST_F(BookTest, ReadsCategoriesAndPicturesInFileOrder) {
    // Nine thumbnails at eight per page make the second category two pages long.
    LoadBook({Category({"wide.png", "square.png", "long.png"}), Category(Thumbs(9))});
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(current, books[1].get());
    const FRAMES_LIST& first = *books[0];
    ASSERT_EQ(first.frames.size(), 3u);
    EXPECT_EQ(first.frames[0]->thumbnailName, "wide.png");
    EXPECT_EQ(first.frames[2]->pictureName, "pic2.jpg");
    EXPECT_EQ(first.frames[0]->rotationOn, 0);
    EXPECT_EQ(first.frames[1]->rotationOn, 1); // "yes"
    EXPECT_EQ(first.frames[0]->texW, 200);     // thumbnail read from the pre pack
    // The second thumbnail starts out selected.
    EXPECT_EQ(first.selected, 1);
    EXPECT_EQ(first.pageCount, 1);
    EXPECT_EQ(books[1]->pageCount, 2);
}

TEST_F(BookTest, MissingOrBrokenBookGivesAnEmptyBook) {
    EXPECT_EQ(BookLoadFramesList("pzls.xml", books, current, 1024, 768), 0);
    // Cut-off XML: an unreadable book also gives zero categories and leaves current null.
    WriteFileBytes(dir.File("pzls.xml"), "<book><cat><p adrSm=\"wide.png\"");
    EXPECT_EQ(BookLoadFramesList("pzls.xml", books, current, 1024, 768), 0);
    EXPECT_EQ(current, nullptr);
}

// Beyond its bound (grown here as a sparse file after a valid category) the book is read as
// an unreadable one, with a log line.
TEST_F(BookTest, ABookBeyondItsBoundIsReadAsAnUnreadableOne) {
    LoadBook({Category({"wide.png"})});
    books.clear();
    current = nullptr;
    // truncate extends the file with zeros to one byte past the bound without writing them to
    // disk.
    ASSERT_EQ(truncate(dir.File("pzls.xml").c_str(), static_cast<off_t>(MAX_BOOK_BYTES + 1)), 0);
    CAPTURED_STDOUT capture;
    EXPECT_EQ(BookLoadFramesList("pzls.xml", books, current, 1024, 768), 0);
    EXPECT_NE(capture.Take().find("pzls.xml holds more than " + std::to_string(MAX_BOOK_BYTES) + " bytes"),
              std::string::npos);
}

TEST_F(BookTest, BadPictureEntriesStillGiveThumbnails) {
    // An empty entry, a missing thumbnail with a negative amount, a huge amount and an amount of
    // 1, followed by an empty category.
    LoadBook({"<cat><p/><p adrSm=\"nothere.png\" amount=\"-5\"/><p adrSm=\"square.png\" amount=\"1000000\"/>"
              "<p adrSm=\"square.png\" amount=\"1\"/></cat>",
              "<cat/>"});
    const FRAMES_LIST& c = *books[0];
    ASSERT_EQ(c.frames.size(), 4u);
    EXPECT_GT(c.frames[0]->texW, 0); // the renderer's default texture
    EXPECT_GE(c.frames[1]->sideCount, 3);
    EXPECT_LE(c.frames[1]->sideCount, 12);
    EXPECT_EQ(c.frames[2]->sideCount, 50); // the board's largest cut
    EXPECT_EQ(c.frames[3]->sideCount, 2);
    // An empty category answers -1, selects nothing and still draws.
    EXPECT_EQ(books[1]->Update(), -1);
    EXPECT_EQ(books[1]->Selected(), nullptr);
    books[1]->Draw();
}

TEST_F(BookTest, PieceCountFromAmountAndThumbnailProportions) {
    struct CASE {
        const char* thumb;
        int amount, side, shown;
    } cases[] = {{"wide.png", 48, 6, 48}, {"square.png", 100, 10, 100}, {"long.png", 20, 3, 20}};
    chMenuPack = nullptr;
    // The thumbnail comes from the picture pack, selected only while the frame is made.
    auto make = [](const char* thumb, int amount, bool random) {
        // The pack is selected only while the FRAME is constructed and released when the lambda
        // returns.
        SELECTED_PACK pack(chPrePack);
        return std::make_unique<FRAME>(thumb, amount, random);
    };
    for (const CASE& c : cases) {
        const std::unique_ptr<FRAME> f = make(c.thumb, c.amount, false);
        EXPECT_EQ(f->sideCount, c.side) << c.thumb;
        EXPECT_EQ(f->info->count, c.shown) << c.thumb;
        EXPECT_EQ(f->info->percent, -1);
    }
    for (int i = 0; i < 20; ++i) {
        const std::unique_ptr<FRAME> f = make("wide.png", 0, true);
        const int k = f->sideCount;
        EXPECT_TRUE(k >= 3 && k <= 12);
        // With random pieces the count is k * round(k * 4 / 3): k = 3 gives 3 * 4 = 12, k = 12
        // gives 12 * 16 = 192.
        EXPECT_EQ(f->info->count, k * static_cast<int>(k * (4.0f / 3.0f) + 0.5f));
    }
}

TEST_F(BookTest, LayoutAtDefaultConfiguration) {
    LoadBook({Category(Thumbs(9))});
    const FRAMES_LIST& c = *books[0];
    EXPECT_NEAR(c.frames[0]->x, 270.2f, 0.01f);
    EXPECT_NEAR(c.frames[0]->y, 271.8f, 0.01f);
    EXPECT_NEAR(c.frames[1]->x, 407.8f, 0.01f);
    EXPECT_NEAR(c.frames[4]->y, 454.2f, 0.01f);
    EXPECT_NEAR(c.frames[8]->x, 270.2f, 0.01f); // first slot of page 2
    EXPECT_EQ(c.frames[0]->Width(), 103);
    EXPECT_EQ(c.frames[0]->Height(), 77);
    EXPECT_EQ(c.frames[0]->hitW, 133);
    EXPECT_EQ(c.frames[0]->hitH, 100);
    EXPECT_EQ(c.nextButton->x, 556.0f);
    EXPECT_EQ(c.nextButton->y, 599.0f);
    EXPECT_EQ(c.prevButton->x, 436.0f);
    EXPECT_EQ(c.counterX, 756);
    EXPECT_EQ(c.counterY, 532);
}

TEST_F(BookTest, PageArrowsFollowThePictureCount) {
    LoadBook({Category(Thumbs(8)), Category(Thumbs(9))});
    EXPECT_TRUE(Disabled(*books[0]->nextButton));
    EXPECT_TRUE(Disabled(*books[0]->prevButton));
    FRAMES_LIST& c = *books[1];
    EXPECT_FALSE(Disabled(*c.nextButton));
    EXPECT_TRUE(Disabled(*c.prevButton));

    // Update answers 0 in both the press and release frames of an arrow click.
    ClickButton(*c.nextButton, [&] { EXPECT_EQ(c.Update(), 0); });
    EXPECT_EQ(c.pageIndex, 1);
    // Turning the page selects its first thumbnail, index 8.
    EXPECT_EQ(c.selected, 8);
    EXPECT_TRUE(Disabled(*c.nextButton));
    EXPECT_FALSE(Disabled(*c.prevButton));
    // A disabled arrow still reports its click, but nothing turns.
    ClickButton(*c.nextButton, [&] { c.Update(); });
    EXPECT_EQ(c.pageIndex, 1);

    ClickButton(*c.prevButton, [&] { c.Update(); });
    EXPECT_EQ(c.pageIndex, 0);
    // Turning back selects the first thumbnail of page 0.
    EXPECT_EQ(c.selected, 0);
}

TEST_F(BookTest, ClicksSelectAndASecondQuickPressStarts) {
    LoadBook({Category(Thumbs(9))});
    FRAMES_LIST& c = *books[0];
    EXPECT_EQ(ClickFrame(c, 2), 2);
    EXPECT_EQ(c.selected, 2);
    // The same thumbnail pressed again 100 ms later counts as a double click.
    EXPECT_EQ(ClickFrame(c, 2), FRAMES_LIST::DOUBLE_CLICK);
    EXPECT_EQ(c.selected, 2);
    // Too slow for a double click: two single clicks.
    EXPECT_EQ(ClickFrame(c, 3, false, 600), 3);
    EXPECT_EQ(ClickFrame(c, 3), 3);
    EXPECT_EQ(ClickFrame(c, 4, true), 4); // right click selects
    // A press beside every thumbnail answers nothing.
    Press(5, 5);
    EXPECT_EQ(c.Update(), 0);
    EXPECT_EQ(c.selected, 4);
}

TEST_F(BookTest, DrawShowsPlatesThumbnailsAndTheSelectedShadow) {
    LoadBook({Category(Thumbs(9))});
    FRAMES_LIST& c = *books[0];
    BeginDraw();
    c.Draw();
    const auto shadows = DrawsOf(shadowSplain->quad.texture);
    ASSERT_EQ(shadows.size(), 1u); // on the selected (second) thumbnail only
    const FRAME& sel = *c.frames[1];
    const float cx = (shadows[0].corners[0].x + shadows[0].corners[2].x) / 2;
    EXPECT_NEAR(cx, std::trunc(sel.x + 10.0f), 1.0f);
    // One white plate per slot of the first page: eight.
    EXPECT_EQ(DrawsOf(whiteSplain->quad.texture).size(), 8u);
    EXPECT_EQ(DrawsOf(c.frames[0]->quad.texture).size(), 1u);
    // Frame 8 is on the second page and is not drawn.
    EXPECT_EQ(DrawsOf(c.frames[8]->quad.texture).size(), 0u);
}

class MenuTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // Each category the menu reports is appended to chosen.
        menu = std::make_unique<PUZZLE_MENU>([this](int n) { chosen.push_back(n); });
        change = std::make_unique<ZBUTTONMAP4>(arrow.c_str());
    }
    std::unique_ptr<PUZZLE_MENU> menu;
    std::unique_ptr<ZBUTTONMAP4> change;
    std::vector<int> chosen;
};

TEST_F(MenuTest, TabsReportTheirCategoryAndTheFifthNeverAnswers) {
    EXPECT_EQ(menu->tab5->y, menu->savesTab->y);
    for (BUTTONACT* tab : {menu->tab1.get(), menu->tab4.get(), menu->tab5.get(), menu->savesTab.get()})
        ClickButton(*tab, [&] { EXPECT_EQ(menu->Update(), 1); });
    EXPECT_EQ(chosen, (std::vector<int>{1, 4}));
    menu->savesTabShown = 1;
    ClickButton(*menu->savesTab, [&] { menu->Update(); });
    // Once shown, the saves tab reports category 10.
    EXPECT_EQ(chosen.back(), 10);
}

TEST_F(MenuTest, SelectCategoryPressesTheTabAndGuardsTheSavesPage) {
    int32_t page = 1;
    // Arguments: category, menu, change button, whether saves exist, and the page to update.
    BookSelectCategory(3, menu.get(), change.get(), false, page);
    EXPECT_EQ(page, 3);
    EXPECT_TRUE(Disabled(*menu->tab3));
    EXPECT_FALSE(Disabled(*menu->tab1));
    EXPECT_FALSE(Disabled(*change));

    BookSelectCategory(10, menu.get(), change.get(), false, page);
    EXPECT_EQ(page, 3); // no saves: the page stays
    BookSelectCategory(10, menu.get(), change.get(), true, page);
    EXPECT_EQ(page, 10);
    EXPECT_TRUE(Disabled(*menu->savesTab));
    EXPECT_FALSE(Disabled(*menu->tab3));
    EXPECT_TRUE(Disabled(*change));

    BookSelectCategory(1, menu.get(), change.get(), true, page);
    EXPECT_EQ(page, 1);
    EXPECT_FALSE(Disabled(*change));
    // Category 7 leaves the page at 1.
    BookSelectCategory(7, menu.get(), change.get(), true, page);
    EXPECT_EQ(page, 1);
}

TEST_F(MenuTest, DrawShowsTheSavesTabOnlyWhenSavesExist) {
    BeginDraw();
    menu->Draw();
    menu->DrawCaptions();
    EXPECT_EQ(DrawsOf(menu->tab1->quad.texture).size(), 1u);
    EXPECT_EQ(DrawsOf(menu->tab5->quad.texture).size(), 0u);
    EXPECT_EQ(DrawsOf(menu->savesTab->quad.texture).size(), 0u);
    menu->savesTabShown = 1;
    menu->Draw();
    EXPECT_EQ(DrawsOf(menu->savesTab->quad.texture).size(), 1u);
    // Only the right page draws the shared middle column.
    EXPECT_EQ(menu->leftPage->Tile(13)->quad.texture, nullptr);
}

} // namespace
