/*
 * Test base for the picture book: a 1024 x 768 headless game whose working folder and
 * XDG_DATA_HOME are one temporary folder. SetUp saves the book's configuration globals into
 * `saved`, overwrites them with fixed values, writes pre.zip with three solid thumbnails of
 * different proportions, and points the arrow and button globals at one four-frame strip PNG. It
 * also creates the shadow and white sprites from 4 x 4 solid PNGs. TearDown deletes those sprites,
 * restores every saved global and returns to the old folder. Helpers drive input frame by frame
 * and filter recorded draws by texture.
 */
#pragma once
// A 1024 x 768 game on the recording device, working inside a temporary folder that also
// holds the per-user data, with a small pre pack of thumbnails, loose strip textures for
// the page arrows and the book's configuration values.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include "GAME/tables/Tables.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "ST/SharedSprites.h"
#include "ST/Sprite.h"
#include "TestFiles.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"

class BookFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        // Remembered so TearDown can return to it after the chdir below.
        oldDir = buf;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);

        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        // The game clock starts at a known value; NextFrame advances it from there.
        game->timer.now = 10000;

        // Aggregate initialisation fills SAVED_TABLES field by field in order, so this list and
        // the struct must keep the same order.
        saved = {cfgMaxFrameRotation,
                 cfgOffsetFromPage,
                 cfgSizeOfFramesInPercent,
                 cfgCountPixelForFrame,
                 cfgCountPixelForFramesOffset,
                 cfgFramesExtraBoundbox,
                 cfgOptSizeULX,
                 cfgOptSizeULY,
                 cfgOptSizeDRX,
                 cfgOptSizeDRY,
                 chPrePack,
                 chMenuPack,
                 chBookPack,
                 chNextPage,
                 chPrevPage,
                 chSaveDelete,
                 chGalleryButton};
        cfgMaxFrameRotation = 0.0f;
        cfgOffsetFromPage = 65;
        cfgSizeOfFramesInPercent = 0.6f;
        cfgCountPixelForFrame = 20;
        cfgCountPixelForFramesOffset = -20;
        cfgFramesExtraBoundbox = 1.3f;
        cfgOptSizeULX = 0.1f;
        cfgOptSizeULY = 0.15f;
        cfgOptSizeDRX = 0.9f;
        cfgOptSizeDRY = 0.85f;

        PACK_WRITER pack;
        ASSERT_TRUE(pack.Open(dir.File("pre.zip")));
        // Proportions 4:3, 1:1 and 2:1, which the piece-count tests depend on.
        for (auto [name, w, h] : std::vector<std::tuple<std::string, int, int>>{
                 {"wide.png", 200, 150}, {"square.png", 100, 100}, {"long.png", 200, 100}})
            ASSERT_TRUE(pack.Add(name, PngBytes(w, h), PackPassword()));
        ASSERT_TRUE(pack.Close());
        prePack = dir.File("pre.zip");
        // The global keeps a pointer into the member string, so prePack must not change while the
        // test runs.
        chPrePack = prePack.c_str();
        chMenuPack = nullptr;
        chBookPack = nullptr;
        // Four colours across 128 pixels give four 32-pixel frames.
        const std::vector<uint32_t> strip = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040};
        // One strip serves all four button globals.
        arrow = Strip("arrow.png", 128, 32, strip);
        chNextPage = arrow.c_str();
        chPrevPage = arrow.c_str();
        chSaveDelete = arrow.c_str();
        chGalleryButton = arrow.c_str();

        shadowPng = dir.File("shadow.png");
        whitePng = dir.File("white.png");
        ASSERT_TRUE(fixture::WriteSolidPng(shadowPng, 4, 4, 0xFF000000));
        ASSERT_TRUE(fixture::WriteSolidPng(whitePng, 4, 4, 0xFFFFFFFF));
        shadowSplain = new ZSPRITE(shadowPng.c_str());
        whiteSplain = new ZSPRITE(whitePng.c_str());
    }
    void TearDown() override {
        // Drawing is ended before the sprites it may refer to are deleted.
        EndDraw();
        delete shadowSplain;
        delete whiteSplain;
        shadowSplain = whiteSplain = nullptr;
        // Other tests of this binary see the tables as they were.
        cfgMaxFrameRotation = saved.maxRotation;
        cfgOffsetFromPage = saved.offset;
        cfgSizeOfFramesInPercent = saved.size;
        cfgCountPixelForFrame = saved.plate;
        cfgCountPixelForFramesOffset = saved.rowOffset;
        cfgFramesExtraBoundbox = saved.extra;
        cfgOptSizeULX = saved.ulx;
        cfgOptSizeULY = saved.uly;
        cfgOptSizeDRX = saved.drx;
        cfgOptSizeDRY = saved.dry;
        chPrePack = saved.pre;
        chMenuPack = saved.menu;
        chBookPack = saved.book;
        chNextPage = saved.next;
        chPrevPage = saved.prev;
        chSaveDelete = saved.del;
        chGalleryButton = saved.gallery;
        EXPECT_EQ(chdir(oldDir.c_str()), 0);
    }

    std::string PngBytes(int w, int h) {
        // Every call rewrites tmp.png and returns its bytes, so results must be used before the
        // next call.
        std::string file = dir.File("tmp.png");
        EXPECT_TRUE(fixture::WriteSolidPng(file, w, h, 0xFF336699));
        return ReadFileBytes(file);
    }
    std::string Strip(const std::string& name, int w, int h, const std::vector<uint32_t>& colours) {
        std::string file = dir.File(name);
        int parts = static_cast<int>(colours.size());
        // Colour index x * parts / w: with w 128 and four colours, x 0..31 gives 0 and x 96..127
        // gives 3.
        EXPECT_TRUE(fixture::WritePng(file, w, h, [&](int x, int) { return colours[x * parts / w]; }));
        return file;
    }

    // A category element with one picture per thumbnail name.
    static std::string Category(const std::vector<std::string>& thumbs, int amount = 48) {
        std::string s = "<cat>";
        for (size_t i = 0; i < thumbs.size(); ++i)
            s += "<p adrSm=\"" + thumbs[i] + "\" amount=\"" + std::to_string(amount) + "\" rot=\"" +
                 (i % 2 ? "yes" : "0") + "\" adrFm=\"pic" + std::to_string(i) + ".jpg\"/>";
        return s + "</cat>";
    }
    static std::vector<std::string> Thumbs(int n) { return std::vector<std::string>(n, "wide.png"); }

    // Input as the window delivers it: a press seen in one frame, the release in a later one.
    void Press(float x, float y, bool right = false) {
        In().OnMouseMove(static_cast<int>(x), static_cast<int>(y));
        INPUT::ButtonDown(right ? In().buttonRight : In().buttonLeft);
    }
    void Release() {
        // Both buttons are lifted, so Release serves left and right presses alike.
        INPUT::ButtonUp(In().buttonLeft);
        INPUT::ButtonUp(In().buttonRight);
    }
    void NextFrame(uint32_t ms = 100) {
        // Ages the input state so a press counts as a new press only in its own frame, then
        // advances the clock by ms.
        In().Age();
        game->timer.now += ms;
    }
    // A press and release on a strip button, each in its own frame of `update`.
    template <class F> void ClickButton(const ZSPRITE& b, F update) {
        Press(b.x, b.y);
        update();
        NextFrame();
        Release();
        update();
        NextFrame();
    }
    // Draws of one texture, in order.
    std::vector<DRAW_RECORD> DrawsOf(ZINTEX t) {
        std::vector<DRAW_RECORD> out;
        for (const DRAW_RECORD& r : Records())
            if (r.kind == DRAW_RECORD::QUAD && r.texture == t) out.push_back(r);
        return out;
    }

    struct SAVED_TABLES {
        float maxRotation;
        int32_t offset;
        float size;
        int32_t plate, rowOffset;
        float extra, ulx, uly, drx, dry;
        const char *pre, *menu, *book, *next, *prev, *del, *gallery;
    } saved{};
    fixture::TEMP_DIR dir;
    std::string oldDir, prePack, arrow, shadowPng, whitePng;
};
