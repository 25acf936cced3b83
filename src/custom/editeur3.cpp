// editeur3.cpp: the picture custom board's design, cut, layout, record and load.
#include "custom/editeur3.h"

#include "game/texts.h"
#include "pictures/twips.h"
#include "toolkit/runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

using tk::ControlKind;

namespace {

// One inch: a board smaller than this on its shorter side is too small to play or to close.
constexpr float kShortestBoardSide = 1440;

// The size of the picture the board is cut from, for a picture of `propre` pixels. One whose
// board (window and frame) would not fit on the screen is shrunk, smoothly, by the one factor
// that makes it fit; one whose board would be under an inch on its shorter side is enlarged by
// the smallest whole factor that reaches the inch, or the largest that still fits, its pixels
// repeated so that it stays sharp. Any other picture is left exactly as it is. All of this is
// in pixels of the picture: a drawing read finer for the screen keeps its ratio.
QSize tailleALEcran(QSize propre, int n, tk::ScreenSize ecran) {
    const int w = propre.width();
    const int h = propre.height();
    // The grid side a picture side makes once cut into whole-twip pieces.
    auto grille = [n](long long pixels) {
        return static_cast<float>(n) * static_cast<float>(tk::roundHalfEven(
                                           static_cast<double>(pixels) * tk::kTwipsPerPixel / n));
    };
    auto largeur = [&](long long pixels) { return tk::kFixedSingleExtraWidth + grille(pixels); };
    auto hauteur = [&](long long pixels) { return tk::kFixedSingleExtraHeight + grille(pixels); };
    auto tient = [&](long long pw, long long ph) {
        return largeur(pw) <= ecran.width && hauteur(ph) <= ecran.height;
    };

    if (!tient(w, h)) {
        // The side with the least room sets the factor; the division is exact when the result
        // is a whole number of pixels, so a picture never loses a pixel to rounding.
        const double placeL = ecran.width - tk::kFixedSingleExtraWidth;
        const double placeH = ecran.height - tk::kFixedSingleExtraHeight;
        const bool parLaLargeur = placeL * h <= placeH * w;
        const double place = parLaLargeur ? placeL : placeH;
        const double cote = tk::kTwipsPerPixel * (parLaLargeur ? w : h);
        int w2 = std::max(1, static_cast<int>(std::floor(w * place / cote)));
        int h2 = std::max(1, static_cast<int>(std::floor(h * place / cote)));
        // Pieces rounded to whole twips may reach a few twips further: one pixel less then.
        while (w2 > 1 && largeur(w2) > ecran.width)
            --w2;
        while (h2 > 1 && hauteur(h2) > ecran.height)
            --h2;
        return {w2, h2};
    }

    auto plusCourt = [&](int k) { return std::min(largeur(1ll * k * w), hauteur(1ll * k * h)); };
    int k = 1;
    while (plusCourt(k) < kShortestBoardSide && tient(1ll * (k + 1) * w, 1ll * (k + 1) * h))
        ++k;
    return {k * w, k * h};
}

// The picture brought to the screen: a picture to be shrunk is read at the size it is shown
// (averaged as it is read), one to be enlarged is read as it is and its pixels repeated. A
// drawing is read finer for the screen, `ratio` pixels a side to a pixel of the picture.
tk::PictureLoad chargeALEcran(const std::string& fichier, int n, tk::ScreenSize ecran, int ratio) {
    QSize taille;
    tk::PictureLoad chargee = tk::loadPictureFileShrunk(
        fichier, [&](QSize propre) { return taille = tailleALEcran(propre, n, ecran); }, ratio);
    const int r = chargee.picture.ratio;
    const QImage& image = chargee.picture.image;
    if (chargee.ok() && image.size() != taille * r)
        chargee.picture.image =
            image.scaled(taille * r, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
    return chargee;
}

} // namespace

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
    tk::PictureLoad chargee;
    {
        // Reading a large picture, even at the size it is shown, takes a moment.
        const tk::Busy occupe(runtime());
        chargee =
            chargeALEcran(s.nom_fichier, s.cote_grille, runtime().screen(), runtime().pixelRatio());
    }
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
