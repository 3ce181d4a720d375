#pragma once
#include <string>
#include <vector>

// The start's look at the data set, after the tables are read. resource.xml must be whole and
// give every value a var (a missing one was replaced by the built-in table); the book,
// pzls.xml, must be whole and name a picture; each font description must be whole and name
// its page. Each pack the game reads must open and list every entry the tables name in it
// (the font pages named by the font descriptions too). Only the zip directories are read.
// The pictures' packs are named by the book, not the tables: they only have to open. The hi
// and mid resolution packs are never read and not looked at.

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

// True when the data set is whole. Otherwise `line` names the first file found wanting and
// what is wrong with it (English, for stderr) and `text` says the same to the player.
bool CheckDataSet(std::string& line, std::string& text);
