#pragma once
#include <string>
#include <vector>

// The start's look at the data set's packs, after the tables are read: each pack the game
// reads must open and list every entry the tables name in it (the font pages named by the
// font descriptions too). Only the zip directories are read. The pictures' packs are named
// by the book, not the tables: they only have to open. The hi and mid resolution packs are
// never read and not looked at.

struct PACK_NEEDS {
    const char* label; // the pack's label in resource.xml
    std::string path;  // as the resource table names it
    std::vector<std::string> entries;
};

// The interface textures the tables name, pack by pack: the data set builder draws exactly
// these, and the start looks for them.
std::vector<PACK_NEEDS> InterfaceTexturePacks();

// What the game reads from each pack, by the tables loaded now.
std::vector<PACK_NEEDS> PacksTheGameReads();

// True when every pack is whole. Otherwise `line` names the first pack found wanting and
// what is wrong with it (English, for stderr) and `text` says the same to the player.
bool CheckDataSetPacks(std::string& line, std::string& text);
