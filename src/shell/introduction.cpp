// introduction.cpp: the splash screen's picture cycle and its hand-over to the menu.
#include "shell/introduction.h"

#include "toolkit/runtime.h"

#include <string>

using tk::ControlKind;

namespace {
// Builds the file name with no padding, so k = 3 gives "splash3.bmp".
std::string frameFile(int k) {
    return "splash" + std::to_string(k) + ".bmp";
}
} // namespace

introduction::introduction(tk::Runtime& rt, SharedState&) : Form(rt, "introduction") {
    setLeft(2325);
    setTop(2070);
    setWidth(2805);
    setHeight(2805);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("flag.png"));
    setCursor(rt.asset("pig.png"));

    // Declared in this order: Timer2 first, so that at 8000 ms the window closes before the
    // picture cycle's tick of the same moment.
    addTimer("Timer2", 8000, [this] { Timer2_Timer(); });
    // Positions of the five stored frames. They all lie right of and below the window, which is
    // 2805 twips square, so they are never seen.
    const float stored[5][2] = {
        {3675, 2940}, {3780, 3045}, {3885, 3150}, {4095, 3360}, {4410, 3675}};
    std::vector<tk::Control*> frames(5);
    // The frames are created from 4 down to 0, but each is stored at its own index k, so
    // Picture2[k] always holds splash file k whatever the creation order. With auto size on, each
    // box takes its picture's size plus its border.
    for (int k = 4; k >= 0; --k) {
        tk::Control& box = add(ControlKind::PictureBox, "Picture2", k, nullptr, stored[k][0],
                               stored[k][1], 2880, 2880);
        box.setAutoSize(true);
        box.setPicture(rt.asset(frameFile(k)));
        frames[static_cast<size_t>(k)] = &box;
    }
    Picture2 = tk::ControlArray(0, frames);
    addTimer("timer1", 200, [this] { timer1_Timer(); });
    // Picture1 is added last, at the top left corner. Its border is turned off, so auto size gives
    // it exactly the picture's size.
    Picture1 = &add(ControlKind::PictureBox, "Picture1", 0, nullptr, 0, 0, 2820, 2820);
    Picture1->setBorder(false);
    Picture1->setAutoSize(true);
    Picture1->setPicture(rt.asset(frameFile(0)));
}

void introduction::Form_Load() {
    centrer(*this);
}

void introduction::timer1_Timer() {
    image_suivante();
}

// Copies stored frame num_image into the visible box, then advances through 0 to 4 and back to 0.
// The first tick, at 200 ms, shows frame 0, which Picture1 already holds, so the picture first
// changes at 400 ms.
void introduction::image_suivante() {
    Picture1->setPicture(Picture2[static_cast<std::int16_t>(num_image)].picture());
    num_image = num_image + 1;
    if (num_image == 5)
        num_image = 0;
}

// After eight seconds the splash closes itself and opens the menu.
void introduction::Timer2_Timer() {
    runtime().unload(*this);
    runtime().show("TAQINTRO");
}
