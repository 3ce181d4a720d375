/*
 * Declares every file of the game's data set as a pack, a name and a deferred maker, then builds
 * them all. The constructor fills the list in a fixed order: interface textures, trophies and
 * logos, fonts, pictures and pzls.xml, then sounds. Each maker captures what it needs by value, so
 * it can run later on any thread. Build runs the makers in parallel and rejects the whole set if
 * any text would miss a glyph. It then writes loose files to the output folder and groups pack
 * entries into pack files, in order of each pack's first appearance.
 */
#include "tools/mkdata/DataSet.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <thread>
#include <unistd.h>
#include "GAME/tables/DataSetCheck.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "tools/mkdata/FontMaker.h"
#include "tools/mkdata/ImageCodec.h"
#include "tools/mkdata/InterfaceArt.h"
#include "tools/mkdata/PictureArt.h"
#include "tools/mkdata/TextPainter.h"
#if __has_include("tools/mkdata/AudioSynth.h")
#include "tools/mkdata/AudioSynth.h"
// Set only when the audio header exists; without it AddSounds adds nothing.
#define KV_HAVE_AUDIO_SYNTH 1
#endif

namespace fs = std::filesystem;

bool LoadDefaultResourceNames() {
    // The table writes its built-in file into the working folder; do that in a scratch
    // folder and read it back.
    std::error_code ec;
    fs::path old = fs::current_path(ec);
    // mkdtemp replaces the X's with a unique folder name and creates that folder for this call.
    char tmpl[] = "/tmp/mkdata-res-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    fs::current_path(tmpl, ec);
    // stdout is flushed, its descriptor saved with dup, and the stream sent to /dev/null so the
    // table's own output stays off the console; dup2 later restores descriptor 1.
    std::fflush(stdout);
    int saved = dup(1);
    FILE* quiet = std::freopen("/dev/null", "w", stdout);
    SAVE_DEFAULT_RESOURCE();
    pugi::xml_document doc;
    bool ok = doc.load_file("resource.xml");
    if (ok) ReadResourceTable(doc);
    std::fflush(stdout);
    if (quiet && saved >= 0) {
        dup2(saved, 1);
        close(saved);
    }
    // The old working folder is restored before the scratch folder is removed, so the removal
    // never targets the current folder.
    fs::current_path(old, ec);
    fs::remove_all(tmpl, ec);
    return ok;
}

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// One puzzle of the book: the painter's theme and variant, its size class, and the amount and rot
// values written into pzls.xml.
struct PICTURE {
    THEME theme;
    int variant;
    bool wide;
    int amount;
    bool rot;
    std::string name;
};

// Makes twenty-four pictures, six per theme, named prefix_1 to prefix_6. Size, amount and rotation
// cycle with k + t, so neighbouring themes differ. For example, pattern_3 (t 1, k 2, sum 3) is
// wide, has amount 300 and is not rotated. landscape_6 (sum 5) gets amounts[5], which is 0, and is
// rotated.
std::vector<PICTURE> Book() {
    const struct {
        THEME theme;
        const char* prefix;
    } themes[] = {{THEME::LANDSCAPE, "landscape"},
                  {THEME::PATTERN, "pattern"},
                  {THEME::STILL_LIFE, "stilllife"},
                  {THEME::MOSAIC, "mosaic"}};
    const int amounts[6] = {48, 96, 150, 300, 500, 0};
    std::vector<PICTURE> book;
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 6; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_%d", themes[t].prefix, k + 1);
            book.push_back(
                {themes[t].theme, k, (k + t) % 2 == 1, amounts[(k + t) % 6], (k + t) % 3 == 2, name});
        }
    return book;
}

} // namespace

// The order of these calls fixes the order of Files(), and so the order of the loose files and of
// the entries inside each pack.
DATA_SET::DATA_SET() {
    AddInterface();
    AddFonts();
    AddPictures();
    AddSounds();
}

void DATA_SET::AddInterface() {
    // pack and name are copied into strings that the maker captures, so the maker stays valid
    // after the loop's temporaries are gone. InterfaceTexture sets jpeg to choose between JPEG at
    // quality 90 and PNG.
    auto tex = [&](const char* pack, const char* name) {
        std::string p = pack, n = name;
        files.push_back({p, n, [p, n] {
                             bool jpeg = false;
                             CANVAS c = InterfaceTexture(p, n, jpeg);
                             return jpeg ? EncodeJpeg(c, 90) : EncodePng(c);
                         }});
    };
    for (const PACK_NEEDS& pack : InterfaceTexturePacks())
        for (const std::string& n : pack.entries)
            tex(pack.path.c_str(), n.c_str());
    const std::pair<const char*, int> trophies[] = {{chTrophyCollector, 5},   {chTrophyJigsawMaster, 3},
                                                    {chTrophyEndurence, 4},   {chTrophyMeditation, 4},
                                                    {chTrophyInconstancy, 4}, {chTrophySage, 6}};
    // Each trophy has one file per level, named base + level + extension, and is always encoded as
    // PNG.
    for (const auto& [base, levels] : trophies)
        for (int level = 1; level <= levels; ++level) {
            std::string name = std::string(base) + std::to_string(level) + chTrophyFileExtemsion;
            files.push_back({chTrofeiPack, name, [name] {
                                 bool jpeg = false;
                                 return EncodePng(InterfaceTexture(chTrofeiPack, name, jpeg));
                             }});
        }
    tex(chTrofeiPack, chTrophyLord);
    // Logos of the loading screen: loose files in the working folder.
    for (int k = 1; k <= 2; ++k)
        files.push_back({"", "logo" + std::to_string(k) + ".png", [k] {
                             // A transparent 640 × 400 canvas with the 600 × 200 plate centred:
                             // (640 − 600) / 2 = 20 and (400 − 200) / 2 = 100.
                             CANVAS c(640, 400);
                             CANVAS plate = Plate(600, 200, k == 1 ? "Tarnhill games" : "Kolvaro 2", 56);
                             c.Composite(plate, 20, 100);
                             return EncodePng(c);
                         }});
}

void DATA_SET::AddFonts() {
    // The main font's line height (its size) must stay at 17 px or less: a thumbnail's label
    // plate is only 30 px wider than the count, and the count ends size + 13 px left of the
    // plate's right edge, where the rotation badge sits.
    const FONT_STYLE styles[] = {
        {chFont, "PuzzleComix.png", TYPEFACE::CONDENSED_BOLD, 14, iFontSpace, 0, false, 1},
        {chBigFont, "Font_big.png", TYPEFACE::SERIF_CONDENSED_BOLD, 32, iBigFontSpace, 0, false},
        {chFontExpense, "numbers.png", TYPEFACE::SANS_BOLD, 30, iFontExpenseSpace, 2.0f, true},
    };
    // Styles sharing a description name are made once, and the first one listed wins. Each kept
    // style gives two makers that each render the font: the description goes out as a loose file,
    // the page image into the fonts pack.
    std::vector<std::string> done;
    for (const FONT_STYLE& s : styles) {
        if (std::find(done.begin(), done.end(), s.descriptionName) != done.end()) continue;
        done.push_back(s.descriptionName);
        files.push_back({"", s.descriptionName, [s] { return Bytes(MakeBitmapFont(s).description); }});
        files.push_back({chFontsPack, s.pageName, [s] { return MakeBitmapFont(s).page; }});
    }
}

void DATA_SET::AddPictures() {
    std::vector<PICTURE> book = Book();
    for (const PICTURE& p : book) {
        // Wide pictures are 896 × 504 and the others 768 × 576. The thumbnail is 240 px wide and
        // 240 × h / w high: 180 for 4:3 and 135 for 16:9.
        const int w = p.wide ? WIDE_PICTURE_W : PICTURE_W, h = p.wide ? WIDE_PICTURE_H : PICTURE_H;
        files.push_back({chLowPack, p.name + ".jpg",
                         [p, w, h] { return EncodeJpeg(PaintPicture(p.theme, p.variant, w, h), 90); }});
        // Painted at the picture's own size, so the thumbnail shows exactly the picture.
        files.push_back({chPrePack, p.name + "_s.jpg", [p, w, h] {
                             CANVAS big = PaintPicture(p.theme, p.variant, w, h);
                             return EncodeJpeg(big.Resized(THUMBNAIL_W, THUMBNAIL_W * h / w), 92);
                         }});
    }
    // A small square picture outside the book: automated runs list it themselves and get
    // a 2 x 2 cut whose pieces (200 px, cut at the picture's own size) fit a 1024 x 768 table.
    files.push_back({chLowPack, "square_1.jpg",
                     [] { return EncodeJpeg(PaintPicture(THEME::PATTERN, 0, 400, 400), 90); }});
    // This thumbnail is painted straight at 180 × 180 rather than shrunk from the 400 px picture.
    files.push_back({chPrePack, "square_1_s.jpg",
                     [] { return EncodeJpeg(PaintPicture(THEME::PATTERN, 0, 180, 180), 92); }});
    // book is captured by value. Its theme-major order, six per theme, is what t × 6 + k indexes;
    // only the 24 book pictures are listed, not square_1.
    files.push_back({"", "pzls.xml", [book] {
                         std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<puzzles>\n";
                         const char* categories[] = {"landscapes", "patterns", "still_lifes", "mosaics"};
                         for (int t = 0; t < 4; ++t) {
                             x += std::string("\t<") + categories[t] + ">\n";
                             for (int k = 0; k < 6; ++k) {
                                 const PICTURE& p = book[t * 6 + k];
                                 x += "\t\t<picture adrSm=\"" + p.name + "_s.jpg\" amount=\"" +
                                      std::to_string(p.amount) + "\" rot=\"" + (p.rot ? "1" : "0") +
                                      "\" adrFm=\"" + p.name + ".jpg\" />\n";
                             }
                             x += std::string("\t</") + categories[t] + ">\n";
                         }
                         x += "</puzzles>\n";
                         return Bytes(x);
                     }});
}

void DATA_SET::AddSounds() {
#ifdef KV_HAVE_AUDIO_SYNTH
    // Sounds are synthesised and encoded once, here in the constructor. Each maker shares the
    // bytes through a shared_ptr and returns a copy of them.
    for (auto& [name, bytes] : MakeSoundEntries()) {
        auto data = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
        files.push_back({chMusicPack, name, [data] { return *data; }});
    }
#endif
}

bool DATA_SET::Build(const std::string& outDir, const std::vector<std::string>& onlyPacks,
                     bool loosePreview) const {
    // A face missing would leave the fonts and the captions blank: nothing is made without all.
    if (!FacesReadable()) return false;
    // Files are chosen by exact pack name; an empty onlyPacks builds everything.
    std::vector<const DATA_FILE*> todo;
    for (const DATA_FILE& f : files)
        if (onlyPacks.empty() || std::find(onlyPacks.begin(), onlyPacks.end(), f.pack) != onlyPacks.end())
            todo.push_back(&f);
    std::vector<std::vector<uint8_t>> made(todo.size());
    std::vector<char32_t> lacking(todo.size(), 0);
    // Pictures first: they take longest, so the cores stay busy to the end.
    std::vector<size_t> order(todo.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort puts the low pack's pictures first and keeps every other file, and the
    // pictures among themselves, in list order. Results still land in made by their original
    // index, so the write order is unchanged.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return (todo[a]->pack == chLowPack) > (todo[b]->pack == chLowPack);
    });
    // Each worker claims the next slot of order with an atomic increment until none are left, so
    // each file is made once, by whichever thread is free.
    std::atomic<size_t> next{0};
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < cores; ++t)
        workers.emplace_back([&] {
            for (size_t k; (k = next++) < order.size();) {
                made[order[k]] = todo[order[k]]->make();
                // Read on the same thread straight after the maker, so a missing glyph is charged
                // to the file whose text asked for it.
                lacking[order[k]] = TEXT_PAINTER::ForThisThread().TakeLacking();
            }
        });
    for (std::thread& t : workers)
        t.join();
    // Checked after all workers finish and before anything is written, so a missing glyph leaves
    // the output folder untouched.
    for (size_t i = 0; i < todo.size(); ++i)
        if (lacking[i]) {
            std::fprintf(stderr,
                         "mkdata: %s%s%s would lack the character U+%04X: its face has no glyph for it\n",
                         todo[i]->pack.c_str(), todo[i]->pack.empty() ? "" : "/", todo[i]->name.c_str(),
                         unsigned(lacking[i]));
            return false;
        }

    std::error_code ec;
    fs::create_directories(fs::path(outDir) / "DATA", ec);
    bool ok = true;
    std::map<std::string, std::vector<size_t>> packs;
    std::vector<std::string> packOrder;
    for (size_t i = 0; i < todo.size(); ++i) {
        const DATA_FILE& f = *todo[i];
        // Loose files go straight under outDir; a write error only clears ok, and the loop goes
        // on.
        if (f.pack.empty()) {
            std::ofstream out(fs::path(outDir) / f.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(made[i].data()), std::streamsize(made[i].size()));
            ok = ok && bool(out);
            continue;
        }
        // packOrder records each pack at its first entry, so packs are written in list order.
        if (!packs.count(f.pack)) packOrder.push_back(f.pack);
        packs[f.pack].push_back(i);
        // Optionally copies image entries out as plain files. Byte 1 'P' matches the PNG signature
        // and byte 0 0xFF the start of a JPEG, so other entries, such as Ogg sounds, are skipped.
        // Preview write errors do not affect the result.
        if (loosePreview && (made[i].size() > 3 && (made[i][1] == 'P' || made[i][0] == 0xFF))) {
            fs::path dir = fs::path(outDir) / "preview" / fs::path(f.pack).filename();
            fs::create_directories(dir, ec);
            std::ofstream out(dir / f.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(made[i].data()), std::streamsize(made[i].size()));
        }
    }
    for (const std::string& pack : packOrder) {
        // The music pack takes its own password; every other pack shares one.
        const char* password = pack == chMusicPack ? SoundPackPassword() : PackPassword();
        PACK_WRITER writer;
        fs::path path = fs::path(outDir) / pack;
        fs::create_directories(path.parent_path(), ec);
        bool packOk = writer.Open(path.string());
        for (size_t i : packs[pack])
            packOk = packOk && writer.Add(todo[i]->name, made[i].data(), made[i].size(), password);
        // Close runs first, so the pack is closed even after a failed Add. A bad pack is reported,
        // and the remaining packs are still written.
        packOk = writer.Close() && packOk;
        if (!packOk) std::fprintf(stderr, "mkdata: cannot write %s\n", path.string().c_str());
        ok = ok && packOk;
    }
    return ok;
}
