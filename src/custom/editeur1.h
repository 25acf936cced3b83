// editeur1.h: the editor, where the player picks numbers or a picture, a cell count and a size.
#pragma once

#include "game/shared_state.h"
#include "toolkit/form.h"

#include <cstdint>

class editeur1 : public tk::Form {
  public:
    editeur1(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void NUMEROTATION_Click();
    void IMAGE_Click();
    void NB9_Click();
    void nb16_Click();
    void nb25_Click();
    void nb36_Click();
    void nb49_Click();
    void Command2_Click(std::int16_t Index);
    void Command1_Click();

    void choixgrand();
    void CHOIXNOMBRE();

    tk::Control* NUMEROTATION;
    tk::Control* IMAGE;
    tk::Control* NB9;
    tk::Control* nb16;
    tk::Control* nb25;
    tk::Control* nb36;
    tk::Control* nb49;
    tk::ControlArray Command2; // the five size buttons, indexes 1 to 5
    tk::Control* Command8;     // the chosen count, beside "CASES"
    tk::Control* Command9;     // the chosen size, as a sample square
    tk::Control* Command1;     // "OK"

  private:
    void nombreChoisi(int count, int side);

    SharedState& s;
    int choix_numerotation = 0;
    int choix_image = 0;
};
