// taq1dur.h: level 2, fifteen numbered tiles on a 4 x 4 board.
#pragma once

#include "board/tile_engine.h"

class taq1dur : public TileBoard {
  public:
    taq1dur(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    // The picture `melange` hides the engine's shuffle of the same name.
    void melange_Click() { TileBoard::melange(); }
    void Image1_Click(int Index) { clic_case(Index); }
    void quit_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::Control* compteur;
    tk::ControlArray Image1; // cell k shows the number k; cell 0 is the hidden empty cell
    tk::Control* quit;
    tk::Control* melange;
};
