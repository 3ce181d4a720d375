/*
 * Tests the XML value helpers: decimal-only number parsing that clamps out-of-range input and
 * falls back to zero, number formatting that matches "%g" in the C locale whatever the process
 * locale, and attribute readers that tolerate missing nodes. It also covers saving a document to a
 * string or file under pugixml format flags, and loading files that are truncated, nested too
 * deeply, or not regular files. The file tests share a fixture that makes a fresh temporary folder
 * for each test. The locale test changes the process locale and LOCPATH, and restores both before
 * any assertion can end it.
 */
#include "ST/XmlValues.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "TestFiles.h"

namespace {

struct INT_CASE {
    const char* text;
    int32_t value;
};

// Parsing stops at the first non-digit. So "0x1F" reads only the "0", "1e1" reads 1 with no
// exponent, and "3.9" truncates to 3. Anything past 32 bits is clamped to INT32_MAX or INT32_MIN
// rather than wrapped.
TEST(XmlParseInt, ReadsDecimalOnlyAndClampsTo32Bits) {
    const INT_CASE cases[] = {
        {"70", 70},
        {"  -13744777", -13744777},
        {"+5", 5},
        {"-1", -1},
        {"0x1F", 0},
        {"12abc", 12},
        {"1e1", 1},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
    };
    for (const INT_CASE& c : cases)
        EXPECT_EQ(XmlParseInt(c.text), c.value) << '"' << c.text << '"';
    // A null pointer reads as 0, the same as empty or non-numeric text.
    EXPECT_EQ(XmlParseInt(nullptr), 0);
}

struct FLOAT_CASE {
    const char* text;
    float value;
};

// Hex, "inf" and "nan" read as 0. An incomplete exponent such as "1e+" is ignored, leaving 1.
// Overflow clamps to ±FLT_MAX, even for 1e39, which fits a double but not a float. A zero mantissa
// with a huge exponent stays 0.
TEST(XmlParseFloat, ReadsDecimalNumbersWithFractionAndExponent) {
    const FLOAT_CASE cases[] = {
        {"0.45", 0.45f},     {"15", 15.0f},      {"1e1", 10.0f},       {" -2.5e-1", -0.25f}, {".5", 0.5f},
        {"5.", 5.0f},        {"+.5e1", 5.0f},    {"3.5kg", 3.5f},      {"1e", 1.0f},         {"1e+", 1.0f},
        {"0x10", 0.0f},      {"abc", 0.0f},      {".", 0.0f},          {"", 0.0f},           {"inf", 0.0f},
        {"nan", 0.0f},       {"1e400", FLT_MAX}, {"-1e400", -FLT_MAX}, {"1e39", FLT_MAX},    {"1e-400", 0.0f},
        {"0.000e999", 0.0f},
    };
    for (const FLOAT_CASE& c : cases)
        EXPECT_EQ(XmlParseFloat(c.text), c.value) << '"' << c.text << '"';
    // The double variant is checked only for near-equality, since 0.45 has no exact binary form.
    EXPECT_DOUBLE_EQ(XmlParseDouble("0.45"), 0.45);
}

TEST(XmlFormatFloat, MatchesPercentGInTheCLocale) {
    const double values[] = {0.45, 15.0,   0.3,      0.6,       1.3,   0.0,     -0.5,
                             1e-5, 0.0001, 100000.0, 1234567.0, 1e300, -3.25e-7};
    for (double v : values) {
        char expected[64];
        // The expected text comes from snprintf in the current locale. That is only correct while
        // the process is in the C locale, which the locale test restores.
        snprintf(expected, sizeof expected, "%g", v);
        EXPECT_EQ(XmlFormatFloat(v), expected);
    }
    EXPECT_EQ(XmlFormatInt(-13744777), "-13744777");
}

// Builds a locale whose decimal point is a comma: an installed one, else one compiled into a
// temporary folder that LOCPATH points at.
const char* SetCommaLocale(const std::filesystem::path& folder) {
    // Installed locales are tried first, so the slow localedef step runs only when none exists.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"})
        if (setlocale(LC_ALL, name)) return name;
    std::filesystem::create_directories(folder);
    // Latin-1 compiles in a fraction of UTF-8's time, and the numbers are all the test needs.
    std::string command =
        "localedef -i de_DE -f ISO-8859-1 '" + (folder / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
    // If localedef is missing or fails, nullptr makes the caller skip the test instead of failing
    // it.
    if (system(command.c_str()) != 0) return nullptr;
    // LOCPATH has to be set before setlocale, or glibc will not look in the temporary folder for
    // the compiled locale.
    setenv("LOCPATH", folder.c_str(), 1);
    return setlocale(LC_ALL, "de_DE.ISO-8859-1") ? "de_DE.ISO-8859-1" : nullptr;
}

TEST(XmlValues, NumbersIgnoreTheProcessLocale) {
    TEMP_FOLDER folder("locale");
    ASSERT_FALSE(folder.dir.empty());
    const char* name = SetCommaLocale(folder.dir);
    // A skip here happens before any locale change, since SetCommaLocale switches only on success.
    if (!name) GTEST_SKIP() << "no locale with a decimal comma can be set up here";
    char probe[16];
    // The probe shows whether printf really switched to a comma, so a passing test proves the
    // helpers ignored a live comma locale.
    snprintf(probe, sizeof probe, "%g", 0.5);
    bool comma = std::string(probe) == "0,5";

    // Parse, format, append and read all run while the comma locale is active.
    float parsed = XmlParseFloat("0.45");
    std::string written = XmlFormatFloat(0.45);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("v");
    XmlAppendFloat(node, "var", 1.5);
    float attr = XmlAttrFloat(node, "var");

    // The C locale and LOCPATH are restored before the assertions. A failing ASSERT would
    // otherwise leave later tests, such as the "%g" comparison, running under the comma locale.
    setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");

    ASSERT_TRUE(comma) << name << " did not switch printf to a decimal comma";
    EXPECT_EQ(parsed, 0.45f);
    EXPECT_EQ(written, "0.45");
    EXPECT_EQ(attr, 1.5f);
}

// A missing node and a missing attribute both read as "" for text and 0 for numbers.
TEST(XmlAttr, MissingNodesAndAttributesReadAsEmptyAndZero) {
    pugi::xml_document doc;
    doc.load_string("<r><a var=\"7\" f=\"2.5\" t=\"x\" /></r>");
    pugi::xml_node a = doc.first_child().child("a");
    EXPECT_EQ(XmlAttrInt(a, "var"), 7);
    EXPECT_EQ(XmlAttrFloat(a, "f"), 2.5f);
    EXPECT_STREQ(XmlAttrText(a, "t"), "x");
    pugi::xml_node none = doc.first_child().child("missing");
    EXPECT_STREQ(XmlAttrText(none, "var"), "");
    EXPECT_EQ(XmlAttrInt(a, "nothing"), 0);
    EXPECT_EQ(XmlAttrFloat(none, "f"), 0.0f);
}

// The attribute holds every character that needs escaping, plus a tab and a newline. The text node
// holds "<", "&" and quotes, which need escaping differently in element content.
pugi::xml_document SampleDocument() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    pugi::xml_node item = root.append_child("item");
    item.append_attribute("var").set_value("a&b<c>d\"e\tf\ng");
    XmlAppendInt(item, "n", -3);
    pugi::xml_node group = root.append_child("group");
    XmlAppendFloat(group.append_child("x"), "var", 0.45);
    root.append_child("text").append_child(pugi::node_pcdata).set_value("1 < 2 & \"q\"");
    return doc;
}

TEST(XmlSaveString, WritesTheGameFileForm) {
    pugi::xml_document doc = SampleDocument();
    // In attributes, the tab is written literally and the newline as "&#10;". Quotes are escaped
    // in attributes but not in text.
    EXPECT_EQ(XmlSaveString(doc, "\t", pugi::format_indent),
              "<?xml version=\"1.0\"?>\n"
              "<root>\n"
              "\t<item var=\"a&amp;b&lt;c&gt;d&quot;e\tf&#10;g\" n=\"-3\" />\n"
              "\t<group>\n"
              "\t\t<x var=\"0.45\" />\n"
              "\t</group>\n"
              "\t<text>1 &lt; 2 &amp; \"q\"</text>\n"
              "</root>\n");
    // Without the indent flag every line starts in the first column.
    EXPECT_EQ(XmlSaveString(doc, "\t", pugi::format_write_bom),
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
              "<root>\n"
              "<item var=\"a&amp;b&lt;c&gt;d&quot;e\tf&#10;g\" n=\"-3\" />\n"
              "<group>\n"
              "<x var=\"0.45\" />\n"
              "</group>\n"
              "<text>1 &lt; 2 &amp; \"q\"</text>\n"
              "</root>\n");
    // With format_raw set, the indent flag has no effect. Saving a single node writes no
    // declaration.
    EXPECT_EQ(XmlSaveString(doc.first_child().child("group"), "\t", pugi::format_raw | pugi::format_indent),
              "<group><x var=\"0.45\" /></group>");
}

// This builds a 300000-level chain to check that saving does not overflow the stack.
TEST(XmlSaveString, DeepDocumentsAreWrittenWithoutRecursion) {
    const int depth = 300000;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("r");
    for (int i = 1; i < depth; ++i)
        node = node.append_child("n");
    node.append_child(pugi::node_pcdata).set_value("x");
    std::string expected = "<r>";
    for (int i = 1; i < depth; ++i)
        expected += "<n>";
    // The innermost <n> closes right after "x". The loop below adds depth-2 more closings,
    // matching the depth-1 opened <n> tags, before "</r>".
    expected += "x</n>";
    for (int i = 2; i < depth; ++i)
        expected += "</n>";
    expected += "</r>";
    EXPECT_EQ(XmlSaveString(doc, "", pugi::format_raw | pugi::format_no_declaration), expected);
}

// The tab comes back as a space because the XML parser normalises attribute whitespace. The
// newline survives because it was saved as "&#10;".
TEST(XmlSaveString, SavedValuesReadBackWithTabsAsBlanks) {
    pugi::xml_document doc = SampleDocument();
    pugi::xml_document back;
    std::string bytes = XmlSaveString(doc, "\t", pugi::format_indent);
    ASSERT_TRUE(back.load_string(bytes.c_str()));
    EXPECT_STREQ(XmlAttrText(back.first_child().child("item"), "var"), "a&b<c>d\"e f\ng");
    EXPECT_STREQ(back.first_child().child("text").text().get(), "1 < 2 & \"q\"");
}

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.dir.empty());
        folder = tmp.dir;
        path = (folder / "t.xml").string();
    }
    // Each call replaces the file's whole content.
    void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // This is built again for every TEST_F, so tests never share files.
    TEMP_FOLDER tmp{"xml"};
    std::filesystem::path folder;
    std::string path;
};

TEST_F(XmlFileTest, SaveFileWritesTheExactBytes) {
    pugi::xml_document doc = SampleDocument();
    ASSERT_TRUE(XmlSaveFile(doc, path, "\t", pugi::format_indent));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, XmlSaveString(doc, "\t", pugi::format_indent));
    // Saving into a folder that does not exist returns false instead of creating it.
    EXPECT_FALSE(XmlSaveFile(doc, (folder / "no" / "such" / "t.xml").string(), "\t", pugi::format_indent));
}

TEST_F(XmlFileTest, TruncatedFileKeepsCompleteValuesAndDropsACutOne) {
    const std::string full = "<c><a var=\"1\" /><b var=\"22\" /><d var=\"180000\" /></c>";
    // The text ends at `var="180`, so that attribute is incomplete and must be dropped, while a
    // and b stay readable.
    Write(full.substr(0, full.find("180000") + 3)); // cut inside the last value
    pugi::xml_document doc;
    EXPECT_FALSE(XmlLoadFile(doc, path.c_str(), SIZE_MAX));
    pugi::xml_node root = doc.first_child();
    EXPECT_EQ(XmlAttrInt(root.child("a"), "var"), 1);
    EXPECT_EQ(XmlAttrInt(root.child("b"), "var"), 22);
    EXPECT_FALSE(root.child("d").attribute("var"));

    // Adding 7 keeps the closing quote, so the value is complete even though the tag is not. The
    // load still reports failure, but the value is kept.
    Write(full.substr(0, full.find("180000") + 7)); // value complete, tag cut
    EXPECT_FALSE(XmlLoadFile(doc, path.c_str(), SIZE_MAX));
    EXPECT_EQ(XmlAttrInt(doc.first_child().child("d"), "var"), 180000);

    EXPECT_FALSE(XmlLoadFile(doc, (folder / "missing.xml").c_str(), SIZE_MAX));
    // A failed open leaves the document empty, not holding the previous load.
    EXPECT_FALSE(doc.first_child());
}

// Elements below XML_MAX_DEPTH go, their parents and everything above stay, and the file
// reads as damaged so that its owner keeps a copy; a file at that depth reads whole.
TEST_F(XmlFileTest, NestingIsCutAtTheDeepestLevelTheGameWrites) {
    const struct {
        int depth, kept;
        bool whole;
    } cases[] = {{XML_MAX_DEPTH - 1, XML_MAX_DEPTH - 1, true},
                 {XML_MAX_DEPTH, XML_MAX_DEPTH, true},
                 {XML_MAX_DEPTH + 1, XML_MAX_DEPTH, false},
                 {5000, XML_MAX_DEPTH, false}};
    for (const auto& c : cases) {
        // Each case gets depth-1 <n> elements below <r>, so the chain measured below is exactly
        // depth long.
        std::string text = "<r>";
        for (int i = 1; i < c.depth; ++i)
            text += "<n>";
        for (int i = 1; i < c.depth; ++i)
            text += "</n>";
        Write(text + "<tail var=\"5\" /></r>");
        pugi::xml_document doc;
        const pugi::xml_parse_result result = XmlLoadFile(doc, path.c_str(), SIZE_MAX);
        // A cut file reports status_internal_error, while a file within the limit reports
        // status_ok.
        EXPECT_EQ(result.status, c.whole ? pugi::status_ok : pugi::status_internal_error) << c.depth;
        // This walks first children from the root, so the count measures how deep the kept chain
        // goes.
        int depth = 0;
        for (pugi::xml_node n = doc.first_child(); n; n = n.first_child())
            ++depth;
        EXPECT_EQ(depth, c.kept) << c.depth;
        // The sibling after the cut chain must still be parsed. Cutting drops only the deep part,
        // not the rest of the file.
        EXPECT_EQ(XmlAttrInt(doc.first_child().child("tail"), "var"), 5) << c.depth;
    }
}

TEST_F(XmlFileTest, OnlyRegularFilesAreRead) {
    // A FIFO without a writer used to hold the reader in open(); a folder's size was taken
    // for the length to allocate.
    const std::filesystem::path fifo = folder / "x.xml", dir = folder / "dir.xml";
    // The FIFO has no writer, so a loader that opened it in blocking mode would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir);
    pugi::xml_document doc;
    EXPECT_EQ(XmlLoadFile(doc, fifo.c_str(), SIZE_MAX).status, pugi::status_io_error);
    // Folders and FIFOs give status_io_error, while a missing path gives status_file_not_found, so
    // callers can tell them apart.
    EXPECT_EQ(XmlLoadFile(doc, dir.c_str(), SIZE_MAX).status, pugi::status_io_error);
    EXPECT_EQ(XmlLoadFile(doc, (folder / "missing.xml").c_str(), SIZE_MAX).status,
              pugi::status_file_not_found);
    // A link to a regular file still reads.
    Write("<c><a var=\"1\" /></c>");
    std::filesystem::create_symlink(path, folder / "link.xml");
    EXPECT_TRUE(XmlLoadFile(doc, (folder / "link.xml").c_str(), SIZE_MAX));
    EXPECT_EQ(XmlAttrInt(doc.first_child().child("a"), "var"), 1);
}

} // namespace
