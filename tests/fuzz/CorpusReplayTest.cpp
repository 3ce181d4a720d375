/*
 * Replays every file in each fuzz target's committed corpus folder through that target's entry
 * point, so the seed inputs also run in the ordinary test build and under whatever sanitizers it
 * has. fuzz::Setup runs once before any target. Inputs are sorted by path, so a failure repeats in
 * the same order. Each target's standard output is captured and thrown away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as bytes; binary mode keeps line endings as they are, and a file that
    // cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every committed corpus input through its reader, as the fuzz targets run it: a crash,
// a sanitizer report or a hang fails the run.
TEST(CorpusReplay, EveryCommittedInputRunsClean) {
    const fs::path corpus = fs::path(KV_SOURCE_DIR) / "fuzz" / "corpus";
    const fs::path oldDir = fs::current_path();
    ASSERT_TRUE(fuzz::Setup());
    for (const fuzz::TARGET& target : fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        std::vector<fs::path> inputs;
        for (const fs::directory_entry& e : fs::directory_iterator(corpus / target.name))
            if (e.is_regular_file()) inputs.push_back(e.path());
        std::sort(inputs.begin(), inputs.end());
        EXPECT_FALSE(inputs.empty()) << "no seed input";
        testing::internal::CaptureStdout();
        for (const fs::path& input : inputs) {
            const std::string bytes = ReadAll(input);
            target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        // The captured text is discarded; capturing only keeps the targets' printing out of the
        // test log.
        testing::internal::GetCapturedStdout();
    }
    fs::current_path(oldDir);
}

} // namespace
