#include "GAME/board/SavedPuzzle.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <utility>
#include <pugixml.hpp>
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

namespace GAME {

std::string SAVED_PUZZLE::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node save = doc.append_child("Save");
    save.append_attribute("ImgAdr").set_value(picturePath.c_str());
    save.append_attribute("ImgSmAdr").set_value(thumbnailPath.c_str());
    save.append_attribute("ImgPkAdr").set_value(packName.c_str());
    save.append_attribute("ImgPss").set_value("8046");
    XmlAppendInt(save, "Min", pieceCount);
    XmlAppendInt(save, "distort", distortPercent);
    XmlAppendInt(save, "typeborder", borderType);
    save.append_attribute("fly").set_value(previewOn);
    save.append_attribute("frame").set_value(ghostOn);
    XmlAppendFloat(save, "regT", timeSinceJoin);
    XmlAppendFloat(save, "regTa", playTime);
    XmlAppendInt(save, "regH", hintsUsed);
    XmlAppendInt(save, "regCg", joins);
    XmlAppendInt(save, "regSc", score);
    XmlAppendInt(save, "regPf", tempo);
    XmlAppendInt(save, "regBr", borderParts);
    XmlAppendInt(save, "regF", partsLeft);
    save.append_attribute("rt").set_value(rotationOn);
    XmlAppendInt(save, "regGVN", pocketUsed);
    XmlAppendInt(save, "regGVN2", sortUsed);
    XmlAppendInt(save, "regFastGlue", quickJoins);
    XmlAppendInt(save, "regFinishP", borderGroupSize);
    XmlAppendInt(save, "regRes", resolution);
    XmlAppendInt(save, "cstr", groupCounter);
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
        std::printf("save refused: %s holds %lld bytes, more than %lld\n", path,
                    static_cast<long long>(st.st_size), MAX_FILE_BYTES);
        return -1;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = XmlLoadFile(doc, path ? path : "");
    if (!parsed) {
        std::printf("save refused: %s (%s)\n", path ? path : "", parsed.description());
        return -1;
    }
    pugi::xml_node save = doc.first_child();
    while (save && save.type() != pugi::node_element)
        save = save.next_sibling();
    if (!save || std::string(save.name()) != "Save") {
        std::printf("save refused: %s has no Save element\n", path ? path : "");
        return -1;
    }

    picturePath = XmlAttrText(save, "ImgAdr");
    thumbnailPath = XmlAttrText(save, "ImgSmAdr");
    packName = XmlAttrText(save, "ImgPkAdr");
    for (const std::string* name : {&picturePath, &thumbnailPath, &packName})
        if (IsUnsafeName(*name)) {
            std::printf("save refused: the name %s leaves the data folders\n", LogText(*name).c_str());
            return -1;
        }
    pieceCount = XmlAttrInt(save, "Min");
    if (pieceCount < MIN_PIECE_COUNT || pieceCount > MAX_PIECE_COUNT) {
        std::printf("save refused: Min %d outside %d..%d\n", pieceCount, MIN_PIECE_COUNT, MAX_PIECE_COUNT);
        return -1;
    }
    distortPercent = XmlAttrInt(save, "distort");
    if (distortPercent < 0 || distortPercent > 100) {
        std::printf("save: distort %d clamped to 0..100\n", distortPercent);
        distortPercent = std::clamp(distortPercent, 0, 100);
    }
    borderType = save.attribute("typeborder").as_bool() ? 1 : 0;
    previewOn = save.attribute("fly").as_bool();
    ghostOn = save.attribute("frame").as_bool();
    rotationOn = save.attribute("rt").as_bool();
    timeSinceJoin = XmlAttrDouble(save, "regT");
    playTime = XmlAttrDouble(save, "regTa");
    for (double* t : {&timeSinceJoin, &playTime})
        if (!std::isfinite(*t) || *t < 0.0 || *t > 1.0e9) {
            std::printf("save: clock %g set to 0\n", *t);
            *t = 0.0;
        }
    hintsUsed = XmlAttrInt(save, "regH");
    joins = XmlAttrInt(save, "regCg");
    score = XmlAttrInt(save, "regSc");
    tempo = XmlAttrInt(save, "regPf");
    borderParts = XmlAttrInt(save, "regBr");
    partsLeft = XmlAttrInt(save, "regF");
    pocketUsed = XmlAttrInt(save, "regGVN") != 0;
    sortUsed = XmlAttrInt(save, "regGVN2") != 0;
    quickJoins = XmlAttrInt(save, "regFastGlue");
    borderGroupSize = XmlAttrInt(save, "regFinishP");
    resolution = XmlAttrInt(save, "regRes");
    groupCounter = XmlAttrInt(save, "cstr");
    // The game only ever counts these up from 0.
    const std::pair<const char*, int*> counters[] = {
        {"regH", &hintsUsed},         {"regCg", &joins},       {"regSc", &score},       {"regPf", &tempo},
        {"regFastGlue", &quickJoins}, {"cstr", &groupCounter}, {"regBr", &borderParts}, {"regF", &partsLeft},
    };
    for (const auto& [name, value] : counters)
        if (*value < 0) {
            std::printf("save: %s %d set to 0\n", name, *value);
            *value = 0;
        }

    // Every element child counts, whatever its name: the i-th one is grid piece i.
    for (pugi::xml_node n = save.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        SAVED_PIECE p;
        p.posx = XmlAttrFloat(n, "posx");
        p.posy = XmlAttrFloat(n, "posy");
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

} // namespace GAME
