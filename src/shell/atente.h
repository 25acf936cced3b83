// atente.h: the loading screen between the menu and a level: text and a running hourglass.
#pragma once

#include "game/shared_state.h"
#include "toolkit/form.h"

#include <cstdint>

class atente : public tk::Form {
  public:
    atente(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void Timer1_Timer();
    void Timer2_Timer();

    tk::Control* Label1;
    tk::ControlArray Image1; // the 22 hourglass frames, stacked

  private:
    SharedState& s;
    std::int16_t num_sablier = 0; // the frame the next tick shows
};
