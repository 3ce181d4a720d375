#pragma once
#include <cstddef>
#include <string>

// Start-up in the data set's folder, which the game reads everything from by relative names.

// A picture takes under 100 bytes of the book, pzls.xml; a larger file is read as an
// unreadable one.
constexpr size_t MAX_BOOK_BYTES = 4 << 20;

// True when `folder` holds a data set (its book, pzls.xml).
bool HoldsDataSet(const std::string& folder);
// The install's data folder: `relative` (for instance "../share/kolvaro2") from the folder of
// the running executable, so an install under any prefix finds its data without a rebuild.
std::string InstalledDataFolder(const char* relative);
// Finds the data set, logs the folder used and makes it the working folder. When there is
// none, says which folders were searched (stderr and a message box) and returns false.
bool EnterDataFolder(const char* installedRelative);
