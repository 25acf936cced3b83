// windows.cpp: the registry of the game's windows and the list of its shipped pictures.
#include "shell/windows.h"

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
#include "shell/TAQINTRO.h"
#include "shell/atente.h"
#include "shell/introduction.h"
#include "toolkit/runtime.h"

#include <cstdio>
#include <memory>

namespace {
// Registers a factory that builds a fresh W, handing it the runtime and the shared state. The
// lambda keeps `state` by reference, so the state must outlive every window that is built.
template <class W> void add(tk::Runtime& rt, SharedState& state, const char* name) {
    rt.registerForm(name, [&state](tk::Runtime& r) { return std::make_unique<W>(r, state); });
}
} // namespace

// These names are the ones passed to show(): "TAQINTRO", "atente", "editeur1" and "recherche" come
// from the shell windows, and the level windows are reached through Level::window.
void registerWindows(tk::Runtime& rt, SharedState& state) {
    add<introduction>(rt, state, "introduction");
    add<TAQINTRO>(rt, state, "TAQINTRO");
    add<atente>(rt, state, "atente");
    add<TAQ1>(rt, state, "TAQ1");
    add<taq1dur>(rt, state, "taq1dur");
    add<XTAQUIN>(rt, state, "XTAQUIN");
    add<TAQ1TRESDUR>(rt, state, "TAQ1TRESDUR");
    add<TRESX>(rt, state, "TRESX");
    add<taqenfer>(rt, state, "taqenfer");
    add<editeur1>(rt, state, "editeur1");
    add<EDITEUR2>(rt, state, "EDITEUR2");
    add<editeur3>(rt, state, "editeur3");
    add<recherche>(rt, state, "recherche");
    add<VOTRE>(rt, state, "VOTRE");
}

// The list is built once, on the first call, as a function-local static, and is returned by
// reference after that. It only names files; checking them is left to the caller.
const std::vector<std::string>& shippedAssets() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "flag.png",         "pig.png",       "globe.png",      "sun.png",
            "bulb.png",         "cloud.png",     "snowflake.png",  "black_disc.png",
            "stop.png",         "mini_taq1.bmp", "mini_dur.bmp",   "mini_xtaquin.bmp",
            "mini_tresdur.bmp", "no_entry.bmp",  "mini_enfer.bmp",
        };
        // 32 bytes is enough for the longest name built here, "taq1tresdur_tile24.bmp", which has
        // 22 characters.
        char name[32];
        // "splash0.bmp" to "splash4.bmp", the same names that introduction's frameFile builds.
        for (int k = 0; k < 5; ++k) {
            std::snprintf(name, sizeof name, "splash%d.bmp", k);
            n.push_back(name);
        }
        // "hourglass00.png" to "hourglass21.png", zero-padded exactly as atente loads them; a
        // different format here would make the install check look at other files.
        for (int k = 0; k < 22; ++k) {
            std::snprintf(name, sizeof name, "hourglass%02d.png", k);
            n.push_back(name);
        }
        // Level 1's nine tiles, "taq1_tile0.bmp" to "taq1_tile8.bmp".
        for (int k = 0; k < 9; ++k) {
            std::snprintf(name, sizeof name, "taq1_tile%d.bmp", k);
            n.push_back(name);
        }
        n.push_back("taq1_quit.bmp");
        n.push_back("taq1_melange.bmp");
        // Levels 2 to 6: numbered tiles or photograph pieces (level 3's hole has no picture).
        const struct {
            const char* prefix;
            int first, last;
        } cells[] = {{"taq1dur_tile", 0, 15},
                     {"xtaquin_piece", 1, 8},
                     {"taq1tresdur_tile", 0, 24},
                     {"tresx_piece", 0, 48},
                     {"taqenfer_tile", 0, 35}};
        for (const auto& level : cells)
            for (int k = level.first; k <= level.last; ++k) {
                std::snprintf(name, sizeof name, "%s%d.bmp", level.prefix, k);
                n.push_back(name);
            }
        // Quit and shuffle bars for four levels; taq1's pair is added above.
        for (const char* bar : {"taq1dur", "xtaquin", "taq1tresdur", "taqenfer"}) {
            n.push_back(std::string(bar) + "_quit.bmp");
            n.push_back(std::string(bar) + "_melange.bmp");
        }
        for (const char* icon : {"banana.png", "match.png"})
            n.push_back(icon);
        for (const char* icon : {"mug.png", "eyeball.png", "duck.png", "key.png"})
            n.push_back(icon);
        n.push_back("lightning.png");
        return n;
    }();
    return names;
}
