// VOTRE.h: the learning board: a 3 x 3 board cut from the picture picked in the chooser.
#pragma once

#include "board/tile_engine.h"

#include <cstdint>

class VOTRE : public TileBoard {
  public:
    VOTRE(tk::Runtime& rt, SharedState& state);

    // The leave picture: back to the menu.
    void Image1_Click();
    // The cut: loads nom_fichier into Picture2 and paints its top-left nine squares into the
    // cells, one to one. The load calls it; nobody can click Image2.
    void Image2_Click();
    void melange_Click() { melange(); }
    void picture1_Click(int Index) { clic_case(Index); }
    void picture2_Click() {}

    tk::Control* Frame1;
    tk::ControlArray Picture1; // cell k shows square k of the picture; cell 8 is the hole
    tk::Control* Image1;
    tk::Control* melange_;
    tk::Control* Image3;
    tk::Control* Picture2; // beyond the window's right edge: the whole picture
    tk::Control* Image2;   // beyond the edge as well

  protected:
    void reponse_oui() override;
    void reponse_non() override;

  private:
    void Form_Load() override;
    // The reset picture: every cell home, the count back to 0.
    void Image3_Click();

    bool image_prete = false; // false when the picture could not be read: the board never opens
    std::int16_t largeur_piece = 0;
    std::int16_t hauteur_piece = 0;
    std::int16_t x_source = 0;
    std::int16_t y_source = 0;
    std::int16_t ligne = 0;
    std::int16_t colonne = 0;
};
