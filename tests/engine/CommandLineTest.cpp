/*
 * Checks that ParseCommandLine turns the arguments after the program name into one outcome (run,
 * help, version or bad) and fills the start settings. It also checks that HandleCommandLine prints
 * each outcome to the right stream and returns an exit code. The table-driven test feeds each
 * PARSE_CASE through ParseCommandLine. The other tests give HandleCommandLine temporary files in
 * place of standard output and error and read them back.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "ST/CommandLine.h"

namespace {

struct PARSE_CASE {
    std::vector<const char*> args; // after the program name
    COMMAND_LINE expected;
    int frames; // expected frame limit when the game runs
};

class CommandLineParse : public ::testing::TestWithParam<PARSE_CASE> {};

TEST_P(CommandLineParse, ReadsSwitchesAndRefusesWhatItDoesNotKnow) {
    const PARSE_CASE& c = GetParam();
    // Element 0 is the program name, as in main's argv, so each case lists only the switches.
    std::vector<const char*> argv{"kolvaro2"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    GAME_START start;
    std::string error;
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), start, error), c.expected);
    if (c.expected == COMMAND_LINE::RUN) {
        EXPECT_EQ(start.frameLimit, c.frames);
    }
    // An error message is written exactly when the outcome is BAD.
    EXPECT_EQ(error.empty(), c.expected != COMMAND_LINE::BAD) << error;
}

// A value is taken either as the next argument or after '='. A version switch wins over an earlier
// valid switch. A count of 0, trailing characters or a number past int's range is refused, and so
// are prefixes of a known switch, unknown switches and bare words.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(PARSE_CASE{{}, COMMAND_LINE::RUN, 0},
                      PARSE_CASE{{"--frames", "30", "--screenshot", "a.ppm"}, COMMAND_LINE::RUN, 30},
                      PARSE_CASE{{"--frames=7"}, COMMAND_LINE::RUN, 7},
                      PARSE_CASE{{"--help"}, COMMAND_LINE::HELP, 0},
                      PARSE_CASE{{"-h"}, COMMAND_LINE::HELP, 0},
                      PARSE_CASE{{"--frames", "5", "--version"}, COMMAND_LINE::VERSION, 0},
                      // a value-taking switch at the end, or with a value that is no count
                      PARSE_CASE{{"--frames"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--frames", "0"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--frames", "12x"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--frames", "99999999999"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--screenshot"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--framesx", "3"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"--fullscreen"}, COMMAND_LINE::BAD, 0},
                      PARSE_CASE{{"picture.jpg"}, COMMAND_LINE::BAD, 0}));

// The game leaves its working folder for the data set's: a relative screenshot name must
// still land where it was started.
TEST(CommandLine, ScreenshotNameIsFixedToTheStartingFolder) {
    const char* argv[] = {"kolvaro2", "--screenshot", "shots/last.ppm"};
    GAME_START start;
    std::string error;
    ASSERT_EQ(ParseCommandLine(3, argv, start, error), COMMAND_LINE::RUN);
    // The relative name is joined to the folder that is current when parsing, so a later change of
    // working folder does not move it.
    EXPECT_EQ(start.screenshotPath, (std::filesystem::current_path() / "shots/last.ppm").string());
}

// What each outcome prints where, and the exit code main returns.
std::string Read(FILE* f) {
    std::string text;
    // After writing, the file position sits at the end, so it is rewound first; it is then read in
    // 512-byte pieces until fread gives 0.
    std::rewind(f);
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

// Help and version go to standard output with code 0. An unknown switch goes to standard error,
// starting with the message and then the usage, with code 2. The stream a case does not name must
// stay empty.
TEST(CommandLine, HelpVersionAndBadSwitchPrintWhereALinuxProgramDoes) {
    struct {
        const char* arg;
        int code;
        const char* onOut;
        const char* onErr;
    } cases[] = {
        {"--help", 0, "--screenshot FILE", nullptr},
        {"--version", 0, "kolvaro2 (Kolvaro 2) ", nullptr},
        {"--nope", 2, nullptr, "kolvaro2: unknown switch '--nope'\nUsage: kolvaro2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        FILE* out = std::tmpfile();
        FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        const char* argv[] = {"kolvaro2", c.arg};
        GAME_START start;
        EXPECT_EQ(HandleCommandLine(2, argv, start, out, err), c.code);
        const std::string o = Read(out), e = Read(err);
        if (c.onOut) {
            EXPECT_NE(o.find(c.onOut), std::string::npos) << o;
        } else {
            EXPECT_EQ(o, "");
        }
        if (c.onErr) {
            EXPECT_EQ(e.find(c.onErr), 0u) << e;
        } else {
            EXPECT_EQ(e, "");
        }
        std::fclose(out);
        std::fclose(err);
    }
    EXPECT_NE(UsageText().find("--frames N"), std::string::npos);
    EXPECT_NE(UsageText().find("KOLVARO_DATA_DIR"), std::string::npos);

    FILE* out = std::tmpfile();
    const char* run[] = {"kolvaro2", "--frames", "3"};
    GAME_START start;
    // -1 means parsing chose to run the game; both streams share one file to show that nothing at
    // all was written.
    EXPECT_EQ(HandleCommandLine(3, run, start, out, out), -1); // the game starts, nothing printed
    EXPECT_EQ(Read(out), "");
    std::fclose(out);
}

} // namespace
