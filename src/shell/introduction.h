// introduction.h: the splash screen, a five-picture cartoon played for eight seconds.
#pragma once

#include "game/shared_state.h"
#include "toolkit/form.h"

class introduction : public tk::Form {
  public:
    introduction(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void timer1_Timer();
    void Timer2_Timer();

    tk::ControlArray Picture2; // the five stored frames, outside the window
    tk::Control* Picture1;     // the frame on view

  private:
    void image_suivante();

    int num_image = 0;
};
