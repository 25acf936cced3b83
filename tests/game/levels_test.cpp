// levels_test.cpp: the six built-in levels played from the menu, over one table of their values,
// then what sets levels 3 and 5 apart, then whole games on the 4 x 4 and 7 x 7 boards.
#include "board/tile_engine.h"
#include "driver.h"
#include "puzzle.h"
#include "reduction_solver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Level {
    const char* form;
    const char* menuButton;
    float width, height; // the window's outer size
    int n;
    float pitch;
    const char* cells;
    const char* counter;
    const char* shuffle;
    const char* quit;
    int R, M;
    int lastDraw; // draws 0 to lastDraw swap, higher ones do nothing
    bool beep;
    bool holeVisible;
};

const Level kLevels[] = {
    {"TAQ1", "Command1", 3990, 4650, 3, 1320, "Image1", "COMPTEUR", "MELANGE", "QUIT", 100, 10, 8,
     true, false},
    {"taq1dur", "Command2", 4080, 4755, 4, 1020, "Image1", "compteur", "melange", "quit", 400, 100,
     15, true, false},
    {"XTAQUIN", "Command3", 4095, 4680, 3, 1365, "Image1", "COMPTEUR", "MELANGE", "QUIT", 100, 10,
     8, true, true},
    {"TAQ1TRESDUR", "Command4", 4695, 5295, 5, 930, "Image1", "COMPTEUR", "MELANGE", "QUIT", 400,
     100, 24, true, false},
    {"TRESX", "Command5", 6480, 6735, 7, 915, "IMAGE1", "COMPTEUR", "MELANGE", "QUIT", 500, 100, 47,
     false, false},
    {"taqenfer", "Command6", 5625, 6270, 6, 945, "Image1", "compteur", "melange", "QUIT", 400, 100,
     35, true, false},
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.form;
}

// The built-in rule as the player sees it: tiles 1, 2, 3 ... row by row, the hole bottom right.
float homeRow(const Level& l, int k) {
    return static_cast<float>(k == 0 ? l.n - 1 : (k - 1) / l.n);
}
float homeCol(const Level& l, int k) {
    return static_cast<float>(k == 0 ? l.n - 1 : (k - 1) % l.n);
}

// A draw that the shuffle turns into `a`, kept clear of the rounding halves.
float drawOf(const Level& l, int a) {
    return (static_cast<float>(a) + 0.2f) / static_cast<float>(l.M);
}

// R draws that all do nothing: the board stays as designed, solved.
std::vector<float> idleDeal(const Level& l) {
    return std::vector<float>(static_cast<size_t>(l.R), 0.99f);
}

// A board's own view of where its cells stand, for lookups by place.
class Board {
  public:
    Board(Game& g, const Level& l) : g_(g), l_(l) {}

    const TileBoard& window() const { return dynamic_cast<const TileBoard&>(g_.form(l_.form)); }
    tk::Control& cell(int k) const { return g_.control(l_.form, l_.cells, k); }
    int at(int row, int col) const {
        for (int k = 0; k < l_.n * l_.n; ++k)
            if (cell(k).top() == static_cast<float>(row) * l_.pitch &&
                cell(k).left() == static_cast<float>(col) * l_.pitch)
                return k;
        throw std::logic_error("no cell at that place");
    }
    void clickPlace(int place) const {
        g_.click(l_.form, l_.cells, at(place / l_.n, place % l_.n));
    }
    bool home(int k) const {
        return cell(k).top() == homeRow(l_, k) * l_.pitch &&
               cell(k).left() == homeCol(l_, k) * l_.pitch;
    }
    std::string counter() const { return g_.control(l_.form, l_.counter).caption(); }
    // The place (row * n + col) of the hole.
    int hole() const {
        for (int p = 0; p < l_.n * l_.n; ++p)
            if (at(p / l_.n, p % l_.n) == 0)
                return p;
        throw std::logic_error("no hole on the board");
    }
    bool solvable() const { return solvableByInversions(homesByPlace(window()), l_.n); }
    std::string text() const { return g_.board(l_.form); }

    // Plays a whole solution found by the solver; every click but the last leaves it unsolved.
    size_t solve() const {
        const auto solution = solveByRows(homesByPlace(window()), l_.n);
        if (!solution)
            throw std::logic_error("the solver found no solution for " + text());
        for (size_t i = 0; i < solution->size(); ++i) {
            if (!g_.boxes().empty())
                throw std::logic_error("solved early, at move " + std::to_string(i));
            clickPlace((*solution)[i]);
        }
        return solution->size();
    }

  private:
    Game& g_;
    const Level& l_;
};

class Levels : public ::testing::TestWithParam<Level> {
  protected:
    const Level& l() const { return GetParam(); }
    void openFromMenu() {
        g.click("TAQINTRO", l().menuButton);
        g.advance(1000);
    }

    Game g;
    Board b{g, l()};
};

// The menu's button leads through the loading screen to the level alone on the screen: its
// size, centred, borderless and out of the task bar, dealt while the loading screen was still
// shown, the counter at "0". The deal is scripted: the hole slides up, a draw past the last one
// does nothing, the hole slides left, and every other draw does nothing; so exactly R numbers
// are drawn, two beeps sound where the level beeps, and three cells have left home.
TEST_P(Levels, OpensFromTheMenuDealtAndCentred) {
    const int n = l().n;
    const int aboveHole = n * n - n;    // home at (n - 2, n - 1)
    const int diagonal = n * n - n - 1; // home at (n - 2, n - 2)
    std::vector<float> deal = idleDeal(l());
    deal[0] = drawOf(l(), aboveHole);
    deal[1] = drawOf(l(), l().lastDraw + 1);
    deal[2] = drawOf(l(), diagonal);
    g.scriptRandom(deal);
    g.startAt("TAQINTRO");
    g.state.nb_coups = 7;
    openFromMenu();
    ASSERT_EQ(g.onlyWindow(), l().form);
    const tk::Form& w = g.form(l().form);
    EXPECT_EQ(w.width(), l().width);
    EXPECT_EQ(w.height(), l().height);
    EXPECT_EQ(w.top(), (7200 - l().height) / 2);
    EXPECT_EQ(w.left(), (9600 - l().width) / 2);
    EXPECT_EQ(w.border(), tk::BorderStyle::None);
    EXPECT_FALSE(w.showInTaskbar());
    EXPECT_FALSE(w.icon().isNull());

    EXPECT_EQ(g.scripted.used(), static_cast<size_t>(l().R));
    EXPECT_EQ(g.beeps(), l().beep ? 2 : 0);
    for (const std::string& shown : g.host.onScreenAtBeep)
        EXPECT_EQ(shown, "atente");
    EXPECT_EQ(b.counter(), "0");
    EXPECT_EQ(g.state.nb_coups, 0);
    EXPECT_EQ(b.cell(0).visible(), l().holeVisible);
    EXPECT_EQ(b.at(n - 2, n - 2), 0) << b.text();
    EXPECT_EQ(b.at(n - 2, n - 1), diagonal) << b.text();
    EXPECT_EQ(b.at(n - 1, n - 1), aboveHole) << b.text();
    for (int k = 1; k < n * n; ++k)
        if (k != aboveHole && k != diagonal) {
            EXPECT_TRUE(b.home(k)) << "cell " << k << ": " << b.text();
        }
    EXPECT_TRUE(g.boxes().empty());
}

// The window is designed solved: every cell stands where verification looks for it. From there
// the tile above the hole goes down and back up: " 1" and no box, then the solved box with
// " 2". Yes keeps the board solved with its count; a forbidden click then shows the stop box and
// the solved box again; No goes back to the menu.
TEST_P(Levels, HomePositionsAndTheSolvedBox) {
    g.scriptRandom(idleDeal(l()));
    g.startAt("TAQINTRO");
    openFromMenu();
    for (int k = 0; k < l().n * l().n; ++k)
        EXPECT_TRUE(b.home(k)) << "cell " << k << " at " << b.cell(k).top() << ", "
                               << b.cell(k).left();
    const int above = b.at(l().n - 2, l().n - 1);
    g.click(l().form, l().cells, above);
    EXPECT_EQ(b.counter(), " 1");
    EXPECT_TRUE(g.boxes().empty());

    g.answer(tk::Answer::Yes);
    g.click(l().form, l().cells, above);
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(2));
    EXPECT_EQ(g.lastBox().title, "fin");
    EXPECT_EQ(g.lastBox().buttons, tk::Buttons::YesNo);
    EXPECT_EQ(g.onlyWindow(), l().form);
    EXPECT_EQ(b.counter(), " 2");

    g.answer({tk::Answer::Ok, tk::Answer::No});
    g.click(l().form, l().cells, b.at(0, 0));
    ASSERT_EQ(g.boxes().size(), 3u);
    EXPECT_EQ(g.boxes()[1].text, "Deplacement interdit");
    EXPECT_EQ(g.boxes()[1].title, "erreur");
    EXPECT_EQ(g.boxes()[1].buttons, tk::Buttons::OkStop);
    EXPECT_EQ(g.boxes()[2].text, solvedSentence(2));
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    EXPECT_FALSE(g.loaded(l().form));
    EXPECT_EQ(g.state.nb_coups, 2);
}

// The last accepted draw swaps that cell with the hole and, where the level beeps, beeps; the
// next draw up does nothing and makes no sound; a draw of 0 beeps and moves nothing. Tiles 1
// and 2 may have traded places, where that swap alone left a deal slides cannot solve.
TEST_P(Levels, AcceptedAndRefusedDraws) {
    std::vector<float> draws = idleDeal(l());
    draws[0] = drawOf(l(), l().lastDraw);
    draws[1] = drawOf(l(), l().lastDraw + 1);
    draws[2] = 0.0f;
    g.scriptRandom(draws);
    g.startAt(l().form);
    EXPECT_EQ(g.scripted.used(), static_cast<size_t>(l().R));
    EXPECT_EQ(g.beeps(), l().beep ? 2 : 0);
    const tk::Control& hole = b.cell(0);
    EXPECT_EQ(hole.top(), homeRow(l(), l().lastDraw) * l().pitch);
    EXPECT_EQ(hole.left(), homeCol(l(), l().lastDraw) * l().pitch);
    EXPECT_EQ(b.at(l().n - 1, l().n - 1), l().lastDraw);
    for (int k = 3; k < l().n * l().n; ++k)
        if (k != l().lastDraw) {
            EXPECT_TRUE(b.home(k)) << "cell " << k << ": " << b.text();
        }
    EXPECT_TRUE(b.solvable()) << b.text();
}

// A tile diagonal to the hole is refused with the stop box, then verification runs (the
// board is not solved, so no other box); nothing moves and the count stays. The shuffle control
// deals again from there without a box and puts the counter back to "0"; QUIT goes to the menu.
TEST_P(Levels, ForbiddenMoveShuffleAndQuit) {
    g.startAt("TAQINTRO");
    openFromMenu();
    int hole = b.hole();
    g.click(l().form, l().cells, b.at(hole / l().n, hole % l().n == 0 ? 1 : hole % l().n - 1));
    EXPECT_EQ(b.counter(), " 1");
    hole = b.hole();
    const int row = hole / l().n, col = hole % l().n;
    const std::string before = b.text();
    g.answer(tk::Answer::Ok);
    g.click(l().form, l().cells, b.at(row == 0 ? 1 : row - 1, col == 0 ? 1 : col - 1));
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, "Deplacement interdit");
    EXPECT_EQ(g.state.coup_interdit, 1);
    EXPECT_EQ(b.text(), before);
    EXPECT_EQ(b.counter(), " 1");

    const int beeps = g.beeps();
    g.click(l().form, l().shuffle);
    EXPECT_NE(b.text(), before);
    EXPECT_EQ(b.counter(), "0");
    EXPECT_EQ(g.state.nb_coups, 0);
    EXPECT_EQ(g.beeps() > beeps, l().beep);
    EXPECT_EQ(g.boxes().size(), 1u);

    g.click(l().form, l().quit);
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    EXPECT_FALSE(g.loaded(l().form));
    EXPECT_EQ(g.boxes().size(), 1u);
}

// Clicks that reach no cell do nothing: the counter, the frame (the gaps between cells), the
// hidden hole.
TEST_P(Levels, ClicksThatReachNoCellDoNothing) {
    g.startAt(l().form);
    const std::string before = b.text();
    g.click(l().form, l().counter);
    g.click(l().form, "Frame1");
    if (!l().holeVisible)
        g.click(l().form, l().cells, 0);
    EXPECT_TRUE(g.boxes().empty());
    EXPECT_EQ(b.text(), before);
    EXPECT_EQ(b.counter(), "0");
}

// Deal after deal every board can be solved by slides, and the cells that no draw reaches (on
// level 5, tile 48) never leave home.
TEST_P(Levels, EveryDealIsSolvable) {
    g.startAt(l().form);
    for (int deal = 0; deal < 100; ++deal) {
        if (deal > 0)
            g.click(l().form, l().shuffle);
        ASSERT_TRUE(b.solvable()) << "deal " << deal << ": " << b.text();
        for (int k = l().lastDraw + 1; k < l().n * l().n; ++k)
            ASSERT_TRUE(b.home(k)) << "cell " << k << " moved in deal " << deal;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, Levels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.form); });

const Level& level(const std::string& form) {
    for (const Level& l : kLevels)
        if (form == l.form)
            return l;
    throw std::logic_error("no level " + form);
}

// Level 3's hole is visible, so a click reaches it: it is refused with the stop box, nothing
// moves, and verification follows, which on a solved board shows the solved box.
TEST(Level3, ClickOnTheVisibleHoleIsAForbiddenMoveThenTheCheck) {
    const Level& l = level("XTAQUIN");
    Game g;
    Board b(g, l);
    g.startAt("XTAQUIN");
    const std::string dealt = b.text();
    g.answer(tk::Answer::Ok);
    g.click("XTAQUIN", "Image1", 0);
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, "Deplacement interdit");
    EXPECT_EQ(b.text(), dealt);
    EXPECT_EQ(b.counter(), "0");

    g.arrange("XTAQUIN", "1 2 3 / 4 5 6 / 7 8 .");
    g.answer({tk::Answer::Ok, tk::Answer::Yes});
    g.click("XTAQUIN", "Image1", 0);
    ASSERT_EQ(g.boxes().size(), 3u);
    EXPECT_EQ(g.boxes()[1].title, "erreur");
    EXPECT_EQ(g.boxes()[2].text, solvedSentence(0));
    EXPECT_EQ(g.onlyWindow(), "XTAQUIN");
}

// Level 5 never draws tile 48: it stays home through any number of shuffles, and once the
// player has moved it, shuffles leave it where the player put it.
TEST(Level5, Tile48StaysWhereItIsThroughShuffles) {
    const Level& l = level("TRESX");
    Game g;
    Board b(g, l);
    g.startAt("TAQINTRO");
    g.click("TAQINTRO", l.menuButton);
    g.advance(1000);
    auto at = [&](int row, int col) {
        return b.cell(48).top() == static_cast<float>(row) * 915 &&
               b.cell(48).left() == static_cast<float>(col) * 915;
    };
    for (int deal = 0; deal < 30; ++deal) {
        ASSERT_TRUE(at(6, 5)) << "deal " << deal << ": " << b.text();
        g.click("TRESX", "MELANGE");
    }
    EXPECT_EQ(g.beeps(), 0);

    g.arrange("TRESX", "1 2 3 4 5 6 7 / 8 9 10 11 12 13 14 / 15 16 17 18 19 20 21 / "
                       "22 23 24 25 26 27 28 / 29 30 31 32 33 34 35 / 36 37 38 39 40 41 42 / "
                       "43 44 45 46 47 48 .");
    g.click("TRESX", "IMAGE1", 48);
    ASSERT_TRUE(at(6, 6));
    EXPECT_EQ(b.counter(), " 1");
    for (int deal = 0; deal < 30; ++deal) {
        g.click("TRESX", "MELANGE");
        ASSERT_TRUE(at(6, 6)) << "deal " << deal << ": " << b.text();
        ASSERT_TRUE(b.solvable()) << b.text();
    }
    EXPECT_EQ(g.beeps(), 0);
}

// Whole games: the first deal of the run, opened from the menu, solved through real clicks,
// ends in the solved box with the number of moves played; No goes back to the menu.
void playWholeGame(const char* form) {
    const Level& l = level(form);
    Game g;
    Board b(g, l);
    g.startAt("TAQINTRO");
    g.click("TAQINTRO", l.menuButton);
    g.advance(1000);
    g.answer(tk::Answer::No);
    const size_t moves = b.solve();
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(moves));
    EXPECT_EQ(g.state.nb_coups, static_cast<int>(moves));
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
}

TEST(WholeGame, Level2On4x4) {
    playWholeGame("taq1dur");
}

TEST(WholeGame, Level5On7x7) {
    playWholeGame("TRESX");
}

} // namespace
