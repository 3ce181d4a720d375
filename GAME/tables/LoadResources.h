#pragma once
#include <cstddef>
#include <string>

// Start-up loading of the three tables of the working directory: resource.xml, config.xml and
// strings.xml, each written with its built-in default first when it is missing, then read into the
// globals of ResourceTable.h, ConfigTable.h and StringTable.h; a default that cannot be written
// is read from memory. Runs once, on the main thread, before the loading thread exists; the
// globals are read-only afterwards.

// The largest table the game writes is under 8 KB; a larger one is read as an unreadable one
// (its values missing), not parsed for minutes.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Reads the three tables; the string table may replace the game object's title.
void LoadResources();
// The same with the title field passed in, so the tables load without a game object.
void LoadTables(char* title, size_t titleSize);

// Writes the three built-in tables into `folder` (the data set builder); false on a failed write.
bool SaveDefaultTables(const std::string& folder);
