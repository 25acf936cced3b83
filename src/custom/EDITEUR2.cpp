// EDITEUR2.cpp: the numbered custom board's design, layout, record and load.
#include "custom/EDITEUR2.h"

#include "toolkit/runtime.h"

using tk::ControlKind;

EDITEUR2::EDITEUR2(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "EDITEUR2", state) {
    setCaption("VOTRE TAQUIN");
    setWidth(2430);
    setHeight(2340);
    setBorder(tk::BorderStyle::FixedSingle);
    setShowInTaskbar(true);
    setBackColor(0x000000);
    setIcon(rt.asset("eyeball.png"));

    BT = addArray(ControlKind::CommandButton, "BT", 0, 50, nullptr, 0, 0, 960, 960);
    for (int k = 0; k < 50; ++k) {
        BT[k].setFont({"Arial", 12, true});
        BT[k].setVisible(k == 0);
        BT[k].onClick = [this](int index) { BT_Click(index); };
    }
    melange_ = &add(ControlKind::CommandButton, "melange", 0, nullptr, 525, 1365, 855, 435);
    melange_->setCaption("Command1");
    melange_->setVisible(false);
    melange_->onClick = [this](int) { melange_Click(); };
}

void EDITEUR2::deffeuille() {
    const int n = s.cote_grille;
    const float V = s.hauteur_case;
    const float H = s.largeur_case;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            BT[k].setCaption(tk::Str(k));
            BT[k].setHeight(V);
            BT[k].setWidth(H);
            BT[k].setTop(static_cast<float>(i) * V);
            BT[k].setLeft(static_cast<float>(j) * H);
            BT[k].setVisible(true);
            k = k + 1;
        }
    }
    setHeight(tk::kFixedSingleExtraHeight + static_cast<float>(n) * V);
    setWidth(tk::kFixedSingleExtraWidth + static_cast<float>(n) * H);
}

// The board shows itself before it deals, so the player sees and hears the deal.
void EDITEUR2::Form_Load() {
    deffeuille();
    plateau(customRecord(s, s.case_vide), BT, nullptr); // hides the empty cell deffeuille showed
    centrer(*this);
    setVisible(true);
    melange_Click();
}

void EDITEUR2::reponse_non() {
    runtime().unload(*this);
}

// However the board is left, close box or the solved box's No, the menu comes back.
void EDITEUR2::Form_Unload() {
    runtime().show("TAQINTRO");
}
