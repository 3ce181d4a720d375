#pragma once
// The dialogs on the recording renderer: their pictures as loose PNG files of known sizes,
// two fonts that read back as ASCII text, and the screen centre at (400, 300).
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/SharedSprites.h"
#include "ST/SystemServices.h"
#include "engine/WidgetFixture.h"

class DialogFixture : public WidgetFixture {
protected:
    // One drawn line: glyphs of one font drawn one after another, left to right on one row.
    struct TEXT {
        std::string text;
        float left, top;
    };

    void SetUp() override {
        WidgetFixture::SetUp();
        // Window 400 x 200, strips 240 x 60 (four 60-pixel frames).
        Use(chGuiWindowMini, "mini.png", 400, 200);
        Use(chGuiWindow, "window.png", 600, 500);
        Use(chOkButton, "ok.png", 240, 60);
        Use(chCancelButton, "cancel.png", 240, 60);
        Use(chExitQuestion, "exitq.png", 100, 80);
        Use(chSaveQuestion, "saveq.png", 120, 90);
        Use(chFaqMouse, "faq2.png", 150, 100);
        Use(chFaqMouse2, "faq3.png", 140, 90);
        Use(chFaqPocket, "faq1.png", 130, 70);
        Use(chAuthorBluePic, "author.png", 200, 300);
        Use(chLevelWinComplit, "complit.png", 300, 40);
        main = MakeFont("main.fnt", 10);
        big = MakeFont("big.fnt", 20);
        kept = {fontMain, fontBig};
        fontMain = main.get();
        fontBig = big.get();
        dim = std::make_unique<ZSPRITE>(Strip("dim.png", 8, 8, {0x80000000}).c_str());
        keptDim = blackSplain;
        blackSplain = dim.get();
    }
    void TearDown() override {
        fontMain = kept.first;
        fontBig = kept.second;
        blackSplain = keptDim;
        // Newest first, so a global set twice gets its original value back.
        for (auto t = globals.rbegin(); t != globals.rend(); ++t)
            *t->first = t->second;
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        WidgetFixture::TearDown();
    }

    // Points a resource or text global at a value for this test only.
    void Set(const char*& global, const char* value) {
        globals.emplace_back(&global, global);
        global = value;
    }
    void Use(const char*& global, const std::string& file, int w, int h) {
        names.push_back(Strip(file, w, h, {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040}));
        Set(global, names.back().c_str());
    }

    // A font whose glyph for c sits at x = (c - 32) * 8 of its page, so a quad's u tells
    // the character.
    std::unique_ptr<FONT> MakeFont(const std::string& name, int size) {
        std::string page = Strip(name + ".png", 96 * 8, 16, {0xFFFFFFFF});
        std::vector<fixture::GLYPH_DEF> glyphs;
        for (int c = 0x20; c < 0x7F; ++c)
            glyphs.push_back({c, (c - 0x20) * 8, 0, 8, 16, 0, 0});
        std::string fnt = dir.File(name);
        fixture::WriteText(fnt, fixture::FntXml(size, page, glyphs));
        return std::make_unique<FONT>(fnt.c_str());
    }

    // Everything `font` drew in this frame, one entry per string, in drawing order.
    std::vector<TEXT> Texts(FONT* font) {
        std::vector<TEXT> out;
        int last = -2;
        const auto& r = Records();
        for (int i = 0; i < static_cast<int>(r.size()); ++i) {
            if (r[i].texture != font->page->quad.texture) continue;
            const char c = static_cast<char>(0x20 + static_cast<int>(r[i].corners[0].u * 96.0f + 0.5f));
            if (i != last + 1 || r[i].corners[0].y != r[last].corners[0].y ||
                r[i].corners[0].x < r[last].corners[0].x)
                out.push_back({"", r[i].corners[0].x, r[i].corners[0].y});
            out.back().text += c;
            last = i;
        }
        return out;
    }
    // The index of the first record that drew `texture`, or -1.
    int FirstDraw(ZINTEX texture) {
        for (int i = 0; i < static_cast<int>(Records().size()); ++i)
            if (Records()[i].texture == texture) return i;
        return -1;
    }
    int Draws(ZINTEX texture) {
        int n = 0;
        for (const auto& r : Records())
            n += r.texture == texture;
        return n;
    }

    // A press over (x, y) in one frame and the release in the next, with `also` done in
    // the release frame; the dialog's result of the release frame.
    template <class D>
    int ClickOn(
        D& dialog, int x, int y, const std::function<void()>& also = [] {}) {
        Mouse(x, y);
        Press();
        EXPECT_EQ(dialog.Update(0, 0), 0);
        NextFrame();
        Release();
        also();
        return dialog.Update(0, 0);
    }
    // One frame with a key pressed in it.
    template <class D> int KeyFrame(D& dialog, int vk) {
        NextFrame();
        Key(vk);
        return dialog.Update(0, 0);
    }

    std::unique_ptr<FONT> main, big;
    std::unique_ptr<ZSPRITE> dim;

private:
    std::vector<std::string> names;
    std::vector<std::pair<const char**, const char*>> globals;
    std::pair<FONT*, FONT*> kept;
    ZSPRITE* keptDim = nullptr;
};
