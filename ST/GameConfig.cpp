/*
 * Reads, chooses and writes game.xml in the per-user game data folder, keeping ST_GAME's
 * resolution fields in step. ReadGameConfig rejects sizes out of range, letting the caller fall
 * back to ChooseDefaultGameConfig. The Choose functions only set fields, while Create and Save
 * also write the file. Every write rebuilds the whole file text and goes through WriteFileAtomic
 * after creating the maker and game folders.
 */
#include "ST/GameConfig.h"
#include <pugixml.hpp>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include "ST/AtomicFile.h"
#include "ST/Game.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

static void WriteConfigFile(ZIN::ST_GAME* game, int resX, int resY, bool full, bool log) {
    std::string path = std::string(GetGameDataFolder()) + "game.xml";
    iSys.CreateDirectory(GetMakerDataFolder());
    iSys.CreateDirectory(GetGameDataFolder());
    // Written by hand: the exact bytes of the file are fixed (BOM, no indentation).
    std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"" + std::to_string(resX) +
                       "\" resY=\"" + std::to_string(resY) + "\" support1024=\"" +
                       (game->support1024 ? "true" : "false") + "\" FullScreen=\"" +
                       (full ? "true" : "false") + "\" Log=\"" + (log ? "true" : "false") +
                       "\" />\n</Config>\n";
    // A failed write is only logged; "Config created" is printed either way.
    if (!WriteFileAtomic(path, text)) std::printf("game.xml not written: %s\n", path.c_str());
    std::printf("Config created\n");
}

void SaveGameConfig(ZIN::ST_GAME* game, int resX, int resY, bool fullScreen, bool log) {
    game->resX = resX;
    game->resY = resY;
    game->FullScreen = fullScreen;
    // The pixel count follows the sides: 1024 by 768 gives 786432.
    game->resolution = resX * resY;
    WriteConfigFile(game, resX, resY, fullScreen, log);
}

void CreateDefaultGameConfig(ZIN::ST_GAME* game) {
    std::vector<std::pair<int, int>> modes;
    game->render.ListDisplayModes(modes);
    CreateDefaultGameConfig(game, modes);
}

void CreateDefaultGameConfig(ZIN::ST_GAME* game, const std::vector<std::pair<int, int>>& modes) {
    ChooseDefaultGameConfig(game, modes);
    // A created default is always written as full screen with logging off.
    WriteConfigFile(game, game->resX, game->resY, true, false);
}

void ChooseDefaultGameConfig(ZIN::ST_GAME* game) {
    std::vector<std::pair<int, int>> modes;
    game->render.ListDisplayModes(modes);
    ChooseDefaultGameConfig(game, modes);
}

// 1024x768 counts as supported only when listed exactly. If it is listed and the desktop size is
// known, the desktop is used (1920x1080 stays 1920x1080); otherwise, an empty list included,
// 1024x768.
void ChooseDefaultGameConfig(ZIN::ST_GAME* game, const std::vector<std::pair<int, int>>& modes) {
    game->support1024 = false;
    std::printf("support resolutions\n");
    for (const auto& m : modes)
        if (m.first == 1024 && m.second == 768) game->support1024 = true;
    if (game->support1024 && game->desktopW > 0 && game->desktopH > 0) {
        game->resX = game->desktopW;
        game->resY = game->desktopH;
    } else {
        game->resX = 1024;
        game->resY = 768;
    }
    game->resolution = game->resX * game->resY;
    game->FullScreen = true;
}

bool ReadGameConfig(ZIN::ST_GAME* game, const char* path) {
    pugi::xml_document doc;
    if (!XmlLoadFile(doc, path, MAX_GAME_CONFIG_BYTES)) return false;
    // The first child of the root element, whatever its name, supplies the attributes.
    pugi::xml_node main = doc.first_child().first_child();
    int x = XmlAttrInt(main, "resX"), y = XmlAttrInt(main, "resY");
    // Below the smallest mode the game offers the screens do not fit and the settings
    // cannot be reached: such a file counts as missing. No display is larger than the
    // upper limit; beyond it the pixel count would overflow.
    if (x < 1024 || y < 768 || x > MAX_SCREEN_SIDE || y > MAX_SCREEN_SIDE) return false;
    // If either side exceeds a known desktop, both sides become the desktop's: 1920x1200 on a
    // 1920x1080 desktop becomes 1920x1080.
    if (game->desktopW > 0 && game->desktopH > 0 && (x > game->desktopW || y > game->desktopH)) {
        x = game->desktopW;
        y = game->desktopH;
    }
    game->resX = x;
    game->resY = y;
    // pugixml's as_bool gives false for a missing attribute.
    game->support1024 = main.attribute("support1024").as_bool();
    game->resolution = x * y;
    game->FullScreen = main.attribute("FullScreen").as_bool();
    return true;
}
