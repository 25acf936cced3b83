// taqenfer.cpp: level 6's design, record and load.
#include "board/taqenfer.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("taqenfer");

const BoardRecord kTaqenfer = {
    .n = 6,
    .V = 945,
    .H = 945,
    .e = 0,
    .emptyVisible = false,
    .home = HomeRule::BuiltIn,
    .R = 400,
    .M = 100,
    .maxDraw = 35,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

taqenfer::taqenfer(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "taqenfer", state) {
    setCaption("ENFER");
    setWidth(5625);
    setHeight(6270);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("match.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 5655, 6255);
    Frame1->setBackColor(0x000000);

    compteur = &add(ControlKind::CommandButton, "compteur", 0, Frame1, 4490, 5670, 1170, 645);
    compteur->setFont({"MS Sans Serif", 12, true});
    compteur->setCaption("0");

    Image1 = addArray(ControlKind::Image, "Image1", 0, 36, Frame1, 0, 0, 960, 960);
    for (int k = 0; k < 36; ++k) {
        tk::Control& cell = Image1[k];
        cell.setTop(homeTop(kTaqenfer, k));
        cell.setLeft(homeLeft(kTaqenfer, k));
        cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        cell.setCursor(rt.asset("match.png"));
        cell.onClick = [this](int index) { Image1_Click(index); };
    }

    QUIT = &add(ControlKind::Image, "QUIT", 0, Frame1, 0, 5670, 1620, 600);
    QUIT->setPicture(rt.asset(quitPicture(kLevel)));
    QUIT->onClick = [this](int) { QUIT_Click(); };
    melange = &add(ControlKind::Image, "melange", 0, Frame1, 1575, 5670, 1800, 630);
    melange->setPicture(rt.asset(melangePicture(kLevel)));
    melange->onClick = [this](int) { melange_Click(); };

    plateau(kTaqenfer, Image1, compteur);
}

void taqenfer::Form_Load() {
    centrer(*this);
    melange_Click();
}
