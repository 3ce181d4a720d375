#pragma once
#include <cstddef>
#include <string>

// Replaces a file as one step: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one. On any failure the old file stays intact, the
// temporary file is removed and false is returned. Every file the game overwrites goes through it.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// A name WriteFileAtomic gives its temporary files.
bool IsAtomicTempName(const char* name);
// Removes the temporary files that an interrupted WriteFileAtomic left in folder (regular
// files only, no subfolders), with a log line each; returns how many were removed.
int RemoveOrphanTempFiles(const std::string& folder);
