// TAQ1TRESDUR.cpp: level 4's design, record and load.
#include "board/TAQ1TRESDUR.h"

#include "game/levels.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

namespace {

constexpr const Level& kLevel = levelOpening("TAQ1TRESDUR");

const BoardRecord kTaq1tresdur = {
    .n = 5,
    .V = 930,
    .H = 930,
    .e = 0,
    .emptyVisible = false,
    .home = HomeRule::BuiltIn,
    .R = 400,
    .M = 100,
    .maxDraw = 24,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

TAQ1TRESDUR::TAQ1TRESDUR(tk::Runtime& rt, SharedState& state)
    : TileBoard(rt, "TAQ1TRESDUR", state) {
    setCaption("TRES DIFFICILE");
    setWidth(4695);
    setHeight(5295);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("cloud.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 4695, 5295);
    Frame1->setBackColor(0x000000);

    COMPTEUR = &add(ControlKind::CommandButton, "COMPTEUR", 0, Frame1, 2640, 4680, 885, 630);
    COMPTEUR->setFont({"MS Sans Serif", 13.5f, true});
    COMPTEUR->setCaption("0");

    Image1 = addArray(ControlKind::Image, "Image1", 0, 25, Frame1, 0, 0, 960, 960);
    for (int k = 0; k < 25; ++k) {
        tk::Control& cell = Image1[k];
        cell.setTop(homeTop(kTaq1tresdur, k));
        cell.setLeft(homeLeft(kTaq1tresdur, k));
        cell.setPicture(rt.asset(cellPicture(kLevel, k)));
        if (k > 0)
            cell.setCursor(rt.asset("cloud.png"));
        cell.onClick = [this](int index) { Image1_Click(index); };
    }

    MELANGE = &add(ControlKind::Image, "MELANGE", 0, Frame1, 1140, 4650, 1485, 645);
    MELANGE->setPicture(rt.asset(melangePicture(kLevel)));
    MELANGE->onClick = [this](int) { MELANGE_Click(); };
    QUIT = &add(ControlKind::Image, "QUIT", 0, Frame1, 3540, 4650, 1155, 645);
    QUIT->setPicture(rt.asset(quitPicture(kLevel)));
    QUIT->onClick = [this](int) { QUIT_Click(); };

    plateau(kTaq1tresdur, Image1, COMPTEUR);
}

void TAQ1TRESDUR::Form_Load() {
    centrer(*this);
    MELANGE_Click();
}
