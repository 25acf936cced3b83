// VOTRE.cpp: the learning board's design, record, cut, reset and answers.
#include "custom/VOTRE.h"

#include "game/texts.h"
#include "toolkit/runtime.h"

#include <string>

using tk::ControlKind;

namespace {

// The hole is cell 8, at home bottom right: the picture's bottom-right square is the one
// left out.
const BoardRecord kVotre = {
    .n = 3,
    .V = 945,
    .H = 945,
    .e = 8,
    .emptyVisible = false,
    .home = HomeRule::Custom,
    .R = 100,
    .M = 10,
    .maxDraw = 8,
    .beep = true,
    .end = ShuffleEnd::CaptionThenCount,
    .stopAtFirstOffHome = false,
};

} // namespace

VOTRE::VOTRE(tk::Runtime& rt, SharedState& state) : TileBoard(rt, "VOTRE", state) {
    setCaption("Votre image");
    setWidth(2850);
    setHeight(3735);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x000000);
    setIcon(rt.asset("lightning.png"));

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 2895, 3735);

    // Cells larger than the pitch overlap by 15 twips; each keeps what is painted into it.
    Picture1 = addArray(ControlKind::PictureBox, "Picture1", 0, 9, Frame1, 0, 0, 960, 960);
    for (int k = 0; k < 9; ++k) {
        Picture1[k].setTop(homeTop(kVotre, k));
        Picture1[k].setLeft(homeLeft(kVotre, k));
        Picture1[k].onClick = [this](int index) { picture1_Click(index); };
    }

    Image1 = &add(ControlKind::Image, "Image1", 0, Frame1, 105, 3045, 480, 480);
    Image1->setPicture(rt.asset("stop.png"));
    Image1->onClick = [this](int) { Image1_Click(); };
    melange_ = &add(ControlKind::CommandButton, "melange", 0, Frame1, 735, 3045, 1485, 435);
    melange_->setCaption("MELANGE");
    melange_->setFont({"Times New Roman", 12, true});
    melange_->onClick = [this](int) { melange_Click(); };
    Image3 = &add(ControlKind::Image, "Image3", 0, Frame1, 2310, 3045, 480, 480);
    Image3->setPicture(rt.asset("key.png"));
    Image3->onClick = [this](int) { Image3_Click(); };

    // Out of the frame and past the window's right edge: never seen, never clicked.
    Picture2 = &add(ControlKind::PictureBox, "Picture2", 0, nullptr, 3045, 0, 2850, 2850);
    Picture2->onClick = [this](int) { picture2_Click(); };
    Image2 = &add(ControlKind::Image, "Image2", 0, nullptr, 3570, 3045, 480, 480);
    Image2->setPicture(rt.asset("key.png"));
    Image2->onClick = [this](int) { Image2_Click(); };

    plateau(kVotre, Picture1, nullptr); // hides the hole
}

// A picture that can no longer be read (changed or gone since its preview) opens no board:
// the chooser comes back instead, and nothing has been dealt.
void VOTRE::Form_Load() {
    centrer(*this);
    Image2_Click();
    if (!image_prete) {
        runtime().unload(*this);
        runtime().show("recherche");
        return;
    }
    melange_Click();
}

void VOTRE::Image1_Click() {
    retour_menu();
}

// Picture2 keeps its 2850-twip design size, so the pieces are always 950 twips: the board
// shows the top-left 2850 x 2850 twips of the picture at its own size, and a smaller picture
// leaves the cells' own background where it ends.
void VOTRE::Image2_Click() {
    image_prete = false;
    tk::PictureLoad chargee;
    {
        const tk::Busy occupe(runtime()); // a large picture takes seconds to read
        chargee = tk::loadPictureFile(s.nom_fichier,
                                      tk::pixelsCovering(Picture2->width(), Picture2->height()),
                                      runtime().pixelRatio());
    }
    if (!chargee.ok()) {
        runtime().msgBox(std::string(texte::kImageIllisible) + "\r" + chargee.error,
                         tk::Buttons::OkStop, texte::kVotreImageTitre);
        return;
    }
    Picture2->setPicture(chargee.picture);
    largeur_piece = static_cast<std::int16_t>(tk::roundHalfEven(Picture2->width() / 3));
    hauteur_piece = static_cast<std::int16_t>(tk::roundHalfEven(Picture2->height() / 3));
    int k = 0;
    for (ligne = 0; ligne <= 2; ++ligne) {
        for (colonne = 0; colonne <= 2; ++colonne) {
            x_source = static_cast<std::int16_t>(colonne * largeur_piece);
            y_source = static_cast<std::int16_t>(ligne * hauteur_piece);
            Picture1[k].paintPicture(Picture2->picture(), 0, 0, largeur_piece, hauteur_piece,
                                     x_source, y_source, largeur_piece, hauteur_piece);
            k = k + 1;
        }
    }
    image_prete = true;
}

// Straight home, without a sound, a check or a box.
void VOTRE::Image3_Click() {
    for (int k = 0; k <= 8; ++k) {
        Picture1[k].setTop(homeTop(kVotre, k));
        Picture1[k].setLeft(homeLeft(kVotre, k));
    }
    s.nb_coups = 0;
}

void VOTRE::reponse_oui() {
    s.nb_coups = 0;
    runtime().unload(*this);
    runtime().show("recherche");
}

void VOTRE::reponse_non() {
    s.nb_coups = 0;
    retour_menu();
}
