// XTAQUIN.h: level 3, eight pieces of a photograph on a 3 x 3 board with a visible hole.
#pragma once

#include "board/tile_engine.h"

class XTAQUIN : public TileBoard {
  public:
    XTAQUIN(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void MELANGE_Click() { melange(); }
    // The hole is visible here, so index 0 arrives too; the engine refuses it as a move.
    void Image1_Click(int Index) { clic_case(Index); }
    void QUIT_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::Control* COMPTEUR;
    tk::ControlArray Image1; // cell k shows piece k of the photograph; cell 0 is the hole
    tk::Control* QUIT;
    tk::Control* MELANGE;
};
