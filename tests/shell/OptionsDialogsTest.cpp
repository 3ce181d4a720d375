// The main menu's settings and the in-game options close the same way: OK and Enter write the
// working copies into the record, Cancel and Escape leave it as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include "GAME/shell/PuzzleOptionsGame.h"
#include "GAME/shell/PuzzleSettings.h"
#include "SettingsFixture.h"

namespace {

struct DIALOG {
    const char* name;
    std::unique_ptr<ZSPRITE> (*open)(PUZZLE_PLAYER_PROFILE& record);
    // OK at (368, okY), Cancel at (432, okY).
    int okY;
    // The dialog's own fourth control, reporting 8 on a press: the fast-collector box or a swatch.
    int extraX, extraY;
    int64_t (*extra)(const PUZZLE_PLAYER_PROFILE& record);
};

const DIALOG DIALOGS[] = {
    {"Settings",
     [](PUZZLE_PLAYER_PROFILE& r) -> std::unique_ptr<ZSPRITE> {
         return std::make_unique<GAME::PUZZLE_SETTINGS>(chCheckBox, nullptr, &r);
     },
     480, 585, 346, [](const PUZZLE_PLAYER_PROFILE& r) -> int64_t { return r.fastCollector; }},
    {"OptionsGame",
     [](PUZZLE_PLAYER_PROFILE& r) -> std::unique_ptr<ZSPRITE> {
         return std::make_unique<GAME::PUZZLE_OPTIONS_GAME>(&r);
     },
     484, 350, 400, [](const PUZZLE_PLAYER_PROFILE& r) -> int64_t { return r.backgroundColor; }},
};

// Both dialogs: music and effects plus buttons at (594, 220) and (594, 280), the cursor box
// pressed at (350, 340), clear of the first swatch below it.
class OptionsDialogsTest : public SettingsFixture, public testing::WithParamInterface<DIALOG> {
protected:
    std::function<int()> Run() {
        return [this] { return dialog->Update(0, 0); };
    }
    int Tick(int x, int y) { return Click(x, y, Run()).first; }
    int Button(int x, int y) { return Click(x, y, Run()).second; }

    std::unique_ptr<ZSPRITE> dialog;
};

TEST_P(OptionsDialogsTest, OkAndEnterWriteTheChangesCancelAndEscapeNone) {
    const DIALOG& d = GetParam();
    struct CASE {
        const char* name;
        std::function<int()> close;
        int result;
        bool written;
    } cases[] = {
        {"OK", [&] { return Button(368, d.okY); }, 1, true},
        {"Enter", [&] { return KeyFrame(VK_RETURN, Run()); }, 1, true},
        {"Cancel", [&] { return Button(432, d.okY); }, -1, false},
        {"Escape", [&] { return KeyFrame(VK_ESCAPE, Run()); }, -1, false},
    };
    const PUZZLE_PLAYER_PROFILE before = record;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        record = before;
        dialog = d.open(record);
        EXPECT_EQ(Button(594, 220), 5);
        EXPECT_EQ(Button(594, 280), 6);
        EXPECT_EQ(Tick(350, 340), 7);
        EXPECT_EQ(Tick(d.extraX, d.extraY), 8);
        EXPECT_EQ(c.close(), c.result);
        EXPECT_FLOAT_EQ(record.musicVolume, c.written ? 0.51f : 0.5f);
        EXPECT_FLOAT_EQ(record.soundVolume, c.written ? 0.26f : 0.25f);
        EXPECT_EQ(record.gameCursor, c.written ? 0 : 1);
        EXPECT_EQ(d.extra(record) != d.extra(before), c.written);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, OptionsDialogsTest, testing::ValuesIn(DIALOGS),
                         [](const testing::TestParamInfo<DIALOG>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
