/*
 * Checks how the data folder is chosen. FindDataFolder tries the working folder, then the
 * installed folder it is given, and takes the first that holds a pzls.xml file, listing every
 * folder it tried. When the data-folder environment variable is set, only that folder is tried.
 * The fixture builds both folders inside a temporary folder, moves into the working one and clears
 * the variable, and restores both afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "ST/DataFolder.h"
#include "ST/SystemServices.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A working folder and an install's data folder, each with or without a data set; the
// working folder and KOLVARO_DATA_DIR are given back afterwards.
class DataFolderSearch : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        ASSERT_FALSE(tmp.dir.empty());
        root = tmp.dir;
        fs::create_directories(Work());
        fs::create_directories(Installed());
        fs::current_path(Work());
        // The old value is kept only if the variable was set, so TearDown knows whether to restore
        // it or remove it.
        if (const char* v = std::getenv("KOLVARO_DATA_DIR")) oldEnv = v, hadEnv = true;
        unsetenv("KOLVARO_DATA_DIR");
    }
    void TearDown() override {
        fs::current_path(old);
        if (hadEnv)
            setenv("KOLVARO_DATA_DIR", oldEnv.c_str(), 1);
        else
            unsetenv("KOLVARO_DATA_DIR");
    }
    fs::path Work() const { return root / "work"; }
    fs::path Installed() const { return root / "share" / "kolvaro2"; }
    static void Book(const fs::path& dir) { std::ofstream(dir / "pzls.xml") << "<puzzles />"; }

    std::string Find() { return iSys.FindDataFolder(Installed().string(), searched); }

    TEMP_FOLDER tmp{"datafolder"};
    fs::path root, old;
    std::string oldEnv;
    bool hadEnv = false;
    std::vector<std::string> searched;
};

TEST_F(DataFolderSearch, WorkingFolderWithADataSetComesFirst) {
    Book(Work());
    Book(Installed());
    EXPECT_EQ(Find(), Work().string());
    EXPECT_EQ(searched, std::vector<std::string>{Work().string()});
}

TEST_F(DataFolderSearch, InstalledDataSetServesAnyOtherWorkingFolder) {
    Book(Installed());
    // A directory named pzls.xml does not count; only a file does.
    fs::create_directories(Work() / "pzls.xml"); // a folder of that name is no book
    EXPECT_EQ(Find(), Installed().string());
    EXPECT_EQ(searched, (std::vector<std::string>{Work().string(), Installed().string()}));
}

TEST_F(DataFolderSearch, NoDataSetAnywhereNamesEveryFolderSearched) {
    EXPECT_EQ(Find(), "");
    EXPECT_EQ(searched, (std::vector<std::string>{Work().string(), Installed().string()}));
}

// The variable is the only place looked at: a wrong setting must be seen, not covered up.
TEST_F(DataFolderSearch, VariableNamesTheOnlyFolderSearched) {
    const fs::path named = root / "named";
    fs::create_directories(named);
    Book(Work());
    Book(Installed());
    setenv("KOLVARO_DATA_DIR", named.c_str(), 1);
    EXPECT_EQ(Find(), "");
    EXPECT_EQ(searched, std::vector<std::string>{named.string()});
    Book(named);
    EXPECT_EQ(Find(), named.string());
}

TEST(InstalledDataFolder, IsFoundFromTheRunningExecutablesFolder) {
    // On Linux, /proc/self/exe links to the running program; the '..' in the relative path is
    // resolved from the executable's folder, giving the folder above it.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(InstalledDataFolder("../share/kolvaro2"),
              (exe.parent_path().parent_path() / "share/kolvaro2").string());
}

} // namespace
