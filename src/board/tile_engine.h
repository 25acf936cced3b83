// tile_engine.h: the sliding-tile rules every board plays, on the toolkit's forms and controls;
// no widgets (Qt comes in only with the controls' pictures).
#pragma once

#include "game/shared_state.h"
#include "toolkit/form.h"

#include <string>

// Which cell stands where on the solved board.
enum class HomeRule {
    BuiltIn, // tiles 1, 2, 3 ... row by row from the top left, cell 0 bottom right
    Custom,  // cells 0, 1, 2 ... row by row from the top left, the last one bottom right
};

// The end of a shuffle sets two things; boards differ in which comes first.
enum class ShuffleEnd {
    CaptionThenCount, // the counter shows "0", then nb_coups := 0
    CountThenCaption, // nb_coups := 0, then the counter shows "0"
};

// The values that make one board. Everything else is the same engine.
struct BoardRecord {
    int n = 3;                 // cells per side; the engine plays cells 0 .. n*n - 1
    float V = 0;               // vertical pitch: from one row to the next, twips
    float H = 0;               // horizontal pitch: from one column to the next, twips
    int e = 0;                 // index of the empty cell
    bool emptyVisible = false; // a visible empty cell takes clicks, which are refused
    HomeRule home = HomeRule::BuiltIn;
    int R = 100;      // draws per shuffle
    int M = 10;       // a draw is the nearest integer to (random number * M)
    int maxDraw = 8;  // draws 0 .. maxDraw swap; higher ones do nothing
    bool beep = true; // a beep after each accepted draw
    ShuffleEnd end = ShuffleEnd::CaptionThenCount;
    bool stopAtFirstOffHome = false; // verification walks the cells and stops at the first miss
};

// The record of a custom board, whose geometry the editor (or the chosen picture) left in the
// shared state; the two custom boards differ only in the highest draw they accept.
BoardRecord customRecord(const SharedState& s, int maxDraw);

// A board window: a form that owns its design and hands the engine its record, its cells and
// its counter display. Each window keeps the game's handler names (MELANGE_Click,
// Image1_Click, ...) as one-line calls into melange() and clic_case().
class TileBoard : public tk::Form {
  public:
    // The forbidden-move box, then coup_interdit := 1.
    void erreur_de_case();
    // The solved check; when every cell is home, the solved box and the answer's action.
    void verification();

    const BoardRecord& record() const { return rec_; }
    const tk::ControlArray& cases() const { return cells_; }

  protected:
    TileBoard(tk::Runtime& rt, std::string name, SharedState& state);

    // Makes these cells the board, under this record. The empty cell is shown or hidden as
    // the record says; `compteur` may be null (a board without counter display). Custom boards
    // call it from their load, once the layout has placed the cells.
    void plateau(const BoardRecord& record, tk::ControlArray cells, tk::Control* compteur);

    // The shuffle: R draws from the current arrangement, then the counter back to 0.
    void melange();
    // The tile click on cell `index`: a legal move, or the forbidden-move box; then the check.
    void clic_case(int index);

    // The answers of the solved box. A built-in board's Yes shows the board itself, which is
    // already shown; its No goes back to the main menu.
    virtual void reponse_oui();
    virtual void reponse_non();
    // The way back to the main menu: this board unloads, then the menu shows.
    void retour_menu();

    SharedState& s;

  private:
    void swap(tk::Control& T, tk::Control& E);
    bool nextToEmpty(const tk::Control& T, const tk::Control& E) const;
    void makeSolvable();

    BoardRecord rec_;
    tk::ControlArray cells_;
    tk::Control* compteur_ = nullptr;
};

// Where cell k stands on the solved board: its row and column, and its Top and Left in twips.
struct Place {
    int row = 0;
    int col = 0;
};
Place homePlace(const BoardRecord& record, int k);
float homeTop(const BoardRecord& record, int k);
float homeLeft(const BoardRecord& record, int k);

// Whether slides can bring the cells home: the parity of the permutation of cells over
// places must equal the parity of the empty cell's row-plus-column distance from its home.
// A board whose cells do not all stand on distinct grid places counts as solvable: there is
// nothing sound to mend.
bool solvable(const BoardRecord& record, const tk::ControlArray& cells);
