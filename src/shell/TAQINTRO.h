// TAQINTRO.h: the main menu, hub of the game: six levels, the learning mode, the editor, the exit.
#pragma once

#include "game/shared_state.h"
#include "toolkit/form.h"

class TAQINTRO : public tk::Form {
  public:
    TAQINTRO(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void Command1_Click() { niveauChoisi(1); }
    void Command2_Click() { niveauChoisi(2); }
    void Command3_Click() { niveauChoisi(3); }
    void Command4_Click() { niveauChoisi(4); }
    void Command5_Click() { niveauChoisi(5); }
    void Command6_Click() { niveauChoisi(6); }
    void autre_Click();
    void Command8_Click();
    void Image4_Click();

  private:
    void niveauChoisi(std::int16_t level);

    SharedState& s;
};
