#include "GAME/tables/DataSetCheck.h"
#include <pugixml.hpp>
#include <sys/stat.h>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <unordered_set>
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/DataFolder.h"
#include "ST/Font.h"
#include "ST/PackListing.h"
#include "ST/XmlValues.h"

namespace {

// Loads a file of the data set as the game reads it, with its bound. `what` names it in the
// English line, as "the book pzls.xml". False, with `line` and `text` saying what is wrong,
// where the game would read nothing or only a part of it.
bool LoadDataFile(pugi::xml_document& doc, const std::string& path, const std::string& what, size_t bound,
                  std::string& line, std::string& text) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        line = what + " is missing";
        text = "Нет файла " + path + ".";
        return false;
    }
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > bound) {
        line = what + " is larger than its bound of " + std::to_string(bound) + " bytes";
        text = "Файл " + path + " слишком велик: больше " + std::to_string(bound) + " байт.";
        return false;
    }
    const pugi::xml_parse_result parsed = XmlLoadFile(doc, path.c_str(), bound);
    if (!parsed) {
        line = what + " cannot be read: it is cut short or damaged (" + parsed.description() +
               (parsed.offset > 0 ? " at byte " + std::to_string(parsed.offset) : std::string()) + ")";
        text = "Файл " + path + " не читается: он обрезан или повреждён.";
        return false;
    }
    return true;
}

// A table as its reader reads it: whole, and giving every value the game reads. A missing
// one is read from the built-in bytes, which are.
bool CheckTableFile(const std::string& path, const std::string& kind,
                    TABLE_FAULT (*find)(const pugi::xml_document&), std::string& line, std::string& text) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return true;
    const std::string what = kind + " " + path;
    pugi::xml_document doc;
    if (!LoadDataFile(doc, path, what, MAX_TABLE_BYTES, line, text)) return false;
    const TABLE_FAULT fault = find(doc);
    if (fault.kind == TABLE_FAULT::NONE) return true;
    // Each fault's words for the log and for the box, around the entry's name.
    struct WORDS {
        const char *log, *boxBefore, *boxAfter;
    };
    static const WORDS words[] = {
        {"", "", ""},
        {"lacks the section ", "нет раздела ", "."},
        {"lacks the entry ", "нет записи ", "."},
        {"gives no var for ", "у записи ", " нет значения var."},
        {"gives an empty var for ", "у записи ", " пустое значение var."},
        {"gives no decimal number for ", "у записи ", " значение var не десятичное число."},
        {"gives a text that is not UTF-8 for ", "у записи ", " текст не в кодировке UTF-8."},
    };
    static_assert(std::size(words) == TABLE_FAULT::KINDS, "one row per fault kind");
    const WORDS& w = words[fault.kind];
    line = what + " " + w.log + fault.entry;
    text = "В файле " + path + " " + w.boxBefore + fault.entry + w.boxAfter;
    return false;
}

bool CheckTables(std::string& line, std::string& text) {
    return CheckTableFile("resource.xml", "the resource table", FindResourceFault, line, text) &&
           CheckTableFile("config.xml", "the configuration table", FindConfigFault, line, text) &&
           CheckTableFile("strings.xml", "the string table", FindStringFault, line, text);
}

// The book: readable. An empty one is a book still: its pages are simply empty.
bool CheckBook(std::string& line, std::string& text) {
    const std::string path = "pzls.xml";
    pugi::xml_document doc;
    return LoadDataFile(doc, path, "the book " + path, MAX_BOOK_BYTES, line, text);
}

// The characters, in UTF-8, that the interface's fonts draw: both alphabets, the digits and
// every sign of the built-in texts.
std::string InterfaceCharacters() {
    std::string all;
    for (char c = 'A'; c <= 'Z'; ++c)
        all += {c, char(c + ('a' - 'A'))};
    all += "0123456789АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    return all + BuiltInTexts();
}

// The characters of `needed` (UTF-8) that the font description lacks, each once, read as the
// font reads its glyphs; a control character is no glyph.
std::vector<std::string> LackedCharacters(const pugi::xml_document& doc, const std::string& needed) {
    std::unordered_set<int32_t> held;
    const pugi::xml_node chars = doc.first_child().child("chars");
    for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling("char"))
        held.insert(XmlAttrInt(c, "id"));
    std::vector<std::string> lacked;
    for (size_t i = 0; i < needed.size();) {
        size_t end = i + 1;
        while (end < needed.size() && (static_cast<unsigned char>(needed[end]) & 0xC0) == 0x80)
            ++end;
        const std::string character = needed.substr(i, end - i);
        i = end;
        const std::u16string code = FONT::Utf8ToUtf16(character.c_str());
        if (code.empty() || code[0] < u' ' || held.count(code[0])) continue;
        if (std::find(lacked.begin(), lacked.end(), character) == lacked.end()) lacked.push_back(character);
    }
    return lacked;
}

// Each font description: readable, naming its page image and holding a glyph for every
// character the game draws with it.
bool CheckFonts(std::string& line, std::string& text) {
    const std::string interface = InterfaceCharacters();
    // The join score, as "+12".
    const std::string score = "+0123456789";
    const struct {
        const char* label;
        const char* file;
        const std::string& needed;
    } fonts[] = {{"font_loading", chFontLoading, interface},
                 {"font", chFont, interface},
                 {"big_font", chBigFont, interface},
                 {"font_expense", chFontExpense, score}};
    for (const auto& [label, file, needed] : fonts) {
        const std::string path = file ? file : "";
        const std::string what = "the font description " + path + " (" + label + ")";
        pugi::xml_document doc;
        if (!LoadDataFile(doc, path, what, FONT::MAX_FILE_BYTES, line, text)) return false;
        if (*XmlAttrText(doc.first_child().child("pages").first_child(), "file") == '\0') {
            line = what + " names no page image";
            text = "Файл " + path + " не называет картинку шрифта.";
            return false;
        }
        const std::vector<std::string> lacked = LackedCharacters(doc, needed);
        if (lacked.empty()) continue;
        // A few say enough, quoted so that a space shows; the count says the rest.
        std::string logSome, boxSome;
        for (size_t k = 0; k < lacked.size() && k < 3; ++k) {
            logSome += (k ? ", \"" : "\"") + lacked[k] + "\"";
            boxSome += (k ? ", «" : "«") + lacked[k] + "»";
        }
        const std::string more = lacked.size() > 3 ? std::to_string(lacked.size() - 3) : "";
        line = what + " lacks the characters " + logSome + (more.empty() ? "" : " and " + more + " more");
        text = "В файле " + path + " нет знаков " + boxSome + (more.empty() ? "" : " и ещё " + more) + ".";
        return false;
    }
    return true;
}

std::vector<std::string> Names(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        if (n && *n) out.emplace_back(n);
    return out;
}

// The page image a font description names; empty when the description cannot be read (the
// font's own loading says so).
std::string FontPage(const char* description) {
    pugi::xml_document doc;
    if (!description || !*description || !XmlLoadFile(doc, description, FONT::MAX_FILE_BYTES)) return "";
    return XmlAttrText(doc.first_child().child("pages").first_child(), "file");
}

// The thumbnails (adrSm, the pre pack) and pictures (adrFm, the low pack) the book names, each
// once, in the book's order; an attribute the book leaves out names the empty entry.
void BookPictures(std::vector<std::string>& thumbnails, std::vector<std::string>& pictures) {
    pugi::xml_document doc;
    if (!XmlLoadFile(doc, "pzls.xml", MAX_BOOK_BYTES)) return;
    // A book at its bound holds tens of thousands of pictures, most of them named again.
    std::unordered_set<std::string> seen[2];
    const auto add = [&seen](int pack, std::vector<std::string>& names, const char* name) {
        if (seen[pack].insert(name).second) names.emplace_back(name);
    };
    // As the shell reads it: the root element's elements are the categories, theirs the pictures.
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node category = root.first_child(); category; category = category.next_sibling()) {
        if (category.type() != pugi::node_element) continue;
        for (pugi::xml_node picture = category.first_child(); picture; picture = picture.next_sibling()) {
            if (picture.type() != pugi::node_element) continue;
            add(0, thumbnails, XmlAttrText(picture, "adrSm"));
            add(1, pictures, XmlAttrText(picture, "adrFm"));
        }
    }
}

} // namespace

std::vector<PACK_NEEDS> InterfaceTexturePacks() {
    std::vector<PACK_NEEDS> packs;
    packs.push_back({"loading_pack", chLoadingPack, Names({chLoadingBackground, chLoadingGear})});
    packs.push_back({"menu_pack", chMenuPack,
                     Names({chUpPanel,    chMenuPanel,     chButtonTop,   chButtonTrophy,   chButtonCompleat,
                            chButtonPlay, chButtonCut,     chButtonExit,  chButtonSettings, chBorder,
                            chPencils,    chUSBFlashDrive, chWhitePlain,  chQShadow,        chSaveDelete,
                            chNextPage,   chPrevPage,      chLinoleum,    chCursor,         chGalleryButton,
                            chROT_YES,    chROT_NO,        chChangePlayer})});
    packs.push_back(
        {"book_pack", chBookPack,
         Names({chBook1_1, chBook1_2, chBook1_3, chBook2_1, chBook2_2, chBook2_3, chBook3_1, chBook3_2,
                chBook3_3, chBook4_1, chBook4_2, chBook4_3, chBook5_1, chBook5_2, chBook5_3})});
    packs.push_back({"level_pack", chLevelPack,
                     Names({chPlayPanel, chPlayExit, chPlayFrame, chPlayHint, chPlayImage, chPlaySort,
                            chPlayMagnifer, chPlayBorder, chPlaySettings, chUpScorePunel, chFlyFrameX1,
                            chFlyFrameX2, chFlyFrameX3, chFlyFrameClose})});
    packs.push_back({"pocket_pack", chPocketPack,
                     Names({chPocketButton, chPocket1_1, chPocket1_2, chPocket2_1, chPocket2_2})});
    packs.push_back({"effects_pack", chEffectsPack,
                     Names({chParticleSnow, chParticleBlow, chParticleBonus, chParticleIce})});
    packs.push_back({"gui_pack", chGuiPack,
                     Names({chOkButton,
                            chCancelButton,
                            chGuiFlat,
                            chSliderPlus,
                            chSliderMinus,
                            chSlider,
                            chCheckBox,
                            chGuiWindowMini,
                            chGuiWindow,
                            chTrophyBack,
                            chTrophyMagnifer,
                            chLidersBack,
                            chLidersTable,
                            chLidersUnderTable,
                            chChangePlayerBack,
                            chChangePlayerItem,
                            chChangePlayerListBack,
                            chChangePlayerEditBox,
                            chSettingsViolin,
                            chSettingsGear,
                            chSettingsFortepiano,
                            chWindowScores,
                            chWindowChangeResolution,
                            chChangePuzzleScreen,
                            chExitQuestion,
                            chSaveQuestion,
                            chChoiceColorBack,
                            chRotationText,
                            chLevelWinComplit,
                            chLevelWinReplay,
                            chAuthorBluePic,
                            chFaqMouse,
                            chFaqPocket,
                            chFaqMouse2,
                            FAST_COLLECTOR_CAPTION})});
    return packs;
}

std::vector<PACK_NEEDS> PacksTheGameReads() {
    std::vector<PACK_NEEDS> packs = InterfaceTexturePacks();
    // Every trophy shows at least its first level, dimmed until earned.
    PACK_NEEDS trophies{"trofei_pack", chTrofeiPack, Names({chTrophyLord})};
    for (const char* base : {chTrophyCollector, chTrophyJigsawMaster, chTrophyEndurence, chTrophyMeditation,
                             chTrophyInconstancy, chTrophySage})
        if (base && *base) trophies.entries.push_back(std::string(base) + "1" + chTrophyFileExtemsion);
    packs.push_back(trophies);
    PACK_NEEDS fonts{"fonts_pack", chFontsPack, {}};
    for (const char* description : {chFontLoading, chFont, chBigFont, chFontExpense}) {
        const std::string page = FontPage(description);
        // Two fonts may share a description, and so its page.
        if (!page.empty() &&
            std::find(fonts.entries.begin(), fonts.entries.end(), page) == fonts.entries.end())
            fonts.entries.push_back(page);
    }
    packs.push_back(fonts);
    packs.push_back({"music_pack", chMusicPack,
                     Names({chSndButtonDisabled,
                            chSndButtonOver,
                            chSndButtonPlayPress,
                            chSndButtonPress,
                            chSndClosePocket,
                            chSndElementArrive,
                            chSndElementConnectionHigh,
                            chSndElementConnectionMed,
                            chSndElementConnectionLow,
                            chSndElementPickup,
                            chSndElementPut,
                            chSndElementRotation,
                            chSndElementRotationWrong,
                            chSndGame01,
                            chSndGame02,
                            chSndGroupsArrive,
                            chSndGuiClick,
                            chSndLevelWin,
                            chSndPuzzleOver,
                            chSndPuzzleSelection,
                            chSndToolsHint,
                            chSndToolsSort,
                            chSndUsePocket,
                            chSndWindowClose,
                            chSndWindowOpen,
                            chSndToolsOn,
                            chSndToolsOff})});
    PACK_NEEDS thumbnails{"pre_pack", chPrePack, {}, true};
    PACK_NEEDS pictures{"low_pack", chLowPack, {}, true};
    BookPictures(thumbnails.entries, pictures.entries);
    packs.push_back(thumbnails);
    packs.push_back(pictures);
    return packs;
}

bool CheckDataSet(std::string& line, std::string& text) {
    if (!CheckTables(line, text) || !CheckBook(line, text) || !CheckFonts(line, text)) return false;
    for (const PACK_NEEDS& pack : PacksTheGameReads()) {
        const PACK_LISTING listing = ListPack(pack.path);
        if (listing.state == PACK_LISTING::MISSING) {
            line = "the pack " + pack.path + " (" + pack.label + ") is missing";
            text = "Нет пакета " + pack.path + ".";
            return false;
        }
        if (listing.state == PACK_LISTING::UNREADABLE) {
            line =
                "the pack " + pack.path + " (" + pack.label + ") cannot be read: it is cut short or damaged";
            text = "Пакет " + pack.path + " не читается: он обрезан или повреждён.";
            return false;
        }
        std::string absent;
        int count = 0;
        for (const std::string& entry : pack.entries) {
            if (listing.names.count(entry)) continue;
            // A few names say enough; the count says the rest.
            if (++count <= 3) absent += (absent.empty() ? "" : ", ") + (entry.empty() ? "\"\"" : entry);
        }
        if (count == 0) continue;
        const std::string more = count > 3 ? std::to_string(count - 3) : "";
        line = "the pack " + pack.path + " (" + pack.label + ") lacks " + absent +
               (more.empty() ? "" : " and " + more + " more") +
               (pack.namedByBook ? ", named by the book pzls.xml" : "");
        text = "В пакете " + pack.path + " нет файлов" +
               (pack.namedByBook ? ", которые называет книга pzls.xml" : "") + ": " + absent +
               (more.empty() ? "" : " и ещё " + more) + ".";
        return false;
    }
    return true;
}
