// TRESX.cpp: level 5's design, record and load.
#include "board/TRESX.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("TRESX");

// The draws stop one short of the last cell, so tile 48 never moves in a shuffle; the
// shuffle is silent and clears the count before the counter.
const BoardRecord kTresx = {
    .n = 7,
    .V = 915,
    .H = 915,
    .e = 0,
    .emptyVisible = false,
    .home = HomeRule::BuiltIn,
    .R = 500,
    .M = 100,
    .maxDraw = 47,
    .beep = false,
    .end = ShuffleEnd::CountThenCaption,
    .stopAtFirstOffHome = false,
};

} // namespace

TRESX::TRESX(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "TRESX", state) {
    setCaption("TRES X");
    setWidth(6480);
    setHeight(6735);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("snowflake.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 6495, 6855);
    Frame1->setBackColor(0x000000);

    MELANGE = &add(ControlKind::CommandButton, "MELANGE", 0, Frame1, 0, 6405, 1905, 330);
    MELANGE->setCaption("MELANGE");
    MELANGE->setFont({"MS Sans Serif", 9.75f, true});
    MELANGE->onClick = [this](int) { MELANGE_Click(); };
    QUIT = &add(ControlKind::CommandButton, "QUIT", 0, Frame1, 3360, 6405, 1695, 330);
    QUIT->setCaption("QUIT");
    QUIT->setFont({"MS Sans Serif", 12, true});
    QUIT->onClick = [this](int) { QUIT_Click(); };
    COMPTEUR = &add(ControlKind::CommandButton, "COMPTEUR", 0, Frame1, 5040, 6405, 1380, 330);
    COMPTEUR->setCaption("0");
    COMPTEUR->setFont({"MS Sans Serif", 9.75f, true});

    // Each piece sits inside a one-line border; the hole is a border's width smaller on each
    // side and has none.
    IMAGE1 = addArray(ControlKind::Image, "IMAGE1", 0, 49, Frame1, 0, 0, 960, 960);
    for (int k = 0; k < 49; ++k) {
        tk::Control& cell = IMAGE1[k];
        cell.setTop(homeTop(kTresx, k));
        cell.setLeft(homeLeft(kTresx, k));
        cell.setBorder(k > 0);
        cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        cell.setCursor(rt.asset("snowflake.png"));
        cell.onClick = [this](int index) { IMAGE1_Click(index); };
    }
    IMAGE1[0].setWidth(930);
    IMAGE1[0].setHeight(930);

    plateau(kTresx, IMAGE1, COMPTEUR);
}

void TRESX::Form_Load() {
    MELANGE_Click();
    centrer(*this);
}
