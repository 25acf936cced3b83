// TAQ1TRESDUR.h: level 4, twenty-four numbered tiles on a 5 x 5 board.
#pragma once

#include "board/tile_engine.h"

class TAQ1TRESDUR : public TileBoard {
  public:
    TAQ1TRESDUR(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void MELANGE_Click() { melange(); }
    void Image1_Click(int Index) { clic_case(Index); }
    void QUIT_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::Control* COMPTEUR;
    tk::ControlArray Image1; // cell k shows the number k; cell 0 is the hidden empty cell
    tk::Control* MELANGE;
    tk::Control* QUIT;
};
