// TRESX.h: level 5, forty-eight pieces of a photograph on a 7 x 7 board, shuffled in silence.
#pragma once

#include "board/tile_engine.h"

class TRESX : public TileBoard {
  public:
    TRESX(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void MELANGE_Click() { melange(); }
    void IMAGE1_Click(int Index) { clic_case(Index); }
    void QUIT_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::Control* MELANGE;
    tk::Control* QUIT;
    tk::Control* COMPTEUR;
    tk::ControlArray IMAGE1; // cell k shows piece k of the photograph; cell 0 is the hidden hole
};
