#pragma once
#include <cstdio>
#include <string>
#include "ST/WinMain.h"

// The command line of the game: the two switches of automated runs, --help and --version.
enum class COMMAND_LINE {
    RUN,     // start the game with what was read into GAME_START
    HELP,    // --help: print the usage and exit 0
    VERSION, // --version: print the name and version and exit 0
    BAD,     // unknown switch or missing value: the usage on stderr, exit 2
};

// Reads the switches into `start`; a relative screenshot path is made absolute against the
// working folder at start, which the game leaves for its data folder. On BAD, `error` says why.
COMMAND_LINE ParseCommandLine(int argc, const char* const* argv, GAME_START& start, std::string& error);
std::string UsageText();
std::string VersionText();
// Parses, prints what --help, --version or a bad switch ask for on `out` or `err`, and
// returns the exit code; -1 when the game is to start.
int HandleCommandLine(int argc, const char* const* argv, GAME_START& start, FILE* out, FILE* err);
