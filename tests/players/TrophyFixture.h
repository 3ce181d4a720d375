/*
 * Sets up trophy tests on a headless game. GLOBALS_GUARD copies each global before overwriting it
 * and puts every one back on destruction. TrophyFixture starts a 1024 by 768 game whose user data
 * lives under a temporary folder, fills the trophy tables with fixed values, and builds a
 * fixed-width font on request.
 */
#pragma once
// Trophy tests on the recording device: the default trophy names, texts and thresholds set
// for the test and put back afterwards, a small font, and a scripted mouse.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/Font.h"
#include "ST/SystemServices.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"

// Sets globals for one test and restores what they held before.
class GLOBALS_GUARD {
public:
    // The old value is copied; the lambda keeps a reference to the global itself, which outlives
    // the guard. The value is cast to T, so a literal or an unsigned constant fits.
    template <class T, class V> void Set(T& global, V value) {
        T old = global;
        restore.push_back([&global, old] { global = old; });
        global = static_cast<T>(value);
    }
    ~GLOBALS_GUARD() {
        // Restoring in reverse means a global Set twice ends at the value it held before the first
        // Set.
        for (auto it = restore.rbegin(); it != restore.rend(); ++it)
            (*it)();
    }

private:
    std::vector<std::function<void()>> restore;
};

class TrophyFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override {
        // XDG_DATA_HOME is set before Start, so files the game writes as user data land in the
        // test's folder.
        setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        // A fixed 0.05 s frame step makes timed behaviour repeat the same way on every run.
        game->timer.delta = 0.05f;
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        SetDefaultTables();
    }
    void TearDown() override {
        // EndDraw closes a frame a test may have left open.
        EndDraw();
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
    }

    // The values of the built-in resource.xml, config.xml and strings.xml that trophies read.
    void SetDefaultTables() {
        g.Set(chTrophyBack, "trofi_fon.png");
        g.Set(chTrophyMagnifer, "zoom.png");
        g.Set(chTrophyFileExtemsion, ".png");
        g.Set(chTrophyCollector, "trofi_sobiratel");
        g.Set(chTrophyJigsawMaster, "trofi_master");
        g.Set(chTrophyEndurence, "trofi_terpenie");
        g.Set(chTrophyMeditation, "trofi_meditaciya");
        g.Set(chTrophyInconstancy, "trofi_nepostoyanstvo");
        g.Set(chTrophySage, "trofi_mudrec");
        g.Set(chTrophyLord, "trofi_povelitel.png");
        g.Set(strTrofeyCollector, "Collector");
        g.Set(strTrofeyJigsowMaster, "Master");
        g.Set(strTrofeyEndurence, "Endurence");
        g.Set(strTrofeyMeditation, "Meditation");
        g.Set(strTrofeyInconstancy, "Inconstancy");
        g.Set(strTrofeySage, "Sage");
        g.Set(strTrofeyLord, "Lord\nof all");
        g.Set(strTrofeyBoardHeader, "Трофеи");
        // The colour constant is above the int32 range; the cast keeps its bits.
        g.Set(cfgFontMainColor, static_cast<int32_t>(0xFF2E4577));
        const int32_t collector[] = {10, 100, 1000, 10000, 1000000};
        int32_t* collectorCfg[] = {&cfgCollector1, &cfgCollector2, &cfgCollector3, &cfgCollector4,
                                   &cfgCollector5};
        for (int i = 0; i < 5; ++i)
            g.Set(*collectorCfg[i], collector[i]);
        g.Set(cfgJigsawMaster1, 10000);
        g.Set(cfgJigsawMaster2, 100000);
        g.Set(cfgJigsawMaster3, 1000000);
        // Rows are the thresholds for endurance, meditation and inconstancy, four levels each.
        const int32_t four[3][4] = {{10, 100, 500, 1000}, {3600, 18000, 36000, 180000}, {1, 5, 10, 20}};
        int32_t* fourCfg[3][4] = {{&cfgEndurence1, &cfgEndurence2, &cfgEndurence3, &cfgEndurence4},
                                  {&cfgMeditation1, &cfgMeditation2, &cfgMeditation3, &cfgMeditation4},
                                  {&cfgInconstancy1, &cfgInconstancy2, &cfgInconstancy3, &cfgInconstancy4}};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i)
                g.Set(*fourCfg[k][i], four[k][i]);
        const int32_t sage[] = {5, 10, 15, 30, 50, 100};
        int32_t* sageCfg[] = {&cfgSage1, &cfgSage2, &cfgSage3, &cfgSage4, &cfgSage5, &cfgSage6};
        for (int i = 0; i < 6; ++i)
            g.Set(*sageCfg[i], sage[i]);
    }

    // A 16-pixel font whose glyphs are 20 wide, so every character advances 20 + spacing.
    std::unique_ptr<FONT> MakeFont() {
        const std::string page = dir.File("page.png");
        EXPECT_TRUE(fixture::WriteSolidPng(page, 64, 64, 0xFFFFFFFF));
        std::vector<fixture::GLYPH_DEF> glyphs;
        // Glyphs cover 0x20 to 0x7E, each taking its 20 by 16 cell from the corner of the 64 by 64
        // white page.
        for (int c = 0x20; c < 0x7F; ++c)
            glyphs.push_back({c, 0, 0, 20, 16, 0, 0});
        const std::string fnt = dir.File("tip.fnt");
        fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
        return std::make_unique<FONT>(fnt.c_str());
    }

    // dir is declared before g, so g is destroyed first and the globals are restored while the
    // folder still exists.
    fixture::TEMP_DIR dir;
    GLOBALS_GUARD g;
};
