/*
 * Tests for the win dialog GAME::ZDIALOGWIN, built from a WIN_RECORD of values. SetUp writes a
 * level-2 picture for each of six trophies, 50 to 55 pixels wide, points the trophy globals at
 * those file prefixes, and swaps in its own rotation badges. The tests check the header position
 * with and without trophies, the two-row trophy layout, where trophy pictures are read from, the
 * drawn numbers and play time, the badge size, and a single close when OK and Enter arrive
 * together.
 */
#include "GAME/shell/DialogWin.h"
#include <cstdio>
#include "GAME/players/Trophy.h"
#include "shell/DialogFixture.h"

namespace {

// Window 600 x 500 at (400, 300): H / 4 = 125, H / 3 = 166.7.
class DialogWinTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        const char** bases[] = {&chTrophyCollector,  &chTrophyJigsawMaster, &chTrophyEndurence,
                                &chTrophyMeditation, &chTrophyInconstancy,  &chTrophySage};
        for (int i = 0; i < 6; ++i) {
            // A prefix plus the level and extension names the file: trophy 0 at level 2 reads
            // t0_2.png, 50 pixels wide.
            prefixes[i] = dir.File(std::string("t") + std::to_string(i) + "_");
            Strip(std::string("t") + std::to_string(i) + "_2.png", 50 + i, 40, {0xFF00FF00});
            Set(*bases[i], prefixes[i].c_str());
        }
        Set(chTrophyFileExtemsion, ".png");
        Set(chTrofeiPack, nullptr); // loose files, whatever another suite loaded
        Use(chTrophyLord, "lord.png", 70, 40);
        Set(strTrofeyCollectorHeader, "Collector");
        Set(strTrofeyLordHeader, "Lord");
        Set(strDialogWinHeader1, "Solved");
        yes = std::make_unique<ZSPRITE>(Strip("yes.png", 40, 30, {0xFF00FF00}).c_str());
        no = std::make_unique<ZSPRITE>(Strip("no.png", 24, 20, {0xFFFF0000}).c_str());
        // Saved here and restored in TearDown before the base fixture restores its own globals.
        keptBadges = {rotYesSprite, rotNoSprite};
        rotYesSprite = yes.get();
        rotNoSprite = no.get();
    }
    void TearDown() override {
        rotYesSprite = keptBadges.first;
        rotNoSprite = keptBadges.second;
        DialogFixture::TearDown();
    }
    std::unique_ptr<GAME::ZDIALOGWIN> Make(std::initializer_list<std::pair<int, int>> words) {
        auto record = std::make_unique<WIN_RECORD>();
        for (auto [w, v] : words)
            (*record)[w] = v;
        return std::make_unique<GAME::ZDIALOGWIN>(chGuiWindow, fontMain, std::move(record));
    }
    std::string prefixes[6];
    std::unique_ptr<ZSPRITE> yes, no;
    std::pair<ZSPRITE*, ZSPRITE*> keptBadges;
};

TEST_F(DialogWinTest, NoChangedTrophyKeepsTheHeaderAtAQuarter) {
    auto d = Make({{WIN_RECORD::PIECES, 12}});
    EXPECT_TRUE(d->trophies.empty());
    EXPECT_EQ(d->header->x, 400);
    // 300 - 500 / 4 = 175, with the pivot at the top.
    EXPECT_EQ(d->header->y, 175);
    EXPECT_EQ(d->header->pivotY, 0); // top centre
    // Centre plus half the window height, less 15: 535.
    EXPECT_EQ(d->okButton->y, 300 + 250 - 15);
    EXPECT_EQ(d->GetClassFlag(), 1);
}

TEST_F(DialogWinTest, ChangedTrophiesFillTwoRowsInRecordOrder) {
    using P = std::pair<int, int>;
    struct CASE {
        int count;
        std::vector<P> places;
    } cases[] = {
        {1, {{400, 405}}},
        {2, {{495, 405}, {305, 405}}},
        {3, {{400, 405}, {590, 405}, {210, 405}}},
        {4, {{495, 405}, {305, 405}, {685, 405}, {115, 405}}},
        {5, {{495, 405}, {305, 405}, {685, 405}, {115, 405}, {400, 470}}},
        {6, {{495, 405}, {305, 405}, {685, 405}, {115, 405}, {590, 470}, {210, 470}}},
        {7, {{495, 405}, {305, 405}, {685, 405}, {115, 405}, {590, 470}, {210, 470}, {400, 470}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        auto record = std::make_unique<WIN_RECORD>();
        for (int i = 0; i < c.count; ++i)
            (*record)[WIN_RECORD::LORD - i] = i == 0 ? 1 : 2;
        GAME::ZDIALOGWIN d(chGuiWindow, fontMain, std::move(record));
        EXPECT_EQ(d.header->y, 133); // trunc(300 - 500 / 3)
        ASSERT_EQ(d.trophies.size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            // Four fit in the first row at y 405, 190 apart around x 400; the rest go to a second
            // row 65 lower, e.g. the fifth of five alone at x 400.
            EXPECT_EQ(d.trophies[i]->x, c.places[i].first) << i;
            EXPECT_EQ(d.trophies[i]->y, c.places[i].second) << i;
            EXPECT_EQ(d.trophies[i]->tipAtTrophy, 1);
            EXPECT_EQ(d.trophies[i]->font, fontMain);
        }
        // The lord always comes last.
        EXPECT_EQ(d.trophies.back()->texW, 70);
        EXPECT_EQ(d.trophies.back()->text, "Lord");
    }
}

TEST_F(DialogWinTest, TrophyPicturesComeByLevelFromTheTrophiesPack) {
    // A trophies pack that does not exist: the pictures are the default texture, and the
    // caller's own selection is back afterwards.
    const std::string missing = dir.File("missing.pak");
    Set(chTrofeiPack, missing.c_str());
    const std::string callerPack = dir.File("caller.pak");
    // The caller's pack selection, which building the dialog must leave as it was.
    iSys.packPath = callerPack.c_str();
    iSys.packPass = "caller";
    testing::internal::CaptureStdout();
    auto d = Make({{WIN_RECORD::COLLECTOR, 2}, {WIN_RECORD::SAGE, 2}, {WIN_RECORD::LORD, 1}});
    const std::string log = testing::internal::GetCapturedStdout();
    // Each levelled picture is logged by name, then looked up in the trophies pack.
    const size_t first = log.find(prefixes[0] + "2.png\nZip open failed zip " + missing);
    const size_t second = log.find(prefixes[5] + "2.png\nZip open failed zip " + missing);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    ASSERT_EQ(d->trophies.size(), 3u);
    // The width is not the loose picture's 50.
    EXPECT_NE(d->trophies[0]->texW, 50);
    EXPECT_EQ(iSys.packPath, callerPack.c_str());
    EXPECT_STREQ(iSys.packPass, "caller");

    // No trophies pack: the loose files.
    chTrofeiPack = nullptr;
    auto loose = Make({{WIN_RECORD::COLLECTOR, 2}, {WIN_RECORD::SAGE, 2}});
    ASSERT_EQ(loose->trophies.size(), 2u);
    EXPECT_EQ(loose->trophies[0]->texW, 50);
    EXPECT_EQ(loose->trophies[0]->text, "Collector");
    // The sage picture, t5_2.png, is 55 pixels wide.
    EXPECT_EQ(loose->trophies[1]->texW, 55);
    EXPECT_EQ(iSys.packPath, callerPack.c_str());
}

TEST_F(DialogWinTest, ShowsCountScoreAndPlayTime) {
    struct CASE {
        int h, m, s;
        const char* shown;
    } cases[] = {{0, 59, 7, "59:07"}, {1, 2, 5, "01:02:05"}, {0, 0, 0, "00:00"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.shown);
        auto d = Make({{WIN_RECORD::HOURS, c.h},
                       {WIN_RECORD::MINUTES, c.m},
                       {WIN_RECORD::SECONDS, c.s},
                       {WIN_RECORD::PIECES, 120},
                       {WIN_RECORD::SCORE, 4321}});
        EndDraw();
        // Fresh recording for each case, so Texts sees only this dialog's draw.
        BeginDraw();
        EXPECT_EQ(d->Draw(0), 0);
        auto texts = Texts(big.get());
        // Four strings of the big font: pieces, score, time and header.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "120x");
        // Right-middle: the "x" ends at hx - 110.
        EXPECT_EQ(texts[0].left + big->TextWidth("120x"), 400 - 110);
        EXPECT_EQ(texts[1].text, "4321");
        EXPECT_EQ(texts[2].text, c.shown);
        EXPECT_EQ(texts[2].top, 175 + 175 - 10);
        EXPECT_EQ(texts[3].text, "Solved");
    }
}

TEST_F(DialogWinTest, RotationBadgeTakesItsOwnSize) {
    // The size set here is overridden: after drawing, the badge is back to its 24 x 20 texture
    // size.
    no->SetSize(5, 5);
    auto d = Make({});
    BeginDraw();
    d->Draw(0);
    // No rotation value in the record draws the "no" badge only.
    EXPECT_EQ(Draws(no->quad.texture), 1);
    EXPECT_EQ(Draws(yes->quad.texture), 0);
    EXPECT_EQ(no->Width(), 24);
    EXPECT_EQ(no->Height(), 20);
    const DRAW_RECORD& r = Records()[FirstDraw(no->quad.texture)];
    EXPECT_EQ(r.corners[0].x, 400 - 110);
    EXPECT_EQ(r.corners[0].y, 175 + 90 - 10);
    // The dimming sprite is the first draw of the frame.
    EXPECT_EQ(FirstDraw(blackSplain->quad.texture), 0);
}

TEST_F(DialogWinTest, OkAndEnterInOneFrameCloseOnce) {
    auto d = Make({});
    // OK is released and Enter pressed in the same frame; the dialog answers -1 once.
    EXPECT_EQ(ClickOn(*d, 400, static_cast<int>(d->okButton->y), [&] { Key(VK_RETURN); }), -1);
    // Fresh input, so the second dialog starts with nothing pressed.
    In() = INPUT();
    auto e = Make({});
    // Escape leaves this dialog open (0); Enter closes it (-1).
    EXPECT_EQ(KeyFrame(*e, VK_ESCAPE), 0);
    EXPECT_EQ(KeyFrame(*e, VK_RETURN), -1);
}

} // namespace
