/*
 * Turns the argument list into a COMMAND_LINE verdict plus GAME_START fields; HandleCommandLine
 * then prints the help, the version, or the error followed by the usage, and maps the verdict to
 * an exit code. Arguments are read left to right, and the first help, version or bad switch ends
 * the scan, so "--bogus --help" is BAD while "--help --bogus" is HELP.
 */
#include "ST/CommandLine.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include "ST/ExitStatus.h"

#ifndef KV_VERSION
// A build without a defined version reports "unknown" from --version.
#define KV_VERSION "unknown"
#endif

namespace {

// "--name value" or "--name=value"; true when argv[i] is the switch, with `value` null when
// its value is missing.
bool TakeValue(int argc, const char* const* argv, int& i, const char* name, const char*& value) {
    const size_t n = std::strlen(name);
    // A matching prefix is not enough: "--framesX" fails the next test and ends at the
    // unknown-switch error.
    if (std::strncmp(argv[i], name, n) != 0) return false;
    if (argv[i][n] == '=') {
        value = argv[i] + n + 1;
        return true;
    }
    if (argv[i][n] != 0) return false;
    // "--frames" as the last argument leaves value null, which ParseCount then rejects.
    value = i + 1 < argc ? argv[++i] : nullptr;
    return true;
}

bool ParseCount(const char* text, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // "12x" fails on end, an out-of-range value fails on errno, and "0" or "-3" fail the sign
    // test; "--frames=" arrives as an empty text and fails the first check.
    if (*end != 0 || errno != 0 || v <= 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

COMMAND_LINE ParseCommandLine(int argc, const char* const* argv, GAME_START& start, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = nullptr;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) return COMMAND_LINE::HELP;
        if (!std::strcmp(arg, "--version")) return COMMAND_LINE::VERSION;
        if (TakeValue(argc, argv, i, "--frames", value)) {
            // A repeated switch overwrites the earlier value.
            if (!ParseCount(value, start.frameLimit)) {
                error = "--frames needs a positive number of frames";
                return COMMAND_LINE::BAD;
            }
        } else if (TakeValue(argc, argv, i, "--screenshot", value)) {
            if (!value || !*value) {
                error = "--screenshot needs a file name";
                return COMMAND_LINE::BAD;
            }
            std::error_code ec;
            const std::filesystem::path full = std::filesystem::absolute(value, ec);
            // If the path cannot be made absolute, it is kept as given.
            start.screenshotPath = ec ? std::string(value) : full.string();
        } else {
            error = std::string("unknown switch '") + arg + "'";
            return COMMAND_LINE::BAD;
        }
    }
    return COMMAND_LINE::RUN;
}

std::string UsageText() {
    return "Usage: kolvaro2 [OPTION]...\n"
           "Kolvaro 2, a jigsaw puzzle game.\n"
           "\n"
           "  --frames N          stop after N drawn frames (automated runs)\n"
           "  --screenshot FILE   save the last drawn frame as a PPM picture (automated runs)\n"
           "  -h, --help          show this help and exit\n"
           "      --version       show the name and version and exit\n"
           "\n"
           "Environment:\n"
           "  KOLVARO_DATA_DIR        folder of the game's data set\n"
           "  XDG_DATA_HOME           where the players, saves and display settings live\n"
           "  KOLVARO_NO_MESSAGE_BOX  write error messages to the log, show no message box\n";
}

std::string VersionText() {
    return "kolvaro2 (Kolvaro 2) " KV_VERSION "\n";
}

int HandleCommandLine(int argc, const char* const* argv, GAME_START& start, FILE* out, FILE* err) {
    std::string error;
    switch (ParseCommandLine(argc, argv, start, error)) {
    case COMMAND_LINE::RUN:
        return -1;
    case COMMAND_LINE::HELP:
        std::fputs(UsageText().c_str(), out);
        return EXIT_SUCCESS;
    case COMMAND_LINE::VERSION:
        std::fputs(VersionText().c_str(), out);
        return EXIT_SUCCESS;
    case COMMAND_LINE::BAD:
        break;
    }
    // Only BAD reaches this point: the error on one line, then the full usage.
    std::fprintf(err, "kolvaro2: %s\n%s", error.c_str(), UsageText().c_str());
    return EXIT_BAD_USAGE;
}
