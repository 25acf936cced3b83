// editeur1.cpp: the editor's design, its choices and the "OK" that opens the chosen board.
#include "custom/editeur1.h"

#include "toolkit/runtime.h"

#include <string>

using tk::ControlKind;

// Builds the editor with every choice locked: the count buttons wait for a mode to be picked, and
// the size buttons wait for numbering.
editeur1::editeur1(tk::Runtime& rt, SharedState& state) : Form(rt, "editeur1"), s(state) {
    setCaption("EDITEUR");
    setWidth(6885);
    setHeight(6015);
    setBorder(tk::BorderStyle::None);
    setShowInTaskbar(false);
    setIcon(rt.asset("mug.png"));

    // Adds a captioned frame inside `in`, or on the form when `in` is null, and returns it so it
    // can be used as a parent.
    auto frame = [&](const char* name, tk::Control* in, float l, float t, float w, float h,
                     const char* caption, tk::Font font) {
        tk::Control& c = add(ControlKind::Frame, name, 0, in, l, t, w, h);
        c.setCaption(caption);
        c.setFont(std::move(font));
        return &c;
    };
    auto button = [&](const char* name, int index, tk::Control* in, float l, float t, float w,
                      float h, const char* caption, tk::Font font) {
        tk::Control& c = add(ControlKind::CommandButton, name, index, in, l, t, w, h);
        c.setCaption(caption);
        c.setFont(std::move(font));
        return &c;
    };
    const tk::Font arial12{"Arial", 12, true, true};
    const tk::Font big{"MS Sans Serif", 18};
    const tk::Font sizeFont{"MS Sans Serif", 9.75f, true};

    // Frame3 covers the whole window and holds every other group.
    tk::Control* Frame3 = frame("Frame3", nullptr, 0, 0, 6855, 6015, "", {});
    tk::Control* MOTIF = frame("MOTIF", Frame3, 0, 120, 6735, 1170, "MOTIF DES CASES", arial12);
    NUMEROTATION = button("NUMEROTATION", 0, MOTIF, 420, 420, 2115, 435, "NUMEROTATION",
                          {"MS Sans Serif", 9.75f, true});
    IMAGE = button("IMAGE", 0, MOTIF, 3885, 420, 2115, 435, "IMAGES", {"MS Sans Serif", 12, true});

    tk::Control* NOMBRE = frame("NOMBRE", Frame3, 0, 1320, 3165, 3165, "NOMBRE DE CASES",
                                {"Arial", 11.25f, true, true});
    NB9 = button("NB9", 0, NOMBRE, 210, 840, 645, 645, "9", big);
    nb16 = button("nb16", 0, NOMBRE, 1260, 840, 645, 645, "16", big);
    nb25 = button("nb25", 0, NOMBRE, 2310, 840, 645, 645, "25", big);
    nb36 = button("nb36", 0, NOMBRE, 735, 1890, 645, 645, "36", big);
    nb49 = button("nb49", 0, NOMBRE, 1890, 1890, 645, 645, "49", big);
    // NUMEROTATION_Click and IMAGE_Click are the only places that enable these buttons.
    for (tk::Control* c : {NB9, nb16, nb25, nb36, nb49})
        c->setEnabled(false);

    // Each size button is a square of the very cell size it stands for.
    tk::Control* Frame2 = frame("Frame2", Frame3, 3360, 1320, 3480, 3165, "GRANDEUR", arial12);
    // Each row gives a button's left, top and side, for buttons 1 to 5 in order. For example, row
    // 3 places Command2(3) at 105, 1785, sized 750 x 750, so picking it makes the cell 750 x 750
    // twips.
    const float sizes[5][3] = {
        {735, 525, 540}, {1890, 420, 645}, {105, 1785, 750}, {1155, 1680, 855}, {2310, 1575, 960}};
    std::vector<tk::Control*> sizeButtons;
    for (int k = 1; k <= 5; ++k) {
        const float* p = sizes[k - 1];
        tk::Control* c = button("Command2", k, Frame2, p[0], p[1], p[2], p[2],
                                std::to_string(k).c_str(), sizeFont);
        c->setEnabled(false);
        c->onClick = [this](int i) { Command2_Click(static_cast<std::int16_t>(i)); };
        sizeButtons.push_back(c);
    }
    // The array starts at index 1, so Command2[k] is the button captioned k, and k is the index
    // that Command2_Click receives.
    Command2 = tk::ControlArray(1, std::move(sizeButtons));

    tk::Control* Frame1 = frame("Frame1", Frame3, 0, 4560, 5055, 1275, "", {});
    // Command8 and Command9 start hidden; Command1_Click reads their visibility as the record of
    // what has been chosen.
    Command8 = button("Command8", 0, Frame1, 630, 420, 645, 540, "", big);
    Command8->setVisible(false);
    tk::Control& Label1 = add(ControlKind::Label, "Label1", 0, Frame1, 1680, 525, 1275, 330);
    Label1.setCaption("CASES");
    Label1.setFont({"Normande BT", 14.25f});
    Command9 = button("Command9", 0, Frame1, 3675, 210, 960, 960, "", {});
    Command9->setVisible(false);

    Command1 =
        button("Command1", 0, Frame3, 5160, 4560, 1590, 1275, "OK", {"MS Sans Serif", 24, true});

    NUMEROTATION->onClick = [this](int) { NUMEROTATION_Click(); };
    IMAGE->onClick = [this](int) { IMAGE_Click(); };
    NB9->onClick = [this](int) { NB9_Click(); };
    nb16->onClick = [this](int) { nb16_Click(); };
    nb25->onClick = [this](int) { nb25_Click(); };
    nb36->onClick = [this](int) { nb36_Click(); };
    nb49->onClick = [this](int) { nb49_Click(); };
    Command1->onClick = [this](int) { Command1_Click(); };
}

void editeur1::Form_Load() {
    centrer(*this);
    // Only choix_image is cleared here; choix_numerotation keeps whatever value it holds.
    choix_image = 0;
}

// The count and size displays keep their visibility, so a count or size picked earlier still
// counts toward OK.
void editeur1::NUMEROTATION_Click() {
    for (int k = 1; k <= 5; ++k) {
        Command2[k].setVisible(true);
        Command2[k].setEnabled(true);
    }
    for (tk::Control* c : {NB9, nb16, nb25, nb36, nb49})
        c->setEnabled(true);
    choix_numerotation = 1;
    choix_image = 0;
}

// Pictures take their cell size from the picture, so the size choice goes away, and with it
// any count chosen so far: the count display is hidden and has to be chosen again.
void editeur1::IMAGE_Click() {
    for (int k = 1; k <= 5; ++k)
        Command2[k].setVisible(false);
    Command9->setVisible(false);
    Command8->setVisible(false);
    choix_image = 1;
    choix_numerotation = 0;
    for (tk::Control* c : {NB9, nb16, nb25, nb36, nb49})
        c->setEnabled(true);
}

// case_vide is the last cell's index. For example, 16 cells give case_vide 15 and a side of 4.
// CHOIXNOMBRE reads only case_vide, so setting cote_grille after it makes no difference to the
// display.
void editeur1::nombreChoisi(int count, int side) {
    s.case_vide = count - 1;
    CHOIXNOMBRE();
    s.cote_grille = side;
}

void editeur1::NB9_Click() {
    nombreChoisi(9, 3);
}
void editeur1::nb16_Click() {
    nombreChoisi(16, 4);
}
void editeur1::nb25_Click() {
    nombreChoisi(25, 5);
}
void editeur1::nb36_Click() {
    nombreChoisi(36, 6);
}
void editeur1::nb49_Click() {
    nombreChoisi(49, 7);
}

void editeur1::Command2_Click(std::int16_t Index) {
    // Both sides come from one square button, so the chosen cell is square; the twip size is
    // truncated to 16 bits.
    s.largeur_case = static_cast<std::int16_t>(Command2[Index].width());
    s.hauteur_case = static_cast<std::int16_t>(Command2[Index].height());
    choixgrand();
}

void editeur1::choixgrand() {
    // The sample square takes the exact size the board's cells will have.
    Command9->setWidth(s.largeur_case);
    Command9->setHeight(s.hauteur_case);
    Command9->setVisible(true);
}

void editeur1::CHOIXNOMBRE() {
    // The display shows case_vide + 1, which is the count that was clicked.
    Command8->setCaption(std::to_string(s.case_vide + 1));
    Command8->setVisible(true);
}

// The two displays are the whole record of what has been chosen: a count shown and a size
// shown for numbers, a count shown and no size for a picture. Anything else waits, silently.
void editeur1::Command1_Click() {
    // Numbers need both a count and a size on show. EDITEUR2 then builds its grid from
    // cote_grille, case_vide and the two cell sizes left in the shared state.
    if (choix_image == 0 && choix_numerotation == 1 && Command8->visible() && Command9->visible()) {
        runtime().unload(*this);
        runtime().show("EDITEUR2");
        return;
    }
    // A picture needs a count and no size: IMAGE_Click hides the size display and the size
    // buttons, so no size can be shown again until numbering is picked. When neither test passes,
    // OK does nothing.
    if (choix_numerotation == 0 && choix_image == 1 && Command8->visible() &&
        !Command9->visible()) {
        runtime().unload(*this);
        runtime().show("recherche");
        // The chooser does not read it while loading, only when "Lancer" is pressed.
        s.mode_image = 1;
    }
}
