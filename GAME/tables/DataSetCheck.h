#pragma once
#include <string>
#include <vector>

// The start's look at the data set, after the tables are read. Each table present must be
// whole and give every value the game reads (a missing one is read from its built-in bytes):
// resource.xml a non-empty var for each name, config.xml a decimal number for each value,
// strings.xml each built-in text, in UTF-8. The book, pzls.xml, must be whole (it may hold no
// picture); each font description must be whole, name its page and hold every character the
// game draws with it. Each pack the game reads
// must open and list every entry the tables name in it, the font pages the font descriptions
// name, and the thumbnails (pre pack) and pictures (low pack) the book names. Only the zip
// directories are read. The hi and mid resolution packs are never read and not looked at.

struct PACK_NEEDS {
    const char* label; // the pack's label in resource.xml
    std::string path;  // as the resource table names it
    std::vector<std::string> entries;
    bool namedByBook = false; // the entries are the book's pictures, not the tables' names
};

// The interface textures the tables name, pack by pack: the data set builder draws exactly
// these, and the start looks for them.
std::vector<PACK_NEEDS> InterfaceTexturePacks();

// What the game reads from each pack, by the tables loaded now.
std::vector<PACK_NEEDS> PacksTheGameReads();

// True when the data set is whole. Otherwise `line` names the first file found wanting and
// what is wrong with it (English, for stderr) and `text` says the same to the player.
bool CheckDataSet(std::string& line, std::string& text);
