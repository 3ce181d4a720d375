/*
 * Finds the folder that holds pzls.xml and enters it with chdir. When KOLVARO_DATA_DIR is set,
 * only that folder is tried; otherwise the working folder is tried, then the install folder beside
 * the executable. Every folder tried is recorded, so that a failure can list them.
 */
#include "ST/DataFolder.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>
#include "ST/SystemServices.h"
#include "ST/platform/MessageBox.h"

namespace fs = std::filesystem;

bool HoldsDataSet(const std::string& folder) {
    std::error_code ec;
    // Any file-system error counts as no data set.
    return fs::is_regular_file(fs::path(folder) / "pzls.xml", ec);
}

std::string InstalledDataFolder(const char* relative) {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read, no
    // install folder is tried.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    // For /usr/bin/kolvaro2 and "../share/kolvaro2", this gives /usr/share/kolvaro2.
    return (exe.parent_path() / relative).lexically_normal().string();
}

std::string ISYS::FindDataFolder(const std::string& installed, std::vector<std::string>& searched) {
    searched.clear();
    // The variable's folder is the only place looked at: a wrong setting must not fall back
    // unseen to another data set.
    if (const char* named = std::getenv("KOLVARO_DATA_DIR"); named && *named) {
        searched.emplace_back(named);
        return HoldsDataSet(named) ? std::string(named) : std::string();
    }
    char dir[260] = {};
    searched.emplace_back(GetCurrentDir(dir));
    if (HoldsDataSet(searched.back())) return searched.back();
    // The install folder is skipped when it is the working folder, so it is neither checked nor
    // listed twice.
    if (!installed.empty() && installed != searched.back()) {
        searched.push_back(installed);
        if (HoldsDataSet(installed)) return installed;
    }
    return "";
}

bool EnterDataFolder(const char* installedRelative) {
    std::vector<std::string> searched;
    const std::string folder = iSys.FindDataFolder(InstalledDataFolder(installedRelative), searched);
    // A found folder that chdir refuses is reported like a missing one.
    if (!folder.empty() && chdir(folder.c_str()) == 0) {
        std::printf("Data folder is %s\n", folder.c_str());
        // Out before the game object sets the log's line buffering.
        std::fflush(stdout);
        return true;
    }
    std::string list, lines;
    for (const std::string& s : searched) {
        // Comma-separated for stderr, one per line for the message box.
        list += (list.empty() ? "" : ", ") + s;
        lines += "\n" + s;
    }
    std::fprintf(stderr,
                 "kolvaro2: the data set is missing: no pzls.xml in %s (KOLVARO_DATA_DIR names the "
                 "data set's folder)\n",
                 list.c_str());
    // Built in: the string table belongs to the data set that is missing.
    const std::string text = "Не найден набор данных игры (файл pzls.xml и папка DATA).\n"
                             "Искали в папках:" +
                             lines +
                             "\n\nПапку с набором данных можно указать в переменной окружения "
                             "KOLVARO_DATA_DIR.";
    ShowMessageBox(nullptr, text.c_str(), "Kolvaro 2");
    return false;
}
