// TAQ1.cpp: level 1's design, record and load.
#include "board/TAQ1.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("TAQ1");

const BoardRecord kTaq1 = {
    .n = 3,
    .V = 1320,
    .H = 1320,
    .e = 0,
    .emptyVisible = false,
    .home = HomeRule::BuiltIn,
    .R = 100,
    .M = 10,
    .maxDraw = 8,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

TAQ1::TAQ1(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "TAQ1", state) {
    setCaption("TAQUIN");
    setWidth(3990);
    setHeight(4650);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("globe.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 3990, 4035);
    Frame1->setBackColor(0x000000);

    Image1 = addArray(ControlKind::Image, "Image1", 0, 9, Frame1, 0, 0, 1365, 1365);
    for (int k = 0; k < 9; ++k) {
        tk::Control& cell = Image1[k];
        cell.setTop(homeTop(kTaq1, k));
        cell.setLeft(homeLeft(kTaq1, k));
        cell.setStretch(true);
        cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        cell.setCursor(rt.asset("globe.png"));
        cell.onClick = [this](int index) { Image1_Click(index); };
    }

    Frame2 = &add(ControlKind::Frame, "Frame2", 0, nullptr, 0, 4035, 3990, 630);
    QUIT = &add(ControlKind::Image, "QUIT", 0, Frame2, -30, 0, 1050, 600);
    QUIT->setPicture(rt.asset(quitPicture(kLevel)));
    QUIT->onClick = [this](int) { QUIT_Click(); };
    MELANGE = &add(ControlKind::Image, "MELANGE", 0, Frame2, 1050, 0, 1380, 600);
    MELANGE->setPicture(rt.asset(melangePicture(kLevel)));
    MELANGE->onClick = [this](int) { MELANGE_Click(); };
    COMPTEUR = &add(ControlKind::CommandButton, "COMPTEUR", 0, Frame2, 3330, 0, 675, 615);
    COMPTEUR->setFont({"MS Sans Serif", 12, true});
    COMPTEUR->setCaption("1");

    plateau(kTaq1, Image1, COMPTEUR);
}

void TAQ1::Form_Load() {
    centrer(*this);
    MELANGE_Click();
}
