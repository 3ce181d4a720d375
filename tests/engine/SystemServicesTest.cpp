/*
 * Tests the platform services behind iSys and the free helpers beside them. These cover the
 * documents, maker and game data folders found from XDG_DATA_HOME or HOME, and file and folder
 * operations with their integer or boolean results. They also cover FindFiles' wildcard listing
 * returned as a linked chain, ShellOpen handing URLs to the iSys.openUrl hook, and LogText and
 * PrintableText escaping names. The fixture saves both environment variables in SetUp and restores
 * them in TearDown, clears the hook, and gives back permissions under its temporary folder, so no
 * test's changes reach the next one.
 */
#include "ST/SystemServices.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "TestFiles.h"
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SystemServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every path below is built on this temporary folder, so the test stops if it could not be
        // made. Saving each variable before any test changes it lets TearDown restore the exact
        // prior state.
        ASSERT_FALSE(dir.empty());
        SaveEnv("XDG_DATA_HOME");
        SaveEnv("HOME");
    }
    void TearDown() override {
        for (auto& [name, value] : savedEnv) {
            // A variable that was unset is unset again, not set to an empty string, so
            // set-but-empty and unset stay distinct.
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        iSys.openUrl = nullptr;
        // The error_code overload keeps the walk from throwing if the folder is gone. Resetting
        // mode 0700 undoes the read-only files and folders some tests leave, so the folder can be
        // removed. Links are skipped because chmod follows them and would change targets outside
        // the tree.
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            if (!e.is_symlink()) chmod(e.path().c_str(), 0700);
    }
    void SaveEnv(const char* name) {
        const char* v = getenv(name);
        // Each entry holds the variable's name, whether it was set, and its value or an empty
        // string.
        savedEnv.push_back({name, {v != nullptr, v != nullptr ? v : ""}});
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }
    static std::string Read(const std::string& path) { return ReadFileBytes(path); }
    static void Write(const std::string& path, const std::string& bytes) { WriteFileBytes(path, bytes); }
    // The chain as (name, index) pairs, head first; frees it.
    static std::vector<std::pair<std::string, int>> Take(FILE_ITEM* head) {
        // Names are copied into std::string before FreeFileItems, since the chain cannot be read
        // once it is freed.
        std::vector<std::pair<std::string, int>> items;
        for (FILE_ITEM* i = head; i != nullptr; i = i->next)
            items.emplace_back(i->name, i->index);
        FreeFileItems(head);
        return items;
    }

    TEMP_FOLDER folder{"sys"};
    // dir refers into folder, so folder must be declared first to be constructed before dir binds
    // to it. Swapping the two members would bind dir to an unconstructed string.
    const std::string& dir = folder.dir;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> savedEnv;
};

using Items = std::vector<std::pair<std::string, int>>;

TEST_F(SystemServicesTest, StartsWithNoPackSelected) {
    // A default-constructed ISYS has no pack path, no password and no open zip.
    ISYS fresh;
    EXPECT_EQ(fresh.packPath, nullptr);
    EXPECT_EQ(fresh.packPass, nullptr);
    EXPECT_FALSE(fresh.ZipIsOpen());
}

TEST_F(SystemServicesTest, DocumentsFolderIsXdgDataHome) {
    // An absolute XDG_DATA_HOME is the documents folder exactly, with no trailing slash. The maker
    // folder adds one name and a slash, and the game folder nests inside it with another name and
    // slash.
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ASSERT_NE(iSys.GetDocumentsFolder(), nullptr);
    EXPECT_EQ(std::string(iSys.GetDocumentsFolder()), dir);
    EXPECT_EQ(std::string(GetMakerDataFolder()), dir + "/Tarnhill/");
    EXPECT_EQ(std::string(GetGameDataFolder()), dir + "/Tarnhill/Kolvaro 2/");
}

TEST_F(SystemServicesTest, DocumentsFolderFallsBackToLocalShareUnderHome) {
    // With XDG_DATA_HOME unset, HOME decides, and .local/share under it is the documents folder.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(std::string(iSys.GetDocumentsFolder()), dir + "/.local/share");
    // Naming the folder writes nothing: a start that fails leaves the home folder as it was.
    EXPECT_FALSE(fs::exists(dir + "/.local"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    // The game folder is built from the same fallback, so the relative value changes it no more
    // than the documents folder.
    EXPECT_EQ(std::string(GetGameDataFolder()), dir + "/.local/share/Tarnhill/Kolvaro 2/");
}

TEST_F(SystemServicesTest, GameFolderIsCreatedLevelByLevel) {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // CreateDirectory makes only the last level, so the maker folder must exist before the game
    // folder inside it. 0 means created, and the repeat call on an existing folder gives 1.
    EXPECT_EQ(iSys.CreateDirectory(GetMakerDataFolder()), 0);
    EXPECT_EQ(iSys.CreateDirectory(GetGameDataFolder()), 0);
    EXPECT_TRUE(fs::is_directory(dir + "/Tarnhill/Kolvaro 2"));
    EXPECT_EQ(iSys.CreateDirectory(GetGameDataFolder()), 1);
}

TEST_F(SystemServicesTest, CurrentDirIsWrittenIntoTheBuffer) {
    char buffer[260];
    char expected[4096];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    // GetCurrentDir returns the pointer it was given, filled with the path getcwd reports.
    EXPECT_EQ(GetCurrentDir(buffer), buffer);
    EXPECT_STREQ(buffer, expected);
}

TEST_F(SystemServicesTest, FileExistsForFilesFoldersAndLinks) {
    Write(Path("file"), "x");
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    EXPECT_TRUE(iSys.FileExists(Path("file").c_str()));
    EXPECT_TRUE(iSys.FileExists(Path("folder").c_str()));
    // A link with a missing target still counts, so FileExists looks at the name itself rather
    // than following the link. A null path gives false.
    EXPECT_TRUE(iSys.FileExists(Path("dangling").c_str()));
    EXPECT_FALSE(iSys.FileExists(Path("missing").c_str()));
    EXPECT_FALSE(iSys.FileExists(nullptr));
}

TEST_F(SystemServicesTest, CreateDirectoryResults) {
    // The result is 0 when the folder is created, 1 when it already exists, and 2 when its parent
    // is missing, in which case nothing is created.
    EXPECT_EQ(iSys.CreateDirectory(Path("new").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(Path("new")));
    EXPECT_EQ(iSys.CreateDirectory(Path("new").c_str()), 1);
    // Only the last level is created.
    EXPECT_EQ(iSys.CreateDirectory(Path("a/b").c_str()), 2);
    EXPECT_FALSE(fs::exists(Path("a")));
}

TEST_F(SystemServicesTest, CreateDirectoryOnAFileReturnsOneAndCreatesNothing) {
    Write(Path("name"), "file");
    // An existing file also gives 1, as an existing folder does, and its contents stay as they
    // were. The result alone cannot tell the two apart.
    EXPECT_EQ(iSys.CreateDirectory(Path("name").c_str()), 1);
    EXPECT_TRUE(fs::is_regular_file(Path("name")));
    EXPECT_EQ(Read(Path("name")), "file");
}

TEST_F(SystemServicesTest, ReadWholeFileAddsAZeroByte) {
    Write(Path("LC.pzl"), "Player");
    // The returned buffer is owned by the caller and ends with a zero byte after the contents, so
    // it reads as a C string.
    std::unique_ptr<char[]> text = iSys.ReadWholeFile(Path("LC.pzl").c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "Player");
}

TEST_F(SystemServicesTest, ReadWholeFileOnAMissingFileLeavesAnEmptyFile) {
    // A missing file is created empty and read as an empty string rather than failing, so this
    // read changes the disk.
    std::unique_ptr<char[]> text = iSys.ReadWholeFile(Path("missing").c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "");
    EXPECT_TRUE(fs::is_regular_file(Path("missing")));
    EXPECT_EQ(fs::file_size(Path("missing")), 0u);
}

TEST_F(SystemServicesTest, ReadWholeFileFailsOnAFolderOrAMissingFolder) {
    fs::create_directory(Path("folder"));
    // A folder, or a file whose folder is missing and so cannot be created, gives null.
    EXPECT_EQ(iSys.ReadWholeFile(Path("folder").c_str()), nullptr);
    EXPECT_EQ(iSys.ReadWholeFile(Path("no/file").c_str()), nullptr);
}

TEST_F(SystemServicesTest, TruncateFileResults) {
    Write(Path("f"), "contents");
    // An existing file is emptied with result 0. A missing one gives 1 and, unlike with
    // ReadWholeFile, is not created.
    EXPECT_EQ(iSys.TruncateFile(Path("f").c_str()), 0);
    EXPECT_EQ(fs::file_size(Path("f")), 0u);
    EXPECT_EQ(iSys.TruncateFile(Path("missing").c_str()), 1);
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(SystemServicesTest, PrependLineCases) {
    struct CASE {
        const char* old; // null: no file
        const char* line;
        const char* expected;
    } cases[] = {
        {"old line\n", "new line", "new line\nold line\n"},
        {"old", "new", "new\nold"},
        {"", "new", "new"},
        {nullptr, "new", "new"},
        {"a\nb\n", "", "\na\nb\n"},
    };
    // The newline goes after the new line only when older text follows. "new" onto "old" gives
    // "new\nold", but onto an empty or missing file just "new". An empty line onto "a\nb\n" still
    // adds its newline. The old contents keep or lack their final newline as they were.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        // Removing the file first gives each case its own start. A null old means no file at all.
        fs::remove(Path("f"));
        if (c.old != nullptr) Write(Path("f"), c.old);
        EXPECT_EQ(iSys.PrependLine(Path("f").c_str(), c.line), 0);
        EXPECT_EQ(Read(Path("f")), c.expected);
    }
}

TEST_F(SystemServicesTest, TruncateThenPrependWritesExactlyTheLine) {
    Write(Path("LC.pzl"), "Old player");
    // Truncating and then prepending replaces a file with a single line. With the file empty no
    // newline is added, and the UTF-8 bytes pass through unchanged.
    ASSERT_EQ(iSys.TruncateFile(Path("LC.pzl").c_str()), 0);
    ASSERT_EQ(iSys.PrependLine(Path("LC.pzl").c_str(), "Игрок"), 0);
    EXPECT_EQ(Read(Path("LC.pzl")), "Игрок");
}

TEST_F(SystemServicesTest, PrependLineFailsWhenTheFileCannotBeOpened) {
    fs::create_directory(Path("folder"));
    // The result is 1 when the path is a folder or lies in a missing folder, and the folder is
    // left as it was.
    EXPECT_EQ(iSys.PrependLine(Path("folder").c_str(), "x"), 1);
    EXPECT_EQ(iSys.PrependLine(Path("no/file").c_str(), "x"), 1);
    EXPECT_TRUE(fs::is_directory(Path("folder")));
}

TEST_F(SystemServicesTest, DeleteFileResults) {
    Write(Path("f"), "x");
    // The result is 0 when the file is removed, and 1 when it is already gone or the path is null.
    EXPECT_EQ(iSys.DeleteFile(Path("f").c_str()), 0);
    EXPECT_FALSE(fs::exists(Path("f")));
    EXPECT_EQ(iSys.DeleteFile(Path("f").c_str()), 1);
    EXPECT_EQ(iSys.DeleteFile(nullptr), 1);
}

TEST_F(SystemServicesTest, DeleteFolderTreeDeletesReadOnlyFilesAndFolders) {
    fs::create_directories(Path("player/sub/deeper"));
    Write(Path("player/set.bin"), "record");
    Write(Path("player/sub/deeper/1.pzl"), "save");
    // The files in the 0500 folder can only be unlinked once that folder is writable again. A true
    // result with nothing left shows DeleteFolderTree handled these modes itself.
    chmod(Path("player/set.bin").c_str(), 0444);
    chmod(Path("player/sub/deeper/1.pzl").c_str(), 0400);
    chmod(Path("player/sub/deeper").c_str(), 0500);
    EXPECT_TRUE(iSys.DeleteFolderTree(Path("player").c_str()));
    EXPECT_FALSE(fs::exists(Path("player")));
}

TEST_F(SystemServicesTest, DeleteFolderTreeNeverFollowsALinkOutOfTheTree) {
    fs::create_directories(Path("outside/inner"));
    Write(Path("outside/keep.txt"), "keep");
    Write(Path("outside/inner/keep2.txt"), "keep");
    fs::create_directories(Path("player"));
    Write(Path("player/set.bin"), "record");
    // Both links inside the tree are removed as links, and the folder and file they point to
    // outside it keep their contents.
    fs::create_directory_symlink(Path("outside"), Path("player/link"));
    fs::create_symlink(Path("outside/keep.txt"), Path("player/filelink"));
    EXPECT_TRUE(iSys.DeleteFolderTree(Path("player").c_str()));
    EXPECT_FALSE(fs::exists(Path("player")));
    EXPECT_EQ(Read(Path("outside/keep.txt")), "keep");
    EXPECT_EQ(Read(Path("outside/inner/keep2.txt")), "keep");
}

TEST_F(SystemServicesTest, DeleteFolderTreeOnALinkRemovesOnlyTheLink) {
    fs::create_directories(Path("outside"));
    Write(Path("outside/keep.txt"), "keep");
    fs::create_directory_symlink(Path("outside"), Path("player"));
    EXPECT_TRUE(iSys.DeleteFolderTree(Path("player").c_str()));
    // symlink_status checks the link itself, since exists would follow it to the target that must
    // remain.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("player"))));
    EXPECT_EQ(Read(Path("outside/keep.txt")), "keep");
}

TEST_F(SystemServicesTest, DeleteFolderTreeFailures) {
    Write(Path("file"), "x");
    // The result is false for null, a missing path or a plain file, and the file is left in place.
    EXPECT_FALSE(iSys.DeleteFolderTree(nullptr));
    EXPECT_FALSE(iSys.DeleteFolderTree(Path("missing").c_str()));
    EXPECT_FALSE(iSys.DeleteFolderTree(Path("file").c_str()));
    EXPECT_TRUE(fs::exists(Path("file")));
}

TEST_F(SystemServicesTest, FindFilesListsFoldersLastFoundFirst) {
    for (const char* name : {"first", "second", "third"})
        fs::create_directory(Path(name));
    Write(Path("file.pzl"), "x");
    // Mode 1 lists only folders, so file.pzl is skipped. Indices count up from 0 in name order,
    // and the chain comes back highest index first.
    EXPECT_EQ(Take(iSys.FindFiles(dir.c_str(), "*", 1)), (Items{{"third", 2}, {"second", 1}, {"first", 0}}));
}

TEST_F(SystemServicesTest, FindFilesOrderIsByNameWhateverTheCreationOrder) {
    for (const char* name : {"c", "a", "B", "b"})
        Write(Path(name), "x");
    // Ordering is by byte value, so "B" sorts before the lowercase names and takes index 0
    // whatever order the files were created in.
    EXPECT_EQ(Take(iSys.FindFiles(dir.c_str(), "*", 0)), (Items{{"c", 3}, {"b", 2}, {"a", 1}, {"B", 0}}));
}

TEST_F(SystemServicesTest, FindFilesModes) {
    fs::create_directory(Path("folder"));
    Write(Path("1.pzl"), "x");
    Write(Path("2.pzl"), "x");
    Write(Path("notes.txt"), "x");
    Write(Path("noext"), "x");
    fs::create_directory_symlink(Path("folder"), Path("linked"));
    // Mode 0 lists only the entries the pattern matches: just the two .pzl files here, then all
    // six entries for "*", the folder link among them.
    EXPECT_EQ(Take(iSys.FindFiles(dir.c_str(), "*.pzl", 0)), (Items{{"2.pzl", 1}, {"1.pzl", 0}}));
    EXPECT_EQ(
        Take(iSys.FindFiles(dir.c_str(), "*", 0)),
        (Items{{"notes.txt", 5}, {"noext", 4}, {"linked", 3}, {"folder", 2}, {"2.pzl", 1}, {"1.pzl", 0}}));
    // "*.*" matches names without a dot too, as on Windows.
    EXPECT_EQ(Take(iSys.FindFiles(dir.c_str(), "*.*", 1)), (Items{{"linked", 1}, {"folder", 0}}));
    // A trailing slash on the folder gives the same listing.
    EXPECT_EQ(Take(iSys.FindFiles((dir + "/").c_str(), "*.*", 0)).size(), 6u);
    // Modes 2 and -1 give null, as do no matches and a missing folder. An empty result is null
    // rather than an empty chain.
    EXPECT_EQ(iSys.FindFiles(dir.c_str(), "*", 2), nullptr);
    EXPECT_EQ(iSys.FindFiles(dir.c_str(), "*.pzl", -1), nullptr);
    EXPECT_EQ(iSys.FindFiles(dir.c_str(), "*.sav", 0), nullptr);
    EXPECT_EQ(iSys.FindFiles(Path("missing").c_str(), "*", 0), nullptr);
}

TEST_F(SystemServicesTest, FindFilesMatchesNamesCaseSensitively) {
    Write(Path("1.PZL"), "x");
    Write(Path("2.pzl"), "x");
    // "1.PZL" does not match, and 2.pzl takes index 0 because indices count only matching names.
    EXPECT_EQ(Take(iSys.FindFiles(dir.c_str(), "*.pzl", 0)), (Items{{"2.pzl", 0}}));
}

// The tests clear this global list at their start, because earlier tests also write to it.
std::vector<std::string> openedUrls;
// RecordUrl keeps each URL it receives and returns 0. RefuseUrl returns -1, the result ShellOpen
// treats as a refusal.
int RecordUrl(const char* url) {
    openedUrls.push_back(url);
    return 0;
}
int RefuseUrl(const char*) {
    return -1;
}

TEST_F(SystemServicesTest, ShellOpenHandsTheHttpUrlOfALinkFileToTheDesktop) {
    openedUrls.clear();
    iSys.openUrl = RecordUrl;
    Write(Path("play.url"), "[InternetShortcut]\r\nURL=https://example.com/play?a=1&b=2\r\nIconIndex=0\r\n");
    // The URL= line is read with CRLF or LF endings, and the URL is passed on whole, query and
    // ampersands included. The result is true when the hook returns 0.
    EXPECT_TRUE(iSys.ShellOpen(Path("play.url").c_str()));
    Write(Path("other.url"), "[InternetShortcut]\nURL=http://example.org/\n");
    EXPECT_TRUE(iSys.ShellOpen(Path("other.url").c_str()));
    EXPECT_EQ(openedUrls,
              (std::vector<std::string>{"https://example.com/play?a=1&b=2", "http://example.org/"}));
}

TEST_F(SystemServicesTest, ShellOpenRefusesLinkFilesWithoutASafeHttpUrl) {
    openedUrls.clear();
    iSys.openUrl = RecordUrl;
    const char* bodies[] = {
        "[InternetShortcut]\nURL=file:///etc/passwd\n",
        "[InternetShortcut]\nURL=javascript:alert(1)\n",
        "[InternetShortcut]\nURL=https://example.com/a b\n",
        "[InternetShortcut]\nURL=https://example.com/\x01\n",
        "[InternetShortcut]\nURL=\n",
        "[InternetShortcut]\n",
        "",
    };
    // Each body is refused: a scheme other than http or https, a space or control byte in the URL,
    // an empty or absent URL line, or an empty file. A missing file and a null path are refused
    // too, and the hook is never called.
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        Write(Path("play.url"), body);
        EXPECT_FALSE(iSys.ShellOpen(Path("play.url").c_str()));
    }
    EXPECT_FALSE(iSys.ShellOpen(Path("missing.url").c_str()));
    EXPECT_FALSE(iSys.ShellOpen(nullptr));
    EXPECT_TRUE(openedUrls.empty());
}

TEST_F(SystemServicesTest, ShellOpenHandsOtherFilesOverAsFileUrls) {
    openedUrls.clear();
    iSys.openUrl = RecordUrl;
    Write(Path("a b%.txt"), "x");
    EXPECT_TRUE(iSys.ShellOpen(Path("a b%.txt").c_str()));
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], "file://" + dir + "/a%20b%25.txt");
}

TEST_F(SystemServicesTest, ShellOpenReportsARefusal) {
    iSys.openUrl = RefuseUrl;
    Write(Path("play.url"), "[InternetShortcut]\nURL=https://example.com/\n");
    // A failing hook makes ShellOpen return false even for an accepted URL.
    EXPECT_FALSE(iSys.ShellOpen(Path("play.url").c_str()));
}

// A name from a data file or a save goes into the log and onto stderr: one that carries
// terminal sequences must show them, not retitle or recolour the terminal, and keep to its
// line; real text, Cyrillic included, reads as it is.
TEST(LogText, ShowsWhatATerminalWouldActOnEscapedAndKeepsTheRest) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Кот в сапогах ~ 1.jpg", "Кот в сапогах ~ 1.jpg"},
        {"\x1b]0;owned\x07pic.jpg", "\\x1b]0;owned\\x07pic.jpg"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"one\ntwo\rthree\tfour", "one\\ntwo\\rthree\\tfour"},
        {"\x01\x1f", "\\x01\\x1f"},
        {"del\x7f", "del\\x7f"},
        {"csi \xC2\x9B"
         "31m, nel \xC2\x85, no-break \xC2\xA0.",
         "csi \\u009b31m, nel \\u0085, no-break \xC2\xA0."},
        {"bare \x9B and \xFF", "bare \\x9b and \\xff"},
        {"cut \xD0", "cut \\xd0"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
        {"smile \xF0\x9F\x98\x80", "smile \xF0\x9F\x98\x80"},
        {"back\\slash", "back\\slash"},
    };
    // For names within the cut, both functions must give the same text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(LogText(c.name), c.shown);
        EXPECT_EQ(PrintableText(c.name), c.shown);
    }
    // An explicit length keeps the zero byte in the string, where a C string would end at it.
    EXPECT_EQ(PrintableText(std::string("a\0b", 3)), "a\\x00b");
    // A null name gives an empty string.
    EXPECT_EQ(LogText(nullptr), "");
}

// The log's cut: a few hundred bytes of the name, never part of a character, marked.
TEST(LogText, CutsALongNameAtACharacterBoundary) {
    // The cut is at 300 input bytes. Exactly 300 stays whole with no mark. A longer name keeps
    // only whole characters within those bytes and adds "...", so a two- or four-byte character
    // starting at byte 299 is dropped. The last case counts input bytes, not output: 300 escape
    // bytes become 1200 characters before the mark.
    const std::string a299(299, 'a');
    const struct {
        std::string name, shown;
    } cases[] = {
        {a299 + "a", a299 + "a"},
        {a299 + "ab", a299 + "a..."},
        {a299 + "Ж", a299 + "..."},
        {a299 + "\xF0\x9F\x98\x80", a299 + "..."},
        {std::string(301, '\x1b'),
         [] {
             std::string escaped;
             for (int i = 0; i < 300; ++i)
                 escaped += "\\x1b";
             return escaped + "...";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(LogText(c.name), c.shown);
    }
    // Printable whole, where the caller keeps it short.
    EXPECT_EQ(PrintableText(a299 + "Ж"), a299 + "Ж");
}

} // namespace
