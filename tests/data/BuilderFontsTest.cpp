#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "data/DataSetFixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path SYSTEM_FACES = "/usr/share/fonts/truetype/dejavu";

// The builder run with its faces read from `faces`: its status and stderr.
struct RUN {
    int status = -1;
    std::string err;
};

RUN RunWithFaces(const fs::path& faces, const fs::path& out, const std::string& packs) {
    const fs::path err = out.parent_path() / "err.txt";
    const std::string cmd = "KOLVARO_FONT_DIR='" + faces.string() + "' \"" + KV_MKDATA_BINARY + "\" '" +
                            out.string() + "' " + packs + " > /dev/null 2> '" + err.string() + "'";
    RUN r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = fixture::ReadFile(err);
    return r;
}

} // namespace

// A face missing or unreadable stops the builder before it makes anything: one line names the
// file and the Debian package that installs it, and the output folder stays unwritten.
TEST(BuilderFonts, AFaceMissingOrUnreadableStopsItNamingTheFileAndItsPackage) {
    const struct {
        const char* face; // the face taken away or damaged; the others are the system's
        bool folderEmpty; // no face at all
        bool garbage;     // the face is there but no font
        const char* package;
    } cases[] = {
        {"DejaVuSans.ttf", true, false, "fonts-dejavu-core"},
        {"DejaVuSansCondensed-Bold.ttf", false, false, "fonts-dejavu-extra"},
        {"DejaVuSerifCondensed-Bold.ttf", false, false, "fonts-dejavu-extra"},
        {"DejaVuSerif-Bold.ttf", false, true, "fonts-dejavu-core"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const fs::path root = fixture::MakeTempDir("faces");
        ASSERT_FALSE(root.empty());
        const fs::path faces = root / "faces", out = root / "out";
        fs::create_directories(faces);
        if (!c.folderEmpty)
            for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                                     "DejaVuSerif-Bold.ttf", "DejaVuSerifCondensed-Bold.ttf"})
                if (std::string(face) != c.face) fs::create_symlink(SYSTEM_FACES / face, faces / face);
        if (c.garbage) std::ofstream(faces / c.face) << "not a font";
        const RUN r = RunWithFaces(faces, out, "");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "mkdata: cannot read the font " + (faces / c.face).string() + " (Debian package " +
                             c.package + ")\n");
        EXPECT_FALSE(fs::exists(out));
        std::error_code ec;
        fs::remove_all(root, ec);
    }
}

// A face that opens but lacks letters asked of it (a Latin-1 bitmap face in place of the
// condensed one: no Cyrillic) fails the build, and no font page is written without them.
TEST(BuilderFonts, AFaceLackingLettersWritesNoFont) {
    const fs::path latin = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
    ASSERT_TRUE(fs::exists(latin)) << "xfonts-base is not installed";
    const fs::path root = fixture::MakeTempDir("faces");
    ASSERT_FALSE(root.empty());
    const fs::path faces = root / "faces", out = root / "out";
    fs::create_directories(faces);
    for (const char* face :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerifCondensed-Bold.ttf"})
        fs::create_symlink(SYSTEM_FACES / face, faces / face);
    fs::create_symlink(latin, faces / "DejaVuSansCondensed-Bold.ttf");
    const RUN r = RunWithFaces(faces, out, "DATA/fonts");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("mkdata: DATA/fonts/PuzzleComix.png would lack the character U+", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(fs::exists(out / "DATA" / "fonts"));
    std::error_code ec;
    fs::remove_all(root, ec);
}
