/*
 * Maps resource.xml onto the global resource names through one table that drives three passes.
 * DefaultResourceText builds the built-in document from it, FindResourceFault checks a loaded
 * document against it, and ReadResourceTable fills the globals from it. Each RESOURCE_GROUP names
 * a child of the root and says how its values are found. Each RESOURCE_ENTRY ties an element label
 * and a built-in var (and, for fonts, a built-in space) to the global it fills. The checker and
 * the reader walk the same groups in the same order by the same rules, so a document the checker
 * passes gives every RESOURCE_ROOT entry a non-empty var.
 */
#include "GAME/tables/ResourceTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "GAME/tables/TableText.h"
#include "ST/AtomicFile.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

// Each of these starts null and is filled by ReadEntry through the text pointer of the
// RESOURCE_ENTRY that names it, so it holds nothing from the table until ReadResourceTable has
// run.
const char* chProgressFile = nullptr;
const char* chBigFont = nullptr;
// The big font's letter spacing, read from the space attribute of the first child of fonts and
// kept within plus or minus MAX_FONT_SPACE; the built-in file gives -8.
int32_t iBigFontSpace = 0;
const char* chFont = nullptr;
int32_t iFontSpace = 0;
const char* chFontLoading = nullptr;
int32_t iFontLoadingSpace = 0;
const char* chFontExpense = nullptr;
int32_t iFontExpenseSpace = 0;
const char* chLoadingPack = nullptr;
const char* chMenuPack = nullptr;
const char* chBookPack = nullptr;
const char* chLevelPack = nullptr;
const char* chPocketPack = nullptr;
const char* chGuiPack = nullptr;
const char* chTrofeiPack = nullptr;
const char* chEffectsPack = nullptr;
const char* chFontsPack = nullptr;
const char* chMusicPack = nullptr;
const char* chPrePack = nullptr;
const char* chLowPack = nullptr;
const char* chHiPack = nullptr;
const char* chMidPack = nullptr;
const char* chUpPanel = nullptr;
const char* chMenuPanel = nullptr;
const char* chButtonTop = nullptr;
const char* chButtonTrophy = nullptr;
const char* chButtonCompleat = nullptr;
const char* chButtonPlay = nullptr;
const char* chButtonCut = nullptr;
const char* chButtonExit = nullptr;
const char* chButtonSettings = nullptr;
const char* chBorder = nullptr;
const char* chPencils = nullptr;
const char* chUSBFlashDrive = nullptr;
const char* chWhitePlain = nullptr;
const char* chQShadow = nullptr;
const char* chSaveDelete = nullptr;
const char* chNextPage = nullptr;
const char* chPrevPage = nullptr;
const char* chLinoleum = nullptr;
const char* chBook1_1 = nullptr;
const char* chBook1_2 = nullptr;
const char* chBook1_3 = nullptr;
const char* chBook2_1 = nullptr;
const char* chBook2_2 = nullptr;
const char* chBook2_3 = nullptr;
const char* chBook3_1 = nullptr;
const char* chBook3_2 = nullptr;
const char* chBook3_3 = nullptr;
const char* chBook4_1 = nullptr;
const char* chBook4_2 = nullptr;
const char* chBook4_3 = nullptr;
const char* chBook5_1 = nullptr;
const char* chBook5_2 = nullptr;
const char* chBook5_3 = nullptr;
const char* chParticleSnow = nullptr;
const char* chParticleBlow = nullptr;
const char* chParticleBonus = nullptr;
const char* chParticleIce = nullptr;
const char* chCursor = nullptr;
const char* chGalleryButton = nullptr;
const char* chOkButton = nullptr;
const char* chCancelButton = nullptr;
const char* chGuiFlat = nullptr;
const char* chSliderPlus = nullptr;
const char* chSliderMinus = nullptr;
const char* chSlider = nullptr;
const char* chCheckBox = nullptr;
const char* chGuiWindowMini = nullptr;
const char* chGuiWindow = nullptr;
const char* chTrophyBack = nullptr;
const char* chTrophyMagnifer = nullptr;
// Its built-in value is an extension alone, ".png", while the built-in values of collector through
// sage carry none and lord's carries ".png".
const char* chTrophyFileExtemsion = nullptr;
const char* chTrophyCollector = nullptr;
const char* chTrophyJigsawMaster = nullptr;
const char* chTrophyEndurence = nullptr;
const char* chTrophyMeditation = nullptr;
const char* chTrophyInconstancy = nullptr;
const char* chTrophySage = nullptr;
const char* chTrophyLord = nullptr;
const char* chLidersBack = nullptr;
const char* chLidersTable = nullptr;
const char* chLidersUnderTable = nullptr;
const char* chChangePlayerBack = nullptr;
const char* chChangePlayerItem = nullptr;
const char* chChangePlayerListBack = nullptr;
const char* chChangePlayerEditBox = nullptr;
const char* chSettingsViolin = nullptr;
const char* chSettingsGear = nullptr;
const char* chSettingsFortepiano = nullptr;
const char* chWindowScores = nullptr;
const char* chWindowChangeResolution = nullptr;
const char* chChangePuzzleScreen = nullptr;
const char* chExitQuestion = nullptr;
const char* chSaveQuestion = nullptr;
const char* chChoiceColorBack = nullptr;
const char* chUpScorePunel = nullptr;
const char* chChangePlayer = nullptr;
const char* chRotationText = nullptr;
const char* chPlayPanel = nullptr;
const char* chPlayExit = nullptr;
const char* chPlayFrame = nullptr;
const char* chPlayHint = nullptr;
const char* chPlayImage = nullptr;
const char* chPlaySort = nullptr;
const char* chPlayMagnifer = nullptr;
const char* chPlayBorder = nullptr;
const char* chPlaySettings = nullptr;
const char* chFlyFrameX1 = nullptr;
const char* chFlyFrameX2 = nullptr;
const char* chFlyFrameX3 = nullptr;
const char* chFlyFrameClose = nullptr;
const char* chPocketButton = nullptr;
const char* chPocket2_1 = nullptr;
const char* chPocket1_2 = nullptr;
const char* chPocket1_1 = nullptr;
const char* chPocket2_2 = nullptr;
const char* chLevelWinComplit = nullptr;
const char* chLevelWinReplay = nullptr;
const char* chROT_YES = nullptr;
const char* chROT_NO = nullptr;
const char* chLoadingBackground = nullptr;
const char* chLoadingGear = nullptr;
const char* chAuthorBluePic = nullptr;
const char* chFaqMouse = nullptr;
const char* chFaqPocket = nullptr;
const char* chFaqMouse2 = nullptr;
const char* chSndButtonDisabled = nullptr;
const char* chSndButtonOver = nullptr;
const char* chSndButtonPlayPress = nullptr;
const char* chSndButtonPress = nullptr;
const char* chSndClosePocket = nullptr;
const char* chSndElementArrive = nullptr;
const char* chSndElementConnectionHigh = nullptr;
const char* chSndElementConnectionMed = nullptr;
const char* chSndElementConnectionLow = nullptr;
const char* chSndElementPickup = nullptr;
const char* chSndElementPut = nullptr;
const char* chSndElementRotation = nullptr;
const char* chSndElementRotationWrong = nullptr;
const char* chSndGame01 = nullptr;
const char* chSndGame02 = nullptr;
const char* chSndGroupsArrive = nullptr;
const char* chSndGuiClick = nullptr;
const char* chSndLevelWin = nullptr;
const char* chSndPuzzleOver = nullptr;
const char* chSndPuzzleSelection = nullptr;
const char* chSndToolsHint = nullptr;
const char* chSndToolsSort = nullptr;
const char* chSndUsePocket = nullptr;
const char* chSndWindowClose = nullptr;
const char* chSndWindowOpen = nullptr;
const char* chSndToolsOn = nullptr;
const char* chSndToolsOff = nullptr;
// Filled from root children named fs1 and fs2 when present; FindResourceFault never looks for
// them, so their absence does not make it report a fault.
const char* chFs1 = nullptr;
const char* chFs2 = nullptr;

namespace {

// How a root child holds its values: the first child of the root by position, a section whose
// children are read by position, or one element found by name.
enum class RESOURCE_KIND { FIRST, SECTION, SINGLE };

// One value of the table: label is the element name written into the built-in file and used in
// fault reports, value is the var written there, and text is the global that the var read back
// goes to.
struct RESOURCE_ENTRY {
    const char* label;
    const char* value;
    const char** text;
    // The spacing global of a font entry, null for every other entry; only when it is set is a
    // space attribute written (as spaceValue) and read.
    int32_t* space;
    int32_t spaceValue;
};

// name is the root child the group lives under; entries are taken in array order, which for a
// SECTION is the order its children must have in the file.
struct RESOURCE_GROUP {
    const char* name;
    RESOURCE_KIND kind;
    std::span<const RESOURCE_ENTRY> entries;
};

// A FIRST group: the reader takes the root's first child whatever its tag, so this entry has to
// stay the first one DefaultResourceText writes.
const RESOURCE_ENTRY PROGRESS_FILE_ENTRIES[] = {
    {"progress_file", "Progress.xml", &chProgressFile, nullptr, 0},
};
// Only these entries carry a spacing global; spaceValue becomes the space attribute in the
// built-in file, e.g. big_font is written with var "Font_big.fnt" and space "-8".
const RESOURCE_ENTRY FONTS_ENTRIES[] = {
    {"big_font", "Font_big.fnt", &chBigFont, &iBigFontSpace, -8},
    {"font", "PuzzleComix.fnt", &chFont, &iFontSpace, -6},
    {"font_loading", "Font_big.fnt", &chFontLoading, &iFontLoadingSpace, -8},
    {"font_expense", "numbers.fnt", &chFontExpense, &iFontExpenseSpace, -8},
};
const RESOURCE_ENTRY PACKS_ENTRIES[] = {
    {"loading_pack", "DATA/loading", &chLoadingPack, nullptr, 0},
    {"menu_pack", "DATA/menu", &chMenuPack, nullptr, 0},
    {"book_pack", "DATA/book", &chBookPack, nullptr, 0},
    {"level_pack", "DATA/level", &chLevelPack, nullptr, 0},
    {"pocket_pack", "DATA/pocket", &chPocketPack, nullptr, 0},
    {"gui_pack", "DATA/gui", &chGuiPack, nullptr, 0},
    {"trofei_pack", "DATA/trofei", &chTrofeiPack, nullptr, 0},
    {"effects_pack", "DATA/effects", &chEffectsPack, nullptr, 0},
    {"fonts_pack", "DATA/fonts", &chFontsPack, nullptr, 0},
    {"music_pack", "DATA/music", &chMusicPack, nullptr, 0},
    {"pre_pack", "DATA/pre", &chPrePack, nullptr, 0},
    {"low_pack", "DATA/low", &chLowPack, nullptr, 0},
    {"hi_pack", "DATA/hi", &chHiPack, nullptr, 0},
    {"mid_pack", "DATA/mid", &chMidPack, nullptr, 0},
};
// Read by position: with up_panel deleted from a file, menu_panel's var lands in chUpPanel, each
// later value moves up one global, chLinoleum gets a null node, and FindResourceFault reports
// main_screen/linoleum as NO_ELEMENT.
const RESOURCE_ENTRY MAIN_SCREEN_ENTRIES[] = {
    {"up_panel", "up_panel.png", &chUpPanel, nullptr, 0},
    {"menu_panel", "menu_panel.png", &chMenuPanel, nullptr, 0},
    {"button_top", "top_button.png", &chButtonTop, nullptr, 0},
    {"button_trophy", "trophy_button.png", &chButtonTrophy, nullptr, 0},
    {"button_compleat", "compleate_button.png", &chButtonCompleat, nullptr, 0},
    {"button_play", "play_button.png", &chButtonPlay, nullptr, 0},
    {"button_cut", "cut_button.png", &chButtonCut, nullptr, 0},
    {"button_exit", "exit_button.png", &chButtonExit, nullptr, 0},
    {"button_settings", "settings_button.png", &chButtonSettings, nullptr, 0},
    {"border", "Border.png", &chBorder, nullptr, 0},
    {"pencils", "left_corner.png", &chPencils, nullptr, 0},
    {"USB_flash_drive", "right_corner.png", &chUSBFlashDrive, nullptr, 0},
    {"white_plain", "white_plain.png", &chWhitePlain, nullptr, 0},
    {"shadow", "QSadow.png", &chQShadow, nullptr, 0},
    {"save_delete", "button_trash.png", &chSaveDelete, nullptr, 0},
    {"next_page", "button_right.png", &chNextPage, nullptr, 0},
    {"prev_page", "button_left.png", &chPrevPage, nullptr, 0},
    {"linoleum", "lenolium.jpg", &chLinoleum, nullptr, 0},
};
const RESOURCE_ENTRY BOOK_ENTRIES[] = {
    {"b1_1", "1-1.png", &chBook1_1, nullptr, 0}, {"b1_2", "1-2.png", &chBook1_2, nullptr, 0},
    {"b1_3", "1-3.png", &chBook1_3, nullptr, 0}, {"b2_1", "2-1.png", &chBook2_1, nullptr, 0},
    {"b2_2", "2-2.png", &chBook2_2, nullptr, 0}, {"b2_3", "2-3.png", &chBook2_3, nullptr, 0},
    {"b3_1", "3-1.png", &chBook3_1, nullptr, 0}, {"b3_2", "3-2.png", &chBook3_2, nullptr, 0},
    {"b3_3", "3-3.png", &chBook3_3, nullptr, 0}, {"b4_1", "4-1.png", &chBook4_1, nullptr, 0},
    {"b4_2", "4-2.png", &chBook4_2, nullptr, 0}, {"b4_3", "4-3.png", &chBook4_3, nullptr, 0},
    {"b5_1", "5-1.png", &chBook5_1, nullptr, 0}, {"b5_2", "5-2.png", &chBook5_2, nullptr, 0},
    {"b5_3", "5-3.png", &chBook5_3, nullptr, 0},
};
const RESOURCE_ENTRY PARTICLE_ENTRIES[] = {
    {"snow", "1trackbar_but.png", &chParticleSnow, nullptr, 0},
    {"blow", "cursor_stars1.png", &chParticleBlow, nullptr, 0},
    {"bonus", "bonus.png", &chParticleBonus, nullptr, 0},
    {"ice", "ice_piece.png", &chParticleIce, nullptr, 0},
};
// For a SINGLE group the element is written under the entry's label and found by the group's name,
// so the two must stay equal, as they do in each SINGLE group here.
const RESOURCE_ENTRY CURSOR_ENTRIES[] = {
    {"cursor", "Cursor.png", &chCursor, nullptr, 0},
};
const RESOURCE_ENTRY GALLERY_BUTTON_ENTRIES[] = {
    {"gallery_button", "gallery_button.png", &chGalleryButton, nullptr, 0},
};
const RESOURCE_ENTRY GUI_ENTRIES[] = {
    {"ok_button", "button_ok.png", &chOkButton, nullptr, 0},
    {"cancel_button", "button_cancel.png", &chCancelButton, nullptr, 0},
    {"flat", "button_flat.png", &chGuiFlat, nullptr, 0},
    {"slider_plus", "slider_right.png", &chSliderPlus, nullptr, 0},
    {"slider_minus", "slider_left.png", &chSliderMinus, nullptr, 0},
    {"slider", "slider_3.png", &chSlider, nullptr, 0},
    {"check_box", "checkbox_button.png", &chCheckBox, nullptr, 0},
    {"window_mini", "window_mini.png", &chGuiWindowMini, nullptr, 0},
    {"window", "window_standart.png", &chGuiWindow, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_TROPHY_ENTRIES[] = {
    {"back", "trofi_fon.png", &chTrophyBack, nullptr, 0},
    {"magnifer", "zoom.png", &chTrophyMagnifer, nullptr, 0},
    {"file_extemsion", ".png", &chTrophyFileExtemsion, nullptr, 0},
    {"collector", "trofi_sobiratel", &chTrophyCollector, nullptr, 0},
    {"jigsaw_master", "trofi_master", &chTrophyJigsawMaster, nullptr, 0},
    {"endurence", "trofi_terpenie", &chTrophyEndurence, nullptr, 0},
    {"meditation", "trofi_meditaciya", &chTrophyMeditation, nullptr, 0},
    {"inconstancy", "trofi_nepostoyanstvo", &chTrophyInconstancy, nullptr, 0},
    {"sage", "trofi_mudrec", &chTrophySage, nullptr, 0},
    {"lord", "trofi_povelitel.png", &chTrophyLord, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_LIDERS_ENTRIES[] = {
    {"back", "liderboard_fon.png", &chLidersBack, nullptr, 0},
    {"table", "liderboard_tablica.png", &chLidersTable, nullptr, 0},
    {"under_table", "under_table.png", &chLidersUnderTable, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_CHANGE_PLAYER_ENTRIES[] = {
    {"back", "players_fon.png", &chChangePlayerBack, nullptr, 0},
    {"item", "players_stroke.png", &chChangePlayerItem, nullptr, 0},
    {"list_back", "Names_back.jpg", &chChangePlayerListBack, nullptr, 0},
    {"edit_box", "edit_name_box.png", &chChangePlayerEditBox, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_SETTINGS_ENTRIES[] = {
    {"violin", "violin.png", &chSettingsViolin, nullptr, 0},
    {"gear", "gear.png", &chSettingsGear, nullptr, 0},
    {"fortepiano", "fortepiano.png", &chSettingsFortepiano, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_SCORES_ENTRIES[] = {
    {"window_scores", "score_fon.png", &chWindowScores, nullptr, 0},
};
const RESOURCE_ENTRY WINDOW_CHANGE_RESOLUTION_ENTRIES[] = {
    {"window_change_resolution", "select_fon.png", &chWindowChangeResolution, nullptr, 0},
};
const RESOURCE_ENTRY CHANGE_PUZZLE_SCREEN_ENTRIES[] = {
    {"change_puzzle_screen", "check_rotate.png", &chChangePuzzleScreen, nullptr, 0},
};
const RESOURCE_ENTRY EXIT_QUESTION_ENTRIES[] = {
    {"exit_question", "ExitQ.png", &chExitQuestion, nullptr, 0},
};
const RESOURCE_ENTRY SAVE_QUESTION_ENTRIES[] = {
    {"save_question", "window_save_fon.png", &chSaveQuestion, nullptr, 0},
};
const RESOURCE_ENTRY CHOICE_COLOR_BACK_ENTRIES[] = {
    {"choice_color_back", "window_standart_2_2.png", &chChoiceColorBack, nullptr, 0},
};
const RESOURCE_ENTRY UP_SCORE_PUNEL_ENTRIES[] = {
    {"up_score_punel", "score_panel.png", &chUpScorePunel, nullptr, 0},
};
const RESOURCE_ENTRY CHANGE_PLAYER_ENTRIES[] = {
    {"change_player", "change_player.png", &chChangePlayer, nullptr, 0},
};
const RESOURCE_ENTRY ROTATION_TEXT_ENTRIES[] = {
    {"rotation_text", "rotation_text.png", &chRotationText, nullptr, 0},
};
const RESOURCE_ENTRY PLAY_PANEL_ENTRIES[] = {
    {"panel", "PlayPanel.png", &chPlayPanel, nullptr, 0},
    {"exit", "exit_button.png", &chPlayExit, nullptr, 0},
    {"frame", "button_ghost.png", &chPlayFrame, nullptr, 0},
    {"hint", "button_hint.png", &chPlayHint, nullptr, 0},
    {"image", "button_image.png", &chPlayImage, nullptr, 0},
    {"sort", "button_sort.png", &chPlaySort, nullptr, 0},
    {"magnifer", "button_magnifier.png", &chPlayMagnifer, nullptr, 0},
    {"border", "button_border.png", &chPlayBorder, nullptr, 0},
    {"settings", "settings_button.png", &chPlaySettings, nullptr, 0},
};
const RESOURCE_ENTRY FLY_FRAME_ENTRIES[] = {
    {"x1", "x1_button.png", &chFlyFrameX1, nullptr, 0},
    {"x2", "x2_button.png", &chFlyFrameX2, nullptr, 0},
    {"x3", "x3_button.png", &chFlyFrameX3, nullptr, 0},
    {"close", "close_button.png", &chFlyFrameClose, nullptr, 0},
};
// The order p2_1, p1_2, p1_1, p2_2 is the order of the children in the file; sorting this array
// would hand the values of existing files to other globals.
const RESOURCE_ENTRY POCKET_ENTRIES[] = {
    {"button", "button_pocket.png", &chPocketButton, nullptr, 0},
    {"p2_1", "pocket2-1.png", &chPocket2_1, nullptr, 0},
    {"p1_2", "pocket1-2.png", &chPocket1_2, nullptr, 0},
    {"p1_1", "pocket1-1.png", &chPocket1_1, nullptr, 0},
    {"p2_2", "pocket2-2.png", &chPocket2_2, nullptr, 0},
};
const RESOURCE_ENTRY LEVEL_WIN_ENTRIES[] = {
    {"complit", "complit_tablica.png", &chLevelWinComplit, nullptr, 0},
    {"replay", "button_replay.png", &chLevelWinReplay, nullptr, 0},
    {"rot_yes", "complit_rotation.png", &chROT_YES, nullptr, 0},
    {"rot_no", "complit_no_rotation.png", &chROT_NO, nullptr, 0},
};
const RESOURCE_ENTRY LOADING_SCREEN_ENTRIES[] = {
    {"background", "loadwin.png", &chLoadingBackground, nullptr, 0},
    {"gear", "Loading.png", &chLoadingGear, nullptr, 0},
};
// A section with one child: written as author_screen holding blue_pic and read by position like
// any section, not by name like a SINGLE group.
const RESOURCE_ENTRY AUTHOR_SCREEN_ENTRIES[] = {
    {"blue_pic", "avtor_fon.png", &chAuthorBluePic, nullptr, 0},
};
const RESOURCE_ENTRY FAQ_SCREEN_ENTRIES[] = {
    {"mouse", "windows_FAQ_fon2.png", &chFaqMouse, nullptr, 0},
    {"pocket", "windows_FAQ_fon1.png", &chFaqPocket, nullptr, 0},
    {"mouse_2", "windows_FAQ_fon3.png", &chFaqMouse2, nullptr, 0},
};
const RESOURCE_ENTRY SOUND_ENTRIES[] = {
    {"button_disabled", "button_disabled.ogg", &chSndButtonDisabled, nullptr, 0},
    {"button_over", "button_over.ogg", &chSndButtonOver, nullptr, 0},
    {"button_play_press", "button_play_press.ogg", &chSndButtonPlayPress, nullptr, 0},
    {"button_press", "button_press.ogg", &chSndButtonPress, nullptr, 0},
    {"close_pocket", "close_pocket.ogg", &chSndClosePocket, nullptr, 0},
    {"element_arrive", "element_arrive.ogg", &chSndElementArrive, nullptr, 0},
    {"element_connection_high", "element_connection_high.ogg", &chSndElementConnectionHigh, nullptr, 0},
    {"element_connection_med", "element_connection_med.ogg", &chSndElementConnectionMed, nullptr, 0},
    {"element_connection_low", "element_connection_low.ogg", &chSndElementConnectionLow, nullptr, 0},
    {"element_pickup", "element_pickup.ogg", &chSndElementPickup, nullptr, 0},
    {"element_put", "element_put.ogg", &chSndElementPut, nullptr, 0},
    {"element_rotation", "element_rotation.ogg", &chSndElementRotation, nullptr, 0},
    {"element_rotation_wrong", "element_rotation_wrong.ogg", &chSndElementRotationWrong, nullptr, 0},
    {"game_01", "game_01.ogg", &chSndGame01, nullptr, 0},
    {"game_02", "game_02.ogg", &chSndGame02, nullptr, 0},
    {"groups_arrive", "groups_arrive.ogg", &chSndGroupsArrive, nullptr, 0},
    {"gui_click", "gui_click.ogg", &chSndGuiClick, nullptr, 0},
    {"level_win", "level_win.ogg", &chSndLevelWin, nullptr, 0},
    {"puzzle_over", "puzzle_over.ogg", &chSndPuzzleOver, nullptr, 0},
    {"puzzle_selection", "puzzle_selection.ogg", &chSndPuzzleSelection, nullptr, 0},
    {"tools_hint", "tools_hint.ogg", &chSndToolsHint, nullptr, 0},
    {"tools_sort", "tools_sort.ogg", &chSndToolsSort, nullptr, 0},
    {"use_pocket", "use_pocket.ogg", &chSndUsePocket, nullptr, 0},
    {"window_close", "window_close.ogg", &chSndWindowClose, nullptr, 0},
    {"window_open", "window_open.ogg", &chSndWindowOpen, nullptr, 0},
    {"tools_on", "tools_on.ogg", &chSndToolsOn, nullptr, 0},
    {"tools_off", "tools_off.ogg", &chSndToolsOff, nullptr, 0},
};

// This order is the order of the root's children in the built-in file and the order of the checks,
// so the fault reported is the one in the earliest group; progress_file must stay first for its
// FIRST rule.
const RESOURCE_GROUP RESOURCE_ROOT[] = {
    {"progress_file", RESOURCE_KIND::FIRST, PROGRESS_FILE_ENTRIES},
    {"fonts", RESOURCE_KIND::SECTION, FONTS_ENTRIES},
    {"packs", RESOURCE_KIND::SECTION, PACKS_ENTRIES},
    {"main_screen", RESOURCE_KIND::SECTION, MAIN_SCREEN_ENTRIES},
    {"book", RESOURCE_KIND::SECTION, BOOK_ENTRIES},
    {"particle", RESOURCE_KIND::SECTION, PARTICLE_ENTRIES},
    {"cursor", RESOURCE_KIND::SINGLE, CURSOR_ENTRIES},
    {"gallery_button", RESOURCE_KIND::SINGLE, GALLERY_BUTTON_ENTRIES},
    {"gui", RESOURCE_KIND::SECTION, GUI_ENTRIES},
    {"window_trophy", RESOURCE_KIND::SECTION, WINDOW_TROPHY_ENTRIES},
    {"window_liders", RESOURCE_KIND::SECTION, WINDOW_LIDERS_ENTRIES},
    {"window_change_player", RESOURCE_KIND::SECTION, WINDOW_CHANGE_PLAYER_ENTRIES},
    {"window_settings", RESOURCE_KIND::SECTION, WINDOW_SETTINGS_ENTRIES},
    {"window_scores", RESOURCE_KIND::SINGLE, WINDOW_SCORES_ENTRIES},
    {"window_change_resolution", RESOURCE_KIND::SINGLE, WINDOW_CHANGE_RESOLUTION_ENTRIES},
    {"change_puzzle_screen", RESOURCE_KIND::SINGLE, CHANGE_PUZZLE_SCREEN_ENTRIES},
    {"exit_question", RESOURCE_KIND::SINGLE, EXIT_QUESTION_ENTRIES},
    {"save_question", RESOURCE_KIND::SINGLE, SAVE_QUESTION_ENTRIES},
    {"choice_color_back", RESOURCE_KIND::SINGLE, CHOICE_COLOR_BACK_ENTRIES},
    {"up_score_punel", RESOURCE_KIND::SINGLE, UP_SCORE_PUNEL_ENTRIES},
    {"change_player", RESOURCE_KIND::SINGLE, CHANGE_PLAYER_ENTRIES},
    {"rotation_text", RESOURCE_KIND::SINGLE, ROTATION_TEXT_ENTRIES},
    {"play_panel", RESOURCE_KIND::SECTION, PLAY_PANEL_ENTRIES},
    {"fly_frame", RESOURCE_KIND::SECTION, FLY_FRAME_ENTRIES},
    {"pocket", RESOURCE_KIND::SECTION, POCKET_ENTRIES},
    {"level_win", RESOURCE_KIND::SECTION, LEVEL_WIN_ENTRIES},
    {"loading_screen", RESOURCE_KIND::SECTION, LOADING_SCREEN_ENTRIES},
    {"author_screen", RESOURCE_KIND::SECTION, AUTHOR_SCREEN_ENTRIES},
    {"faq_screen", RESOURCE_KIND::SECTION, FAQ_SCREEN_ENTRIES},
    {"sound", RESOURCE_KIND::SECTION, SOUND_ENTRIES},
};

// Read by name like the single values, but never written into the built-in file.
const RESOURCE_ENTRY UNWRITTEN_ENTRIES[] = {
    {"fs1", "", &chFs1, nullptr, 0},
    {"fs2", "", &chFs2, nullptr, 0},
};

constexpr int MAX_FONT_SPACE = 1000;

// Sets one global from node's var and, for a font, its spacing from space; node is a null node
// when the file lacks the element, and ReadResourceTable passes such nodes on without a check.
void ReadEntry(const RESOURCE_ENTRY& entry, const pugi::xml_node& node) {
    *entry.text = StoreTableText(XmlAttrText(node, "var"));
    if (entry.space) {
        // Pixels between glyphs: far beyond a screen the text arithmetic would overflow.
        const int space = XmlAttrInt(node, "space");
        *entry.space = std::clamp(space, -MAX_FONT_SPACE, MAX_FONT_SPACE);
        if (*entry.space != space) printf("resource.xml: %s space %d clamped\n", entry.label, space);
    }
    // One trace line shows that the table was read at all.
    if (entry.text == &chPencils) printf("%s  %zu\n", LogText(chPencils).c_str(), strlen(chPencils));
}

} // namespace

// Writes FIRST and SINGLE entries directly under the resource root and each SECTION as one element
// holding its entries, all in table order, e.g. resource, then progress_file with var
// "Progress.xml", then fonts holding big_font; UNWRITTEN_ENTRIES are left out.
std::string DefaultResourceText() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("resource");
    for (const RESOURCE_GROUP& group : RESOURCE_ROOT) {
        pugi::xml_node parent = root;
        if (group.kind == RESOURCE_KIND::SECTION) parent = root.append_child(group.name);
        for (const RESOURCE_ENTRY& entry : group.entries) {
            pugi::xml_node node = parent.append_child(entry.label);
            node.append_attribute("var").set_value(entry.value);
            if (entry.space) XmlAppendInt(node, "space", entry.spaceValue);
        }
    }
    // Tab-indented, with a byte order mark before the text; the same string is parsed by LoadTable
    // when resource.xml is missing and written by SaveDefaultTables.
    return XmlSaveString(doc, "\t", pugi::format_write_bom);
}

// Writes resource.xml into the working directory with the built-in bytes without looking whether
// one is there; SaveMissingTables calls it only after finding the file missing.
void SAVE_DEFAULT_RESOURCE() {
    puts("SAVE_DEFAULT_RESOURCE ...");
    // The buffer GetCurrentDir fills; its result is printed to log the folder resource.xml is
    // about to be written into.
    char dir[260] = {};
    puts(GetCurrentDir(dir));
    // The loader looks for the file afterwards and reads the built-in bytes when it is missing.
    (void)WriteFileAtomic("resource.xml", DefaultResourceText());
    puts("SAVE_DEFAULT_RESOURCE   OK");
}

// Checks exactly what ReadResourceTable will read and stops at the first fault: a missing element,
// a missing var or an empty var, reported with the entry's label, written as section/label for
// section entries.
TABLE_FAULT FindResourceFault(const pugi::xml_document& doc) {
    auto check = [](const pugi::xml_node& node, std::string entry) -> TABLE_FAULT {
        if (!node) return {TABLE_FAULT::NO_ELEMENT, std::move(entry)};
        const pugi::xml_attribute var = node.attribute("var");
        if (!var) return {TABLE_FAULT::NO_VAR, std::move(entry)};
        if (*var.value() == '\0') return {TABLE_FAULT::EMPTY_VAR, std::move(entry)};
        return {};
    };
    // When doc holds no element, root is a null node and every child of it is null too, so the
    // first check reports progress_file as NO_ELEMENT.
    pugi::xml_node root = doc.first_child();
    for (const RESOURCE_GROUP& group : RESOURCE_ROOT) {
        TABLE_FAULT fault;
        switch (group.kind) {
        case RESOURCE_KIND::FIRST:
            fault = check(root.first_child(), group.entries[0].label);
            break;
        case RESOURCE_KIND::SINGLE:
            // The report uses the entry's label, which for these groups is also the group's name.
            fault = check(root.child(group.name), group.entries[0].label);
            break;
        case RESOURCE_KIND::SECTION: {
            pugi::xml_node node = root.child(group.name);
            // A missing section is a single fault named by the section alone, reported before any
            // of its entries is looked at.
            if (!node) return {TABLE_FAULT::NO_SECTION, group.name};
            node = node.first_child();
            for (const RESOURCE_ENTRY& entry : group.entries) {
                // Children are matched by position and their tags are never compared, as in the
                // reader; children past the last entry are ignored. With fonts holding three
                // children, the fourth check meets a null node: NO_ELEMENT for fonts/font_expense.
                fault = check(node, std::string(group.name) + "/" + entry.label);
                if (fault.kind != TABLE_FAULT::NONE) break;
                node = node.next_sibling();
            }
            break;
        }
        }
        if (fault.kind != TABLE_FAULT::NONE) return fault;
    }
    return {};
}

// Fills every global named in RESOURCE_ROOT and UNWRITTEN_ENTRIES by the rules FindResourceFault
// checks, and never stops early: a missing element still reaches ReadEntry, as a null node.
void ReadResourceTable(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.first_child();
    for (const RESOURCE_GROUP& group : RESOURCE_ROOT) {
        switch (group.kind) {
        case RESOURCE_KIND::FIRST:
            ReadEntry(group.entries[0], root.first_child());
            break;
        case RESOURCE_KIND::SINGLE:
            ReadEntry(group.entries[0], root.child(group.name));
            break;
        case RESOURCE_KIND::SECTION: {
            // Children count by position, whatever they are called; a missing one shifts the rest.
            pugi::xml_node node = root.child(group.name).first_child();
            // Once node is null its next_sibling is null as well, so every later entry of a short
            // or missing section reads a null node.
            for (const RESOURCE_ENTRY& entry : group.entries) {
                ReadEntry(entry, node);
                node = node.next_sibling();
            }
            break;
        }
        }
    }
    // Read last and by name, so where they sit among the root's children does not matter and they
    // shift no positional read.
    for (const RESOURCE_ENTRY& entry : UNWRITTEN_ENTRIES)
        ReadEntry(entry, root.child(entry.label));
}
