#include "GAME/tables/DataSetCheck.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "DefaultFiles.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/StringTable.h"
#include "ST/DataFolder.h"
#include "ST/PackWriter.h"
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
            Write(font, Font(font, Alphabets()));
    }

    // A font description naming its page, with a glyph for each character of `codes`.
    static std::string Font(const std::string& name, const std::u16string& codes) {
        std::string chars;
        for (char16_t c : codes)
            chars += "<char id=\"" + std::to_string(int(c)) + "\" />";
        return "<font><pages><page id=\"0\" file=\"" + name + ".png\" /></pages><chars>" + chars +
               "</chars></font>";
    }
    // ASCII and Cyrillic but the characters of `lacking`.
    static std::u16string Alphabets(const std::u16string& lacking = u"") {
        std::u16string codes;
        for (char16_t c = u' '; c < 0x460; ++c)
            if ((c < 0x7F || c >= 0x400) && lacking.find(c) == std::u16string::npos) codes += c;
        return codes;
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
    const std::string config = DEFAULT_CONFIG_XML;
    const std::string strings = DEFAULT_STRINGS_XML;
    // One bit flipped, as a damaged disk or copy leaves it: '5' becomes 'u', 'r' 's', and the
    // first byte of a Cyrillic letter one that starts no character.
    std::string flippedText = strings;
    flippedText[flippedText.find("Выбор игрока")] ^= 0x40;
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
        {"config.xml", config.substr(0, config.size() / 2),
         "the configuration table config.xml cannot be read: it is cut short or damaged ("},
        {"config.xml", Replace(config, "<max_save var=\"150\"", "<max_save var=\"1u0\""),
         "the configuration table config.xml gives no decimal number for max_save"},
        {"config.xml", Replace(config, "<sage_6 var=", "<sage_6 vas="),
         "the configuration table config.xml gives no var for trofy/sage_6"},
        {"config.xml", Replace(config, "<opt_size_ULX ", "<opt_size_ULY "),
         "the configuration table config.xml lacks the entry book/opt_size_ULX"},
        {"config.xml", "<config />", "the configuration table config.xml lacks the entry white_splain_extra"},
        {"config.xml", " ", "the configuration table config.xml cannot be read"},
        {"strings.xml", strings.substr(0, strings.size() / 2),
         "the string table strings.xml cannot be read: it is cut short or damaged ("},
        {"strings.xml", flippedText,
         "the string table strings.xml gives a text that is not UTF-8 for change_player"},
        {"strings.xml", Replace(strings, "<change_player ", "<change_playes "),
         "the string table strings.xml lacks the entry change_player"},
        {"strings.xml", Replace(strings, "\"Пазлы 2\"", "\"\""),
         "the string table strings.xml gives an empty var for book_category_1"},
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

// A font description without a character the game draws with it is refused, named with the
// characters it lacks: the interface's fonts need both alphabets, the digits and the signs of
// the texts; the join score's font only the plus sign and the digits.
TEST_F(DataSetCheckTest, AFontLackingCharactersItDrawsIsRefused) {
    const struct {
        const char* file;
        std::string bytes;
        std::string line; // the start of the line; the pack's line when the fonts pass
    } cases[] = {
        {"PuzzleComix.fnt", Font("PuzzleComix.fnt", Alphabets(u"A")),
         "the font description PuzzleComix.fnt (font) lacks the characters \"A\"\n"},
        {"PuzzleComix.fnt", Font("PuzzleComix.fnt", u""),
         "the font description PuzzleComix.fnt (font) lacks the characters \"A\", \"a\", \"B\" and "},
        {"PuzzleComix.fnt", Font("PuzzleComix.fnt", Alphabets(u"% ")),
         "the font description PuzzleComix.fnt (font) lacks the characters \" \", \"%\"\n"},
        {"Font_big.fnt", Font("Font_big.fnt", Alphabets(u"жЁ7")),
         "the font description Font_big.fnt (font_loading) lacks the characters \"7\", \"Ё\", \"ж\"\n"},
        {"numbers.fnt", Font("numbers.fnt", u"0123456789"),
         "the font description numbers.fnt (font_expense) lacks the characters \"+\"\n"},
        {"numbers.fnt", Font("numbers.fnt", u"+012345689"),
         "the font description numbers.fnt (font_expense) lacks the characters \"7\"\n"},
        {"numbers.fnt", Font("numbers.fnt", u"+0123456789"), "the pack "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteDataSet();
        Write(c.file, c.bytes);
        char title[60] = "Kolvaro 2";
        LoadTables(title, sizeof title);
        std::string line, text;
        EXPECT_FALSE(CheckDataSet(line, text));
        EXPECT_EQ((line + "\n").substr(0, c.line.size()), c.line);
        if (c.line != "the pack ") {
            EXPECT_NE(text.find(std::string("В файле ") + c.file + " нет знаков «"), std::string::npos)
                << text;
        }
    }
}

// Readable tables, book and fonts pass, a book with no pictures too (its pages are simply
// empty), and so do missing tables (read from their built-in bytes): the check goes on to the
// packs, which this folder has none of.
TEST_F(DataSetCheckTest, AnEmptyBookAndMissingTablesPass) {
    const struct {
        const char* file;
        const char* bytes; // empty: the file is deleted
    } cases[] = {{"pzls.xml", "<puzzles />"},
                 {"pzls.xml", "<puzzles><a /></puzzles>"},
                 {"resource.xml", ""},
                 {"config.xml", ""},
                 {"strings.xml", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.bytes);
        WriteDataSet();
        if (*c.bytes)
            Write(c.file, c.bytes);
        else
            fs::remove(c.file);
        char title[60] = "Kolvaro 2";
        LoadTables(title, sizeof title);
        std::string line, text;
        EXPECT_FALSE(CheckDataSet(line, text));
        EXPECT_EQ(line.rfind("the pack ", 0), 0u) << line;
    }
}

// The book's thumbnails and pictures are looked for in the pre and low packs, from their
// directories alone: a book naming one the packs lack is refused at the start, not found out
// on a later page or when that picture is chosen. The packs here list exactly what the tables
// and the book of one picture need.
TEST_F(DataSetCheckTest, ABookNamingPicturesThePacksLackIsRefused) {
    WriteDataSet();
    char title[60] = "Kolvaro 2";
    LoadTables(title, sizeof title);
    fs::create_directories("DATA");
    for (const PACK_NEEDS& pack : PacksTheGameReads()) {
        PACK_WRITER writer;
        ASSERT_TRUE(writer.Open(pack.path));
        for (const std::string& entry : pack.entries)
            ASSERT_TRUE(writer.Add(entry, std::string("x"), nullptr));
        ASSERT_TRUE(writer.Close());
    }
    const std::string picture = "<picture adrSm=\"a_s.jpg\" amount=\"12\" adrFm=\"a.jpg\" />";
    const struct {
        std::string book;
        const char* line; // empty: the data set passes
    } cases[] = {
        {"<puzzles><a>" + picture + picture + "</a><b>" + picture + "</b></puzzles>", ""},
        {"<puzzles><a>" + picture + "</a><b>" + picture +
             "<p adrSm=\"b_s.jpg\" adrFm=\"a.jpg\" /></b></puzzles>",
         "the pack DATA/pre (pre_pack) lacks b_s.jpg, named by the book pzls.xml"},
        {"<puzzles><a>" + picture +
             "<p adrSm=\"a_s.jpg\" adrFm=\"b.jpg\" /><p adrSm=\"a_s.jpg\" adrFm=\"c.jpg\" />" +
             "<p adrSm=\"a_s.jpg\" adrFm=\"b.jpg\" /><p adrSm=\"a_s.jpg\" /><p adrSm=\"a_s.jpg\" "
             "adrFm=\"d.jpg\" />" +
             "</a></puzzles>",
         "the pack DATA/low (low_pack) lacks b.jpg, c.jpg, \"\" and 1 more, named by the book pzls.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        Write("pzls.xml", c.book);
        std::string line, text;
        EXPECT_EQ(CheckDataSet(line, text), !*c.line) << line;
        EXPECT_EQ(line, c.line);
        if (*c.line) {
            EXPECT_NE(text.find("которые называет книга pzls.xml"), std::string::npos) << text;
        }
    }
}

// A config.xml number is read up to its first other character: the check wants the whole
// var to be one, an integer key taking neither fraction nor exponent.
TEST_F(DataSetCheckTest, ConfigValuesMustBeWholeDecimalNumbers) {
    const struct {
        const char* key;
        const char* var;
        bool whole;
    } cases[] = {
        {"max_save", " 150 ", true},      {"max_save", "-13744777", true}, {"max_save", "+7", true},
        {"max_save", "15x", false},       {"max_save", "0x1F", false},     {"max_save", "1e1", false},
        {"max_save", "2.5", false},       {"max_save", "-", false},        {"opt_size_ULX", "1e1", true},
        {"opt_size_ULX", ".5", true},     {"opt_size_ULX", "5.", true},    {"opt_size_ULX", "-2.5E-3", true},
        {"opt_size_ULX", "1e", false},    {"opt_size_ULX", ".", false},    {"opt_size_ULX", "e5", false},
        {"opt_size_ULX", "0.1.2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.var + "\"");
        std::string config = DEFAULT_CONFIG_XML;
        const std::string open = std::string("<") + c.key + " var=\"";
        const size_t at = config.find(open) + open.size();
        config.replace(at, config.find('"', at) - at, c.var);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(config.c_str()));
        const TABLE_FAULT fault = FindConfigFault(doc);
        EXPECT_EQ(fault.kind, c.whole ? TABLE_FAULT::NONE : TABLE_FAULT::NOT_A_NUMBER);
        EXPECT_EQ(fault.entry, c.whole                                   ? ""
                               : std::string(c.key).rfind("opt", 0) == 0 ? "book/opt_size_ULX"
                                                                         : c.key);
    }
}

// A text of strings.xml must be well-formed UTF-8: what a damaged byte leaves is refused,
// every character the fonts may hold passes.
TEST_F(DataSetCheckTest, StringTextsMustBeWellFormedUtf8) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"Выбор игрока", true},
        {"A \xE2\x82\xAC \xF0\x9F\xA7\xA9", true},
        {"\xD0", false},
        {"\x92\xD1\x8B", false},
        {"\xD0\xD1\x8B", false},
        {"\xC0\x80", false},
        {"\xE0\x9F\xBF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF0\x9F\xA7", false},
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string strings = DEFAULT_STRINGS_XML;
        strings = Replace(strings, "\"Выбор игрока\"", std::string("\"") + c.text + "\"");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(strings.c_str()));
        const TABLE_FAULT fault = FindStringFault(doc);
        EXPECT_EQ(fault.kind, c.utf8 ? TABLE_FAULT::NONE : TABLE_FAULT::NOT_UTF8);
        EXPECT_EQ(fault.entry, c.utf8 ? "" : "change_player");
    }
}
