// shared_state.h: the program-wide variables every window reads and writes, and the centring.
#pragma once

#include <cstdint>
#include <string>

namespace tk {
class Form;
}

// One record for the whole run, owned by the application and handed to every window by
// reference. Nothing in it is saved: every run starts from these values.
struct SharedState {
    float haut_case = 0;           // swap scratch: Top of the cell being moved, twips
    float gauche_case = 0;         // swap scratch: Left of the cell being moved
    float haut_vide = 0;           // swap scratch: Top of the empty cell
    float gauche_vide = 0;         // swap scratch: Left of the empty cell
    int coup_interdit = 0;         // 1 once a forbidden move has been refused; never back to 0
    int nb_coups = 0;              // move counter of the board being played
    std::string nom_fichier;       // full path of the picture last picked in the chooser
    int case_vide = 0;             // custom board: cells - 1, the index of its empty cell
    std::int16_t largeur_case = 0; // custom board: cell width = horizontal pitch, twips
    std::int16_t hauteur_case = 0; // custom board: cell height = vertical pitch, twips
    int cote_grille = 0;           // custom board: cells per side, 3 to 7
    int mode_image = 0;            // 1 when the editor asked the chooser for a picture board
    std::int16_t niveau = 0;       // built-in level chosen in the menu, 1 to 6
    int avis_vu = 0;               // 1 once the 640/480 notice has been shown
};

// Every window centres itself when it loads: Top first, then Left, from the screen size and
// the window's own outer size at that moment. Real division, no rounding, no clamping.
void centrer(tk::Form& form);
