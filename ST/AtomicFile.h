#pragma once
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

// Replaces a file as one step: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one. On any failure the old file stays intact, the
// temporary file is removed and false is returned, with errno saying why. Every file the game
// overwrites goes through it.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// A name WriteFileAtomic gives its temporary files; stem receives the replaced file's name.
bool IsAtomicTempName(const char* name, std::string* stem = nullptr);
// Removes the temporary files that an interrupted WriteFileAtomic left in folder: regular
// files only, whose stem isOwnFile accepts and that were last changed before startedAt
// (anything newer may be a write in progress). One log line each; returns how many.
int RemoveOrphanTempFiles(const std::string& folder, const std::function<bool(const std::string&)>& isOwnFile,
                          const timespec& startedAt);
