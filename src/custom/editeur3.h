// editeur3.h: the board cut from the player's own picture, 3 x 3 to 7 x 7 pieces.
#pragma once

#include "board/tile_engine.h"

#include <cstdint>

class editeur3 : public TileBoard {
  public:
    editeur3(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void Form_Unload() override;
    void Picture1_Click(int Index) { clic_case(Index); }
    void melange_Click() { melange(); }
    // Loads the chosen picture, sizes the cells from it, lays them out and paints the pieces.
    void Image2_Click();

    // Lays the cells out at home and sizes the window to the grid.
    void deffeuille();

    tk::ControlArray Picture1; // 50 picture boxes; cell k shows piece k, the first n * n play
    tk::Control* Picture2;     // the whole picture, hidden: the source of the pieces
    tk::Control* Image2;       // hidden; its click is the cut
    tk::Control* melange_;     // hidden; its click is the shuffle

  protected:
    void reponse_oui() override;
    void reponse_non() override;

  private:
    // False when the picture could not make a board: the window then never opens.
    bool image_prete = false;
    std::int16_t largeur_piece = 0;
    std::int16_t hauteur_piece = 0;
    int ligne = 0, colonne = 0;
    float x_source = 0, y_source = 0;
};
