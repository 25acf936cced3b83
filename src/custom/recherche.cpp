// recherche.cpp: the picture chooser's design, its pattern, its lists and its preview.
#include "custom/recherche.h"

#include "game/texts.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

recherche::recherche(tk::Runtime& rt, SharedState& state) : Form(rt, "recherche"), s(state) {
    setCaption("RECHERCHE");
    setWidth(4620);
    setHeight(6030);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setIcon(rt.asset("flag.png"));
    const tk::Font fenetre{"MS Sans Serif", 8.25f, true};
    const tk::Font bouton{"Arial", 9.75f, true};

    Frame1 = &add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 4575, 6015);
    Frame1->setFont(fenetre);

    const tk::FileSystem& disque = rt.fileSystem();
    Fichier = &addControl<tk::FileList>("Fichier", 0, Frame1, 150, 240, 1932, 2160, disque);
    Répertoire = &addControl<tk::DirList>("Répertoire", 0, Frame1, 2325, 240, 1935, 1830, disque);
    Unité = &addControl<tk::DriveList>("Unité", 0, Frame1, 2325, 2160, 1935, 315, disque);
    for (tk::Control* liste :
         {static_cast<tk::Control*>(Fichier), static_cast<tk::Control*>(Répertoire),
          static_cast<tk::Control*>(Unité)})
        liste->setFont(fenetre);

    // The boxes' captions stand left of the box.
    const struct {
        const char* caption;
        float left, width, points;
    } types[] = {{"bmp", 120, 1080, 9.75f}, {"ico", 1485, 885, 11.25f}, {"wmf", 2850, 1005, 9.75f}};
    std::vector<tk::Control*> boites;
    for (int k = 0; k < 3; ++k) {
        tk::Control& c = add(ControlKind::CheckBox, "TypeFic", k, Frame1, types[k].left, 2520,
                             types[k].width, 315);
        c.setCaption(types[k].caption);
        c.setAlignment(tk::Align::Right);
        c.setFont({"Vineta BT", types[k].points, false});
        c.onClick = [this](int index) { TypeFic_Click(index); };
        boites.push_back(&c);
    }
    boites[1]->setVisible(false);
    TypeFic = tk::ControlArray(0, std::move(boites));

    nomfic = &add(ControlKind::CommandButton, "nomfic", 0, Frame1, 120, 2880, 4332, 372);
    nomfic->setFont(fenetre);
    Picture1 = &add(ControlKind::PictureBox, "Picture1", 0, Frame1, 120, 3360, 2850, 2535);
    Picture1->setFont(fenetre);
    Lancer = &add(ControlKind::CommandButton, "Lancer", 0, Frame1, 3165, 3600, 1170, 645);
    Lancer->setCaption("Lancer");
    Lancer->setFont(bouton);
    Lancer->setEnabled(false);
    Command1 = &add(ControlKind::CommandButton, "Command1", 0, Frame1, 3165, 5040, 1170, 540);
    Command1->setCaption("Sortir");
    Command1->setFont(bouton);

    Unité->onChange = [this](int) { Unité_Change(); };
    Répertoire->onChange = [this](int) { Répertoire_Change(); };
    Fichier->onPathChange = [this](int) { Fichier_PathChange(); };
    Fichier->onClick = [this](int) { Fichier_Click(); };
    Lancer->onClick = [this](int) { Lancer_Click(); };
    Command1->onClick = [this](int) { Command1_Click(); };
}

// Each tick raises the box's click, so the pattern is built three times before the centring.
void recherche::Form_Load() {
    TypeFic[0].setValue(1);
    TypeFic[1].setValue(1);
    TypeFic[2].setValue(1);
    centrer(*this);
}

void recherche::ajout_filtre(std::string& filtre, const std::string& extension) {
    if (!filtre.empty())
        filtre += ";";
    filtre += "*." + extension;
}

// The "ico" box is never read: icons are not pictures a board can be cut from.
void recherche::TypeFic_Click(int) {
    std::string filtre;
    if (TypeFic[0].value() == 1)
        ajout_filtre(filtre, "bmp");
    if (TypeFic[2].value() == 1)
        ajout_filtre(filtre, "wmf");
    Fichier->setPattern(filtre);
}

void recherche::Unité_Change() {
    Répertoire->setPath(Unité->drive());
}

void recherche::Répertoire_Change() {
    Fichier->setFileName(Répertoire->path());
    Lancer->setEnabled(false);
}

void recherche::Fichier_PathChange() {
    nomfic->setCaption(Fichier->path());
    if (nomfic->caption().empty() || nomfic->caption().back() != '/')
        nomfic->setCaption(nomfic->caption() + "/");
}

// A file that is no picture (damaged, of another kind, gone since it was listed) leaves no
// preview, keeps the last good pick in nom_fichier, and leaves nothing to launch: "Lancer"
// would otherwise start on a picture the player no longer sees.
void recherche::Fichier_Click() {
    std::string chemin = Fichier->path();
    if (chemin.empty() || chemin.back() != '/')
        chemin += "/";
    nomfic->setCaption(chemin + Fichier->fileName());
    tk::PictureLoad image;
    {
        const tk::Busy occupe(runtime()); // a large picture takes seconds to read
        image = tk::loadPictureFile(nomfic->caption(),
                                    tk::pixelsCovering(Picture1->width(), Picture1->height()),
                                    runtime().pixelRatio());
    }
    if (!image.ok()) {
        Picture1->setPicture({});
        Lancer->setEnabled(false);
        runtime().msgBox(std::string(texte::kApercuImpossible) + "\r" + image.error,
                         tk::Buttons::OkStop, caption());
        return;
    }
    Picture1->setPicture(image.picture);
    s.nom_fichier = nomfic->caption();
    Lancer->setEnabled(true);
}

void recherche::Lancer_Click() {
    runtime().unload(*this);
    runtime().show(s.mode_image == 1 ? "editeur3" : "VOTRE");
}

void recherche::Command1_Click() {
    runtime().unload(*this);
    runtime().show("TAQINTRO");
}
