// taq1dur.cpp: level 2's design, record and load.
#include "board/taq1dur.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("taq1dur");

const BoardRecord kTaq1dur = {
    .n = 4,
    .V = 1020,
    .H = 1020,
    .e = 0,
    .emptyVisible = false,
    .home = HomeRule::BuiltIn,
    .R = 400,
    .M = 100,
    .maxDraw = 15,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

taq1dur::taq1dur(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "taq1dur", state) {
    setCaption("DIFFICILE");
    setWidth(4080);
    setHeight(4755);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("sun.png"));

    // Larger than the window, which clips it; its colour is left to the frame's own.
    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 4185, 4770);

    compteur = &add(ControlKind::CommandButton, "compteur", 0, Frame1, 3465, 4125, 660, 630);
    compteur->setFont({"MS Sans Serif", 12, true});
    compteur->setBackColor(0xFFFFFF); // the system's window background
    compteur->setCaption("0");

    Image1 = addArray(ControlKind::Image, "Image1", 0, 16, Frame1, 0, 0, 1065, 1065);
    for (int k = 0; k < 16; ++k) {
        tk::Control& cell = Image1[k];
        cell.setTop(homeTop(kTaq1dur, k));
        cell.setLeft(homeLeft(kTaq1dur, k));
        cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        if (k > 0)
            cell.setCursor(rt.asset("sun.png"));
        cell.onClick = [this](int index) { Image1_Click(index); };
    }
    // Tile 1's picture is a row short, so it is stretched over its cell; tile 6's is a column
    // short, and its cell is narrower to match.
    Image1[1].setStretch(true);
    Image1[6].setWidth(1050);

    quit = &add(ControlKind::Image, "quit", 0, Frame1, 0, 4110, 1065, 630);
    quit->setPicture(rt.asset(quitPicture(kLevel)));
    quit->onClick = [this](int) { quit_Click(); };
    melange = &add(ControlKind::Image, "melange", 0, Frame1, 1050, 4095, 1380, 645);
    melange->setPicture(rt.asset(melangePicture(kLevel)));
    melange->onClick = [this](int) { melange_Click(); };

    plateau(kTaq1dur, Image1, compteur);
}

void taq1dur::Form_Load() {
    centrer(*this);
    melange_Click();
}
