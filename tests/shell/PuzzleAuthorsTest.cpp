#include "GAME/shell/PuzzleAuthors.h"
#include "shell/DialogFixture.h"

namespace {

class PuzzleAuthorsTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Single-token strings make each line easy to find in the recorded texts and keep the
        // widths small.
        Set(strAuthorsHeader, "H");
        Set(strAuthorsCompany1, "C1");
        Set(strAuthorsArtist, "A");
        Set(strAuthorsArtistName, "AN");
        Set(strAuthorsCompany2, "C2");
        Set(strAuthorsProgrammers, "P");
        Set(strAuthorsProgrammersName, "PN");
        Set(strAuthorsManager, "M");
        Set(strAuthorsManagerName, "MN");
        Set(strCopyright1, nullptr);
        Set(strCopyright2, nullptr);
    }
    // (text, centre x, centre y) of every string of one font.
    std::vector<std::tuple<std::string, int, int>> Lines(FONT* font, int halfHeight) {
        std::vector<std::tuple<std::string, int, int>> out;
        // The centre x is left plus half the rendered width, and the centre y is top plus the
        // halfHeight passed in for that font.
        for (const TEXT& t : Texts(font))
            out.emplace_back(t.text, static_cast<int>(t.left) + font->TextWidth(t.text.c_str()) / 2,
                             static_cast<int>(t.top) + halfHeight);
        return out;
    }
};

TEST_F(PuzzleAuthorsTest, CreditsStandAtTheirPlacesWithoutTheUnsetCopyright) {
    GAME::PUZZLE_AUTHORS authors;
    EXPECT_EQ(authors.texW, 600);
    EXPECT_EQ(authors.picture->x, 250);
    // strCopyright2 is set only after the dialog is built and still shows up, while strCopyright1
    // stays null and draws no line.
    Set(strCopyright2, "(c) 2");
    BeginDraw();
    EXPECT_EQ(authors.Draw(0), 0);
    using L = std::tuple<std::string, int, int>;
    // Headings use the big font, and the header is centred at 400 while the other lines are
    // centred at 405.
    EXPECT_EQ(Lines(big.get(), 10), (std::vector<L>{{"H", 400, 45}, {"C1", 405, 100}, {"C2", 405, 220}}));
    EXPECT_EQ(Lines(main.get(), 5), (std::vector<L>{{"A", 405, 140},
                                                    {"AN", 405, 165},
                                                    {"P", 405, 260},
                                                    {"PN", 405, 285},
                                                    {"M", 405, 380},
                                                    {"MN", 405, 405},
                                                    {"(c) 2", 405, 475}}));
    // The picture is drawn before any big-font text, and the OK button after the main-font text.
    EXPECT_LT(FirstDraw(authors.picture->quad.texture), FirstDraw(big->page->quad.texture));
    EXPECT_GT(FirstDraw(authors.okButton->quad.texture), FirstDraw(main->page->quad.texture));
}

TEST_F(PuzzleAuthorsTest, EnterOrOkClosesEscapeDoesNot) {
    GAME::PUZZLE_AUTHORS authors;
    EXPECT_EQ(KeyFrame(authors, VK_ESCAPE), 0);
    EXPECT_EQ(KeyFrame(authors, VK_RETURN), 1);
    // The input state is reset so that the Return key from the line above cannot close the dialog
    // instead of the click.
    In() = INPUT();
    EXPECT_EQ(ClickOn(authors, 400, static_cast<int>(authors.okButton->y)), 1);
}

} // namespace
