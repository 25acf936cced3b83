// EDITEUR2.h: the numbered board the player sets up in the editor, 3 x 3 to 7 x 7 push buttons.
#pragma once

#include "board/tile_engine.h"

class EDITEUR2 : public TileBoard {
  public:
    EDITEUR2(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void Form_Unload() override;
    void BT_Click(int Index) { clic_case(Index); }
    void melange_Click() { melange(); }

    // Lays the cells out at home from the editor's choices and sizes the window to the grid.
    void deffeuille();

    tk::ControlArray BT;   // 50 buttons; cell k is BT(k), the first n * n are played
    tk::Control* melange_; // the shuffle, hidden: only the load and the solved box's Yes use it

  protected:
    void reponse_oui() override { melange_Click(); }
    void reponse_non() override;
};
