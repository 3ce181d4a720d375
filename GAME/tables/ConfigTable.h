#pragma once
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include "GAME/tables/TableFault.h"

// The configuration table: tuning numbers and ARGB colours from config.xml. Filled once by
// LoadResources, read-only after; a value that cannot be found reads as 0 or 0.0.

// Writes the built-in config.xml into the working directory (only when it is missing).
void SAVE_DEFAULT_CONFIG();
// The bytes of the built-in config.xml, as the writer above saves them.
std::string DefaultConfigText();
// Fills the globals below from a loaded config.xml.
void ReadConfigTable(const pugi::xml_document& doc);
// The first value of a loaded config.xml that is missing or not a decimal number as a whole
// (an integer key takes no fraction or exponent). A number outside what the layout can use is
// no fault: the reader gives it the default.
TABLE_FAULT FindConfigFault(const pugi::xml_document& doc);

// top-level values (colours are ARGB)
extern int32_t cfgWhiteSplainExtra;
extern int32_t cfgFontMainColor;
extern int32_t cfgButtonHintColorBorder;
extern int32_t cfgButtonHintColorBack;
extern int32_t cfgBlackTransluvent;
extern float cfgButtonSokandCancelIdenty;
extern int32_t cfgMaxSave;
extern int32_t cfgDeleteSaves;
extern float cfgTimeForResetVideoMode;
extern float cfgTimeForShowHintFrameChoise;
extern int32_t cfgColorBackground0;
extern int32_t cfgColorBackground1;
extern int32_t cfgColorBackground2;
extern int32_t cfgColorBackground3;
// group book: layout of the book of puzzles and the saves page
extern float cfgMaxFrameRotation;
extern int32_t cfgOffsetFromPage;
extern float cfgSizeOfFramesInPercent;
extern int32_t cfgCountPixelForFrame;
extern int32_t cfgCountPixelForFramesOffset;
extern float cfgFramesExtraBoundbox;
extern float cfgOptSizeULX;
extern float cfgOptSizeULY;
extern float cfgOptSizeDRX;
extern float cfgOptSizeDRY;
// group trofy: trophy level thresholds
extern int32_t cfgCollector1;
extern int32_t cfgCollector2;
extern int32_t cfgCollector3;
extern int32_t cfgCollector4;
extern int32_t cfgCollector5;
extern int32_t cfgJigsawMaster1;
extern int32_t cfgJigsawMaster2;
extern int32_t cfgJigsawMaster3;
extern int32_t cfgEndurence1;
extern int32_t cfgEndurence2;
extern int32_t cfgEndurence3;
extern int32_t cfgEndurence4;
extern int32_t cfgMeditation1;
extern int32_t cfgMeditation2;
extern int32_t cfgMeditation3;
extern int32_t cfgMeditation4;
extern int32_t cfgInconstancy1;
extern int32_t cfgInconstancy2;
extern int32_t cfgInconstancy3;
extern int32_t cfgInconstancy4;
extern int32_t cfgSage1;
extern int32_t cfgSage2;
extern int32_t cfgSage3;
extern int32_t cfgSage4;
extern int32_t cfgSage5;
extern int32_t cfgSage6;
