#include "GAME/board/SavedPuzzle.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <strings.h>
#include <sys/stat.h>
#include <variant>
#include <pugixml.hpp>
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

namespace GAME {

namespace {

// How an attribute of "Save" is written and read.
enum FIELD_KIND {
    TEXT,  // a name inside the data folders: one that leaves them refuses the file
    FIXED, // the same text in every file, never read
    INT,   // a number; beyond its bounds it is handled as its row says
    FLAG,  // "true" or "false"
    BIT,   // written as a number, read as a flag: 1 or 0
    MARK,  // written as a number, read as 1 for any number but 0
    CLOCK, // seconds as a float: one not finite or beyond 0 .. MAX_CLOCK reads as 0
    EXTRA, // a number written only when not 0, so files without it stay as they were; missing
           // reads 0, and so does any text that is not wholly a number within its bounds
};

// What Read does with an INT beyond its bounds.
enum BEYOND {
    KEEP,   // nothing: no bounds
    REFUSE, // refuses the file
    CLAMP,  // holds it to the bounds
    ZERO,   // sets it to 0
};

using MEMBER = std::variant<const char*, std::string SAVED_PUZZLE::*, int SAVED_PUZZLE::*,
                            bool SAVED_PUZZLE::*, uint8_t SAVED_PUZZLE::*, float SAVED_PUZZLE::*>;

// One attribute: its name in the file, its kind, the member that holds it (FIXED: the text
// itself) and, for an INT, its bounds and what a value beyond them does.
struct SAVE_FIELD {
    const char* attribute;
    FIELD_KIND kind;
    MEMBER member;
    int low = INT_MIN, high = INT_MAX;
    BEYOND beyond = KEEP;
};

// Every attribute of "Save" in the order the file has them. The counters are only ever
// counted up from 0; the frame size is held to the cut by Mend.
constexpr SAVE_FIELD SAVE_FIELDS[] = {
    {"ImgAdr", TEXT, &SAVED_PUZZLE::picturePath},
    {"ImgSmAdr", TEXT, &SAVED_PUZZLE::thumbnailPath},
    {"ImgPkAdr", TEXT, &SAVED_PUZZLE::packName},
    {"ImgPss", FIXED, "8046"},
    {"Min", INT, &SAVED_PUZZLE::pieceCount, SAVED_PUZZLE::MIN_PIECE_COUNT, SAVED_PUZZLE::MAX_PIECE_COUNT,
     REFUSE},
    {"distort", INT, &SAVED_PUZZLE::distortPercent, 0, 100, CLAMP},
    {"typeborder", BIT, &SAVED_PUZZLE::borderType},
    {"fly", FLAG, &SAVED_PUZZLE::previewOn},
    {"frame", FLAG, &SAVED_PUZZLE::ghostOn},
    {"regT", CLOCK, &SAVED_PUZZLE::timeSinceJoin},
    {"regTa", CLOCK, &SAVED_PUZZLE::playTime},
    {"regH", INT, &SAVED_PUZZLE::hintsUsed, 0, INT_MAX, ZERO},
    {"regCg", INT, &SAVED_PUZZLE::joins, 0, INT_MAX, ZERO},
    {"regSc", INT, &SAVED_PUZZLE::score, 0, INT_MAX, ZERO},
    {"regPf", INT, &SAVED_PUZZLE::tempo, 0, INT_MAX, ZERO},
    {"regBr", INT, &SAVED_PUZZLE::borderParts, 0, INT_MAX, ZERO},
    {"regF", INT, &SAVED_PUZZLE::partsLeft, 0, INT_MAX, ZERO},
    {"rt", FLAG, &SAVED_PUZZLE::rotationOn},
    {"regGVN", MARK, &SAVED_PUZZLE::pocketUsed},
    {"regGVN2", MARK, &SAVED_PUZZLE::sortUsed},
    {"regFastGlue", INT, &SAVED_PUZZLE::quickJoins, 0, INT_MAX, ZERO},
    {"regFinishP", INT, &SAVED_PUZZLE::borderGroupSize},
    {"regRes", INT, &SAVED_PUZZLE::resolution},
    {"cstr", INT, &SAVED_PUZZLE::groupCounter, 0, INT_MAX, ZERO},
    {"win", EXTRA, &SAVED_PUZZLE::winMark, 1, INT_MAX},
};

constexpr bool MemberFitsKind(const SAVE_FIELD& f) {
    switch (f.kind) {
    case TEXT:
        return std::holds_alternative<std::string SAVED_PUZZLE::*>(f.member);
    case FIXED:
        return std::holds_alternative<const char*>(f.member);
    case INT:
    case BIT:
    case EXTRA:
        return std::holds_alternative<int SAVED_PUZZLE::*>(f.member);
    case FLAG:
        return std::holds_alternative<bool SAVED_PUZZLE::*>(f.member);
    case MARK:
        return std::holds_alternative<uint8_t SAVED_PUZZLE::*>(f.member);
    case CLOCK:
        return std::holds_alternative<float SAVED_PUZZLE::*>(f.member);
    }
    return false;
}
static_assert(std::all_of(std::begin(SAVE_FIELDS), std::end(SAVE_FIELDS), MemberFitsKind));

template <class T> T& Field(SAVED_PUZZLE& s, const SAVE_FIELD& f) {
    return s.*std::get<T SAVED_PUZZLE::*>(f.member);
}
template <class T> const T& Field(const SAVED_PUZZLE& s, const SAVE_FIELD& f) {
    return s.*std::get<T SAVED_PUZZLE::*>(f.member);
}

void WriteField(pugi::xml_node save, const SAVE_FIELD& f, const SAVED_PUZZLE& s) {
    switch (f.kind) {
    case TEXT:
        save.append_attribute(f.attribute).set_value(Field<std::string>(s, f).c_str());
        break;
    case FIXED:
        save.append_attribute(f.attribute).set_value(std::get<const char*>(f.member));
        break;
    case INT:
    case BIT:
        XmlAppendInt(save, f.attribute, Field<int>(s, f));
        break;
    case FLAG:
        save.append_attribute(f.attribute).set_value(Field<bool>(s, f));
        break;
    case MARK:
        XmlAppendInt(save, f.attribute, Field<uint8_t>(s, f));
        break;
    case CLOCK:
        XmlAppendFloat(save, f.attribute, Field<float>(s, f));
        break;
    case EXTRA:
        if (Field<int>(s, f) != 0) XmlAppendInt(save, f.attribute, Field<int>(s, f));
        break;
    }
}

// 0, or -1 after a log line when the value refuses the file.
int ReadField(const pugi::xml_node& save, const SAVE_FIELD& f, SAVED_PUZZLE& s) {
    switch (f.kind) {
    case TEXT: {
        std::string& name = Field<std::string>(s, f);
        name = XmlAttrText(save, f.attribute);
        if (!SAVED_PUZZLE::IsUnsafeName(name)) return 0;
        std::printf("save refused: the name %s leaves the data folders\n", LogText(name).c_str());
        return -1;
    }
    case FIXED:
        return 0;
    case INT: {
        int& value = Field<int>(s, f);
        value = XmlAttrInt(save, f.attribute);
        if (value >= f.low && value <= f.high) return 0;
        switch (f.beyond) {
        case KEEP:
            return 0;
        case REFUSE:
            std::printf("save refused: %s %d outside %d..%d\n", f.attribute, value, f.low, f.high);
            return -1;
        case CLAMP:
            std::printf("save: %s %d clamped to %d..%d\n", f.attribute, value, f.low, f.high);
            value = std::clamp(value, f.low, f.high);
            return 0;
        case ZERO:
            std::printf("save: %s %d set to 0\n", f.attribute, value);
            value = 0;
            return 0;
        }
        return 0;
    }
    case FLAG:
        Field<bool>(s, f) = save.attribute(f.attribute).as_bool();
        return 0;
    case BIT:
        Field<int>(s, f) = save.attribute(f.attribute).as_bool() ? 1 : 0;
        return 0;
    case EXTRA: {
        // Two texts beyond the bounds must not read as one value: a win mark would then stand
        // for a win that is not this one.
        const pugi::xml_attribute a = save.attribute(f.attribute);
        int& value = Field<int>(s, f);
        if (a && !XmlParseIntWithin(a.value(), f.low, f.high, value))
            std::printf("save: %s %s outside %d..%d, read as none\n", f.attribute, LogText(a.value()).c_str(),
                        f.low, f.high);
        return 0;
    }
    case MARK:
        Field<uint8_t>(s, f) = XmlAttrInt(save, f.attribute) != 0;
        return 0;
    case CLOCK: {
        double t = XmlAttrDouble(save, f.attribute);
        if (!std::isfinite(t) || t < 0.0 || t > SAVED_PUZZLE::MAX_CLOCK) {
            std::printf("save: clock %g set to 0\n", t);
            t = 0.0;
        }
        Field<float>(s, f) = static_cast<float>(t);
        return 0;
    }
    }
    return 0;
}

// A piece position. The number reader takes a word for 0; "nan" and "inf" (what a broken
// position is written as) stay not finite, for Mend to put the piece on the table with a
// log line like any other position it moves.
double ReadPosition(const pugi::xml_node& piece, const char* name) {
    const char* s = XmlAttrText(piece, name);
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
        ++s;
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') ++s;
    if (strncasecmp(s, "nan", 3) == 0) return std::numeric_limits<double>::quiet_NaN();
    if (strncasecmp(s, "inf", 3) == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return XmlAttrFloat(piece, name);
}

} // namespace

std::string SAVED_PUZZLE::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node save = doc.append_child("Save");
    for (const SAVE_FIELD& f : SAVE_FIELDS)
        WriteField(save, f, *this);
    for (const SAVED_PIECE& p : pieces) {
        pugi::xml_node n = save.append_child("Piece");
        XmlAppendFloat(n, "posx", p.posx);
        XmlAppendFloat(n, "posy", p.posy);
        XmlAppendInt(n, "trt", p.turns);
        XmlAppendInt(n, "nstr", p.group);
        XmlAppendInt(n, "BK", p.inPocket);
    }
    return XmlSaveString(doc, "\t", pugi::format_default);
}

bool SAVED_PUZZLE::IsUnsafeName(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    if (name.size() >= 2 && name[1] == ':') return true; // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

int SAVED_PUZZLE::Read(const char* path) {
    *this = SAVED_PUZZLE();
    struct stat st;
    if (path != nullptr && stat(path, &st) == 0 && st.st_size > MAX_FILE_BYTES) {
        std::printf("save refused: %s holds %lld bytes, more than %lld\n", LogText(path).c_str(),
                    static_cast<long long>(st.st_size), MAX_FILE_BYTES);
        return -1;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = XmlLoadFile(doc, path ? path : "", MAX_FILE_BYTES);
    if (!parsed) {
        std::printf("save refused: %s (%s)\n", LogText(path).c_str(), parsed.description());
        return -1;
    }
    pugi::xml_node save = doc.first_child();
    while (save && save.type() != pugi::node_element)
        save = save.next_sibling();
    if (!save || std::string(save.name()) != "Save") {
        std::printf("save refused: %s has no Save element\n", LogText(path).c_str());
        return -1;
    }

    for (const SAVE_FIELD& f : SAVE_FIELDS)
        if (ReadField(save, f, *this) != 0) return -1;

    // Every element child counts, whatever its name: the i-th one is grid piece i.
    for (pugi::xml_node n = save.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        SAVED_PIECE p;
        p.posx = ReadPosition(n, "posx");
        p.posy = ReadPosition(n, "posy");
        p.turns = XmlAttrInt(n, "trt");
        p.group = XmlAttrInt(n, "nstr");
        p.inPocket = XmlAttrInt(n, "BK");
        pieces.push_back(p);
    }
    return 0;
}

int SAVED_PUZZLE::Mend(int pieceTotal, float left, float top, float right, float bottom, float screenW,
                       float screenH) {
    int mended = 0;
    if (pieces.size() > static_cast<size_t>(std::max(pieceTotal, 0))) pieces.resize(std::max(pieceTotal, 0));
    for (size_t i = 0; i < pieces.size(); i++) {
        SAVED_PIECE& p = pieces[i];
        if (p.turns < 0 || p.turns > 3) {
            std::printf("save: piece %zu turns %d clamped\n", i, p.turns);
            p.turns = std::clamp(p.turns, 0, 3);
            mended++;
        }
        if (p.inPocket != 0 && p.inPocket != 1) {
            std::printf("save: piece %zu pocket mark %d put on the table\n", i, p.inPocket);
            p.inPocket = 0;
            mended++;
        }
        // Another video mode may leave pieces beside the table, never screens away.
        const bool xBad = !std::isfinite(p.posx) || p.posx < -screenW || p.posx > 2.0 * screenW;
        const bool yBad = !std::isfinite(p.posy) || p.posy < -screenH || p.posy > 2.0 * screenH;
        if (xBad || yBad) {
            std::printf("save: piece %zu position %g, %g moved onto the table\n", i, p.posx, p.posy);
            p.posx =
                std::isfinite(p.posx) ? std::clamp(p.posx, double(left), double(right)) : (left + right) / 2;
            p.posy =
                std::isfinite(p.posy) ? std::clamp(p.posy, double(top), double(bottom)) : (top + bottom) / 2;
            mended++;
        }
        if (p.group < 0) {
            std::printf("save: piece %zu group %d made loose\n", i, p.group);
            p.group = 0;
            mended++;
        }
        if (p.group > groupCounter) {
            // New joins must not reuse an id that is already on the table.
            std::printf("save: group %d above the counter %d, counter raised\n", p.group, groupCounter);
            groupCounter = p.group;
            mended++;
        }
    }
    if (borderGroupSize < 0 || borderGroupSize > pieceTotal) {
        std::printf("save: frame size %d clamped to 0..%d\n", borderGroupSize, pieceTotal);
        borderGroupSize = std::clamp(borderGroupSize, 0, std::max(pieceTotal, 0));
        mended++;
    }
    return mended;
}

int SAVED_PUZZLE::MendCounters(int pieceTotal) {
    int mended = 0;
    const int maxJoins = std::max(pieceTotal - 1, 0);
    if (joins > maxJoins) {
        std::printf("save: regCg %d clamped to %d\n", joins, maxJoins);
        joins = maxJoins;
        mended++;
    }
    if (quickJoins > joins) {
        std::printf("save: regFastGlue %d clamped to %d\n", quickJoins, joins);
        quickJoins = joins;
        mended++;
    }
    // Every join takes the next id, so no true id exceeds the pieces; far larger ones would
    // run the counter into its limit, so the groups are numbered again from 1.
    int highest = groupCounter;
    for (const SAVED_PIECE& p : pieces)
        highest = std::max(highest, p.group);
    if (highest > pieceTotal) {
        std::printf("save: group ids up to %d renumbered\n", highest);
        std::map<int, int> ids;
        for (SAVED_PIECE& p : pieces)
            if (p.group > 0) p.group = ids.emplace(p.group, static_cast<int>(ids.size()) + 1).first->second;
        groupCounter = static_cast<int>(ids.size());
        mended++;
    }
    return mended;
}

namespace {

int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

} // namespace

int SAVED_PUZZLE::MendGroups(int cols, int rows, int cellW, int cellH) {
    const int n =
        static_cast<int>(std::min(pieces.size(), static_cast<size_t>(std::max(cols, 0) * std::max(rows, 0))));
    std::vector<int> parent(n);
    for (int i = 0; i < n; i++)
        parent[i] = i;
    // b lies at the grid step (dc, dr) from a: on screen that step, turned clockwise by the
    // pieces' quarter turns, with y pointing down.
    auto holds = [&](int a, int b, int dc, int dr) {
        const SAVED_PIECE &p = pieces[a], &q = pieces[b];
        if (p.group <= 0 || p.group != q.group || p.turns != q.turns) return false;
        double x = dc * cellW, y = dr * cellH;
        for (int t = 0; t < (p.turns & 3); t++) {
            const double turned = -y;
            y = x;
            x = turned;
        }
        return std::abs(q.posx - p.posx - x) <= JOIN_SLACK && std::abs(q.posy - p.posy - y) <= JOIN_SLACK;
    };
    for (int i = 0; i < n; i++) {
        const int c = i % cols, r = i / cols;
        if (c + 1 < cols && i + 1 < n && holds(i, i + 1, 1, 0)) parent[Root(parent, i + 1)] = Root(parent, i);
        if (r + 1 < rows && i + cols < n && holds(i, i + cols, 0, 1))
            parent[Root(parent, i + cols)] = Root(parent, i);
    }
    // The largest part of each group keeps it; a part of one piece is no group.
    std::map<int, int> partSize;
    for (int i = 0; i < n; i++)
        if (pieces[i].group > 0) partSize[Root(parent, i)]++;
    std::map<int, int> keeper; // group id -> root of its largest part
    for (int i = 0; i < n; i++) {
        if (pieces[i].group <= 0) continue;
        const int root = Root(parent, i);
        auto [at, added] = keeper.emplace(pieces[i].group, root);
        if (!added && partSize[root] > partSize[at->second]) at->second = root;
    }
    std::map<int, int> loosened;
    int held = 0;
    for (int i = 0; i < n; i++) {
        SAVED_PIECE& p = pieces[i];
        if (p.group <= 0) continue;
        const int root = Root(parent, i);
        if (root == keeper[p.group] && partSize[root] > 1) {
            if (root != i) held++; // every piece but the part's first came by one join
            continue;
        }
        loosened[p.group]++;
        p.group = 0;
    }
    int total = 0;
    for (const auto& [group, count] : loosened) {
        std::printf("save: group %d does not hold together, %d pieces made loose\n", group, count);
        total += count;
    }
    if (total > 0 && joins > held) {
        std::printf("save: regCg %d clamped to %d\n", joins, held);
        joins = held;
        quickJoins = std::min(quickJoins, joins);
    }
    return total;
}

std::string SAVED_PUZZLE::SlotPath(const std::string& folder, int maxSave) {
    std::string path;
    for (int n = 1; n < maxSave; n++) {
        path = folder + std::to_string(n) + ".pzl";
        if (!iSys.FileExists(path.c_str())) break;
    }
    return path;
}

std::string SAVED_PUZZLE::FreeSlotPath(const std::string& folder) {
    std::string path;
    for (int n = 1; n < INT_MAX; n++) {
        path = folder + std::to_string(n) + ".pzl";
        if (!iSys.FileExists(path.c_str())) break;
    }
    return path;
}

} // namespace GAME
