#pragma once
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include "GAME/tables/TableFault.h"

// The resource table: names of the font descriptions, resource packs, textures and sounds from
// resource.xml, with the letter spacing of each font. Filled once by LoadResources, read-only after;
// every text is non-null and owned by the tables.

// Writes the built-in resource.xml into the working directory (only when it is missing).
void SAVE_DEFAULT_RESOURCE();
// The bytes of the built-in resource.xml, as the writer above saves them.
std::string DefaultResourceText();
// Fills the globals below from a loaded resource.xml; whatever cannot be found reads as "" or 0.
void ReadResourceTable(const pugi::xml_document& doc);

// The first value of a loaded resource.xml that names nothing, found by the reader's own
// rules (sections by position).
TABLE_FAULT FindResourceFault(const pugi::xml_document& doc);

// The progress file's name: the var of the root's first child, whatever its name.
extern const char* chProgressFile;
// fonts
extern const char* chBigFont;
extern int32_t iBigFontSpace;
extern const char* chFont;
extern int32_t iFontSpace;
extern const char* chFontLoading;
extern int32_t iFontLoadingSpace;
extern const char* chFontExpense;
extern int32_t iFontExpenseSpace;
// packs
extern const char* chLoadingPack;
extern const char* chMenuPack;
extern const char* chBookPack;
extern const char* chLevelPack;
extern const char* chPocketPack;
extern const char* chGuiPack;
extern const char* chTrofeiPack;
extern const char* chEffectsPack;
extern const char* chFontsPack;
extern const char* chMusicPack;
extern const char* chPrePack;
extern const char* chLowPack;
extern const char* chHiPack;
extern const char* chMidPack;
// main_screen
extern const char* chUpPanel;
extern const char* chMenuPanel;
extern const char* chButtonTop;
extern const char* chButtonTrophy;
extern const char* chButtonCompleat;
extern const char* chButtonPlay;
extern const char* chButtonCut;
extern const char* chButtonExit;
extern const char* chButtonSettings;
extern const char* chBorder;
extern const char* chPencils;
extern const char* chUSBFlashDrive;
extern const char* chWhitePlain;
extern const char* chQShadow;
extern const char* chSaveDelete;
extern const char* chNextPage;
extern const char* chPrevPage;
extern const char* chLinoleum;
// book
extern const char* chBook1_1;
extern const char* chBook1_2;
extern const char* chBook1_3;
extern const char* chBook2_1;
extern const char* chBook2_2;
extern const char* chBook2_3;
extern const char* chBook3_1;
extern const char* chBook3_2;
extern const char* chBook3_3;
extern const char* chBook4_1;
extern const char* chBook4_2;
extern const char* chBook4_3;
extern const char* chBook5_1;
extern const char* chBook5_2;
extern const char* chBook5_3;
// particle
extern const char* chParticleSnow;
extern const char* chParticleBlow;
extern const char* chParticleBonus;
extern const char* chParticleIce;
extern const char* chCursor;
extern const char* chGalleryButton;
// gui
extern const char* chOkButton;
extern const char* chCancelButton;
extern const char* chGuiFlat;
extern const char* chSliderPlus;
extern const char* chSliderMinus;
extern const char* chSlider;
extern const char* chCheckBox;
extern const char* chGuiWindowMini;
extern const char* chGuiWindow;
// window_trophy
extern const char* chTrophyBack;
extern const char* chTrophyMagnifer;
extern const char* chTrophyFileExtemsion;
extern const char* chTrophyCollector;
extern const char* chTrophyJigsawMaster;
extern const char* chTrophyEndurence;
extern const char* chTrophyMeditation;
extern const char* chTrophyInconstancy;
extern const char* chTrophySage;
extern const char* chTrophyLord;
// window_liders
extern const char* chLidersBack;
extern const char* chLidersTable;
extern const char* chLidersUnderTable;
// window_change_player
extern const char* chChangePlayerBack;
extern const char* chChangePlayerItem;
extern const char* chChangePlayerListBack;
extern const char* chChangePlayerEditBox;
// window_settings
extern const char* chSettingsViolin;
extern const char* chSettingsGear;
extern const char* chSettingsFortepiano;
// The caption of the settings dialog's fast-collector box, painted because the string
// table has no text for it. Not a table entry: the data set puts it in the gui pack under
// this name.
inline constexpr const char* FAST_COLLECTOR_CAPTION = "fast_collector.png";
extern const char* chWindowScores;
extern const char* chWindowChangeResolution;
extern const char* chChangePuzzleScreen;
extern const char* chExitQuestion;
extern const char* chSaveQuestion;
extern const char* chChoiceColorBack;
extern const char* chUpScorePunel;
extern const char* chChangePlayer;
extern const char* chRotationText;
// play_panel
extern const char* chPlayPanel;
extern const char* chPlayExit;
extern const char* chPlayFrame;
extern const char* chPlayHint;
extern const char* chPlayImage;
extern const char* chPlaySort;
extern const char* chPlayMagnifer;
extern const char* chPlayBorder;
extern const char* chPlaySettings;
// fly_frame
extern const char* chFlyFrameX1;
extern const char* chFlyFrameX2;
extern const char* chFlyFrameX3;
extern const char* chFlyFrameClose;
// pocket
extern const char* chPocketButton;
extern const char* chPocket2_1;
extern const char* chPocket1_2;
extern const char* chPocket1_1;
extern const char* chPocket2_2;
// level_win
extern const char* chLevelWinComplit;
extern const char* chLevelWinReplay;
extern const char* chROT_YES;
extern const char* chROT_NO;
// loading_screen
extern const char* chLoadingBackground;
extern const char* chLoadingGear;
// author_screen
extern const char* chAuthorBluePic;
// faq_screen
extern const char* chFaqMouse;
extern const char* chFaqPocket;
extern const char* chFaqMouse2;
// sound
extern const char* chSndButtonDisabled;
extern const char* chSndButtonOver;
extern const char* chSndButtonPlayPress;
extern const char* chSndButtonPress;
extern const char* chSndClosePocket;
extern const char* chSndElementArrive;
extern const char* chSndElementConnectionHigh;
extern const char* chSndElementConnectionMed;
extern const char* chSndElementConnectionLow;
extern const char* chSndElementPickup;
extern const char* chSndElementPut;
extern const char* chSndElementRotation;
extern const char* chSndElementRotationWrong;
extern const char* chSndGame01;
extern const char* chSndGame02;
extern const char* chSndGroupsArrive;
extern const char* chSndGuiClick;
extern const char* chSndLevelWin;
extern const char* chSndPuzzleOver;
extern const char* chSndPuzzleSelection;
extern const char* chSndToolsHint;
extern const char* chSndToolsSort;
extern const char* chSndUsePocket;
extern const char* chSndWindowClose;
extern const char* chSndWindowOpen;
extern const char* chSndToolsOn;
extern const char* chSndToolsOff;
// fs1, fs2: read when present, not in the built-in file
extern const char* chFs1;
extern const char* chFs2;
