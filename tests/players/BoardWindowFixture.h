#pragma once
// The score and leader boards on the recording renderer: their gui pictures as loose PNG
// strips, a small shared font standing in for the main and big fonts, and a temporary
// per-user folder.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GAME/tables/Tables.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "engine/WidgetFixture.h"

class BoardWindowFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        home = dir.path / "home";
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);

        textures = {
            {&chGuiWindow, Strip("window.png", 600, 500, {0xFF808080})},
            {&chOkButton, Strip("ok.png", 256, 64, {1, 2, 3, 4})},
            {&chSlider, Strip("slider.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderMinus, Strip("minus.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderPlus, Strip("plus.png", 64, 16, {1, 2, 3, 4})},
            {&chWindowScores, Strip("scores.png", 400, 420, {0xFF404040})},
            {&chLidersBack, Strip("liders.png", 400, 60, {0xFF404040})},
            {&chLidersTable, Strip("table.png", 500, 40, {0xFF303030})},
            {&chLidersUnderTable, Strip("under.png", 520, 44, {0xFFFFD700})},
        };
        for (auto& t : textures)
            *t.first = t.second.c_str();

        std::string page = Strip("page.png", 64, 64, {0xFFFFFFFF});
        std::vector<fixture::GLYPH_DEF> glyphs;
        for (int c = 0x21; c < 0x7F; ++c)
            glyphs.push_back({c, 0, 0, 8, 16, 0, 0});
        std::string fnt = dir.File("main.fnt");
        fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
        font = std::make_unique<FONT>(fnt.c_str());
        savedFonts = {fontMain, fontBig};
        fontMain = fontBig = font.get();
    }
    void TearDown() override {
        fontMain = savedFonts.first;
        fontBig = savedFonts.second;
        for (auto& t : textures)
            *t.first = nullptr;
        WidgetFixture::TearDown();
    }

    // Press and release over a button, calling `update` in both frames; the release result.
    template <class F> int Click(const ZBUTTONMAP4& b, F update) {
        Mouse(static_cast<int>(b.x), static_cast<int>(b.y));
        Press();
        update();
        NextFrame();
        Release();
        int r = update();
        NextFrame();
        return r;
    }

    // The quads drawn with one of `wanted`, in drawing order.
    std::vector<const DRAW_RECORD*> DrawnWith(const std::vector<ZINTEX>& wanted) {
        std::vector<const DRAW_RECORD*> out;
        for (const DRAW_RECORD& r : Records())
            for (ZINTEX t : wanted)
                if (r.kind == DRAW_RECORD::QUAD && r.texture == t) out.push_back(&r);
        return out;
    }
    static float CentreX(const DRAW_RECORD& r) { return (r.corners[0].x + r.corners[2].x) / 2; }
    static float CentreY(const DRAW_RECORD& r) { return (r.corners[0].y + r.corners[2].y) / 2; }

    std::filesystem::path home;
    std::vector<std::pair<const char**, std::string>> textures;
    std::unique_ptr<FONT> font;
    std::pair<FONT*, FONT*> savedFonts;
};
