#pragma once
// The settings dialogs on the recording renderer: default tables, their pictures as loose PNG
// files and a player record. The screen is 800 x 600 with its centre at (400, 300); the large
// window is 600 x 400, so OK and Cancel stand at (368, 480) and (432, 480).
#include <unistd.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/tables/Tables.h"
#include "ST/SharedSprites.h"
#include "ST/Sprite.h"
#include "engine/WidgetFixture.h"

class SettingsFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        LoadDefaultTablesOnce();
        textures = {
            {&chGuiWindow, Strip("window.png", 600, 400, {0xFF808080})},
            {&chGuiWindowMini, Strip("mini.png", 300, 200, {0xFF707070})},
            {&chOkButton, Strip("ok.png", 256, 64, {1, 2, 3, 4})},
            {&chCancelButton, Strip("cancel.png", 256, 64, {1, 2, 3, 4})},
            {&chGuiFlat, Strip("flat.png", 256, 32, {1, 2, 3, 4})},
            {&chSlider, Strip("slider.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderMinus, Strip("minus.png", 64, 16, {1, 2, 3, 4})},
            {&chSliderPlus, Strip("plus.png", 64, 16, {1, 2, 3, 4})},
            {&chCheckBox, Strip("check.png", 40, 20, {0xFF000000, 0xFFFFFFFF})},
            {&chSettingsGear, Strip("gear.png", 40, 40, {0xFF00FF00})},
            {&chSettingsFortepiano, Strip("piano.png", 40, 40, {0xFF0000FF})},
            {&chSettingsViolin, Strip("violin.png", 40, 40, {0xFFFF0000})},
            {&chWindowChangeResolution, Strip("select.png", 200, 200, {0xFF404040})},
            {&chWhitePlain, Strip("white.png", 8, 8, {0xFFFFFFFF})},
            {&chChoiceColorBack, Strip("sample.png", 51, 55, {0xFFFFFFFF})},
            {&chQShadow, Strip("shadow.png", 75, 75, {0x80000000})},
            {&chAuthorBluePic, Strip("authors.png", 100, 100, {0xFF0000FF})},
        };
        for (auto& t : textures) {
            saved.emplace_back(t.first, *t.first);
            *t.first = t.second.c_str();
        }
        for (const char** pack : {&chGuiPack, &chMenuPack}) {
            saved.emplace_back(pack, *pack);
            *pack = nullptr;
        }
        dim = std::make_unique<ZSPRITE>(Strip("dim.png", 8, 8, {0x80000000}).c_str());
        blackSplain = dim.get();

        game->timer.delta = 0.0f;
        game->desktopW = 1920;
        game->desktopH = 1080;
        game->FullScreen = false;
        record.SetDefaults(786432, false);
        record.musicVolume = 0.5f;
        record.soundVolume = 0.25f;
        record.gameCursor = 1;
        record.fastCollector = 0;
        record.backgroundColor = cfgColorBackground1;
    }
    void TearDown() override {
        blackSplain = nullptr;
        dim.reset();
        for (auto& s : saved)
            *s.first = s.second;
        WidgetFixture::TearDown();
    }

    // The strings, tuning values and resource names of the built-in tables, read once from a
    // scratch working directory.
    static void LoadDefaultTablesOnce() {
        static bool loaded = false;
        if (loaded) return;
        static fixture::TEMP_DIR tables;
        char here[4096] = {};
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(tables.path.c_str()), 0);
        char title[60] = {};
        LoadTables(title, sizeof title);
        ASSERT_EQ(chdir(here), 0);
        loaded = true;
    }

    // One frame of `update`, then the input ages.
    template <class F> int Frame(F&& update) {
        const int r = update();
        NextFrame();
        return r;
    }
    // A left press and release over (x, y); the results of both frames, strip buttons report
    // on the release and check boxes and swatches on the press.
    template <class F> std::pair<int, int> Click(int x, int y, F&& update) {
        Mouse(x, y);
        Press();
        const int down = Frame(update);
        Release();
        const int up = Frame(update);
        return {down, up};
    }
    template <class F> int KeyFrame(int vk, F&& update) {
        Key(vk);
        const int r = Frame(update);
        In().OnKeyUp(vk);
        NextFrame();
        return r;
    }

    PUZZLE_PLAYER_PROFILE record;
    std::unique_ptr<ZSPRITE> dim;
    std::vector<std::pair<const char**, std::string>> textures;
    std::vector<std::pair<const char**, const char*>> saved;
};
