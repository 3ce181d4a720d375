#include "GAME/tables/DataSetCheck.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "DefaultFiles.h"
#include "GAME/tables/LoadResources.h"
#include "ST/DataFolder.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A data set without packs, in a working directory of its own: the built-in tables, a book of
// one picture and the three font descriptions. Whole, it fails only at its first pack.
class DataSetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        ASSERT_FALSE(tmp.dir.empty());
        fs::current_path(tmp.dir);
        setenv("XDG_DATA_HOME", tmp.dir.c_str(), 1);
    }
    void TearDown() override { fs::current_path(previous); }

    static void WriteDataSet() {
        Write("resource.xml", DEFAULT_RESOURCE_XML);
        Write("config.xml", DEFAULT_CONFIG_XML);
        Write("strings.xml", DEFAULT_STRINGS_XML);
        Write("pzls.xml",
              "<puzzles><a><picture adrSm=\"a_s.jpg\" amount=\"12\" adrFm=\"a.jpg\" /></a></puzzles>");
        for (const char* font : {"Font_big.fnt", "PuzzleComix.fnt", "numbers.fnt"})
            Write(font,
                  std::string("<font><pages><page id=\"0\" file=\"") + font + ".png\" /></pages></font>");
    }

    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    TEMP_FOLDER tmp{"datacheck"};
    fs::path previous;
};

} // namespace

// Each damage is named by its file and what is wrong in it; the start reads the tables first,
// as the game does.
TEST_F(DataSetCheckTest, DamagedTablesBookAndFontsAreNamedByFileAndFault) {
    const std::string resource = DEFAULT_RESOURCE_XML;
    const std::string damagedBook = "the book pzls.xml cannot be read: it is cut short or damaged";
    const struct {
        const char* file;
        std::string bytes; // empty: the file is deleted
        std::string line;  // the start of the line
    } cases[] = {
        {"resource.xml", resource, "the pack DATA/loading (loading_pack) is missing"},
        {"resource.xml", Replace(resource, "\"DATA/loading\"", "\"\""),
         "the resource table resource.xml gives an empty var for packs/loading_pack"},
        {"resource.xml", Replace(resource, "var=\"DATA/menu\"", "name=\"DATA/menu\""),
         "the resource table resource.xml gives no var for packs/menu_pack"},
        {"resource.xml", Replace(resource, "<cursor var=\"Cursor.png\" />", ""),
         "the resource table resource.xml lacks the entry cursor"},
        {"resource.xml", Replace(resource, "<tools_off var=\"tools_off.ogg\" />", ""),
         "the resource table resource.xml lacks the entry sound/tools_off"},
        {"resource.xml", Replace(Replace(resource, "<fonts>", "<fontz>"), "</fonts>", "</fontz>"),
         "the resource table resource.xml lacks the section fonts"},
        {"resource.xml", resource + "<!--" + std::string(MAX_TABLE_BYTES, ' ') + "-->",
         "the resource table resource.xml is larger than its bound of 1048576 bytes"},
        {"resource.xml", resource.substr(0, resource.size() / 2),
         "the resource table resource.xml cannot be read: it is cut short or damaged ("},
        {"pzls.xml", "\x89PNG garbage", damagedBook},
        {"pzls.xml", "<puzzles>" + std::string(MAX_BOOK_BYTES, ' ') + "</puzzles>",
         "the book pzls.xml is larger than its bound of 4194304 bytes"},
        {"PuzzleComix.fnt", "", "the font description PuzzleComix.fnt (font) is missing"},
        {"numbers.fnt", "<font><pages /></font>",
         "the font description numbers.fnt (font_expense) names no page image"},
        {"Font_big.fnt",
         "<font><pages><page file=", "the font description Font_big.fnt (font_loading) cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteDataSet();
        if (c.bytes.empty())
            fs::remove(c.file);
        else
            Write(c.file, c.bytes);
        char title[60] = "Kolvaro 2";
        LoadTables(title, sizeof title);
        std::string line, text;
        EXPECT_FALSE(CheckDataSet(line, text));
        EXPECT_EQ(line.substr(0, c.line.size()), c.line) << line;
        EXPECT_NE(
            text.find(c.file == std::string("resource.xml") && c.bytes == resource ? "DATA/loading" : c.file),
            std::string::npos)
            << text;
    }
}

// Readable tables, book and fonts pass, a book with no pictures too (its pages are simply
// empty): the check goes on to the packs, which this folder has none of.
TEST_F(DataSetCheckTest, AReadableBookPassesEvenWhenEmpty) {
    for (const char* book : {"", "<puzzles />"}) {
        SCOPED_TRACE(book);
        WriteDataSet();
        if (*book) Write("pzls.xml", book);
        char title[60] = "Kolvaro 2";
        LoadTables(title, sizeof title);
        std::string line, text;
        EXPECT_FALSE(CheckDataSet(line, text));
        EXPECT_EQ(line.rfind("the pack ", 0), 0u) << line;
    }
}
