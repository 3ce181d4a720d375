#pragma once
#include <cstddef>
#include <string>

// Start-up loading of the three tables of the working directory: resource.xml, config.xml and
// strings.xml, read into the globals of ResourceTable.h, ConfigTable.h and StringTable.h; a
// missing one is read from its built-in bytes. Runs once, on the main thread, before the
// loading thread exists; the globals are read-only afterwards. The missing tables are written
// with those bytes only once the start has passed its check of the data set (SaveMissingTables):
// a start that fails writes nothing.

// The largest table the game writes is under 8 KB; a larger one is read as an unreadable one
// (its values missing), not parsed for minutes.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Reads the three tables; the string table may replace the game object's title.
void LoadResources();
// The same with the title field passed in, so the tables load without a game object.
void LoadTables(char* title, size_t titleSize);
// Writes each table missing from the working directory with its built-in bytes, after
// removing what interrupted writes of them left; a folder that cannot be written is logged.
void SaveMissingTables();

// Writes the three built-in tables into `folder` (the data set builder); false on a failed write.
bool SaveDefaultTables(const std::string& folder);
