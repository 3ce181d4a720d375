#pragma once
#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include "GAME/tables/TableFault.h"

// The string table: every interface text from strings.xml (UTF-8), the window title and the
// optional exit-link and copyright texts. Filled once by LoadResources, read-only after. Every
// text is non-null except the three optional ones, which stay null when strings.xml lacks them.
// Texts that carry printf conversions serve as formats; one whose conversions differ from those
// of its built-in text is replaced by the built-in text at load, so printf only sees the
// arguments its callers pass.

// Writes the built-in strings.xml into the working directory (only when it is missing).
void SAVE_DEFAULT_STRINGS();
// Every built-in text, one after another: the signs the interface's fonts must hold.
std::string BuiltInTexts();
// The bytes of the built-in strings.xml, as the writer above saves them.
std::string DefaultStringsText();
// Fills the globals below from a loaded strings.xml; wnd_name, when present, replaces the title
// (cut to titleSize - 1 bytes at a character boundary).
void ReadStringTable(const pugi::xml_document& doc, char* title, size_t titleSize);
// The first text of a loaded strings.xml that the interface would show blank or garbled:
// one of the built-in file's texts missing or empty, or any text read that is not UTF-8.
TABLE_FAULT FindStringFault(const pugi::xml_document& doc);

// True when a text takes the same printf arguments, in the same order, as the reference format,
// with the same flags, widths and precisions, and carries no conversion outside the plain ones
// (no %n, no length modifiers, no positions).
bool SameConversions(const char* text, const char* reference);

// Optional texts: the exit-link message, the two copyright lines.
extern const char* chTEXT_ERROR_MESSAGE_PLAY_URL;
extern const char* strCopyright1;
extern const char* strCopyright2;

// Interface texts.
extern const char* strMainHeader;
extern const char* strSettingsHeader;
extern const char* strGameMusic;
extern const char* strGameSound;
extern const char* strGameCursor;
extern const char* strGameFastCollector;
extern const char* strGameBackground;
extern const char* strScoreBoardHeader;
extern const char* strScoreBoardItemScore;
extern const char* strScoreBoardItemPiece;
extern const char* strScoreBoardItemTime;
extern const char* strScoreBoardItemTimeH;
extern const char* strDownPanelkaOptions;
extern const char* strDownPanelkaScore;
extern const char* strDownPanelkaPlay;
extern const char* strDownPanelkaChange;
extern const char* strDownPanelkaExit;
extern const char* strDownPanelkaTop;
extern const char* strDownPanelkaTrofy;
extern const char* strLiderBoardHeader;
extern const char* strDefaultPlayerName;
extern const char* strTrofeyBoardHeader;
extern const char* strPlayerSelectionAdd;
extern const char* strPlayerSelectionDel;
extern const char* strNewPlayerHeader;
extern const char* strNewPlayerPlease;
extern const char* strDialogWinHeader1;
extern const char* strDialogWinHeader2;
extern const char* strDialogWinReplay;
extern const char* strDialogWinClose;
extern const char* strDialogWinScore;
extern const char* strDialogWinTime;
extern const char* strDialogWinYes;
extern const char* strDialogWinNo;
extern const char* strDialogWinRot;
extern const char* strDialogWinCountPiece;
extern const char* strDialogSelectResolutionHeader;
extern const char* strDialogSelectResolutionFS;
extern const char* strDialogSelectResolutionXga;
extern const char* strDialogSelectResolutionMacAir;
extern const char* strDialogSelectResolutionFullHD;
extern const char* strDialogSelectResolutionSystem;
extern const char* strDialogApplyResolution;
extern const char* strSettingsMenuHeader;
extern const char* strSettingsMenuResolution;
extern const char* strSettingsMenuAutor;
extern const char* strChangeScreenCount;
extern const char* strChangeScreenDistort;
extern const char* strPlayPanelExit;
extern const char* strPlayPanelBorder;
extern const char* strPlayPanelIso;
extern const char* strPlayPanelHelp;
extern const char* strPlayPanelFly;
extern const char* strPlayPanelSort;
extern const char* strPlayPanelMag;
extern const char* strPlayPanelSettings;
extern const char* strAuthorsHeader;
extern const char* strAuthorsCompany1;
extern const char* strAuthorsCompany2;
extern const char* strAuthorsArtist;
extern const char* strAuthorsArtistName;
extern const char* strAuthorsProgrammers;
extern const char* strAuthorsProgrammersName;
extern const char* strAuthorsManager;
extern const char* strAuthorsManagerName;
extern const char* strExitGame;
extern const char* strSavePuzzle;
extern const char* strProfileManagerHeader;
extern const char* strFrameHintCountRotate;
extern const char* strFrameCompleat;
extern const char* strTrofeyCollector;
extern const char* strTrofeyJigsowMaster;
extern const char* strTrofeyEndurence;
extern const char* strTrofeyMeditation;
extern const char* strTrofeyInconstancy;
extern const char* strTrofeySage;
extern const char* strTrofeyLord;
extern const char* strTrofeyCollectorHeader;
extern const char* strTrofeyJigsowMasterHeader;
extern const char* strTrofeyEndurenceHeader;
extern const char* strTrofeyMeditationHeader;
extern const char* strTrofeyInconstancyHeader;
extern const char* strTrofeySageHeader;
extern const char* strTrofeyLordHeader;
extern const char* strScoreUp;
extern const char* strFaqHeader;
extern const char* strFaqAboutMouseRotation;
extern const char* strFaqAboutMouseNoRot;
extern const char* strFaqAboutPocket;
extern const char* strBookCategory0;
extern const char* strBookCategory1;
extern const char* strBookCategory2;
extern const char* strBookCategory3;
extern const char* strBookCategory4;
extern const char* strBookCategorySave;
extern const char* strOtherResolution;
extern const char* strChangePlayer;
// Notices of the shell: a save that could not be continued or written (by the cause: no
// space, no permission, a read-only disk, the player's folder gone, any other write error),
// a puzzle whose picture does not load, a per-user folder that cannot be written.
extern const char* strSaveNotLoaded;
extern const char* strSaveNotWritten;
extern const char* strSaveNotWrittenDenied;
extern const char* strSaveNotWrittenReadOnly;
extern const char* strSaveNotWrittenGone;
extern const char* strSaveNotWrittenError;
extern const char* strPictureNotLoaded;
extern const char* strDataNotKept;
// A finished puzzle whose progress or trophies could not be written: a full disk, any other cause;
// then the same with its save kept, to be won again from the saves page.
extern const char* strWinNotRecorded;
extern const char* strWinNotRecordedError;
extern const char* strWinNotRecordedKept;
extern const char* strWinNotRecordedKeptError;
// Another game holds the data folder; the question before a player is deleted (%s: the name).
extern const char* strAlreadyRunning;
extern const char* strDeletePlayerQuestion;
