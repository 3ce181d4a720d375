// Every screen built on the generated data set and fonts, drawn through the recording
// device: each line of text must lie on the art it is written on, clear of whatever is drawn
// over that art, and clear of the other texts.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "GAME/board/FluingFrame.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/LiderBoard.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProfileManager.h"
#include "ST/DialogEdit.h"
#include "ST/ListBox.h"
#include "ST/TextBox.h"
#include "GAME/players/Trophy.h"
#include "GAME/players/TrophyPanel.h"
#include "GAME/players/WinRecord.h"
#include "GAME/shell/DialogWin.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/shell/PuzzleAuthors.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PuzzleResolution.h"
#include "GAME/shell/PuzzleSettings.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/Tables.h"
#include "ST/Button.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/PackPasswords.h"
#include "ST/SharedSprites.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"
#include "data/DataSetFixture.h"
#include "data/Readability.h"
#include "shell/PuzzleUnderTest.h"
#include "engine/HeadlessGame.h"

namespace fs = std::filesystem;

namespace {

struct BOX {
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    bool Empty() const { return r < l || b < t; }
    void Add(float x0, float y0, float x1, float y1) {
        l = std::min(l, x0);
        t = std::min(t, y0);
        r = std::max(r, x1);
        b = std::max(b, y1);
    }
    bool Overlaps(const BOX& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// One line of text as drawn: the box of its inked pixels and the record it starts at.
struct LINE {
    BOX ink;
    size_t first = 0;
    std::string text; // the codes of its glyphs' page cells, for messages
};

// Corners of a quad as an axis-aligned box in screen and in texture space.
struct FLAT {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

FLAT Flatten(const DRAW_RECORD& r) {
    FLAT f{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f};
    for (const VERTEX& c : r.corners) {
        f.x0 = std::min(f.x0, c.x);
        f.y0 = std::min(f.y0, c.y);
        f.x1 = std::max(f.x1, c.x);
        f.y1 = std::max(f.y1, c.y);
    }
    // Texture coordinates of the top-left and bottom-right corners (quads may be mirrored).
    const VERTEX* tl = &r.corners[0];
    const VERTEX* br = &r.corners[0];
    for (const VERTEX& c : r.corners) {
        if (c.x + c.y < tl->x + tl->y) tl = &c;
        if (c.x + c.y > br->x + br->y) br = &c;
    }
    f.u0 = tl->u;
    f.v0 = tl->v;
    f.u1 = br->u;
    f.v1 = br->v;
    return f;
}

// Opacity of a record at a screen point: texel alpha times vertex alpha; 0 outside.
float AlphaAt(const DRAW_RECORD& r, float x, float y) {
    if (r.kind != DRAW_RECORD::QUAD) return 0;
    const FLAT f = Flatten(r);
    if (x < f.x0 || x >= f.x1 || y < f.y0 || y >= f.y1) return 0;
    float a = float(r.corners[0].colour >> 24) / 255.0f;
    const TEXTURE* t = r.texture;
    if (t == nullptr || t->pixels.empty()) return a;
    const float u = f.u0 + (f.u1 - f.u0) * (x - f.x0) / (f.x1 - f.x0);
    const float v = f.v0 + (f.v1 - f.v0) * (y - f.y0) / (f.y1 - f.y0);
    // Textures repeat, as the tiled backdrops expect.
    int tx = int(std::floor(u * t->width)) % t->width;
    int ty = int(std::floor(v * t->height)) % t->height;
    if (tx < 0) tx += t->width;
    if (ty < 0) ty += t->height;
    return a * float(t->pixels[size_t(ty) * t->width + tx] >> 24) / 255.0f;
}

// The mean of the colour channels of a record's texel at a screen point; 0 outside it.
int Brightness(const DRAW_RECORD& r, float x, float y) {
    const FLAT f = Flatten(r);
    const TEXTURE* t = r.texture;
    if (t == nullptr || t->pixels.empty() || x < f.x0 || x >= f.x1 || y < f.y0 || y >= f.y1) return 0;
    const float u = f.u0 + (f.u1 - f.u0) * (x - f.x0) / (f.x1 - f.x0);
    const float v = f.v0 + (f.v1 - f.v0) * (y - f.y0) / (f.y1 - f.y0);
    const int tx = std::clamp(int(std::floor(u * t->width)), 0, t->width - 1);
    const int ty = std::clamp(int(std::floor(v * t->height)), 0, t->height - 1);
    const uint32_t p = t->pixels[size_t(ty) * t->width + tx];
    return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
}

// The inked part of a glyph record, in screen pixels.
BOX GlyphInk(const DRAW_RECORD& r) {
    BOX box;
    const FLAT f = Flatten(r);
    const TEXTURE* t = r.texture;
    const int tx0 = int(std::lround(std::min(f.u0, f.u1) * t->width));
    const int tx1 = int(std::lround(std::max(f.u0, f.u1) * t->width));
    const int ty0 = int(std::lround(std::min(f.v0, f.v1) * t->height));
    const int ty1 = int(std::lround(std::max(f.v0, f.v1) * t->height));
    if (tx1 <= tx0 || ty1 <= ty0) return box;
    const float kx = (f.x1 - f.x0) / float(tx1 - tx0), ky = (f.y1 - f.y0) / float(ty1 - ty0);
    for (int y = ty0; y < ty1 && y < t->height; ++y)
        for (int x = tx0; x < tx1 && x < t->width; ++x)
            if ((t->pixels[size_t(y) * t->width + x] >> 24) >= 96)
                box.Add(f.x0 + float(x - tx0) * kx, f.y0 + float(y - ty0) * ky,
                        f.x0 + float(x - tx0 + 1) * kx, f.y0 + float(y - ty0 + 1) * ky);
    return box;
}

class TextFit : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    static void SetUpTestSuite() {
        outDir = fixture::SharedBuild();
        tablesDir = fixture::MakeTempDir("fit-tables");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(tablesDir, ec);
    }

    void SetUp() override {
        ASSERT_FALSE(outDir.empty());
        oldDir = fs::current_path();
        home = fixture::MakeTempDir("fit-home");
        const char* xdg = getenv("XDG_DATA_HOME");
        oldXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // The tables write their built-in files where they are read: apart from the data set.
        fs::current_path(tablesDir);
        LoadResources();
        fs::current_path(outDir);

        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        game->desktopW = 1024;
        game->desktopH = 768;
        game->resX = 1024;
        game->resY = 768;
        game->FullScreen = false;
        game->running = 1;

        // What the loading thread makes before the shell.
        Select(chFontsPack);
        fontMain = new FONT(chFont);
        fontBig = new FONT(chBigFont);
        fontExpense = new FONT(chFontExpense);
        fontMain->spacing = iFontSpace;
        fontBig->spacing = iBigFontSpace;
        fontExpense->spacing = iFontExpenseSpace;
        Select(chMenuPack);
        shadowSplain = new ZSPRITE(chQShadow);
        whiteSplain = new ZSPRITE(chWhitePlain);
        whiteSplain->SetScale(1.1f, 1.1f);
        ZINTEX lTex = game->render.TextureCreate(8, 8);
        std::fill(lTex->pixels.begin(), lTex->pixels.end(), 0xBBFFFFFFu);
        lTexSprite = new ZSPRITE(lTex);
        rotYesSprite = new ZSPRITE(chROT_YES);
        rotNoSprite = new ZSPRITE(chROT_NO);
        ZINTEX black = game->render.TextureCreate(1, 1);
        black->pixels[0] = static_cast<uint32_t>(cfgBlackTransluvent);
        blackSplain = new ZSPRITE(black);
        Select(nullptr);
        pages = {fontMain->page->quad.texture, fontBig->page->quad.texture, fontExpense->page->quad.texture};

        GAME::firstSettingsOff = 0;
        {
            // A returning player: no player selection over the menu at start.
            PROFILE known(nullptr);
            known.CreateFolders();
            known.SaveLastPlayer();
        }
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
        // The first frame applies the player's settings and lays the menu out.
        shell->Update(0, 0);
        NextFrame();
    }

    void TearDown() override {
        EndDraw();
        shell.reset();
        puzzle = nullptr;
        for (ZSPRITE** s :
             {&shadowSplain, &whiteSplain, &lTexSprite, &rotYesSprite, &rotNoSprite, &blackSplain}) {
            delete *s;
            *s = nullptr;
        }
        for (FONT** f : {&fontMain, &fontBig, &fontExpense}) {
            delete *f;
            *f = nullptr;
        }
        Select(nullptr);
        fs::current_path(oldDir);
        if (oldXdg)
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    static void Select(const char* pack) {
        iSys.packPath = pack;
        iSys.packPass = pack ? PackPassword() : nullptr;
    }

    bool IsGlyph(const DRAW_RECORD& r) const {
        return r.kind == DRAW_RECORD::QUAD && pages.count(r.texture) != 0;
    }

    // The lines of text among the records: glyphs of one page side by side on one row.
    std::vector<LINE> Lines() {
        std::vector<LINE> lines;
        const auto& rec = Records();
        const DRAW_RECORD* prev = nullptr;
        for (size_t i = 0; i < rec.size(); ++i) {
            const DRAW_RECORD& r = rec[i];
            if (!IsGlyph(r)) {
                prev = nullptr;
                continue;
            }
            const FLAT f = Flatten(r);
            bool joins = false;
            if (prev != nullptr) {
                const FLAT p = Flatten(*prev);
                joins = prev->texture == r.texture && std::fabs(p.y0 - f.y0) < 0.5f && f.x0 >= p.x0 &&
                        f.x0 - p.x1 < 24;
            }
            if (!joins) {
                lines.push_back({});
                lines.back().first = i;
            }
            const BOX g = GlyphInk(r);
            if (!g.Empty()) lines.back().ink.Add(g.l, g.t, g.r, g.b);
            prev = &r;
        }
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const LINE& l) { return l.ink.Empty(); }),
                    lines.end());
        return lines;
    }

    // The art under a point: the last quad before `before` that is opaque there.
    int PlateAt(size_t before, float x, float y) {
        const auto& rec = Records();
        for (size_t j = before; j-- > 0;)
            if (!IsGlyph(rec[j]) && AlphaAt(rec[j], x, y) >= 0.5f) return int(j);
        return -1;
    }

    // Checks every line drawn in the current frame over the last dim layer (a modal window
    // hides what lies below it); `screen` names the screen in messages.
    void CheckLines(const std::string& screen, size_t minLines = 1) {
        const auto& rec = Records();
        size_t dim = 0;
        for (size_t i = 0; i < rec.size(); ++i)
            if (blackSplain && rec[i].texture == blackSplain->quad.texture) dim = i;
        std::vector<LINE> lines = Lines();
        lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const LINE& l) { return l.first < dim; }),
                    lines.end());
        EXPECT_GE(lines.size(), minLines) << screen;
        for (size_t n = 0; n < lines.size(); ++n) {
            const LINE& line = lines[n];
            const BOX& b = line.ink;
            const std::string where = screen + ": line " + std::to_string(n) + " at (" +
                                      std::to_string(int(b.l)) + ", " + std::to_string(int(b.t)) + ")-(" +
                                      std::to_string(int(b.r)) + ", " + std::to_string(int(b.b)) + ")";
            EXPECT_TRUE(b.l >= 0 && b.t >= 0 && b.r <= 1024 && b.b <= 768) << where << " leaves the screen";
            const int plate = PlateAt(line.first, (b.l + b.r) / 2, (b.t + b.b) / 2);
            ASSERT_GE(plate, 0) << where << " has no art under it";
            // Every inked pixel lies on the plate, and nothing drawn over the plate covers it.
            int off = 0, covered = 0;
            for (float y = b.t + 0.5f; y < b.b; y += 1.0f)
                for (float x = b.l + 0.5f; x < b.r; x += 1.0f) {
                    if (AlphaAt(rec[plate], x, y) < 0.5f) ++off;
                    for (size_t j = size_t(plate) + 1; j < line.first; ++j)
                        if (!IsGlyph(rec[j]) && AlphaAt(rec[j], x, y) >= 0.5f) {
                            ++covered;
                            break;
                        }
                }
            const FLAT pf = Flatten(rec[plate]);
            EXPECT_EQ(off, 0) << where << " runs off its plate (record " << plate << " at (" << pf.x0 << ", "
                              << pf.y0 << ")-(" << pf.x1 << ", " << pf.y1 << "))";
            EXPECT_EQ(covered, 0) << where << " is covered by art drawn after its plate";
            for (size_t m = 0; m < n; ++m)
                EXPECT_FALSE(line.ink.Overlaps(lines[m].ink)) << where << " overlaps line " << m;
        }
    }

    // A title must sit in the middle of its plaque: the opaque part of the art under it.
    void CheckCentred(const std::string& screen, float titleY) {
        const std::vector<LINE> lines = Lines();
        const LINE* title = nullptr;
        for (const LINE& l : lines)
            if (l.ink.t <= titleY && l.ink.b >= titleY) title = &l;
        ASSERT_NE(title, nullptr) << screen << ": no title across y " << titleY;
        const BOX& b = title->ink;
        const int plate = PlateAt(title->first, (b.l + b.r) / 2, (b.t + b.b) / 2);
        ASSERT_GE(plate, 0) << screen;
        const DRAW_RECORD& r = Records()[plate];
        const FLAT f = Flatten(r);
        // The opaque extent of the plaque along the title's row and column.
        BOX art;
        const float cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
        for (float x = f.x0 + 0.5f; x < f.x1; x += 1.0f)
            if (AlphaAt(r, x, cy) >= 0.9f) art.Add(x, cy, x, cy);
        for (float y = f.y0 + 0.5f; y < f.y1; y += 1.0f)
            if (AlphaAt(r, cx, y) >= 0.9f) art.Add(cx, y, cx, y);
        EXPECT_NEAR(cx, (art.l + art.r) / 2, 8) << screen << ": title off the plaque's middle";
        EXPECT_NEAR(cy, (art.t + art.b) / 2, 6) << screen << ": title off the plaque's middle";
    }

    // A tooltip's box is a plain filled quad; the first line written after it must lie inside.
    void CheckTooltipFirstLine(const std::string& screen) {
        const auto& rec = Records();
        int box = -1;
        for (size_t i = 0; i < rec.size(); ++i)
            if (rec[i].kind == DRAW_RECORD::QUAD && rec[i].texture == nullptr) box = int(i);
        ASSERT_GE(box, 0) << screen << ": no tooltip box";
        const FLAT f = Flatten(rec[box]);
        const std::vector<LINE> lines = Lines();
        auto first =
            std::find_if(lines.begin(), lines.end(), [&](const LINE& l) { return l.first > size_t(box); });
        ASSERT_NE(first, lines.end()) << screen << ": no tooltip text";
        const BOX& b = first->ink;
        EXPECT_TRUE(b.l >= f.x0 && b.r <= f.x1 && b.t >= f.y0 && b.b <= f.y1)
            << screen << ": first line (" << b.l << ", " << b.t << ")-(" << b.r << ", " << b.b
            << ") outside its box (" << f.x0 << ", " << f.y0 << ")-(" << f.x1 << ", " << f.y1 << ")";
    }

    // Space between a tooltip's box and the ink of all the lines written after it: left,
    // top, right, bottom.
    std::array<float, 4> TooltipMargins() {
        const auto& rec = Records();
        int box = -1;
        for (size_t i = 0; i < rec.size(); ++i)
            if (rec[i].kind == DRAW_RECORD::QUAD && rec[i].texture == nullptr) box = int(i);
        if (box < 0) return {-99, -99, -99, -99};
        const FLAT f = Flatten(rec[box]);
        BOX ink;
        for (const LINE& l : Lines())
            if (l.first > size_t(box)) ink.Add(l.ink.l, l.ink.t, l.ink.r, l.ink.b);
        if (ink.Empty()) return {-99, -99, -99, -99};
        return {ink.l - f.x0, ink.t - f.y0, f.x1 - ink.r, f.y1 - ink.b};
    }

    void Frame() {
        shell->Update(0, 0);
        NextFrame();
    }
    void Draw(ZSPRITE& s) {
        EndDraw();
        BeginDraw();
        s.Draw(0);
    }
    void DrawShell() {
        EndDraw();
        BeginDraw();
        shell->DrawInterface();
    }

    static inline std::string outDir, tablesDir;
    fs::path oldDir;
    std::string home;
    std::optional<std::string> oldXdg;
    std::set<const TEXTURE*> pages;
    std::unique_ptr<PUZZLE_UNDER_TEST> shell;
};

TEST_F(TextFit, MenuPagesTabsAndThumbnailLabels) {
    for (int page : {1, 2, 3, 4}) {
        shell->SelectCategory(page);
        DrawShell();
        CheckLines("menu page " + std::to_string(page), 8);
    }
}

TEST_F(TextFit, SettingsResolutionAndAuthors) {
    shell->OpenSettings();
    DrawShell();
    CheckLines("settings", 3);

    Select(chGuiPack);
    GAME::PUZZLE_RESOLUTION resolution(fontMain, shell->profile->GetSettings());
    GAME::PUZZLE_AUTHORS authors;
    Select(nullptr);
    Draw(resolution);
    CheckLines("resolution", 2);
    Draw(authors);
    CheckLines("authors", 9);
}

// Each choice of the resolution dialog: its caption, of one line or of several, stands
// beside its check box as a block centred on the box.
TEST_F(TextFit, ResolutionCaptionsStandBesideTheirBoxes) {
    Select(chGuiPack);
    GAME::PUZZLE_RESOLUTION resolution(fontMain, shell->profile->GetSettings());
    Select(nullptr);
    Draw(resolution);
    const std::vector<LINE> lines = Lines();
    int items = 0;
    for (const auto* item : {resolution.item1024.get(), resolution.item1440.get(), resolution.item1920.get(),
                             resolution.itemDesktop.get(), resolution.itemFullScreen.get()}) {
        if (!item) continue;
        ++items;
        BOX caption;
        for (const LINE& l : lines)
            if (l.ink.l >= float(item->x) && l.ink.l < float(item->x) + 80 &&
                std::fabs((l.ink.t + l.ink.b) / 2 - float(item->y)) < 30)
                caption.Add(l.ink.l, l.ink.t, l.ink.r, l.ink.b);
        ASSERT_FALSE(caption.Empty()) << item->caption;
        EXPECT_NEAR((caption.t + caption.b) / 2, float(item->y), 6.0f) << item->caption;
    }
    EXPECT_EQ(items, 3);
}

// The settings dialog's painted fast-collector caption reads as one more label of the main
// font beside the others: the same words drawn with the main font take the same room.
TEST_F(TextFit, PaintedFastCollectorCaptionMatchesTheMainFont) {
    shell->OpenSettings();
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(shell->settingsSlot.get());
    ASSERT_NE(settings, nullptr);
    DrawShell();
    BOX painted;
    for (const DRAW_RECORD& r : Records())
        if (r.kind == DRAW_RECORD::QUAD && r.texture == settings->fastCollectorCaption->quad.texture)
            painted = GlyphInk(r);
    ASSERT_FALSE(painted.Empty());
    EndDraw();
    BeginDraw();
    fontMain->DrawTextUtf8(100, 100, "Быстрая сборка");
    BOX drawn;
    for (const LINE& l : Lines())
        drawn.Add(l.ink.l, l.ink.t, l.ink.r, l.ink.b);
    ASSERT_FALSE(drawn.Empty());
    EXPECT_NEAR(painted.r - painted.l, drawn.r - drawn.l, 2.0f);
    EXPECT_NEAR(painted.b - painted.t, drawn.b - drawn.t, 2.0f);
}

// The authors window centres every line, those of the credits of several lines too.
TEST_F(TextFit, EveryAuthorsLineIsCentred) {
    Select(chGuiPack);
    GAME::PUZZLE_AUTHORS authors;
    Select(nullptr);
    Draw(authors);
    const std::vector<LINE> lines = Lines();
    EXPECT_GE(lines.size(), 11u);
    for (const LINE& l : lines)
        EXPECT_NEAR((l.ink.l + l.ink.r) / 2, authors.x + 5, 6.0f)
            << "line at y " << l.ink.t << " from x " << l.ink.l << " to " << l.ink.r;
}

// The colour of a record's texel at a screen point (nearest texel, repeating).
uint32_t TexelAt(const DRAW_RECORD& r, float x, float y) {
    const FLAT f = Flatten(r);
    const TEXTURE* t = r.texture;
    if (t == nullptr || t->pixels.empty() || f.x1 <= f.x0 || f.y1 <= f.y0) return 0;
    const float u = f.u0 + (f.u1 - f.u0) * (x - f.x0) / (f.x1 - f.x0);
    const float v = f.v0 + (f.v1 - f.v0) * (y - f.y0) / (f.y1 - f.y0);
    int tx = int(std::floor(u * t->width)) % t->width, ty = int(std::floor(v * t->height)) % t->height;
    if (tx < 0) tx += t->width;
    if (ty < 0) ty += t->height;
    return t->pixels[size_t(ty) * t->width + tx];
}

// The greeting panel's "choose player" caption sits in the middle of the light plate painted
// for it, clear of the plate's edges.
TEST_F(TextFit, ChoosePlayerCaptionSitsInTheMiddleOfItsPlate) {
    DrawShell();
    const ZSPRITE& sprite = *shell->changePlayerSprite;
    const LINE* caption = nullptr;
    const std::vector<LINE> lines = Lines();
    for (const LINE& l : lines)
        if (l.ink.l > sprite.x - 60 && l.ink.l < sprite.x && l.ink.t > sprite.y - 20 &&
            l.ink.b < sprite.y + 40)
            caption = &l;
    ASSERT_NE(caption, nullptr);
    const BOX& ink = caption->ink;
    const float cx = (ink.l + ink.r) / 2, cy = (ink.t + ink.b) / 2;
    const int plate = PlateAt(caption->first, cx, cy);
    ASSERT_GE(plate, 0);
    const DRAW_RECORD& r = Records()[plate];
    ASSERT_NE(r.texture, nullptr);
    auto grey = [&](float x, float y) {
        const uint32_t c = TexelAt(r, x, y);
        return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3.0f;
    };
    const float light = grey(cx, cy);
    auto same = [&](float x, float y) {
        return AlphaAt(r, x, y) > 0.5f && std::fabs(grey(x, y) - light) < 40;
    };
    float left = cx, right = cx, top = cy, bottom = cy;
    while (same(left - 1, cy))
        left -= 1;
    while (same(right + 1, cy))
        right += 1;
    while (same(cx, top - 1))
        top -= 1;
    while (same(cx, bottom + 1))
        bottom += 1;
    EXPECT_GE(ink.l - left, 6.0f) << "touches the plate's left edge";
    EXPECT_GE(right - ink.r, 6.0f) << "touches the plate's right edge";
    EXPECT_NEAR(cy, (top + bottom) / 2, 2.5f) << "off the plate's middle: plate " << top << ".." << bottom
                                              << ", letters " << ink.t << ".." << ink.b;
}

// The win dialog's piece count and its "x" end where the rotation badge begins, clear of it,
// with the badge of either look.
TEST_F(TextFit, WinDialogCountEndsBeforeTheRotationBadge) {
    for (int rotation : {0, 1}) {
        auto record = std::make_unique<WIN_RECORD>();
        (*record)[WIN_RECORD::PIECES] = 12;
        (*record)[WIN_RECORD::ROTATION_ON] = rotation;
        Select(chGuiPack);
        GAME::ZDIALOGWIN dialog(chGuiWindow, fontMain, std::move(record));
        Select(nullptr);
        Draw(dialog);
        const ZSPRITE* badge = rotation ? rotYesSprite : rotNoSprite;
        BOX mark;
        for (const DRAW_RECORD& r : Records())
            if (r.kind == DRAW_RECORD::QUAD && r.texture == badge->quad.texture) mark = GlyphInk(r);
        ASSERT_FALSE(mark.Empty()) << rotation;
        const LINE* count = nullptr;
        const std::vector<LINE> lines = Lines();
        for (const LINE& l : lines)
            if (l.ink.t < (mark.t + mark.b) / 2 && l.ink.b > (mark.t + mark.b) / 2 && l.ink.r < mark.r)
                count = &l;
        ASSERT_NE(count, nullptr) << rotation;
        EXPECT_LE(count->ink.r + 2, mark.l) << "the count runs into the badge, rotation " << rotation;
    }
}

// The book's first column of thumbnails stands clear of the category tabs beside it.
TEST_F(TextFit, ThumbnailsStandClearOfTheCategoryTabs) {
    for (int page : {1, 2, 3, 4}) {
        shell->SelectCategory(page);
        DrawShell();
        std::vector<BOX> tabs, plates;
        const std::set<const TEXTURE*> tabArt = {
            shell->menu->tab1->quad.texture, shell->menu->tab2->quad.texture, shell->menu->tab3->quad.texture,
            shell->menu->tab4->quad.texture};
        for (const DRAW_RECORD& r : Records()) {
            if (r.kind != DRAW_RECORD::QUAD) continue;
            if (tabArt.count(r.texture)) tabs.push_back(GlyphInk(r));
            if (r.texture == whiteSplain->quad.texture) {
                const FLAT f = Flatten(r);
                BOX b;
                b.Add(f.x0, f.y0, f.x1, f.y1);
                plates.push_back(b);
            }
        }
        ASSERT_GE(tabs.size(), 4u);
        ASSERT_FALSE(plates.empty());
        for (const BOX& t : tabs)
            for (const BOX& p : plates) {
                if (t.b <= p.t || p.b <= t.t) continue;
                EXPECT_GE(p.l - t.r, 4.0f)
                    << "page " << page << ": thumbnail at x " << p.l << " by a tab ending at " << t.r;
            }
    }
}

TEST_F(TextFit, WindowTitlesSitInTheMiddleOfTheirPlaques) {
    shell->ToggleTrophyPanel();
    Select(nullptr);
    DrawShell();
    CheckLines("trophies");
    CheckCentred("trophies", 384 - 255);
    shell->ToggleTrophyPanel();

    shell->ToggleLeaderBoard();
    DrawShell();
    CheckLines("leader board");
    const float backY = shell->leaderBoard->backSprite->y;
    CheckCentred("leader board", backY - 10);
    shell->ToggleLeaderBoard();

    shell->profile->OpenProfileManager();
    DrawShell();
    CheckLines("player selection", 3);
    CheckCentred("player selection", 384 - 0.4f * shell->profile->GetManager()->window->Height());
}

// The rest of the tour's screens: the name entry, the play screen with its score plate, the
// in-game options, the saves page with a saved puzzle and the score board of a finished one.
TEST_F(TextFit, NameEntryPlayScreenInGameOptionsSavesPageAndScoreBoard) {
    shell->profile->OpenProfileManager();
    shell->profile->GetManager()->listMode = false;
    DrawShell(); // the first frame of the name entry, as the Add button opens it
    CheckLines("player name", 2);
    shell->profile->GetManager()->listMode = true;
    const ZBUTTONMAP4& cancel = *shell->profile->GetManager()->cancelButton;
    Mouse(int(cancel.x), int(cancel.y));
    Frame();
    Press();
    Frame();
    Release();
    Frame();
    ASSERT_EQ(shell->profile->GetManager(), nullptr);

    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    ASSERT_NE(shell->board, nullptr);
    for (int k = 0; k < 3 && shell->board->state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY; ++k)
        Frame();
    shell->board->score = 875;
    EndDraw();
    BeginDraw();
    shell->Draw(0);
    CheckLines("play screen");
    shell->ToggleOptionsGame();
    DrawShell();
    CheckLines("options in game", 3);
    shell->ToggleOptionsGame();

    ASSERT_EQ(shell->board->SaveGame(shell->profile->GetPlayerFolder(), shell->resolutionCode), 0);
    shell->SaveScore();
    shell->board.reset();
    shell->playPanel.reset();
    shell->state = GAME::PUZZLE::SCREEN_MENU;
    shell->ReloadSaves();
    shell->SelectCategory(10);
    ASSERT_EQ(shell->page, 10);
    DrawShell();
    CheckLines("saves page", 4);
    shell->ToggleScoreBoard();
    DrawShell();
    CheckLines("score board", 3);
}

// A first name with a surname, typed letter by letter: the name box takes it whole, and it
// is written inside its art in the name box, the player list, the greeting and the delete
// question.
TEST_F(TextFit, ALongNameIsTakenWholeAndDrawnInsideItsBoxes) {
    const std::u16string name = u"КонстантинАлександров";
    const std::string name8 = "КонстантинАлександров";
    shell->profile->OpenProfileManager();
    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    manager->listMode = false;
    manager->nameDialog->textBox->focused = 1;
    for (char16_t c : name) {
        Type(std::u16string(1, c));
        Frame();
    }
    EXPECT_EQ(manager->nameDialog->textBox->text, name);
    DrawShell();
    CheckLines("name box", 3);

    Key(VK_RETURN);
    Frame();
    ASSERT_TRUE(manager->listMode);
    DrawShell();
    CheckLines("player list", 2);

    const ZBUTTONMAP4& ok = *manager->okButton;
    Mouse(int(ok.x), int(ok.y));
    Frame();
    Press();
    Frame();
    Release();
    Frame();
    ASSERT_EQ(shell->profile->GetManager(), nullptr);
    ASSERT_EQ(shell->profile->GetPlayerName(), name8);
    DrawShell();
    CheckLines("greeting");
    // The greeting's two ends lie on the light plaque of its panel, not on the wood around it.
    const std::vector<LINE> lines = Lines();
    const LINE* greeting = nullptr;
    for (const LINE& l : lines)
        if (l.ink.b < float(shell->upPanel->y) &&
            (!greeting || l.ink.r - l.ink.l > greeting->ink.r - greeting->ink.l))
            greeting = &l;
    ASSERT_NE(greeting, nullptr);
    const BOX& g = greeting->ink;
    const int panel = PlateAt(greeting->first, (g.l + g.r) / 2, (g.t + g.b) / 2);
    ASSERT_GE(panel, 0);
    for (float x : {g.l - 4, g.r + 4})
        EXPECT_GT(Brightness(Records()[size_t(panel)], x, (g.t + g.b) / 2), 200)
            << "the greeting (" << g.l << "-" << g.r << ") runs off its plaque at x " << x;

    Select(chGuiPack);
    PUZZLE_DELETE_PLAYER_QUEST question(name8);
    Select(nullptr);
    Draw(question);
    CheckLines("delete question");
}

TEST_F(TextFit, TrophyTooltipsInTheWindowAndTheWinDialog) {
    // A button's hint keeps its text off every edge of its box; each trophy tooltip of the
    // trophy window keeps at least as much.
    BUTTONACT& button = *shell->topButton;
    button.hintShown = 1;
    EndDraw();
    BeginDraw();
    button.DrawHint();
    const std::array<float, 4> hint = TooltipMargins();
    for (float m : hint)
        ASSERT_GE(m, 2.0f) << "the button hint's own text touches its box";
    button.hintShown = 0;

    shell->ToggleTrophyPanel();
    Select(nullptr);
    for (auto& t : shell->trophyPanel->trophies) {
        for (auto& other : shell->trophyPanel->trophies)
            other->hovered = other == t;
        DrawShell();
        CheckTooltipFirstLine("trophy tooltip " + t->text);
        const std::array<float, 4> m = TooltipMargins();
        const char* side[] = {"left", "top", "right", "bottom"};
        for (int k = 0; k < 4; ++k)
            EXPECT_GE(m[k], std::min(hint[k], 4.0f)) << "trophy tooltip " << t->text << ": " << side[k];
    }
    shell->ToggleTrophyPanel();

    auto record = std::make_unique<WIN_RECORD>();
    (*record)[WIN_RECORD::MINUTES] = 12;
    (*record)[WIN_RECORD::SECONDS] = 34;
    (*record)[WIN_RECORD::PIECES] = 108;
    (*record)[WIN_RECORD::SCORE] = 12345;
    for (int w = WIN_RECORD::COLLECTOR; w <= WIN_RECORD::LORD; ++w)
        (*record)[w] = 1;
    Select(chGuiPack);
    GAME::ZDIALOGWIN dialog(chGuiWindow, fontMain, std::move(record));
    Select(nullptr);
    Draw(dialog);
    CheckLines("win dialog", 6);
    for (auto& t : dialog.trophies) {
        for (auto& other : dialog.trophies)
            other->hovered = other == t;
        Draw(dialog);
        CheckTooltipFirstLine("win dialog tooltip " + t->text);
        CheckLines("win dialog tooltip " + t->text, 7);
    }
}

TEST_F(TextFit, OptionsScreenHelpAndQuestions) {
    shell->SetPzlOpt();
    DrawShell();
    CheckLines("options screen", 3);

    for (int type : {0, 1, 2}) {
        Select(chGuiPack);
        FAQ_SCREEN help(type);
        Select(nullptr);
        help.clock = 4;
        Draw(help);
        CheckLines("help " + std::to_string(type), 2);
    }
    Select(chGuiPack);
    PUZZLE_QUIT_QUEST quit;
    PUZZLE_SAVE_QUEST save;
    Select(nullptr);
    Draw(quit);
    CheckLines("quit question");
    Draw(save);
    CheckLines("save question");
}

} // namespace

namespace {

// The picture window in play, drawn with the generated art under the tool bar and the
// pocket button: at every zoom and wherever the player drags it, each of its four buttons
// is what lies on top at the button's centre, and a click there is the button's.
class PictureWindowReach : public TextFit {
protected:
    // The topmost record that is opaque at a point of the scene pass.
    int TopAt(float x, float y) {
        const auto& rec = Records();
        for (size_t j = rec.size(); j-- > 0;)
            if (AlphaAt(rec[j], x, y) >= 0.5f) return int(j);
        return -1;
    }
};

TEST_F(PictureWindowReach, EveryButtonIsOnTopAndTakesItsClickAtEveryZoomAndPlace) {
    shell->profile->GetSettings()->showHelp = 0;
    shell->StartNow();
    ASSERT_NE(shell->board, nullptr);
    GAME::PUZZLE_PIECES_SYSTEM& board = *shell->board;
    for (int k = 0; k < 3 && board.state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY; ++k)
        Frame();
    ASSERT_EQ(board.state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
    ASSERT_NE(board.preview, nullptr);
    board.previewOn = 1;
    GAME::FLUING_FRAME& window = *board.preview;
    struct BUTTON {
        ZBUTTONMAP4* button;
        const char* name;
    };
    const BUTTON buttons[] = {{window.zoomButton1.get(), "x1"},
                              {window.zoomButton2.get(), "x2"},
                              {window.zoomButton3.get(), "x3"},
                              {window.closeButton.get(), "close"}};
    for (int zoom = 1; zoom <= 3; ++zoom)
        for (int py = 0; py <= 768; py += 64)
            for (int px = 0; px <= 1024; px += 128)
                for (const BUTTON& b : buttons) {
                    board.previewOn = 1;
                    window.SetZoom(zoom);
                    window.SetPosition(float(px), float(py));
                    const std::string where = std::string(b.name) + " at zoom " + std::to_string(zoom) +
                                              " dragged to (" + std::to_string(px) + ", " +
                                              std::to_string(py) + ")";
                    const float bx = b.button->x, by = b.button->y;
                    ASSERT_TRUE(bx >= 0 && by >= 0 && bx < 1024 && by < 768) << where << " off the screen";
                    // The pointer on the button, as the player's would be: the tool bar swells
                    // towards it.
                    Mouse(int(bx), int(by));
                    Frame();
                    EndDraw();
                    BeginDraw();
                    shell->Draw(0);
                    const int top = TopAt(bx + 0.5f, by + 0.5f);
                    ASSERT_GE(top, 0) << where;
                    ASSERT_EQ(Records()[top].texture, b.button->quad.texture)
                        << where << ": covered by record " << top;
                    EndDraw();
                    // A whole click there, through the shell's frame as the game runs it.
                    for (ZBUTTONMAP4* z :
                         {window.zoomButton1.get(), window.zoomButton2.get(), window.zoomButton3.get()})
                        z->stateLook = 1;
                    Press();
                    Frame();
                    Release();
                    Frame();
                    if (b.button == window.closeButton.get())
                        ASSERT_EQ(board.previewOn, 0) << where << ": the click did not close it";
                    else
                        ASSERT_EQ(b.button->stateLook, 0) << where << ": the click did not zoom";
                    ASSERT_EQ(shell->board.get(), &board) << where;
                }
}

} // namespace

namespace {

// Captions on text buttons: in every look of the button (normal, hovered, pressed, the
// fourth look of a selected tab or a disabled button) each caption's letters stand out
// 4.5:1 from the button art under them, in the caption colour that look is drawn with.
class TextButtonReadability : public TextFit {
protected:
    static void Look(ZBUTTONMAP4& b, int state) {
        b.state = state;
        const float u = float(state) * 0.25f;
        b.SetUV(u, 0.0f, u + 0.25f, 1.0f);
    }
    // Every run of glyphs of one colour drawn inside the rectangle, checked against what lies
    // under it.
    void CheckTextIn(const std::string& what, float l, float t, float w, float h) {
        const auto& rec = Records();
        auto inside = [&](const DRAW_RECORD& r) {
            const FLAT f = Flatten(r);
            const float cx = (f.x0 + f.x1) / 2, cy = (f.y0 + f.y1) / 2;
            return cx >= l && cx < l + w && cy >= t && cy < t + h;
        };
        int runs = 0;
        for (size_t i = 0; i < rec.size(); ++i) {
            if (!IsGlyph(rec[i]) || !inside(rec[i])) continue;
            const uint32_t colour = rec[i].corners[0].colour;
            size_t end = i;
            while (end < rec.size() && IsGlyph(rec[end]) && inside(rec[end]) &&
                   rec[end].corners[0].colour == colour)
                ++end;
            int glyphs = 0;
            const double least =
                LeastContrastUnderText(rec, i, rec[i].texture, colour, 0xFF000000u, &glyphs, end);
            EXPECT_GE(least, 4.5) << what;
            ++runs;
            i = end - 1;
        }
        EXPECT_GE(runs, 1) << what << ": no text";
    }
    void CheckCaption(const std::string& what, ZBUTTONMAP4& b) {
        CheckTextIn(what + " in look " + std::to_string(b.state), b.x - float(b.frameW / 2),
                    b.y - float(b.frameH / 2), float(b.frameW), float(b.frameH));
    }
};

TEST_F(TextButtonReadability, CategoryTabsSettingsAndPlayerSelectionInEveryLook) {
    BUTTONACT* tabs[] = {shell->menu->tab1.get(), shell->menu->tab2.get(), shell->menu->tab3.get(),
                         shell->menu->tab4.get()};
    for (int state = 0; state < 4; ++state) {
        for (BUTTONACT* tab : tabs)
            Look(*tab, state);
        DrawShell();
        for (int n = 0; n < 4; ++n)
            CheckCaption("category tab " + std::to_string(n + 1), *tabs[n]);
    }
    shell->OpenSettings();
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(shell->settingsSlot.get());
    ASSERT_NE(settings, nullptr);
    for (int state = 0; state < 4; ++state) {
        Look(*settings->resolutionButton, state);
        Look(*settings->authorsButton, state);
        DrawShell();
        CheckCaption("settings resolution", *settings->resolutionButton);
        CheckCaption("settings authors", *settings->authorsButton);
    }
    shell->SettingsOff();
    shell->profile->OpenProfileManager();
    auto* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    for (int state = 0; state < 4; ++state) {
        Look(*manager->addButton, state);
        Look(*manager->deleteButton, state);
        DrawShell();
        CheckCaption("player selection add", *manager->addButton);
        CheckCaption("player selection delete", *manager->deleteButton);
    }
    // The selected row of the player list: its number and its name on the highlight bar.
    const ZSPRITE& bar = *manager->list->highlight;
    bool drawn = false;
    for (const DRAW_RECORD& r : Records())
        if (r.kind == DRAW_RECORD::QUAD && r.texture == bar.quad.texture) {
            const FLAT f = Flatten(r);
            CheckTextIn("the player list's selected row", f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0);
            drawn = true;
        }
    EXPECT_TRUE(drawn) << "no selected row";
}

} // namespace
