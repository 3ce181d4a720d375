#include "GAME/tables/DataSetCheck.h"
#include <pugixml.hpp>
#include <sys/stat.h>
#include <algorithm>
#include <initializer_list>
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/ResourceTable.h"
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

// resource.xml as the tables read it: whole, and naming every pack, font, texture and sound.
// A missing one was replaced by the built-in table, which is.
bool CheckResourceFile(std::string& line, std::string& text) {
    const std::string path = "resource.xml";
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return true;
    pugi::xml_document doc;
    if (!LoadDataFile(doc, path, "the resource table " + path, MAX_TABLE_BYTES, line, text)) return false;
    const RESOURCE_FAULT fault = FindResourceFault(doc);
    const std::string head = "the resource table " + path + " ";
    switch (fault.kind) {
    case RESOURCE_FAULT::NONE:
        return true;
    case RESOURCE_FAULT::NO_SECTION:
        line = head + "lacks the section " + fault.entry;
        text = "В файле " + path + " нет раздела " + fault.entry + ".";
        break;
    case RESOURCE_FAULT::NO_ELEMENT:
        line = head + "lacks the entry " + fault.entry;
        text = "В файле " + path + " нет записи " + fault.entry + ".";
        break;
    case RESOURCE_FAULT::NO_VAR:
        line = head + "gives no var for " + fault.entry;
        text = "В файле " + path + " у записи " + fault.entry + " нет значения var.";
        break;
    case RESOURCE_FAULT::EMPTY_VAR:
        line = head + "gives an empty var for " + fault.entry;
        text = "В файле " + path + " у записи " + fault.entry + " пустое значение var.";
        break;
    }
    return false;
}

// The book: readable. An empty one is a book still: its pages are simply empty.
bool CheckBook(std::string& line, std::string& text) {
    const std::string path = "pzls.xml";
    pugi::xml_document doc;
    return LoadDataFile(doc, path, "the book " + path, MAX_BOOK_BYTES, line, text);
}

// Each font description: readable, naming its page image.
bool CheckFonts(std::string& line, std::string& text) {
    const std::pair<const char*, const char*> fonts[] = {{"font_loading", chFontLoading},
                                                         {"font", chFont},
                                                         {"big_font", chBigFont},
                                                         {"font_expense", chFontExpense}};
    for (const auto& [label, file] : fonts) {
        const std::string path = file ? file : "";
        const std::string what = "the font description " + path + " (" + label + ")";
        pugi::xml_document doc;
        if (!LoadDataFile(doc, path, what, FONT::MAX_FILE_BYTES, line, text)) return false;
        if (*XmlAttrText(doc.first_child().child("pages").first_child(), "file") == '\0') {
            line = what + " names no page image";
            text = "Файл " + path + " не называет картинку шрифта.";
            return false;
        }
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
    packs.push_back({"pre_pack", chPrePack, {}});
    packs.push_back({"low_pack", chLowPack, {}});
    return packs;
}

bool CheckDataSet(std::string& line, std::string& text) {
    if (!CheckResourceFile(line, text) || !CheckBook(line, text) || !CheckFonts(line, text)) return false;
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
            if (++count <= 3) absent += (absent.empty() ? "" : ", ") + entry;
        }
        if (count == 0) continue;
        const std::string more = count > 3 ? std::to_string(count - 3) : "";
        line = "the pack " + pack.path + " (" + pack.label + ") lacks " + absent +
               (more.empty() ? "" : " and " + more + " more");
        text =
            "В пакете " + pack.path + " нет файлов: " + absent + (more.empty() ? "" : " и ещё " + more) + ".";
        return false;
    }
    return true;
}
