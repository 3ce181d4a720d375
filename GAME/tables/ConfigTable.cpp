/*
 * Declares the configuration globals, which start at zero, and describes each one in a table of
 * entries giving its key, its target, a built-in default and an inclusive usable range. Entries
 * are grouped either directly under the root or under a named child element. One list of groups
 * drives three walks over the same keys in the same order. DefaultConfigText writes the defaults
 * as XML. FindConfigFault reports the first value that is missing or not a number. ReadConfigTable
 * stores the parsed values and replaces a number outside its range with the default.
 */
#include "GAME/tables/ConfigTable.h"

#include <cfloat>
#include <cstdio>
#include <span>

#include "ST/AtomicFile.h"
#include "ST/XmlValues.h"

// Each global holds 0 until ReadConfigTable runs, so that is what any reader before loading sees.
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

// Range for entries that accept any int32: a double holds every int32 exactly, so the range test
// passes each such value.
constexpr double ANY_INT_MIN = INT32_MIN, ANY_INT_MAX = INT32_MAX;

// One value: exactly one of integer and real is set; value is the built-in default. A value
// in the file outside min..max is one the layout cannot use (it would overflow the pixel
// arithmetic or put the screens out of sight) and gives way to the default.
struct CONFIG_ENTRY {
    // Element name inside its group; FindConfigFault also reports it as "group/key".
    const char* key;
    // Exactly one of integer and real is non-null, and it selects both the parser and how the
    // value is narrowed.
    int32_t* integer;
    float* real;
    // Kept as a double so one field serves both kinds; DefaultConfigText truncates it for integer
    // entries.
    double value;
    // Compared as doubles before narrowing, so an in-range value also fits its int32 or float
    // target.
    double min, max;
};

// These become direct children of the root; their order here is the order they are written and the
// order faults are searched.
const CONFIG_ENTRY TOP_ENTRIES[] = {
    {"white_splain_extra", &cfgWhiteSplainExtra, nullptr, 70, 0, 1000},
    {"font_main_color", &cfgFontMainColor, nullptr, -13744777, ANY_INT_MIN, ANY_INT_MAX},
    {"button_hint_color_border", &cfgButtonHintColorBorder, nullptr, -13312, ANY_INT_MIN, ANY_INT_MAX},
    {"button_hint_color_back", &cfgButtonHintColorBack, nullptr, -1996488705, ANY_INT_MIN, ANY_INT_MAX},
    {"black_transluvent", &cfgBlackTransluvent, nullptr, -1728053232, ANY_INT_MIN, ANY_INT_MAX},
    {"button_sokand_cancel_identy", nullptr, &cfgButtonSokandCancelIdenty, 0.45, -1, 1},
    {"max_save", &cfgMaxSave, nullptr, 150, 0, 100000},
    {"delete_saves", &cfgDeleteSaves, nullptr, 0, ANY_INT_MIN, ANY_INT_MAX},
    {"time_for_reset_video_mode", nullptr, &cfgTimeForResetVideoMode, 15, 1, 3600},
    {"time_for_show_hint_frame_choise", nullptr, &cfgTimeForShowHintFrameChoise, 0.3, -FLT_MAX, FLT_MAX},
    {"color_background_0", &cfgColorBackground0, nullptr, -10795, ANY_INT_MIN, ANY_INT_MAX},
    {"color_background_1", &cfgColorBackground1, nullptr, -2818109, ANY_INT_MIN, ANY_INT_MAX},
    {"color_background_2", &cfgColorBackground2, nullptr, -6968323, ANY_INT_MIN, ANY_INT_MAX},
    {"color_background_3", &cfgColorBackground3, nullptr, -1, ANY_INT_MIN, ANY_INT_MAX},
};
const CONFIG_ENTRY BOOK_ENTRIES[] = {
    {"max_frame_rotation", nullptr, &cfgMaxFrameRotation, 0, -3.2, 3.2},
    {"offset_from_page", &cfgOffsetFromPage, nullptr, 65, -1000, 1000},
    {"size_of_frames_in_percent", nullptr, &cfgSizeOfFramesInPercent, 0.6, 0, 2},
    {"count_pixel_for_frame", &cfgCountPixelForFrame, nullptr, 20, -500, 500},
    {"count_pixel_for_frames_offset", &cfgCountPixelForFramesOffset, nullptr, -20, -1000, 1000},
    {"frames_extra_boundbox", nullptr, &cfgFramesExtraBoundbox, 1.3, 0, 10},
    {"opt_size_ULX", nullptr, &cfgOptSizeULX, 0.1, -1, 2},
    {"opt_size_ULY", nullptr, &cfgOptSizeULY, 0.15, -1, 2},
    {"opt_size_DRX", nullptr, &cfgOptSizeDRX, 0.9, -1, 2},
    {"opt_size_DRY", nullptr, &cfgOptSizeDRY, 0.85, -1, 2},
};
// Thresholds accept any value from 0 up to the int32 maximum.
const CONFIG_ENTRY TROFY_ENTRIES[] = {
    {"collector_1", &cfgCollector1, nullptr, 10, 0, ANY_INT_MAX},
    {"collector_2", &cfgCollector2, nullptr, 100, 0, ANY_INT_MAX},
    {"collector_3", &cfgCollector3, nullptr, 1000, 0, ANY_INT_MAX},
    {"collector_4", &cfgCollector4, nullptr, 10000, 0, ANY_INT_MAX},
    {"collector_5", &cfgCollector5, nullptr, 1000000, 0, ANY_INT_MAX},
    {"jigsaw_master_1", &cfgJigsawMaster1, nullptr, 10000, 0, ANY_INT_MAX},
    {"jigsaw_master_2", &cfgJigsawMaster2, nullptr, 100000, 0, ANY_INT_MAX},
    {"jigsaw_master_3", &cfgJigsawMaster3, nullptr, 1000000, 0, ANY_INT_MAX},
    {"endurence_1", &cfgEndurence1, nullptr, 10, 0, ANY_INT_MAX},
    {"endurence_2", &cfgEndurence2, nullptr, 100, 0, ANY_INT_MAX},
    {"endurence_3", &cfgEndurence3, nullptr, 500, 0, ANY_INT_MAX},
    {"endurence_4", &cfgEndurence4, nullptr, 1000, 0, ANY_INT_MAX},
    {"meditation_1", &cfgMeditation1, nullptr, 3600, 0, ANY_INT_MAX},
    {"meditation_2", &cfgMeditation2, nullptr, 18000, 0, ANY_INT_MAX},
    {"meditation_3", &cfgMeditation3, nullptr, 36000, 0, ANY_INT_MAX},
    {"meditation_4", &cfgMeditation4, nullptr, 180000, 0, ANY_INT_MAX},
    {"inconstancy_1", &cfgInconstancy1, nullptr, 1, 0, ANY_INT_MAX},
    {"inconstancy_2", &cfgInconstancy2, nullptr, 5, 0, ANY_INT_MAX},
    {"inconstancy_3", &cfgInconstancy3, nullptr, 10, 0, ANY_INT_MAX},
    {"inconstancy_4", &cfgInconstancy4, nullptr, 20, 0, ANY_INT_MAX},
    {"sage_1", &cfgSage1, nullptr, 5, 0, ANY_INT_MAX},
    {"sage_2", &cfgSage2, nullptr, 10, 0, ANY_INT_MAX},
    {"sage_3", &cfgSage3, nullptr, 15, 0, ANY_INT_MAX},
    {"sage_4", &cfgSage4, nullptr, 30, 0, ANY_INT_MAX},
    {"sage_5", &cfgSage5, nullptr, 50, 0, ANY_INT_MAX},
    {"sage_6", &cfgSage6, nullptr, 100, 0, ANY_INT_MAX},
};

struct CONFIG_GROUP {
    // Each entry's element is looked up under this group's element.
    const char* name; // null: the values are children of the root
    std::span<const CONFIG_ENTRY> entries;
};

// Group order sets the order of the written file and which fault FindConfigFault finds first.
const CONFIG_GROUP GROUPS[] = {{nullptr, TOP_ENTRIES}, {"book", BOOK_ENTRIES}, {"trofy", TROFY_ENTRIES}};

// Returns a pointer to the first non-digit; the terminator is not a digit, so the scan stops at
// the end.
const char* SkipDigits(const char* s) {
    while (*s >= '0' && *s <= '9')
        ++s;
    return s;
}

// The whole text is one decimal number, blanks around it allowed: the reader stops at the
// first other character, so "15x" or "0x1F" would read as something nobody wrote.
bool WholeNumber(const char* s, bool integer) {
    // Only spaces count as blanks here; a leading tab makes the text fail.
    while (*s == ' ')
        ++s;
    // At most one sign is taken, and only before the digits.
    if (*s == '+' || *s == '-') ++s;
    const char* digits = s;
    s = SkipDigits(s);
    // For a real number, digits before or after the point are enough: "5." and ".5" pass, and "."
    // alone fails.
    bool any = s != digits;
    if (!integer) {
        if (*s == '.') {
            const char* fraction = s + 1;
            s = SkipDigits(fraction);
            any = any || s != fraction;
        }
        // An exponent is only considered after a mantissa with digits, so "e5" fails; "1e" and
        // "1e+" fail because the exponent has no digits.
        if (any && (*s == 'e' || *s == 'E')) {
            const char* exponent = s + 1;
            if (*exponent == '+' || *exponent == '-') ++exponent;
            s = SkipDigits(exponent);
            if (s == exponent) return false;
        }
    }
    while (*s == ' ')
        ++s;
    // Example: " -12.5e3 " passes as a real number; "12.0" fails as an integer because the '.' is
    // left unread.
    return any && *s == '\0';
}

} // namespace

std::string DefaultConfigText() {
    pugi::xml_document doc;
    // The root is named "config", and each value becomes a var attribute on its own element.
    pugi::xml_node root = doc.append_child("config");
    for (const CONFIG_GROUP& group : GROUPS) {
        pugi::xml_node parent = group.name ? root.append_child(group.name) : root;
        for (const CONFIG_ENTRY& entry : group.entries) {
            pugi::xml_node node = parent.append_child(entry.key);
            // Integer entries are written as whole numbers; max_save's default of 150 gives
            // var="150".
            if (entry.integer)
                XmlAppendInt(node, "var", static_cast<int64_t>(entry.value));
            else
                XmlAppendFloat(node, "var", entry.value);
        }
    }
    // Indented with tabs, one element per line.
    return XmlSaveString(doc, "\t", pugi::format_indent);
}

// The result of the write is discarded, so a failed write goes unreported here.
void SAVE_DEFAULT_CONFIG() {
    // The loader looks for the file afterwards and reads the built-in bytes when it is missing.
    (void)WriteFileAtomic("config.xml", DefaultConfigText());
}

void ReadConfigTable(const pugi::xml_document& doc) {
    // The root is taken as the first child without checking its name.
    pugi::xml_node root = doc.first_child();
    for (const CONFIG_GROUP& group : GROUPS) {
        pugi::xml_node parent = group.name ? root.child(group.name) : root;
        for (const CONFIG_ENTRY& entry : group.entries) {
            pugi::xml_node node = parent.child(entry.key);
            // A missing value reads as 0 like any missing table value; a present one must fit.
            const char* text = XmlAttrText(node, "var");
            const double v = entry.integer ? XmlParseInt(text) : XmlParseDouble(text);
            // Example: max_save "200000" is above 100000, so a line is printed and 150 is used.
            // Empty text skips the range test, so time_for_reset_video_mode, whose minimum is 1,
            // can still become 0.
            const bool usable = !*text || (v >= entry.min && v <= entry.max);
            if (!usable)
                std::printf("config.xml: %s %.9g outside %g..%g, default %g used\n", entry.key, v, entry.min,
                            entry.max, entry.value);
            // Narrowing happens only after the range test, so each stored value lies within its
            // entry's bounds.
            const double value = usable ? v : entry.value;
            if (entry.integer)
                *entry.integer = static_cast<int32_t>(value);
            else
                *entry.real = static_cast<float>(value);
        }
    }
}

TABLE_FAULT FindConfigFault(const pugi::xml_document& doc) {
    // Walks in the same order as the reader and writer and stops at the first fault found.
    pugi::xml_node root = doc.first_child();
    for (const CONFIG_GROUP& group : GROUPS) {
        pugi::xml_node parent = group.name ? root.child(group.name) : root;
        // A missing group element is reported by the group's name before any of its entries are
        // checked.
        if (!parent) return {TABLE_FAULT::NO_SECTION, group.name};
        for (const CONFIG_ENTRY& entry : group.entries) {
            // Keys in a group are named like "book/offset_from_page"; top-level keys stand alone.
            const std::string name = group.name ? std::string(group.name) + "/" + entry.key : entry.key;
            pugi::xml_node node = parent.child(entry.key);
            if (!node) return {TABLE_FAULT::NO_ELEMENT, name};
            const pugi::xml_attribute var = node.attribute("var");
            if (!var) return {TABLE_FAULT::NO_VAR, name};
            // The checks run in order: element, attribute, non-empty text, then number. Range is
            // not checked here, because the reader substitutes the default.
            if (*var.value() == '\0') return {TABLE_FAULT::EMPTY_VAR, name};
            if (!WholeNumber(var.value(), entry.integer != nullptr)) return {TABLE_FAULT::NOT_A_NUMBER, name};
        }
    }
    return {};
}
