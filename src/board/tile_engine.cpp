// tile_engine.cpp: the swap, the shuffle and its mend, the tile click and the solved check.
#include "board/tile_engine.h"

#include "game/texts.h"
#include "toolkit/runtime.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

Place homePlace(const BoardRecord& record, int k) {
    const int n = record.n;
    if (record.home == HomeRule::Custom)
        return {k / n, k % n};
    if (k == 0)
        return {n - 1, n - 1};
    return {(k - 1) / n, (k - 1) % n};
}

float homeTop(const BoardRecord& record, int k) {
    return static_cast<float>(homePlace(record, k).row) * record.V;
}

float homeLeft(const BoardRecord& record, int k) {
    return static_cast<float>(homePlace(record, k).col) * record.H;
}

BoardRecord customRecord(const SharedState& s, int maxDraw) {
    return {
        .n = s.cote_grille,
        .V = static_cast<float>(s.hauteur_case),
        .H = static_cast<float>(s.largeur_case),
        .e = s.case_vide,
        .emptyVisible = false,
        .home = HomeRule::Custom,
        .R = 100,
        .M = 100,
        .maxDraw = maxDraw,
        .beep = true,
        .end = ShuffleEnd::CaptionThenCount,
        .stopAtFirstOffHome = true,
    };
}

namespace {

// The grid place a position stands on; false when it is off the grid.
bool placeOf(float top, float left, const BoardRecord& r, Place& out) {
    if (r.V <= 0 || r.H <= 0)
        return false;
    const long row = std::lround(top / r.V);
    const long col = std::lround(left / r.H);
    if (static_cast<float>(row) * r.V != top || static_cast<float>(col) * r.H != left)
        return false;
    if (row < 0 || row >= r.n || col < 0 || col >= r.n)
        return false;
    out = {static_cast<int>(row), static_cast<int>(col)};
    return true;
}

} // namespace

bool solvable(const BoardRecord& record, const tk::ControlArray& cells) {
    const int n = record.n;
    const int count = n * n;
    if (cells.first() != 0 || cells.size() < count)
        return true;
    // homeAt[p]: the home place of the cell that stands at place p.
    std::vector<int> homeAt(static_cast<size_t>(count), -1);
    Place empty;
    for (int k = 0; k < count; ++k) {
        Place at;
        if (!placeOf(cells[k].top(), cells[k].left(), record, at))
            return true;
        int& slot = homeAt[static_cast<size_t>(at.row * n + at.col)];
        if (slot != -1)
            return true;
        const Place home = homePlace(record, k);
        slot = home.row * n + home.col;
        if (k == record.e)
            empty = {at.row - home.row, at.col - home.col};
    }
    // A permutation of `count` places made of c cycles has the parity of count - c.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    int cycles = 0;
    for (int p = 0; p < count; ++p) {
        if (seen[static_cast<size_t>(p)])
            continue;
        ++cycles;
        for (int q = p; !seen[static_cast<size_t>(q)]; q = homeAt[static_cast<size_t>(q)])
            seen[static_cast<size_t>(q)] = true;
    }
    const int distance = std::abs(empty.row) + std::abs(empty.col);
    return (count - cycles) % 2 == distance % 2;
}

TileBoard::TileBoard(tk::Runtime& rt, std::string name, SharedState& state)
    : Form(rt, std::move(name)), s(state) {}

void TileBoard::plateau(const BoardRecord& record, tk::ControlArray cells, tk::Control* compteur) {
    rec_ = record;
    cells_ = std::move(cells);
    compteur_ = compteur;
    cells_[rec_.e].setVisible(rec_.emptyVisible);
}

// The two cells exchange their places exactly, through the four shared scratch values.
void TileBoard::swap(tk::Control& T, tk::Control& E) {
    s.haut_case = T.top();
    s.gauche_case = T.left();
    s.haut_vide = E.top();
    s.gauche_vide = E.left();
    T.setTop(s.haut_vide);
    T.setLeft(s.gauche_vide);
    E.setTop(s.haut_case);
    E.setLeft(s.gauche_case);
}

void TileBoard::melange() {
    for (int draw = 0; draw < rec_.R; ++draw) {
        // The random number is single precision, and so is its product with M.
        const float x = runtime().rnd() * static_cast<float>(rec_.M);
        const long long a = tk::roundHalfEven(x);
        if (a < 0 || a > rec_.maxDraw)
            continue;
        swap(cells_[static_cast<int>(a)], cells_[rec_.e]);
        if (rec_.beep)
            runtime().beep();
    }
    makeSolvable();
    if (rec_.end == ShuffleEnd::CaptionThenCount) {
        if (compteur_)
            compteur_->setCaption(std::to_string(0));
        s.nb_coups = 0;
    } else {
        s.nb_coups = 0;
        if (compteur_)
            compteur_->setCaption(std::to_string(0));
    }
}

// Each accepted draw exchanges the empty cell with any cell, a transposition and not a slide,
// so half the deals could never be brought home. One more exchange of two tiles flips the
// permutation's parity without moving the empty cell, which makes such a deal solvable. It
// takes the two lowest indexes that the draws can reach (never a cell that no draw moves, so
// such a cell keeps its place), draws no number and makes no sound, and leaves the shared
// scratch values to the last real swap.
void TileBoard::makeSolvable() {
    if (solvable(rec_, cells_))
        return;
    const int count = rec_.n * rec_.n;
    int picked[2];
    int found = 0;
    for (int k = 0; k < count && k <= rec_.maxDraw && found < 2; ++k)
        if (k != rec_.e)
            picked[found++] = k;
    if (found < 2)
        return;
    tk::Control& a = cells_[picked[0]];
    tk::Control& b = cells_[picked[1]];
    const float top = a.top();
    const float left = a.left();
    a.setTop(b.top());
    a.setLeft(b.left());
    b.setTop(top);
    b.setLeft(left);
}

bool TileBoard::nextToEmpty(const tk::Control& T, const tk::Control& E) const {
    // Above, right, below, left: the order in which the game has always tested them.
    return (T.top() == E.top() - rec_.V && T.left() == E.left()) ||
           (T.top() == E.top() && T.left() == E.left() + rec_.H) ||
           (T.top() == E.top() + rec_.V && T.left() == E.left()) ||
           (T.top() == E.top() && T.left() == E.left() - rec_.H);
}

void TileBoard::clic_case(int index) {
    if (index < cells_.first() || index > cells_.last() || index >= rec_.n * rec_.n)
        return; // a click that reaches no cell of the board
    tk::Control& T = cells_[index];
    tk::Control& E = cells_[rec_.e];
    if (!nextToEmpty(T, E)) {
        // Refused: nothing moves and nothing is counted, but the check still runs, so a click
        // on a solved board brings the solved box back.
        erreur_de_case();
        verification();
        return;
    }
    s.nb_coups = s.nb_coups + 1;
    if (compteur_)
        compteur_->setCaption(tk::Str(s.nb_coups));
    swap(T, E);
    verification();
}

void TileBoard::erreur_de_case() {
    runtime().msgBox(texte::kDeplacementInterdit, tk::Buttons::OkStop, texte::kErreurTitre);
    s.coup_interdit = 1;
}

void TileBoard::verification() {
    bool solved = true;
    const int count = rec_.n * rec_.n;
    for (int k = 0; k < count; ++k) {
        const tk::Control& c = cells_[k];
        if (c.top() != homeTop(rec_, k) || c.left() != homeLeft(rec_, k)) {
            solved = false;
            if (rec_.stopAtFirstOffHome)
                break;
        }
    }
    if (!solved)
        return;
    const std::string text = std::string(texte::kBravo) + texte::kEn + tk::Str(s.nb_coups) +
                             texte::kCoups + texte::kOnRecommence;
    if (runtime().msgBox(text, tk::Buttons::YesNo, texte::kFinTitre) == tk::Answer::No)
        reponse_non();
    else
        reponse_oui();
}

void TileBoard::reponse_oui() {
    runtime().show(name());
}

void TileBoard::reponse_non() {
    retour_menu();
}

void TileBoard::retour_menu() {
    runtime().unload(*this);
    runtime().show("TAQINTRO");
}
