// XTAQUIN.cpp: level 3's design, record and load.
#include "board/XTAQUIN.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("XTAQUIN");

const BoardRecord kXtaquin = {
    .n = 3,
    .V = 1365,
    .H = 1365,
    .e = 0,
    .emptyVisible = true,
    .home = HomeRule::BuiltIn,
    .R = 100,
    .M = 10,
    .maxDraw = 8,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

XTAQUIN::XTAQUIN(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "XTAQUIN", state) {
    setCaption("TAQUIN X");
    setWidth(4095);
    setHeight(4680);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("banana.png"));
    setCursor(rt.asset("bulb.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 4095, 4695);
    Frame1->setBackColor(0x000000);

    COMPTEUR = &add(ControlKind::CommandButton, "COMPTEUR", 0, Frame1, 945, 4110, 765, 615);
    COMPTEUR->setFont({"MS Sans Serif", 12, true});
    COMPTEUR->setCaption("0");

    // The pieces are a line narrower than the pitch, so black shows between them. The hole
    // has no picture: the frame's black shows through it.
    Image1 = addArray(ControlKind::Image, "Image1", 0, 9, Frame1, 0, 0, 1350, 1350);
    for (int k = 0; k < 9; ++k) {
        tk::Control& cell = Image1[k];
        cell.setTop(homeTop(kXtaquin, k));
        cell.setLeft(homeLeft(kXtaquin, k));
        cell.setStretch(true);
        if (k > 0)
            cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        cell.onClick = [this](int index) { Image1_Click(index); };
    }
    Image1[0].setWidth(1380);
    Image1[0].setHeight(1380);
    Image1[2].setHeight(1380);

    QUIT = &add(ControlKind::Image, "QUIT", 0, Frame1, 3075, 4110, 1050, 600);
    QUIT->setPicture(rt.asset(quitPicture(kLevel)));
    QUIT->onClick = [this](int) { QUIT_Click(); };
    MELANGE = &add(ControlKind::Image, "MELANGE", 0, Frame1, 1695, 4110, 1380, 600);
    MELANGE->setPicture(rt.asset(melangePicture(kLevel)));
    MELANGE->onClick = [this](int) { MELANGE_Click(); };

    plateau(kXtaquin, Image1, COMPTEUR);
}

void XTAQUIN::Form_Load() {
    MELANGE_Click();
    centrer(*this);
}
