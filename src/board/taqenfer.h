// taqenfer.h: level 6, thirty-five numbered tiles on a 6 x 6 board.
#pragma once

#include "board/tile_engine.h"

class taqenfer : public TileBoard {
  public:
    taqenfer(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    // The picture `melange` hides the engine's shuffle of the same name.
    void melange_Click() { TileBoard::melange(); }
    void Image1_Click(int Index) { clic_case(Index); }
    void QUIT_Click() { retour_menu(); }

    tk::Control* Frame1;
    tk::Control* compteur;
    tk::ControlArray Image1; // cell k shows the number k; cell 0 is the hidden empty cell
    tk::Control* QUIT;
    tk::Control* melange;
};
