// TAQINTRO.cpp: the main menu's design, its notice and its buttons.
#include "shell/TAQINTRO.h"

#include "game/texts.h"
#include "toolkit/runtime.h"

using tk::ControlKind;

// Builds the whole menu in the constructor; `s` is kept so that the notice flag and the chosen
// level live in the state that the other windows share.
TAQINTRO::TAQINTRO(tk::Runtime& rt, SharedState& state) : Form(rt, "TAQINTRO"), s(state) {
    setCaption("INTRODUCTION");
    // Sizes are in twips; the frame added below is given exactly this outer size.
    setWidth(4935);
    setHeight(5295);
    setBorder(tk::BorderStyle::FixedSingle);
    setShowInTaskbar(true);
    setBackColor(0x000000);
    setIcon(rt.asset("globe.png"));

    // The frame is as large as the window's outer size, so the window clips its right and
    // bottom edges, the lower row of controls included.
    tk::Control& frame = add(ControlKind::Frame, "Frame1", 0, nullptr, 0, 0, 4935, 5295);

    // Adds an Image with index 0 inside the frame and loads its file through the runtime's assets.
    // It returns the control so that a caller can chain a cursor or a click handler onto it.
    auto picture = [&](const char* name, float l, float t, float w, float h, const char* file) {
        tk::Control& c = add(ControlKind::Image, name, 0, &frame, l, t, w, h);
        c.setPicture(rt.asset(file));
        return &c;
    };
    auto button = [&](const char* name, const char* caption, float l, float t, float w, float h) {
        tk::Control& c = add(ControlKind::CommandButton, name, 0, &frame, l, t, w, h);
        c.setCaption(caption);
        return &c;
    };

    // Two rows of three level previews, each with its button below it: pictures near the top 120
    // to 135 and buttons near the top 1680 to 1710, then pictures near the top 2130 to 2235 and
    // buttons at the top 3840.
    picture("TAQUIN1", 120, 135, 1200, 1470, "mini_taq1.bmp");
    picture("DUR", 1920, 120, 1200, 1470, "mini_dur.bmp");
    picture("XTAQUIN1", 3600, 135, 1200, 1440, "mini_xtaquin.bmp");
    // Each level button gets its own cursor picture, shown while the pointer is over it.
    button("Command1", "TAQUIN", 120, 1680, 1200, 285)->setCursor(rt.asset("globe.png"));
    button("Command2", "DIFFICILE", 1920, 1680, 1200, 285)->setCursor(rt.asset("sun.png"));
    button("Command3", "TAQUIN ?", 3600, 1710, 1155, 270)->setCursor(rt.asset("bulb.png"));
    picture("Image1", 120, 2130, 1200, 1470, "mini_tresdur.bmp");
    // Image3 gets no click handler, so clicking it does nothing.
    picture("Image3", 1680, 2235, 1425, 1425, "no_entry.bmp");
    picture("Image2", 3465, 2220, 1200, 1470, "mini_enfer.bmp");
    button("Command4", "TRES DIFFICILE", 0, 3840, 1380, 330)->setCursor(rt.asset("cloud.png"));
    button("Command5", "TAQUIN TRES ?", 1620, 3840, 1455, 300)
        ->setCursor(rt.asset("snowflake.png"));
    button("Command6", "EXPERT", 3495, 3840, 1140, 315)->setCursor(rt.asset("black_disc.png"));
    // The stop picture is the exit: a click ends the whole runtime rather than moving to another
    // window.
    picture("Image4", 120, 4680, 480, 480, "stop.png")->onClick = [this](int) { Image4_Click(); };
    tk::Control* editeur = button("Command8", "EDITEUR", 2160, 4680, 1065, 435);
    // Only the editor and learning buttons set a bold font; the level buttons keep the default
    // 8.25-point, non-bold font.
    editeur->setFont({"MS Sans Serif", 8.25f, true});
    editeur->onClick = [this](int) { Command8_Click(); };
    tk::Control* autre = button("autre", "APPRENTISSAGE", 3240, 4680, 1590, 435);
    autre->setFont({"Times New Roman", 8.25f, true});
    autre->onClick = [this](int) { autre_Click(); };

    // The six level buttons are wired by looking them up by name after creation. Each handler
    // passes its level, 1 to 6, to niveauChoisi.
    find("Command1")->onClick = [this](int) { Command1_Click(); };
    find("Command2")->onClick = [this](int) { Command2_Click(); };
    find("Command3")->onClick = [this](int) { Command3_Click(); };
    find("Command4")->onClick = [this](int) { Command4_Click(); };
    find("Command5")->onClick = [this](int) { Command5_Click(); };
    find("Command6")->onClick = [this](int) { Command6_Click(); };
}

// Runs each time the menu loads. It resets the image mode and centres the window, and the 640x480
// notice appears only on the first load of a run, because avis_vu is set to 1 once the box has
// been shown.
void TAQINTRO::Form_Load() {
    s.mode_image = 0;
    centrer(*this);
    if (s.avis_vu != 0)
        return;
    runtime().msgBox(texte::kAvis640, tk::Buttons::Ok, texte::kAvis640Titre);
    s.avis_vu = 1;
}

// The level is stored in the shared state before this window is unloaded. The loading window later
// reads it through levelOf to decide which level window to open.
void TAQINTRO::niveauChoisi(std::int16_t level) {
    s.niveau = level;
    runtime().unload(*this);
    runtime().show("atente");
}

// The learning mode opens "recherche" directly, without the loading screen, and leaves the stored
// level unchanged.
void TAQINTRO::autre_Click() {
    runtime().unload(*this);
    runtime().show("recherche");
}

void TAQINTRO::Command8_Click() {
    runtime().unload(*this);
    runtime().show("editeur1");
}

void TAQINTRO::Image4_Click() {
    runtime().end();
}
