// levels.h: the six built-in levels: the board window each opens and the pictures it shows.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Level k (as the menu sets `niveau`) is kLevels[k - 1].
struct Level {
    const char* window;      // the board the loading screen opens
    const char* cellPrefix;  // the cells' pictures are <cellPrefix><k>.bmp ...
    int firstCell, lastCell; // ... for k in this range (level 3's hole has no picture)
    const char* barPrefix;   // <barPrefix>_quit.bmp and _melange.bmp; none on level 5
};

inline constexpr std::array<Level, 6> kLevels = {{
    {"TAQ1", "taq1_tile", 0, 8, "taq1"},
    {"taq1dur", "taq1dur_tile", 0, 15, "taq1dur"},
    {"XTAQUIN", "xtaquin_piece", 1, 8, "xtaquin"},
    {"TAQ1TRESDUR", "taq1tresdur_tile", 0, 24, "taq1tresdur"},
    {"TRESX", "tresx_piece", 0, 48, nullptr},
    {"taqenfer", "taqenfer_tile", 0, 35, "taqenfer"},
}};

// The level whose board is `window`, found while compiling: a board no level opens does not
// build.
consteval const Level& levelOpening(std::string_view window) {
    for (const Level& level : kLevels)
        if (window == level.window)
            return level;
    throw "no level opens this window";
}

// The names of a level's shipped pictures: cell k's, and its bar's two buttons'.
inline std::string cellPicture(const Level& level, int k) {
    return level.cellPrefix + std::to_string(k) + ".bmp";
}
inline std::string quitPicture(const Level& level) {
    return std::string(level.barPrefix) + "_quit.bmp";
}
inline std::string melangePicture(const Level& level) {
    return std::string(level.barPrefix) + "_melange.bmp";
}

// The level the menu chose; none outside 1 to 6.
inline const Level* levelOf(int niveau) {
    return niveau >= 1 && niveau <= static_cast<int>(kLevels.size()) ? &kLevels[niveau - 1]
                                                                     : nullptr;
}
