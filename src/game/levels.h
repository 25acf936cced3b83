// levels.h: the six built-in levels: the board window each opens and the pictures it shows.
#pragma once

#include <array>
#include <cstdint>

struct Level {
    std::int16_t niveau;     // as the menu sets it
    const char* window;      // the board the loading screen opens
    const char* cellPrefix;  // the cells' pictures are <cellPrefix><k>.bmp ...
    int firstCell, lastCell; // ... for k in this range (level 3's hole has no picture)
    const char* barPrefix;   // <barPrefix>_quit.bmp and _melange.bmp; none on level 5
};

inline constexpr std::array<Level, 6> kLevels = {{
    {1, "TAQ1", "taq1_tile", 0, 8, "taq1"},
    {2, "taq1dur", "taq1dur_tile", 0, 15, "taq1dur"},
    {3, "XTAQUIN", "xtaquin_piece", 1, 8, "xtaquin"},
    {4, "TAQ1TRESDUR", "taq1tresdur_tile", 0, 24, "taq1tresdur"},
    {5, "TRESX", "tresx_piece", 0, 48, nullptr},
    {6, "taqenfer", "taqenfer_tile", 0, 35, "taqenfer"},
}};

// The level the menu chose; none outside 1 to 6.
inline const Level* levelOf(int niveau) {
    for (const Level& level : kLevels)
        if (level.niveau == niveau)
            return &level;
    return nullptr;
}
