// windows.cpp: the registry of the game's windows and the list of its shipped pictures.
#include "app/windows.h"

#include "board/TAQ1.h"
#include "board/TAQ1TRESDUR.h"
#include "board/TRESX.h"
#include "board/XTAQUIN.h"
#include "board/taq1dur.h"
#include "board/taqenfer.h"
#include "custom/EDITEUR2.h"
#include "custom/VOTRE.h"
#include "custom/editeur1.h"
#include "custom/editeur3.h"
#include "custom/recherche.h"
#include "game/levels.h"
#include "shell/TAQINTRO.h"
#include "shell/atente.h"
#include "shell/introduction.h"
#include "toolkit/runtime.h"

#include <cstdio>
#include <memory>

namespace {
template <class W> std::unique_ptr<tk::Form> make(tk::Runtime& rt, SharedState& state) {
    return std::make_unique<W>(rt, state);
}
} // namespace

const std::vector<WindowKind>& gameWindows() {
    static const std::vector<WindowKind> windows = {
        {"introduction", make<introduction>},
        {"TAQINTRO", make<TAQINTRO>},
        {"atente", make<atente>},
        {"TAQ1", make<TAQ1>},
        {"taq1dur", make<taq1dur>},
        {"XTAQUIN", make<XTAQUIN>},
        {"TAQ1TRESDUR", make<TAQ1TRESDUR>},
        {"TRESX", make<TRESX>},
        {"taqenfer", make<taqenfer>},
        {"editeur1", make<editeur1>},
        {"EDITEUR2", make<EDITEUR2>},
        {"editeur3", make<editeur3>},
        {"recherche", make<recherche>},
        {"VOTRE", make<VOTRE>},
    };
    return windows;
}

void registerWindows(tk::Runtime& rt, SharedState& state) {
    for (const WindowKind& window : gameWindows())
        rt.registerForm(window.name,
                        [&state, make = window.make](tk::Runtime& r) { return make(r, state); });
}

const std::vector<std::string>& shippedAssets() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "flag.png",         "pig.png",       "globe.png",      "sun.png",
            "bulb.png",         "cloud.png",     "snowflake.png",  "black_disc.png",
            "stop.png",         "mini_taq1.bmp", "mini_dur.bmp",   "mini_xtaquin.bmp",
            "mini_tresdur.bmp", "no_entry.bmp",  "mini_enfer.bmp",
        };
        char name[32];
        for (int k = 0; k < 5; ++k) {
            std::snprintf(name, sizeof name, "splash%d.bmp", k);
            n.push_back(name);
        }
        for (int k = 0; k < 22; ++k) {
            std::snprintf(name, sizeof name, "hourglass%02d.png", k);
            n.push_back(name);
        }
        // The boards' pictures: level 1's, then the other levels' cells, then their bars (the
        // order in which the check of an install has always named a first missing file).
        auto cells = [&](const Level& level) {
            for (int k = level.firstCell; k <= level.lastCell; ++k)
                n.push_back(cellPicture(level, k));
        };
        auto bars = [&](const Level& level) {
            if (level.barPrefix) {
                n.push_back(quitPicture(level));
                n.push_back(melangePicture(level));
            }
        };
        cells(kLevels[0]);
        bars(kLevels[0]);
        for (size_t i = 1; i < kLevels.size(); ++i)
            cells(kLevels[i]);
        for (size_t i = 1; i < kLevels.size(); ++i)
            bars(kLevels[i]);
        for (const char* icon : {"banana.png", "match.png"})
            n.push_back(icon);
        for (const char* icon : {"mug.png", "eyeball.png", "duck.png", "key.png"})
            n.push_back(icon);
        n.push_back("lightning.png");
        return n;
    }();
    return names;
}
