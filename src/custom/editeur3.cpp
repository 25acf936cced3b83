// editeur3.cpp: the picture custom board's design, cut, layout, record and load.
#include "custom/editeur3.h"

#include "shell/texts.h"
#include "toolkit/runtime.h"

#include <string>

using tk::ControlKind;

editeur3::editeur3(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "editeur3", state) {
    setCaption("VOTRE TAQUIN");
    setWidth(4695);
    setHeight(3390);
    setBorder(tk::BorderStyle::FixedSingle);
    setShowInTaskbar(true);
    setBackColor(0x000000);
    setIcon(rt.asset("duck.png"));

    // Each cell keeps what is painted into it, so its piece travels with it.
    Picture1 = addArray(ControlKind::PictureBox, "Picture1", 0, 50, nullptr, 0, 0, 960, 855);
    for (int k = 0; k < 50; ++k) {
        Picture1[k].setVisible(false);
        Picture1[k].onClick = [this](int index) { Picture1_Click(index); };
    }
    // Without a frame the box's size is the picture's own, which the cut divides.
    Picture2 = &add(ControlKind::PictureBox, "Picture2", 0, nullptr, 4515, 2940, 435, 330);
    Picture2->setBorder(false);
    Picture2->setAutoSize(true);
    Picture2->setVisible(false);
    Image2 = &add(ControlKind::Image, "Image2", 0, nullptr, 4200, 2415, 480, 480);
    Image2->setPicture(rt.asset("key.png"));
    Image2->setVisible(false);
    Image2->onClick = [this](int) { Image2_Click(); };
    melange_ = &add(ControlKind::CommandButton, "melange", 0, nullptr, 1680, 2310, 855, 435);
    melange_->setCaption("Command1");
    melange_->setVisible(false);
    melange_->onClick = [this](int) { melange_Click(); };
}

void editeur3::Image2_Click() {
    image_prete = false;
    tk::PictureLoad chargee = tk::loadPictureFile(s.nom_fichier);
    if (!chargee.ok()) {
        runtime().msgBox(std::string(texte::kImageIllisible) + "\r" + chargee.error,
                         tk::Buttons::OkStop, texte::kVotreTaquinTitre);
        return;
    }
    Picture2->setPicture(chargee.picture);

    const int n = s.cote_grille;
    const long long largeur = tk::roundHalfEven(static_cast<double>(Picture2->width()) / n);
    const long long hauteur = tk::roundHalfEven(static_cast<double>(Picture2->height()) / n);
    // The piece sizes are 16-bit: a larger picture is turned away rather than wrapped round.
    if (largeur > 32767 || hauteur > 32767) {
        runtime().msgBox(texte::kImageTropGrande, tk::Buttons::OkStop, texte::kVotreTaquinTitre);
        return;
    }
    largeur_piece = static_cast<std::int16_t>(largeur);
    hauteur_piece = static_cast<std::int16_t>(hauteur);
    s.largeur_case = largeur_piece;
    s.hauteur_case = hauteur_piece;

    int k = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Picture1[k].setWidth(largeur_piece);
            Picture1[k].setHeight(hauteur_piece);
            k = k + 1;
        }
    }
    deffeuille();

    // One to one, row by row: the empty cell gets the bottom-right piece too.
    k = 0;
    for (ligne = 0; ligne < n; ++ligne) {
        for (colonne = 0; colonne < n; ++colonne) {
            x_source = static_cast<float>(s.largeur_case) * static_cast<float>(colonne);
            y_source = static_cast<float>(s.hauteur_case) * static_cast<float>(ligne);
            Picture1[k].paintPicture(Picture2->picture(), 0, 0, largeur_piece, hauteur_piece,
                                     x_source, y_source, largeur_piece, hauteur_piece);
            k = k + 1;
        }
    }
    image_prete = true;
}

void editeur3::deffeuille() {
    const int n = s.cote_grille;
    const float V = s.hauteur_case;
    const float H = s.largeur_case;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Picture1[k].setTop(static_cast<float>(i) * V);
            Picture1[k].setLeft(static_cast<float>(j) * H);
            Picture1[k].setVisible(true);
            k = k + 1;
        }
    }
    setHeight(tk::kFixedSingleExtraHeight + static_cast<float>(n) * V);
    setWidth(tk::kFixedSingleExtraWidth + static_cast<float>(n) * H);

    plateau(customRecord(s, s.case_vide - 1), Picture1, nullptr); // hides the empty cell
}

// The board shows itself before it deals, so the player sees and hears the deal. A picture
// that makes no board sends the player back to the chooser, still in picture mode.
void editeur3::Form_Load() {
    Image2_Click();
    if (!image_prete) {
        runtime().unload(*this);
        runtime().show("recherche");
        return;
    }
    centrer(*this);
    setVisible(true);
    melange_Click();
}

// However the board is left, close box or the solved box's No, the menu comes back.
void editeur3::Form_Unload() {
    if (image_prete)
        runtime().show("TAQINTRO");
}

void editeur3::reponse_oui() {
    s.nb_coups = 0;
    melange_Click();
}

void editeur3::reponse_non() {
    runtime().unload(*this);
}
