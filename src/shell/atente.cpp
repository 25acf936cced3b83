// atente.cpp: the loading screen's animation and its opening of the chosen level.
#include "shell/atente.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

#include <cstdio>

using tk::ControlKind;

namespace {
// Zero-pads to two digits, so k = 7 gives "hourglass07.png". The same format is used when the
// asset list is built, so both name the same files.
std::string frameFile(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "hourglass%02d.png", k);
    return name;
}
} // namespace

atente::atente(tk::Runtime& rt, SharedState& state) : Form(rt, "atente"), s(state) {
    setLeft(1590);
    setTop(2760);
    setWidth(2625);
    setHeight(465);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    // The window's cursor is the first hourglass frame.
    setCursor(rt.asset(frameFile(0)));

    Label1 = &add(ControlKind::Label, "Label1", 0, nullptr, 525, 105, 2010, 330);
    Label1->setCaption("PATIENTEZ SVP");
    Label1->setForeColor(0xFF0000);
    Label1->setTransparent(true);
    Label1->setFont({"MS Sans Serif", 9.75f, true});

    // Creates 22 frames stacked at the same spot, all hidden at first. Timer1 then makes exactly
    // one of them visible at a time.
    Image1 = addArray(ControlKind::Image, "Image1", 0, 22, nullptr, 0, 0, 480, 480);
    for (int k = 0; k < 22; ++k) {
        Image1[k].setVisible(false);
        Image1[k].setPicture(rt.asset(frameFile(k)));
    }
    // Timer1 ticks every 1 ms to drive the animation, and Timer2 opens the level after one second.
    addTimer("Timer1", 1, [this] { Timer1_Timer(); });
    addTimer("Timer2", 1000, [this] { Timer2_Timer(); });
}

void atente::Form_Load() {
    centrer(*this);
}

// Shows frame num_sablier and hides the one before it. For example, when num_sablier is 22 it
// wraps to 0, frame 0 is shown, frame 21 is hidden, and the counter becomes 1.
void atente::Timer1_Timer() {
    if (num_sablier == 22)
        num_sablier = 0;
    Image1[num_sablier].setVisible(true);
    if (num_sablier != 0)
        Image1[num_sablier - 1].setVisible(false);
    if (num_sablier == 0)
        Image1[21].setVisible(false);
    num_sablier = static_cast<std::int16_t>(num_sablier + 1);
}

// Shows the level window first and then unloads itself, so the loading screen's timers stop with
// it.
void atente::Timer2_Timer() {
    // A level outside 1 to 6 opens nothing.
    if (const Level* level = levelOf(s.niveau))
        runtime().show(level->window);
    runtime().unload(*this);
}
