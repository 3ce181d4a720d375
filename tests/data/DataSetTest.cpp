#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>
#include <cmath>
#include "board/BoardUnderTest.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/players/Trophy.h"
#include "GAME/players/TrophyPanel.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/DialogWin.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/tables/ConfigTable.h"
#include "ST/Font.h"
#include "ST/TextBox.h"
#include "ST/platform/Texture.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/PackPasswords.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"
#include "data/DataSetFixture.h"
#include "data/Readability.h"
#include "engine/HeadlessGame.h"

namespace fs = std::filesystem;
using fixture::MakeTempDir;
using fixture::ReadFile;
using fixture::RunBuilder;
using fixture::SharedBuild;

namespace {

// Where the game's loaders look each texture up: the pack each screen selects before
// it builds its sprites.
struct NAMED {
    const char** pack;
    const char** entry;
};

std::vector<NAMED> TextureEntries() {
    std::vector<NAMED> list = {
        {&chLoadingPack, &chLoadingBackground},
        {&chMenuPack, &chLinoleum},
        {&chMenuPack, &chQShadow},
        {&chMenuPack, &chWhitePlain},
        {&chMenuPack, &chCursor},
        {&chMenuPack, &chROT_YES},
        {&chMenuPack, &chROT_NO},
        {&chMenuPack, &chChangePlayer},
        {&chMenuPack, &chUpPanel},
        {&chMenuPack, &chMenuPanel},
        {&chMenuPack, &chButtonSettings},
        {&chMenuPack, &chButtonCompleat},
        {&chMenuPack, &chButtonPlay},
        {&chMenuPack, &chButtonCut},
        {&chMenuPack, &chButtonExit},
        {&chMenuPack, &chButtonTop},
        {&chMenuPack, &chButtonTrophy},
        {&chMenuPack, &chGalleryButton},
        {&chMenuPack, &chBorder},
        {&chMenuPack, &chPencils},
        {&chMenuPack, &chUSBFlashDrive},
        {&chMenuPack, &chNextPage},
        {&chMenuPack, &chPrevPage},
        {&chMenuPack, &chSaveDelete},
        {&chLevelPack, &chUpScorePunel},
        {&chLevelPack, &chPlayPanel},
        {&chLevelPack, &chPlayExit},
        {&chLevelPack, &chPlayBorder},
        {&chLevelPack, &chPlayFrame},
        {&chLevelPack, &chPlayHint},
        {&chLevelPack, &chPlayImage},
        {&chLevelPack, &chPlaySort},
        {&chLevelPack, &chPlayMagnifer},
        {&chLevelPack, &chPlaySettings},
        {&chLevelPack, &chFlyFrameX1},
        {&chLevelPack, &chFlyFrameX2},
        {&chLevelPack, &chFlyFrameX3},
        {&chLevelPack, &chFlyFrameClose},
        {&chPocketPack, &chPocketButton},
        {&chPocketPack, &chPocket1_1},
        {&chPocketPack, &chPocket1_2},
        {&chPocketPack, &chPocket2_1},
        {&chPocketPack, &chPocket2_2},
        {&chEffectsPack, &chParticleSnow},
        {&chEffectsPack, &chParticleBlow},
        {&chEffectsPack, &chParticleBonus},
        {&chEffectsPack, &chParticleIce},
        {&chTrofeiPack, &chTrophyLord},
    };
    for (const char** e :
         {&chBook1_1, &chBook1_2, &chBook1_3, &chBook2_1, &chBook2_2, &chBook2_3, &chBook3_1, &chBook3_2,
          &chBook3_3, &chBook4_1, &chBook4_2, &chBook4_3, &chBook5_1, &chBook5_2, &chBook5_3})
        list.push_back({&chBookPack, e});
    for (const char** e : {&chOkButton,
                           &chCancelButton,
                           &chGuiFlat,
                           &chSliderPlus,
                           &chSliderMinus,
                           &chSlider,
                           &chCheckBox,
                           &chGuiWindowMini,
                           &chGuiWindow,
                           &chTrophyBack,
                           &chTrophyMagnifer,
                           &chLidersBack,
                           &chLidersTable,
                           &chLidersUnderTable,
                           &chChangePlayerBack,
                           &chChangePlayerItem,
                           &chChangePlayerListBack,
                           &chChangePlayerEditBox,
                           &chSettingsViolin,
                           &chSettingsGear,
                           &chSettingsFortepiano,
                           &chWindowScores,
                           &chWindowChangeResolution,
                           &chChangePuzzleScreen,
                           &chExitQuestion,
                           &chSaveQuestion,
                           &chChoiceColorBack,
                           &chRotationText,
                           &chLevelWinComplit,
                           &chAuthorBluePic,
                           &chFaqMouse,
                           &chFaqPocket,
                           &chFaqMouse2})
        list.push_back({&chGuiPack, e});
    return list;
}

std::vector<const char**> SoundEntries() {
    return {&chSndButtonDisabled,
            &chSndButtonOver,
            &chSndButtonPlayPress,
            &chSndButtonPress,
            &chSndClosePocket,
            &chSndElementArrive,
            &chSndElementConnectionHigh,
            &chSndElementConnectionMed,
            &chSndElementConnectionLow,
            &chSndElementPickup,
            &chSndElementPut,
            &chSndElementRotation,
            &chSndElementRotationWrong,
            &chSndGame01,
            &chSndGame02,
            &chSndGroupsArrive,
            &chSndGuiClick,
            &chSndLevelWin,
            &chSndPuzzleOver,
            &chSndPuzzleSelection,
            &chSndToolsHint,
            &chSndToolsSort,
            &chSndUsePocket,
            &chSndWindowClose,
            &chSndWindowOpen,
            &chSndToolsOn,
            &chSndToolsOff};
}

// The built data set, made once for all tests; the working folder is the data set.
class DataSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        oldDir = fs::current_path();
        tablesDir = MakeTempDir("tables");
        outDir = SharedBuild();
        ASSERT_FALSE(outDir.empty());
        // The tables write their built-in files into the working folder: do that apart
        // from the data set, which must not carry them.
        fs::current_path(tablesDir);
        char title[60] = {};
        LoadTables(title, sizeof title);
        fs::current_path(outDir);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_AUDIO);
        audioOk = Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 2048) >= 0;
    }
    static void TearDownTestSuite() {
        if (audioOk) Mix_CloseAudio();
        SDL_Quit();
        fs::current_path(oldDir);
        std::error_code ec;
        fs::remove_all(tablesDir, ec);
    }

    // Reads an entry through the game's own pack reader.
    static std::string Entry(const char* pack, const char* name, const char* password) {
        std::string bytes;
        if (iSys.ZipOpen(pack) != 1) return bytes;
        if (iSys.ZipLocate(name) == 1 && iSys.ZipRead(password) == 1)
            bytes.assign(reinterpret_cast<const char*>(iSys.ZipBuffer()), iSys.ZipBufferSize());
        iSys.ZipFreeBuffer();
        iSys.ZipClose();
        return bytes;
    }

    static SDL_Surface* Decode(const std::string& bytes) {
        return bytes.empty() ? nullptr : IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    }

    // Size of a decoded texture entry; (0, 0) when missing or undecodable.
    static std::pair<int, int> ImageSize(const char* pack, const char* name) {
        SDL_Surface* s = Decode(Entry(pack, name, PackPassword()));
        if (!s) return {0, 0};
        std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }

    static inline fs::path oldDir;
    static inline std::string tablesDir, outDir;
    static inline bool audioOk = false;
};

TEST_F(DataSet, EveryNamedTextureDecodesFromItsPack) {
    for (const NAMED& n : TextureEntries()) {
        auto [w, h] = ImageSize(*n.pack, *n.entry);
        EXPECT_GT(w, 0) << *n.pack << " / " << *n.entry;
        EXPECT_GT(h, 0) << *n.pack << " / " << *n.entry;
    }
}

TEST_F(DataSet, EveryTrophyLevelTheRulesCanReachHasAPicture) {
    const std::pair<const char**, int> trophies[] = {{&chTrophyCollector, 5},   {&chTrophyJigsawMaster, 3},
                                                     {&chTrophyEndurence, 4},   {&chTrophyMeditation, 4},
                                                     {&chTrophyInconstancy, 4}, {&chTrophySage, 6}};
    for (const auto& [base, levels] : trophies)
        for (int level = 1; level <= levels; ++level) {
            std::string name = std::string(*base) + std::to_string(level) + chTrophyFileExtemsion;
            EXPECT_GT(ImageSize(chTrofeiPack, name.c_str()).first, 0) << name;
        }
}

TEST_F(DataSet, StripsAndHalvesHaveTheLayoutsTheWidgetsCut) {
    // Four equal frames side by side.
    for (const NAMED& n : std::vector<NAMED>{{&chMenuPack, &chButtonPlay},
                                             {&chMenuPack, &chButtonExit},
                                             {&chMenuPack, &chGalleryButton},
                                             {&chMenuPack, &chNextPage},
                                             {&chGuiPack, &chOkButton},
                                             {&chGuiPack, &chCancelButton},
                                             {&chGuiPack, &chGuiFlat},
                                             {&chGuiPack, &chSlider},
                                             {&chGuiPack, &chSliderPlus},
                                             {&chPocketPack, &chPocketButton},
                                             {&chLevelPack, &chFlyFrameClose}}) {
        auto [w, h] = ImageSize(*n.pack, *n.entry);
        EXPECT_EQ(w % 4, 0) << *n.entry;
        EXPECT_GT(h, 0) << *n.entry;
    }
    // The play panel's tools are 64-pixel strips of square frames.
    for (const char** e : {&chPlayExit, &chPlayBorder, &chPlayFrame, &chPlayHint, &chPlayImage, &chPlaySort,
                           &chPlayMagnifer, &chPlaySettings})
        EXPECT_EQ(ImageSize(chLevelPack, *e), std::make_pair(256, 64)) << *e;
    // Check boxes: box (or first look) on the left, tick on the right.
    for (const char** e : {&chCheckBox, &chChangePuzzleScreen}) {
        auto [w, h] = ImageSize(chGuiPack, *e);
        EXPECT_EQ(w, 2 * h) << *e;
    }
    // Pocket rims match the corner, so the open panel closes up.
    auto corner = ImageSize(chPocketPack, chPocket2_2);
    EXPECT_EQ(ImageSize(chPocketPack, chPocket1_2).second, corner.second);
    EXPECT_EQ(ImageSize(chPocketPack, chPocket2_1).first, corner.first);
    // Book: one height per row and one width per column, for both page frames.
    const char** book[5][3] = {{&chBook1_1, &chBook1_2, &chBook1_3},
                               {&chBook2_1, &chBook2_2, &chBook2_3},
                               {&chBook3_1, &chBook3_2, &chBook3_3},
                               {&chBook4_1, &chBook4_2, &chBook4_3},
                               {&chBook5_1, &chBook5_2, &chBook5_3}};
    for (int row = 0; row < 3; ++row)
        for (int col = 1; col < 5; ++col)
            EXPECT_EQ(ImageSize(chBookPack, *book[col][row]).second,
                      ImageSize(chBookPack, *book[0][row]).second);
    for (int col = 0; col < 5; ++col)
        for (int row = 1; row < 3; ++row)
            EXPECT_EQ(ImageSize(chBookPack, *book[col][row]).first,
                      ImageSize(chBookPack, *book[col][0]).first);
}

TEST_F(DataSet, WindowsHoldTheirDialogs) {
    // The settings dialog puts a 75-pixel swatch 272 px right of the centre and the
    // authors header 255 px above it; the trophy window needs two rows of pictures.
    auto [w, h] = ImageSize(chGuiPack, chGuiWindow);
    EXPECT_GE(w / 2, 300);
    EXPECT_GE(h / 2, 280);
    auto trophy = ImageSize(chTrofeiPack, chTrophyLord);
    EXPECT_LE(4 * trophy.first + 60, w);
    // The colour sample is cut to 51 x 55.
    auto sample = ImageSize(chGuiPack, chChoiceColorBack);
    EXPECT_GE(sample.first, 51);
    EXPECT_GE(sample.second, 55);
}

TEST_F(DataSet, EverySoundDecodesFromTheMusicPackOnly) {
    ASSERT_TRUE(audioOk) << Mix_GetError();
    for (const char** e : SoundEntries()) {
        std::string bytes = Entry(chMusicPack, *e, SoundPackPassword());
        ASSERT_FALSE(bytes.empty()) << *e;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        EXPECT_NE(chunk, nullptr) << *e;
        if (chunk) Mix_FreeChunk(chunk);
    }
    // The music pack has a password of its own; the common one does not open it.
    EXPECT_TRUE(Entry(chMusicPack, chSndGame01, PackPassword()).empty());
    EXPECT_TRUE(Entry(chGuiPack, chOkButton, SoundPackPassword()).empty());
}

TEST_F(DataSet, FontsParseAndCoverLatinCyrillicDigitsAndPunctuation) {
    const std::u32string needed = U"AZaz09.,:;!?%()-+«»№ АБВЁЖЯабвёжяЩщЪъ";
    for (const char** f : {&chFont, &chBigFont, &chFontLoading, &chFontExpense}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(*f)) << *f;
        pugi::xml_node root = doc.first_child();
        int size = root.first_child().attribute("size").as_int();
        EXPECT_GT(size, 10) << *f;
        std::string page = root.child("pages").first_child().attribute("file").as_string();
        SDL_Surface* s = Decode(Entry(chFontsPack, page.c_str(), PackPassword()));
        ASSERT_NE(s, nullptr) << page;
        pugi::xml_node chars = root.child("chars");
        int count = 0;
        std::vector<char32_t> codes;
        for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling("char")) {
            ++count;
            codes.push_back(char32_t(c.attribute("id").as_uint()));
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), s->w) << *f;
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), s->h) << *f;
        }
        EXPECT_EQ(count, chars.attribute("count").as_int()) << *f;
        for (char32_t c : needed)
            EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end())
                << *f << " lacks " << unsigned(c);
        SDL_FreeSurface(s);
    }
}

TEST_F(DataSet, BookNamesPicturesAndTheirThumbnails) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file("pzls.xml"));
    int categories = 0;
    bool rotated = false, plain = false;
    std::vector<int> amounts;
    for (pugi::xml_node cat = doc.first_child().first_child(); cat; cat = cat.next_sibling()) {
        ++categories;
        int pictures = 0;
        for (pugi::xml_node p = cat.first_child(); p; p = p.next_sibling()) {
            ++pictures;
            (p.attribute("rot").as_bool() ? rotated : plain) = true;
            amounts.push_back(p.attribute("amount").as_int());
            SDL_Surface* pic = Decode(Entry(chLowPack, p.attribute("adrFm").as_string(), PackPassword()));
            SDL_Surface* thumb = Decode(Entry(chPrePack, p.attribute("adrSm").as_string(), PackPassword()));
            ASSERT_NE(pic, nullptr) << p.attribute("adrFm").as_string();
            ASSERT_NE(thumb, nullptr) << p.attribute("adrSm").as_string();
            // The thumbnail keeps the picture's proportions: the piece counts follow from it.
            EXPECT_NEAR(double(thumb->w) / thumb->h, double(pic->w) / pic->h, 0.01);
            SDL_FreeSurface(pic);
            SDL_FreeSurface(thumb);
        }
        EXPECT_GE(pictures, 6);
    }
    EXPECT_GE(categories, 3);
    EXPECT_TRUE(rotated && plain);
    std::sort(amounts.begin(), amounts.end());
    EXPECT_GT(std::unique(amounts.begin(), amounts.end()) - amounts.begin(), 3);
}

// The play screen of the default 1024 x 768 layout, measured on the generated art: pieces
// stay 50 px inside the screen, the score plaque hangs from the top centre over the pieces,
// and the tool bar's plate is centred at 97 % of the height.
struct TABLE_AREA {
    int left, top, right, bottom;
};
constexpr int SCREEN_W = 1024, SCREEN_H = 768;

TABLE_AREA DefaultTable(int plaqueH, int toolBarH) {
    const int toolBarTop = static_cast<int>(0.97 * SCREEN_H) - toolBarH / 2;
    return {50, std::max(50, plaqueH), SCREEN_W - 50, std::min(SCREEN_H - 50, toolBarTop)};
}

// Every picture of the book, as named in pzls.xml.
std::vector<std::string> BookPictures() {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file("pzls.xml")) return names;
    for (pugi::xml_node cat = doc.first_child().first_child(); cat; cat = cat.next_sibling())
        for (pugi::xml_node p = cat.first_child(); p; p = p.next_sibling())
            names.push_back(p.attribute("adrFm").as_string());
    return names;
}

TEST_F(DataSet, EveryPictureFitsTheTableOfTheDefaultLayout) {
    const TABLE_AREA table = DefaultTable(ImageSize(chLevelPack, chUpScorePunel).second,
                                          ImageSize(chLevelPack, chPlayPanel).second);
    // A book start fits the picture into trunc(0.7 x width) less 5 % of the height above and
    // below; a taller picture would be shrunk on the table but cut at its own size.
    const int fitHeight = static_cast<int>(0.7 * SCREEN_W) - 2 * static_cast<int>(0.05 * SCREEN_H);
    const std::vector<std::string> pictures = BookPictures();
    ASSERT_FALSE(pictures.empty());
    for (const std::string& name : pictures) {
        auto [w, h] = ImageSize(chLowPack, name.c_str());
        ASSERT_GT(w, 0) << name;
        // Finished, the picture lies centred on the screen at its own size.
        EXPECT_GE(SCREEN_W / 2 - w / 2, table.left) << name;
        EXPECT_LE(SCREEN_W / 2 + (w + 1) / 2, table.right) << name;
        EXPECT_GE(SCREEN_H / 2 - h / 2, table.top) << name;
        EXPECT_LE(SCREEN_H / 2 + (h + 1) / 2, table.bottom) << name;
        EXPECT_LE(h, fitHeight) << name;
    }
}

// Standard deviation of the luminance over a rectangle of an RGB surface.
double LumaSpread(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Uint8 r, g, b;
            Uint32 px = 0;
            std::memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            SDL_GetRGB(px, s->format, &r, &g, &b);
            const double l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            sum += l;
            sq += l * l;
            ++n;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

// The finest cut, 22 on the short side, still gives pieces with something on them: no cell
// of the grid is a flat patch that could go anywhere (plain skies and walls gave hundreds
// of cells with a luminance spread below one level).
TEST_F(DataSet, EveryCellOfTheFinestCutCarriesDetail) {
    for (const std::string& name : BookPictures()) {
        SDL_Surface* pic = Decode(Entry(chLowPack, name.c_str(), PackPassword()));
        ASSERT_NE(pic, nullptr) << name;
        SDL_LockSurface(pic);
        const int W = pic->w, H = pic->h, N = 22;
        const int cols = W > H ? static_cast<int>(N * W / double(H) + 0.5) : N;
        const int rows = W > H ? N : static_cast<int>(N * H / double(W) + 0.5);
        int flat = 0;
        double least = 1e9;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const double spread =
                    LumaSpread(pic, c * W / cols, r * H / rows, (c + 1) * W / cols, (r + 1) * H / rows);
                least = std::min(least, spread);
                if (spread < 2.5) ++flat;
            }
        EXPECT_EQ(flat, 0) << name << ": least spread " << least;
        SDL_UnlockSurface(pic);
        SDL_FreeSurface(pic);
    }
}

// The headless game at the default size, for boards cut from the generated pictures.
class HEADLESS_SCREEN : public fixture::HEADLESS_GAME {
public:
    void Open(int w, int h) { Start(w, h); }
    using HEADLESS_GAME::EndDraw;
};

// A book start at the smallest count on the default screen: once the frame is complete the
// board anchors it where the ghost picture shows it, and every border piece lies on the
// table, under the score plaque and above the tool bar.
TEST_F(DataSet, EveryPictureFinishesOnTheTableAtTheSmallestCount) {
    HEADLESS_SCREEN screen;
    ASSERT_NO_FATAL_FAILURE(screen.Open(SCREEN_W, SCREEN_H));
    const TABLE_AREA table = DefaultTable(ImageSize(chLevelPack, chUpScorePunel).second,
                                          ImageSize(chLevelPack, chPlayPanel).second);
    for (const std::string& name : BookPictures()) {
        BOARD_UNDER_TEST board;
        iSys.packPath = chLowPack;
        iSys.packPass = PackPassword();
        board.Init(name.c_str(), 3, static_cast<int>(0.7 * SCREEN_W), nullptr, 0, 1.0f, 0);
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        ASSERT_EQ(board.CutPieces(), 0) << name;
        board.state = 4;
        board.Reset(0);
        const int W = board.picture->Width(), H = board.picture->Height();
        ASSERT_GT(W, 8) << name << " did not load";
        EXPECT_EQ(board.picture->scaleX, 1.0f) << name << " was shrunk to fit";
        // The frame joined in one group somewhere on the table, then anchored.
        for (GAME::PIECE* p : board.grid)
            if (p->edge) {
                p->group = 1;
                p->turns = 0;
                p->sprite->x = static_cast<float>(100 + p->col * p->cellW);
                p->sprite->y = static_cast<float>(100 + p->row * p->cellH);
            }
        board.borderParts = 1;
        board.AnchorBorder();
        int onTable = 0, border = 0;
        for (const GAME::PIECE* p : board.grid) {
            if (!p->edge) continue;
            ++border;
            // The last column and row take what the whole cells leave of the picture.
            const int left = static_cast<int>(p->sprite->x) - p->cellW / 2;
            const int top = static_cast<int>(p->sprite->y) - p->cellH / 2;
            const int right = left + (p->col == board.cols - 1 ? W - p->col * p->cellW : p->cellW);
            const int bottom = top + (p->row == board.rows - 1 ? H - p->row * p->cellH : p->cellH);
            if (left >= table.left && right <= table.right && top >= table.top && bottom <= table.bottom)
                ++onTable;
            else
                ADD_FAILURE() << name << " piece " << p->col << "," << p->row << " at (" << left << ", "
                              << top << ")-(" << right << ", " << bottom << ")";
        }
        EXPECT_EQ(onTable, border) << name;
        EXPECT_EQ(border, 2 * (board.cols + board.rows) - 4) << name;
    }
    screen.EndDraw();
}

// Alpha (0 to 255) of one pixel of a decoded texture entry; -1 outside or undecodable.
int AlphaAt(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
    Uint32 px = 0;
    std::memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

// The greeting panel is a button as large as its picture; the "choose player" plate hangs
// 360 px right of and 50 px below its centre. The plate must lie on the panel, the panel's
// wood must fill its whole rectangle, and the book's cover, whose page rectangle starts at
// 15 % of the screen height, must begin below the panel in every video mode.
TEST_F(DataSet, GreetingPanelHoldsTheChoosePlayerPlate) {
    SDL_Surface* panel = Decode(Entry(chMenuPack, chUpPanel, PackPassword()));
    ASSERT_NE(panel, nullptr);
    const int W = panel->w, H = panel->h;
    auto [pw, ph] = ImageSize(chMenuPack, chChangePlayer);
    const int px = W / 2 + 360, py = H / 2 + 50; // in the panel's own pixels
    EXPECT_GE(px - pw / 2, 0);
    EXPECT_LE(px + (pw + 1) / 2, W);
    EXPECT_GE(py - ph / 2, 0);
    EXPECT_LE(py + (ph + 1) / 2, H);
    SDL_LockSurface(panel);
    for (auto [x, y] : {std::pair{W / 2, 1}, {W / 2, H - 2}, {1, H / 2}, {W - 2, H / 2}, {px, H - 2}})
        EXPECT_EQ(AlphaAt(panel, x, y), 255) << "no wood at " << x << "," << y;
    SDL_UnlockSurface(panel);
    SDL_FreeSurface(panel);

    SDL_Surface* tile = Decode(Entry(chBookPack, chBook2_1, PackPassword()));
    ASSERT_NE(tile, nullptr);
    SDL_LockSurface(tile);
    int cover = 0;
    while (cover < tile->h && AlphaAt(tile, tile->w / 2, cover) == 0)
        ++cover;
    SDL_UnlockSurface(tile);
    SDL_FreeSurface(tile);
    for (int screenH : {768, 900, 1080})
        EXPECT_GE(static_cast<int>(screenH * 0.15) + cover, H) << screenH;
}

// The player list is square from the window's width (0.5 W, its top 0.2 W below the
// window's top edge); its backdrop must end on the window's paper, above the OK row.
TEST_F(DataSet, PlayerListStaysInsideItsWindow) {
    SDL_Surface* window = Decode(Entry(chGuiPack, chGuiWindow, PackPassword()));
    ASSERT_NE(window, nullptr);
    const int W = window->w, H = window->h;
    const int okH = ImageSize(chGuiPack, chOkButton).second;
    const int left = static_cast<int>(0.05 * W), top = static_cast<int>(0.2 * W);
    const int side = static_cast<int>(0.5 * W);
    EXPECT_LE(top + side, H - okH / 4 - okH / 2) << "the list reaches the OK row";
    SDL_LockSurface(window);
    for (auto [x, y] :
         {std::pair{left, top}, {left + side, top}, {left, top + side}, {left + side, top + side}})
        EXPECT_EQ(AlphaAt(window, x, y), 255) << x << "," << y;
    // Paper, not the wooden frame: the frame is dark, the paper light.
    Uint32 px = 0;
    std::memcpy(&px,
                static_cast<Uint8*>(window->pixels) + (top + side) * window->pitch +
                    left * window->format->BytesPerPixel,
                window->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(px, window->format, &r, &g, &b);
    EXPECT_GT(r + g + b, 3 * 180) << "the list ends on the frame";
    SDL_UnlockSurface(window);
    SDL_FreeSurface(window);
}

// The string table has no text for the settings dialog's fast-collector box: the data set
// paints it. It must be words, not a blank, about a line of the main font high, and fit
// between the cursor box (50 px left of the centre) and the point 50 px left of the
// fast-collector box (115 px inside the window's right edge), where it is right-aligned.
TEST_F(DataSet, FastCollectorCaptionIsPaintedAndFitsBesideItsBox) {
    SDL_Surface* caption = Decode(Entry(chGuiPack, FAST_COLLECTOR_CAPTION, PackPassword()));
    ASSERT_NE(caption, nullptr);
    SDL_LockSurface(caption);
    int inked = 0;
    for (int y = 0; y < caption->h; ++y)
        for (int x = 0; x < caption->w; ++x)
            inked += AlphaAt(caption, x, y) > 128;
    SDL_UnlockSurface(caption);
    EXPECT_GT(inked, caption->w * 2) << "no letters";
    EXPECT_LE(caption->h, 40);
    const int W = ImageSize(chGuiPack, chGuiWindow).first;
    const int boxHalf = ImageSize(chGuiPack, chCheckBox).second / 2;
    const int right = W / 2 - 115 - 50; // from the window's centre
    EXPECT_GT(right - caption->w, -50 + boxHalf + 8);
    SDL_FreeSurface(caption);
}

// The game's fonts and the recording screen, for screens built from the generated data.
class DATA_SCREEN : public fixture::HEADLESS_GAME {
public:
    void Open(int w = SCREEN_W, int h = SCREEN_H) {
        Start(w, h);
        iSys.packPath = chFontsPack;
        iSys.packPass = PackPassword();
        font = std::make_unique<FONT>(chFont);
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        font->spacing = iFontSpace;
        savedMain = fontMain;
        fontMain = font.get();
    }
    ~DATA_SCREEN() {
        if (font) fontMain = savedMain;
        EndDraw();
    }
    using HEADLESS_GAME::BeginDraw;
    using HEADLESS_GAME::EndDraw;
    using HEADLESS_GAME::game;
    using HEADLESS_GAME::Mouse;
    using HEADLESS_GAME::Records;
    std::unique_ptr<FONT> font;
    FONT* savedMain = nullptr;
};

// Tool hints: every tool of the play bar, hovered, shows its hint; the hint's letters must
// stand out 4.5:1 from the box, even where the box lies over a white table.
TEST_F(DataSet, ToolHintsAreReadable) {
    DATA_SCREEN screen;
    ASSERT_NO_FATAL_FAILURE(screen.Open());
    ASSERT_NE(screen.font->page, nullptr);
    iSys.packPath = chLevelPack;
    iSys.packPass = PackPassword();
    PLAY_PANEL panel(chPlayPanel);
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;
    panel.SetPosition(SCREEN_W / 2, static_cast<int>(0.97 * SCREEN_H));
    screen.game->timer.delta = 0.05f;
    for (BUTTONACT* tool : {panel.Button(PLAY_PANEL::TOOL_IMAGE), panel.Button(PLAY_PANEL::TOOL_HINT),
                            panel.Button(PLAY_PANEL::TOOL_EXIT)}) {
        screen.Mouse(static_cast<int>(tool->x), static_cast<int>(tool->y) - 40);
        for (int k = 0; k < 3; ++k) {
            panel.Update(0, 0);
            screen.game->input.Age();
        }
        screen.Mouse(static_cast<int>(tool->x), static_cast<int>(tool->y));
        for (int k = 0; k < 3; ++k) {
            panel.Update(0, 0);
            screen.game->input.Age();
        }
        ASSERT_TRUE(tool->hintShown) << tool->hintText;
        ASSERT_NO_FATAL_FAILURE(screen.BeginDraw());
        panel.Draw(0);
        size_t box = screen.Records().size();
        tool->DrawHint();
        while (box < screen.Records().size() &&
               screen.Records()[box].corners[0].colour != tool->hintFillColour)
            ++box;
        ASSERT_LT(box, screen.Records().size()) << "no hint box";
        int glyphs = 0;
        const double least =
            LeastContrastUnderText(screen.Records(), box + 1, screen.font->page->quad.texture,
                                   tool->hintTextColour, 0xFFFFFFFF, &glyphs);
        EXPECT_GT(glyphs, 2) << tool->hintText;
        EXPECT_GE(least, 4.5) << tool->hintText;
        screen.EndDraw();
    }
}

// Trophy tooltips: each of the seven, hovered until it has faded in, over the trophy
// window as drawn from the generated art.
TEST_F(DataSet, TrophyTooltipsAreReadable) {
    DATA_SCREEN screen;
    ASSERT_NO_FATAL_FAILURE(screen.Open());
    PUZZLE_PLAYER_PROFILE record{};
    iSys.packPath = chGuiPack;
    iSys.packPass = PackPassword();
    ZIN::TROFEI_PANEL window(screen.font.get(), &record);
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;
    ASSERT_EQ(window.trophies.size(), 7u);
    for (const auto& trophy : window.trophies) {
        screen.Mouse(static_cast<int>(trophy->x), static_cast<int>(trophy->y));
        screen.game->timer.delta = 0.4f;
        window.Update(0, 0);
        ASSERT_TRUE(trophy->hovered);
        ASSERT_NO_FATAL_FAILURE(screen.BeginDraw());
        window.Draw(0);
        // The tooltip is the last box drawn; its text follows it.
        size_t box = 0;
        for (size_t i = 0; i < screen.Records().size(); ++i)
            if (screen.Records()[i].kind == DRAW_RECORD::QUAD &&
                screen.Records()[i].corners[0].colour == TROFEI::PackColour(trophy->fillColour))
                box = i;
        ASSERT_GT(box, 0u);
        int glyphs = 0;
        const double least =
            LeastContrastUnderText(screen.Records(), box + 1, screen.font->page->quad.texture,
                                   TROFEI::PackColour(trophy->textColour), 0xFF000000, &glyphs);
        EXPECT_GT(glyphs, 5) << trophy->text;
        EXPECT_GE(least, 4.5) << trophy->text;
        screen.EndDraw();
    }
}

// Trophy tooltips where they show, drawn from the generated art at the default and the
// biggest listed size, every trophy earned: each lies clear of its own picture (its stars
// included) and on the screen.
TEST_F(DataSet, TrophyTooltipsLieClearOfTheirPictures) {
    for (const auto& [W, H] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        DATA_SCREEN screen;
        ASSERT_NO_FATAL_FAILURE(screen.Open(W, H));
        PUZZLE_PLAYER_PROFILE player{};
        uint8_t* levels[] = {&player.levelCollector,  &player.levelJigsawMaster, &player.levelEndurence,
                             &player.levelMeditation, &player.levelInconstancy,  &player.levelSage,
                             &player.levelLord};
        const uint8_t top[] = {5, 3, 4, 4, 4, 6, 1};
        auto words = std::make_unique<WIN_RECORD>();
        for (int i = 0; i < 7; ++i) {
            *levels[i] = top[i];
            (*words)[WIN_RECORD::COLLECTOR + i] = top[i];
        }
        iSys.packPath = chGuiPack;
        iSys.packPass = PackPassword();
        ZIN::TROFEI_PANEL window(screen.font.get(), &player);
        GAME::ZDIALOGWIN dialog(chGuiWindow, fontMain, std::move(words));
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        struct OWNER {
            const char* name;
            ZSPRITE& sprite;
            std::vector<std::unique_ptr<TROFEI>>& trophies;
        } owners[] = {{"trophy window", window, window.trophies}, {"win dialog", dialog, dialog.trophies}};
        for (OWNER& owner : owners) {
            ASSERT_EQ(owner.trophies.size(), 7u);
            for (const auto& trophy : owner.trophies) {
                SCOPED_TRACE(testing::Message()
                             << W << "x" << H << " " << owner.name << ": " << trophy->text);
                screen.Mouse(static_cast<int>(trophy->x), static_cast<int>(trophy->y));
                screen.game->timer.delta = 0.4f;
                owner.sprite.Update(0, 0);
                int hovered = 0;
                for (const auto& t : owner.trophies)
                    hovered += t->hovered ? 1 : 0;
                ASSERT_TRUE(trophy->hovered);
                ASSERT_EQ(hovered, 1);
                ASSERT_NO_FATAL_FAILURE(screen.BeginDraw());
                owner.sprite.Draw(0);
                const DRAW_RECORD *picture = nullptr, *box = nullptr;
                for (const DRAW_RECORD& r : screen.Records()) {
                    if (r.kind != DRAW_RECORD::QUAD) continue;
                    if (r.texture == trophy->quad.texture) picture = &r;
                    if (!r.texture && r.corners[0].colour == TROFEI::PackColour(trophy->fillColour)) box = &r;
                }
                ASSERT_NE(picture, nullptr);
                ASSERT_NE(box, nullptr);
                auto span = [](const DRAW_RECORD& r, float VERTEX::*axis) {
                    return std::pair{std::min(r.corners[0].*axis, r.corners[2].*axis),
                                     std::max(r.corners[0].*axis, r.corners[2].*axis)};
                };
                const auto [pictureTop, pictureBottom] = span(*picture, &VERTEX::y);
                const auto [pictureLeft, pictureRight] = span(*picture, &VERTEX::x);
                const auto [boxTop, boxBottom] = span(*box, &VERTEX::y);
                const auto [boxLeft, boxRight] = span(*box, &VERTEX::x);
                const bool apart = boxBottom <= pictureTop || boxTop >= pictureBottom ||
                                   boxRight <= pictureLeft || boxLeft >= pictureRight;
                EXPECT_TRUE(apart) << "box " << boxLeft << "," << boxTop << "-" << boxRight << ","
                                   << boxBottom << " picture " << pictureLeft << "," << pictureTop << "-"
                                   << pictureRight << "," << pictureBottom;
                EXPECT_GE(boxLeft, 0.0f);
                EXPECT_GE(boxTop, 0.0f);
                EXPECT_LE(boxRight, static_cast<float>(W));
                EXPECT_LE(boxBottom, static_cast<float>(H));
                screen.EndDraw();
                screen.Mouse(0, 0);
                owner.sprite.Update(0, 0);
            }
        }
    }
}

// Player names: the name box takes every letter a player expects, accented Latin included,
// and every character it takes has a glyph in both fonts that draw names (the box with the
// big font, the greeting and the lists with the main one).
TEST_F(DataSet, EveryCharacterTheNameBoxTakesHasAGlyphInTheFontsThatDrawNames) {
    DATA_SCREEN screen;
    ASSERT_NO_FATAL_FAILURE(screen.Open());
    iSys.packPath = chFontsPack;
    iSys.packPass = PackPassword();
    FONT big(chBigFont);
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;
    ASSERT_FALSE(big.glyphs.empty());
    ZTEXTBOX box("no-frame.png", &big);
    auto takes = [&box](char16_t c) {
        box.Clear();
        box.Append(std::u16string(1, c));
        return box.text.size() == 1;
    };
    std::u16string letters = u"AZaz09-_АЯаяЁё";
    for (char16_t c = 0xC0; c <= 0x17F; ++c)
        if (c != u'×' && c != u'÷') letters.push_back(c);
    for (char16_t c : letters)
        EXPECT_TRUE(takes(c)) << "refuses " << int(c);
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        if (!takes(char16_t(c))) continue;
        EXPECT_TRUE(big.HasGlyph(int(c)) && screen.font->HasGlyph(int(c))) << "no glyph for " << int(c);
    }
}

// An installed game must not write beside its data: the set carries the built-in tables.
TEST_F(DataSet, TheTablesAreTheBuiltInOnesAndTheLogosAreLoose) {
    EXPECT_EQ(ReadFile("resource.xml"), DefaultResourceText());
    EXPECT_EQ(ReadFile("config.xml"), DefaultConfigText());
    EXPECT_EQ(ReadFile("strings.xml"), DefaultStringsText());
    for (const char* logo : {"logo1.png", "logo2.png"}) {
        std::string bytes = ReadFile(logo);
        SDL_Surface* s = Decode(bytes);
        EXPECT_NE(s, nullptr) << logo;
        if (s) SDL_FreeSurface(s);
    }
}

TEST_F(DataSet, TwoBuildsGiveTheSameBytes) {
    std::string again = MakeTempDir("again");
    ASSERT_TRUE(RunBuilder(again, std::string(chGuiPack) + " " + chFontsPack + " " + chLowPack));
    for (const char* pack : {chGuiPack, chFontsPack, chLowPack})
        EXPECT_EQ(ReadFile(fs::path(outDir) / pack), ReadFile(fs::path(again) / pack)) << pack;
    std::error_code ec;
    fs::remove_all(again, ec);
}

} // namespace
