#include "GAME/tables/ConfigTable.h"

#include <span>

#include "ST/XmlValues.h"

int32_t cfgWhiteSplainExtra = 0;
int32_t cfgFontMainColor = 0;
int32_t cfgButtonHintColorBorder = 0;
int32_t cfgButtonHintColorBack = 0;
int32_t cfgBlackTransluvent = 0;
float cfgButtonSokandCancelIdenty = 0;
int32_t cfgMaxSave = 0;
int32_t cfgDeleteSaves = 0;
float cfgTimeForResetVideoMode = 0;
float cfgTimeForShowHintFrameChoise = 0;
int32_t cfgColorBackground0 = 0;
int32_t cfgColorBackground1 = 0;
int32_t cfgColorBackground2 = 0;
int32_t cfgColorBackground3 = 0;
float cfgMaxFrameRotation = 0;
int32_t cfgOffsetFromPage = 0;
float cfgSizeOfFramesInPercent = 0;
int32_t cfgCountPixelForFrame = 0;
int32_t cfgCountPixelForFramesOffset = 0;
float cfgFramesExtraBoundbox = 0;
float cfgOptSizeULX = 0;
float cfgOptSizeULY = 0;
float cfgOptSizeDRX = 0;
float cfgOptSizeDRY = 0;
int32_t cfgCollector1 = 0;
int32_t cfgCollector2 = 0;
int32_t cfgCollector3 = 0;
int32_t cfgCollector4 = 0;
int32_t cfgCollector5 = 0;
int32_t cfgJigsawMaster1 = 0;
int32_t cfgJigsawMaster2 = 0;
int32_t cfgJigsawMaster3 = 0;
int32_t cfgEndurence1 = 0;
int32_t cfgEndurence2 = 0;
int32_t cfgEndurence3 = 0;
int32_t cfgEndurence4 = 0;
int32_t cfgMeditation1 = 0;
int32_t cfgMeditation2 = 0;
int32_t cfgMeditation3 = 0;
int32_t cfgMeditation4 = 0;
int32_t cfgInconstancy1 = 0;
int32_t cfgInconstancy2 = 0;
int32_t cfgInconstancy3 = 0;
int32_t cfgInconstancy4 = 0;
int32_t cfgSage1 = 0;
int32_t cfgSage2 = 0;
int32_t cfgSage3 = 0;
int32_t cfgSage4 = 0;
int32_t cfgSage5 = 0;
int32_t cfgSage6 = 0;

namespace {

// One value: exactly one of integer and real is set; value is the built-in default.
struct CONFIG_ENTRY {
    const char* key;
    int32_t* integer;
    float* real;
    double value;
};

const CONFIG_ENTRY kTop[] = {
    {"white_splain_extra", &cfgWhiteSplainExtra, nullptr, 70},
    {"font_main_color", &cfgFontMainColor, nullptr, -13744777},
    {"button_hint_color_border", &cfgButtonHintColorBorder, nullptr, -13312},
    {"button_hint_color_back", &cfgButtonHintColorBack, nullptr, -1996488705},
    {"black_transluvent", &cfgBlackTransluvent, nullptr, -1728053232},
    {"button_sokand_cancel_identy", nullptr, &cfgButtonSokandCancelIdenty, 0.45},
    {"max_save", &cfgMaxSave, nullptr, 150},
    {"delete_saves", &cfgDeleteSaves, nullptr, 0},
    {"time_for_reset_video_mode", nullptr, &cfgTimeForResetVideoMode, 15},
    {"time_for_show_hint_frame_choise", nullptr, &cfgTimeForShowHintFrameChoise, 0.3},
    {"color_background_0", &cfgColorBackground0, nullptr, -10795},
    {"color_background_1", &cfgColorBackground1, nullptr, -2818109},
    {"color_background_2", &cfgColorBackground2, nullptr, -6968323},
    {"color_background_3", &cfgColorBackground3, nullptr, -1},
};
const CONFIG_ENTRY kBook[] = {
    {"max_frame_rotation", nullptr, &cfgMaxFrameRotation, 0},
    {"offset_from_page", &cfgOffsetFromPage, nullptr, 65},
    {"size_of_frames_in_percent", nullptr, &cfgSizeOfFramesInPercent, 0.6},
    {"count_pixel_for_frame", &cfgCountPixelForFrame, nullptr, 20},
    {"count_pixel_for_frames_offset", &cfgCountPixelForFramesOffset, nullptr, -20},
    {"frames_extra_boundbox", nullptr, &cfgFramesExtraBoundbox, 1.3},
    {"opt_size_ULX", nullptr, &cfgOptSizeULX, 0.1},
    {"opt_size_ULY", nullptr, &cfgOptSizeULY, 0.15},
    {"opt_size_DRX", nullptr, &cfgOptSizeDRX, 0.9},
    {"opt_size_DRY", nullptr, &cfgOptSizeDRY, 0.85},
};
const CONFIG_ENTRY kTrofy[] = {
    {"collector_1", &cfgCollector1, nullptr, 10},
    {"collector_2", &cfgCollector2, nullptr, 100},
    {"collector_3", &cfgCollector3, nullptr, 1000},
    {"collector_4", &cfgCollector4, nullptr, 10000},
    {"collector_5", &cfgCollector5, nullptr, 1000000},
    {"jigsaw_master_1", &cfgJigsawMaster1, nullptr, 10000},
    {"jigsaw_master_2", &cfgJigsawMaster2, nullptr, 100000},
    {"jigsaw_master_3", &cfgJigsawMaster3, nullptr, 1000000},
    {"endurence_1", &cfgEndurence1, nullptr, 10},
    {"endurence_2", &cfgEndurence2, nullptr, 100},
    {"endurence_3", &cfgEndurence3, nullptr, 500},
    {"endurence_4", &cfgEndurence4, nullptr, 1000},
    {"meditation_1", &cfgMeditation1, nullptr, 3600},
    {"meditation_2", &cfgMeditation2, nullptr, 18000},
    {"meditation_3", &cfgMeditation3, nullptr, 36000},
    {"meditation_4", &cfgMeditation4, nullptr, 180000},
    {"inconstancy_1", &cfgInconstancy1, nullptr, 1},
    {"inconstancy_2", &cfgInconstancy2, nullptr, 5},
    {"inconstancy_3", &cfgInconstancy3, nullptr, 10},
    {"inconstancy_4", &cfgInconstancy4, nullptr, 20},
    {"sage_1", &cfgSage1, nullptr, 5},
    {"sage_2", &cfgSage2, nullptr, 10},
    {"sage_3", &cfgSage3, nullptr, 15},
    {"sage_4", &cfgSage4, nullptr, 30},
    {"sage_5", &cfgSage5, nullptr, 50},
    {"sage_6", &cfgSage6, nullptr, 100},
};

struct CONFIG_GROUP {
    const char* name; // null: the values are children of the root
    std::span<const CONFIG_ENTRY> entries;
};

const CONFIG_GROUP kGroups[] = {{nullptr, kTop}, {"book", kBook}, {"trofy", kTrofy}};

} // namespace

void SAVE_DEFAULT_CONFIG() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("config");
    for (const CONFIG_GROUP& group : kGroups) {
        pugi::xml_node parent = group.name ? root.append_child(group.name) : root;
        for (const CONFIG_ENTRY& entry : group.entries) {
            pugi::xml_node node = parent.append_child(entry.key);
            if (entry.integer)
                XmlAppendInt(node, "var", static_cast<int64_t>(entry.value));
            else
                XmlAppendFloat(node, "var", entry.value);
        }
    }
    XmlSaveFile(doc, "config.xml", "\t", pugi::format_indent);
}

void ReadConfigTable(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.first_child();
    for (const CONFIG_GROUP& group : kGroups) {
        pugi::xml_node parent = group.name ? root.child(group.name) : root;
        for (const CONFIG_ENTRY& entry : group.entries) {
            pugi::xml_node node = parent.child(entry.key);
            if (entry.integer)
                *entry.integer = XmlAttrInt(node, "var");
            else
                *entry.real = XmlAttrFloat(node, "var");
        }
    }
}
