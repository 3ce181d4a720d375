#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// One entry per reader of files that come from outside the game: each feeds one input, as the
// bytes of that file, to the reader exactly as the game calls it. The libFuzzer targets and the
// corpus replay test share them, so the committed corpora run in every test run.
namespace fuzz {

struct TARGET {
    const char* name; // also the folder of its corpus under fuzz/corpus/
    void (*run)(const uint8_t* data, size_t size);
};

// Every target, in a fixed order.
std::span<const TARGET> Targets();
const TARGET* FindTarget(const char* name);

// Once per process before the first run: a headless game object, a scratch working
// directory and data folder. Answers false when they cannot be made.
bool Setup();

} // namespace fuzz
