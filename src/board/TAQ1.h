// TAQ1.h: level 1, eight numbered tiles on a 3 x 3 board.
#pragma once

#include "board/tile_engine.h"

class TAQ1 : public TileBoard {
  public:
    TAQ1(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void MELANGE_Click() { melange(); }
    void Image1_Click(int Index) { clic_case(Index); }
    void QUIT_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::ControlArray Image1; // cell k shows the number k; cell 0 is the hidden empty cell
    tk::Control* Frame2;
    tk::Control* QUIT;
    tk::Control* MELANGE;
    tk::Control* COMPTEUR;
};
