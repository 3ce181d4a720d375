/*
 * Tests the trophy panel: which picture each trophy loads for its level, how earned and unearned
 * trophies are tinted and placed around the panel centre, which pack selection is left behind,
 * which inputs close the panel, and where a hovered trophy's tooltip lands. The fixture writes
 * every picture at its own width, so a trophy's texW tells which file it loaded. Standard output
 * is captured while a panel is built, so a test can check which picture names were printed.
 */
#include "GAME/players/TrophyPanel.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GAME/players/PuzzlePlayerProfile.h"
#include "ST/ButtonMap4.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "ST/SelectedPack.h"
#include "players/TrophyFixture.h"

using ZIN::TROFEI_PANEL;

namespace {

// A pack entry name with the width its picture is written at; all widths differ, so width alone
// identifies a loaded texture.
struct PICTURE {
    const char* name;
    int width;
};
// Entry i is the level-1 picture of panel trophy i, which the new-player test relies on; the last
// entry is the sage's level-6 picture.
const PICTURE PICTURES[] = {
    {"trofi_sobiratel1.png", 24},  {"trofi_master1.png", 26},         {"trofi_terpenie1.png", 28},
    {"trofi_meditaciya1.png", 30}, {"trofi_nepostoyanstvo1.png", 32}, {"trofi_mudrec1.png", 34},
    {"trofi_povelitel.png", 36},   {"trofi_mudrec6.png", 40},
};

// True only when line is a whole line of log. The added leading newline lets the first line match,
// and the last line must end in a newline: in "a.png\nb.png\n", "b.png" matches but "b" does not.
bool HasLine(const std::string& log, const std::string& line) {
    return ("\n" + log).find("\n" + line + "\n") != std::string::npos;
}

// A 600 x 500 window and a 200 x 40 OK strip as loose files, and a trophies pack with the
// level-1 pictures, the lord and the sage's level-6 picture, each of its own width.
class TrophyPanelTest : public TrophyFixture {
protected:
    // The window and OK strip stay loose files; only the trophy pictures go into the pack that
    // chTrofeiPack names.
    void SetUp() override {
        TrophyFixture::SetUp();
        font = MakeFont();
        g.Set(fontMain, font.get());
        window = dir.File("window.png");
        okStrip = dir.File("ok.png");
        ASSERT_TRUE(fixture::WriteSolidPng(window, 600, 500, 0xFF808080));
        ASSERT_TRUE(fixture::WriteSolidPng(okStrip, 200, 40, 0xFF00FF00));
        g.Set(chGuiWindow, window.c_str());
        g.Set(chOkButton, okStrip.c_str());

        pack = dir.File("trofei.pak");
        PACK_WRITER w;
        ASSERT_TRUE(w.Open(pack));
        // Every picture is 24 high and stored under PackPassword(), so only its width varies.
        for (const PICTURE& p : PICTURES)
            ASSERT_TRUE(w.Add(p.name, Png(p.name, p.width, 24), PackPassword()));
        ASSERT_TRUE(w.Close());
        g.Set(chTrofeiPack, pack.c_str());
    }
    std::string Png(const std::string& name, int w, int h) {
        const std::string file = dir.File(name);
        EXPECT_TRUE(fixture::WriteSolidPng(file, w, h, 0xFFFF0000));
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // When log is given it receives everything printed while the panel was constructed.
    std::unique_ptr<TROFEI_PANEL> Open(std::string* log = nullptr) {
        ::testing::internal::CaptureStdout();
        auto panel = std::make_unique<TROFEI_PANEL>(font.get(), &player);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (log) *log = out;
        return panel;
    }

    std::unique_ptr<FONT> font;
    std::string window, okStrip, pack;
    PUZZLE_PLAYER_PROFILE player;
};

// Level 0 maps to the level-1 picture and other levels to their own number, while the lord's name
// never carries a level.
TEST_F(TrophyPanelTest, PictureNamesFollowTheLevels) {
    struct CASE {
        int index, level;
        const char* name;
    } cases[] = {
        {TROFEI_PANEL::COLLECTOR, 3, "trofi_sobiratel3.png"},
        {TROFEI_PANEL::MEDITATION, 0, "trofi_meditaciya1.png"},
        {TROFEI_PANEL::SAGE, 6, "trofi_mudrec6.png"},
        {TROFEI_PANEL::JIGSAW_MASTER, 1, "trofi_master1.png"},
        {TROFEI_PANEL::ENDURENCE, 4, "trofi_terpenie4.png"},
        {TROFEI_PANEL::INCONSTANCY, 2, "trofi_nepostoyanstvo2.png"},
        {TROFEI_PANEL::LORD, 0, "trofi_povelitel.png"},
        {TROFEI_PANEL::LORD, 1, "trofi_povelitel.png"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(TROFEI_PANEL::PictureName(c.index, c.level), c.name);
}

TEST_F(TrophyPanelTest, NewPlayerSeesSevenDimmedTrophies) {
    std::string log;
    auto panel = Open(&log);
    ASSERT_EQ(panel->trophies.size(), 7u);
    const char* texts[] = {"Collector",   "Master", "Endurence",   "Meditation",
                           "Inconstancy", "Sage",   "Lord\nof all"};
    for (int i = 0; i < 7; ++i) {
        // Unearned trophies are tinted DIMMED and use the window-form tooltip (tipAtTrophy 0).
        EXPECT_EQ(panel->trophies[i]->quad.colour, TROFEI_PANEL::DIMMED) << i;
        EXPECT_EQ(panel->trophies[i]->text, texts[i]);
        EXPECT_EQ(panel->trophies[i]->font, font.get());
        EXPECT_EQ(panel->trophies[i]->tipAtTrophy, 0);
    }
    // Unearned trophies show their level-1 pictures; nothing is logged for them.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(panel->trophies[i]->texW, PICTURES[i].width) << i;
        EXPECT_FALSE(HasLine(log, PICTURES[i].name)) << i;
    }
}

// Sage level 6 must load the 40-wide picture and collector level 1 the 24-wide one. Earned
// trophies are full white and the unearned meditation stays DIMMED. The log names the collector
// and sage pictures but not the lord's, although the lord is earned.
TEST_F(TrophyPanelTest, EarnedTrophiesShowTheirLevelPictureAndAreLaidOut) {
    player.levelSage = 6;
    player.levelCollector = 1;
    player.levelLord = 1;
    std::string log;
    auto panel = Open(&log);
    const auto& t = panel->trophies;
    EXPECT_EQ(t[TROFEI_PANEL::SAGE]->texW, 40);
    EXPECT_EQ(t[TROFEI_PANEL::SAGE]->quad.colour, 0xFFFFFFFFu);
    EXPECT_EQ(t[TROFEI_PANEL::LORD]->quad.colour, 0xFFFFFFFFu);
    EXPECT_EQ(t[TROFEI_PANEL::COLLECTOR]->quad.colour, 0xFFFFFFFFu);
    EXPECT_EQ(t[TROFEI_PANEL::COLLECTOR]->texW, 24);
    EXPECT_EQ(t[TROFEI_PANEL::MEDITATION]->quad.colour, TROFEI_PANEL::DIMMED);
    EXPECT_TRUE(HasLine(log, "trofi_sobiratel1.png"));
    EXPECT_TRUE(HasLine(log, "trofi_mudrec6.png"));
    EXPECT_FALSE(HasLine(log, "trofi_povelitel.png"));

    // The top row is 100 above the centre and the bottom row 100 below. The x values are built
    // from the widths in the comment below, for example meditation 512 - 30 - 45 = 437 and sage
    // 512 + 10 + 40 = 562.
    struct PLACE {
        int index;
        float x, y;
    } places[] = {
        // Half widths: meditation 15, collector 12, jigsaw master 13, endurence 14; lord 36, sage 40.
        {TROFEI_PANEL::MEDITATION, 512 - 30 - 3 * 15, 284}, {TROFEI_PANEL::COLLECTOR, 512 - 10 - 12, 284},
        {TROFEI_PANEL::JIGSAW_MASTER, 512 + 10 + 13, 284},  {TROFEI_PANEL::ENDURENCE, 512 + 30 + 3 * 14, 284},
        {TROFEI_PANEL::LORD, 512 - 10 - 36, 484},           {TROFEI_PANEL::INCONSTANCY, 512, 484},
        {TROFEI_PANEL::SAGE, 512 + 10 + 40, 484},
    };
    for (const PLACE& p : places) {
        EXPECT_EQ(t[p.index]->x, p.x) << p.index;
        EXPECT_EQ(t[p.index]->y, p.y) << p.index;
    }
    // Backdrop 230 above the centre (154), OK button 240 below (624), magnifier at (432, 574).
    EXPECT_EQ(panel->x, 512);
    EXPECT_EQ(panel->y, 384);
    EXPECT_EQ(panel->back->y, 384 - 230);
    EXPECT_EQ(panel->okButton->x, 512);
    EXPECT_EQ(panel->okButton->y, 384 + 250 - 10);
    EXPECT_EQ(panel->magnifier->x, 512 - 80);
    EXPECT_EQ(panel->magnifier->y, 384 + 250 - 60);
}

// The pictures come from the trophies pack; the caller's selection comes back after.
TEST_F(TrophyPanelTest, GivesTheCallersPackBack) {
    // gui.pak is never written; only the path and password that SELECTED_PACK selects are
    // compared.
    const std::string gui = dir.File("gui.pak");
    SELECTED_PACK callers(gui.c_str());
    auto panel = std::make_unique<TROFEI_PANEL>(font.get(), &player);
    EXPECT_EQ(iSys.packPath, gui.c_str());
    EXPECT_EQ(iSys.packPass, PackPassword());
}

// The mouse starts off the OK button, so only keys count. In().Age() runs between key changes so
// that each change falls in its own input step.
TEST_F(TrophyPanelTest, EnterOrOkClosesEscapeDoesNot) {
    auto panel = Open();
    Mouse(10, 10);
    EXPECT_EQ(panel->Update(0, 0), TROFEI_PANEL::NO_ANSWER);
    In().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(panel->Update(0, 0), TROFEI_PANEL::NO_ANSWER);
    In().Age();
    In().OnKeyUp(VK_ESCAPE);
    In().Age();
    In().OnKeyDown(VK_RETURN);
    EXPECT_EQ(panel->Update(0, 0), TROFEI_PANEL::CANCELLED);
    In().OnKeyUp(VK_RETURN);
    In().Age();
    In().Age();

    // Pressing the left button over OK gives no answer; the CANCELLED answer comes only on the
    // release.
    auto again = Open();
    Mouse(512, static_cast<int>(again->okButton->y));
    EXPECT_EQ(again->Update(0, 0), TROFEI_PANEL::NO_ANSWER);
    INPUT::ButtonDown(In().buttonLeft);
    EXPECT_EQ(again->Update(0, 0), TROFEI_PANEL::NO_ANSWER);
    In().Age();
    INPUT::ButtonUp(In().buttonLeft);
    EXPECT_EQ(again->Update(0, 0), TROFEI_PANEL::CANCELLED);
}

// Each of two trophies is hovered in turn and drawn with the font at 2x. Only one untextured quad
// in the half-alpha fill colour may appear, and only the hovered trophy may report hovered.
TEST_F(TrophyPanelTest, EveryTooltipShowsAtTheSamePlace) {
    auto panel = Open();
    int tops[2] = {}, lefts[2] = {};
    const int hovered[2] = {TROFEI_PANEL::COLLECTOR, TROFEI_PANEL::SAGE};
    for (int k = 0; k < 2; ++k) {
        const TROFEI& t = *panel->trophies[hovered[k]];
        Mouse(static_cast<int>(t.x), static_cast<int>(t.y));
        for (int i = 0; i < 7; ++i)
            panel->Update(0, 0);
        font->page->SetScale(2.0f, 2.0f);
        BeginDraw();
        EXPECT_EQ(panel->Draw(0), 0);
        int boxes = 0;
        for (const DRAW_RECORD& r : Records())
            if (r.kind == DRAW_RECORD::QUAD && r.texture == nullptr && r.corners[0].colour == 0x80FFCC00u) {
                ++boxes;
                tops[k] = static_cast<int>(r.corners[0].y);
                lefts[k] = static_cast<int>(r.corners[0].x);
            }
        EXPECT_EQ(boxes, 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(panel->trophies[i]->hovered, i == hovered[k]);
        EXPECT_EQ(font->page->scaleX, 1.0f);
        game->render.EndScenePass();
        game->render.BeginCompositePass();
        game->render.EndFrame();
    }
    // Window-form tips share the top 564. At 12 pixels a glyph, "Collector" is 108 wide and "Sage"
    // 48, giving lefts 458 and 488 before the margin.
    EXPECT_EQ(tops[0], 384 + 180);
    EXPECT_EQ(tops[1], 384 + 180);
    // Centred on the screen whatever the trophy: "Collector" and "Sage" differ only in width.
    EXPECT_EQ(lefts[0], 512 - 9 * 12 / 2 - TROFEI::TIP_MARGIN_X);
    EXPECT_EQ(lefts[1], 512 - 4 * 12 / 2 - TROFEI::TIP_MARGIN_X);
}

} // namespace
