// engine_test.cpp: the tile engine under every kind of board record, on small test boards.
#include "driver.h"
#include "puzzle.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Outcome { Stays, Reshuffles, BackToMenu };

struct Case {
    const char* name;
    BoardRecord record;
    bool counter;
    Outcome yes;
    Outcome no;
    // How many of the game's first R random numbers this record accepts, counted apart from
    // the engine from the sequence's definition (see Basics.RandomSequenceIsFixedAndInRange).
    int acceptedInFirstDeal;
};

// The kinds of board the game has: numbered and picture levels, a visible hole, a silent
// shuffle that never reaches its last cell, the learning board, and the custom boards with
// their own pitches, their last cell as the hole and a check that stops at the first miss.
// Records in field order: n, V, H, e, emptyVisible, home, R, M, maxDraw, beep, end,
// stopAtFirstOffHome.
const Case kCases[] = {
    {"Numbers3x3",
     {3, 1320, 1320, 0, false, HomeRule::BuiltIn, 100, 10, 8, true, ShuffleEnd::CaptionThenCount,
      false},
     true,
     Outcome::Stays,
     Outcome::BackToMenu,
     89},
    {"Numbers4x4",
     {4, 1020, 1020, 0, false, HomeRule::BuiltIn, 400, 100, 15, true, ShuffleEnd::CaptionThenCount,
      false},
     true,
     Outcome::Stays,
     Outcome::BackToMenu,
     69},
    {"VisibleHole",
     {3, 1365, 1365, 0, true, HomeRule::BuiltIn, 100, 10, 8, true, ShuffleEnd::CaptionThenCount,
      false},
     true,
     Outcome::Stays,
     Outcome::BackToMenu,
     89},
    {"Silent7x7LastCellOutOfReach",
     {7, 915, 915, 0, false, HomeRule::BuiltIn, 500, 100, 47, false, ShuffleEnd::CountThenCaption,
      false},
     true,
     Outcome::Stays,
     Outcome::BackToMenu,
     264},
    {"LastCellEmpty3x3",
     {3, 945, 945, 8, false, HomeRule::Custom, 100, 10, 8, true, ShuffleEnd::CaptionThenCount,
      false},
     false,
     Outcome::BackToMenu,
     Outcome::BackToMenu,
     89},
    {"CustomRule4x4TwoPitches",
     {4, 600, 750, 15, false, HomeRule::Custom, 100, 100, 15, true, ShuffleEnd::CaptionThenCount,
      true},
     false,
     Outcome::Reshuffles,
     Outcome::BackToMenu,
     17},
    {"CustomRule5x5HoleNeverDrawn",
     {5, 700, 540, 24, false, HomeRule::Custom, 100, 100, 23, true, ShuffleEnd::CaptionThenCount,
      true},
     false,
     Outcome::Reshuffles,
     Outcome::BackToMenu,
     29},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A bare board window: the cells of the record at their homes, a shuffle button, a counter
// where the record has one, and the solved box's answers as the case says.
class TestBoard : public TileBoard {
  public:
    TestBoard(tk::Runtime& rt, SharedState& state, const Case& c)
        : TileBoard(rt, "PLATEAU", state), case_(c) {
        const BoardRecord& r = c.record;
        setWidth(static_cast<float>(r.n) * r.H + 100);
        setHeight(static_cast<float>(r.n) * r.V + 700);
        tk::ControlArray cells =
            addArray(tk::ControlKind::Image, "Cell", 0, r.n * r.n, nullptr, 0, 0, r.H, r.V);
        for (int k = 0; k < r.n * r.n; ++k) {
            cells[k].setTop(homeTop(r, k));
            cells[k].setLeft(homeLeft(r, k));
            cells[k].onClick = [this](int index) { clic_case(index); };
        }
        const float bar = static_cast<float>(r.n) * r.V;
        add(tk::ControlKind::CommandButton, "melange", 0, nullptr, 0, bar, 900, 400).onClick =
            [this](int) { melange(); };
        tk::Control* compteur = nullptr;
        if (c.counter) {
            compteur =
                &add(tk::ControlKind::CommandButton, "compteur", 0, nullptr, 1000, bar, 600, 400);
            compteur->setCaption("1");
        }
        plateau(r, cells, compteur);
    }
    void Form_Load() override { melange(); }

  protected:
    void reponse_oui() override { act(case_.yes); }
    void reponse_non() override { act(case_.no); }

  private:
    void act(Outcome o) {
        if (o == Outcome::Stays)
            TileBoard::reponse_oui();
        else if (o == Outcome::Reshuffles)
            melange();
        else
            retour_menu();
    }
    const Case& case_;
};

class Engine : public ::testing::TestWithParam<Case> {
  protected:
    void open() {
        const Case& c = GetParam();
        g.rt.registerForm("PLATEAU", [this, &c](tk::Runtime& rt) {
            return std::make_unique<TestBoard>(rt, g.state, c);
        });
        g.startAt("PLATEAU");
    }
    const BoardRecord& r() const { return GetParam().record; }
    const TileBoard& board() const { return dynamic_cast<const TileBoard&>(g.form("PLATEAU")); }
    tk::Control& cell(int k) const { return board().cases()[k]; }
    std::string counter() const {
        return GetParam().counter ? g.control("PLATEAU", "compteur").caption() : "(none)";
    }
    // The cell standing at a place, by row and column.
    int cellAt(int row, int col) const {
        for (int k = 0; k < r().n * r().n; ++k)
            if (cell(k).top() == static_cast<float>(row) * r().V &&
                cell(k).left() == static_cast<float>(col) * r().H)
                return k;
        throw std::logic_error("no cell at that place");
    }
    bool atHome(int k) const {
        return cell(k).top() == homeTop(r(), k) && cell(k).left() == homeLeft(r(), k);
    }
    bool solved() const {
        for (int k = 0; k < r().n * r().n; ++k)
            if (!atHome(k))
                return false;
        return true;
    }
    // The arrangement of the board from home with the hole moved to (1, 1) by one exchange.
    void holeInRowOneColumnOne() {
        for (int k = 0; k < r().n * r().n; ++k) {
            cell(k).setTop(homeTop(r(), k));
            cell(k).setLeft(homeLeft(r(), k));
        }
        const int there = cellAt(1, 1);
        cell(there).setTop(cell(r().e).top());
        cell(there).setLeft(cell(r().e).left());
        cell(r().e).setTop(r().V);
        cell(r().e).setLeft(r().H);
    }

    // From home the cell above the hole goes down and back: solved in two moves.
    void solveInTwoMoves(tk::Answer answer) {
        open();
        for (int k = 0; k < r().n * r().n; ++k) {
            cell(k).setTop(homeTop(r(), k));
            cell(k).setLeft(homeLeft(r(), k));
        }
        const int above = cellAt(r().n - 2, r().n - 1);
        g.click("PLATEAU", "Cell", above);
        EXPECT_TRUE(g.boxes().empty());
        g.answer(answer);
        beepsBeforeAnswer = g.beeps();
        g.click("PLATEAU", "Cell", above);
        ASSERT_EQ(g.boxes().size(), 1u);
        EXPECT_EQ(g.lastBox().text, solvedSentence(2));
        EXPECT_EQ(g.lastBox().title, "fin");
        EXPECT_EQ(g.lastBox().buttons, tk::Buttons::YesNo);
    }
    void expect(Outcome o) {
        if (o == Outcome::BackToMenu) {
            EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
            EXPECT_FALSE(g.loaded("PLATEAU"));
        } else if (o == Outcome::Stays) {
            EXPECT_EQ(g.onlyWindow(), "PLATEAU");
            EXPECT_TRUE(solved());
            EXPECT_EQ(g.state.nb_coups, 2);
            EXPECT_EQ(counter(), GetParam().counter ? " 2" : "(none)");
        } else {
            EXPECT_EQ(g.onlyWindow(), "PLATEAU");
            EXPECT_FALSE(solved());
            EXPECT_EQ(g.state.nb_coups, 0);
            EXPECT_GT(g.beeps(), beepsBeforeAnswer);
        }
    }

    Game g;
    int beepsBeforeAnswer = 0;
};

// Opening deals: exactly R numbers drawn, a beep for each accepted draw where the record beeps,
// the count at 0 and the counter at "0", the hole shown or hidden, a deal slides can solve.
TEST_P(Engine, OpeningDealsFromTheRandomSequence) {
    g.state.nb_coups = 33;
    open();
    EXPECT_EQ(g.beeps(), r().beep ? GetParam().acceptedInFirstDeal : 0);
    EXPECT_EQ(g.state.nb_coups, 0);
    EXPECT_EQ(counter(), GetParam().counter ? "0" : "(none)");
    EXPECT_EQ(cell(r().e).visible(), r().emptyVisible);
    EXPECT_FALSE(solved());
    EXPECT_TRUE(solvableByInversions(homesByPlace(board()), r().n)) << g.board("PLATEAU");
    EXPECT_TRUE(g.boxes().empty());
}

// The mend: from home, one accepted draw that leaves the board unsolvable (the top left tile
// with the hole) is followed by an exchange of the two lowest reachable tiles; no number is
// drawn for it and no beep sounds. Cells that no draw can reach never move.
TEST_P(Engine, UnsolvableDealIsMendedWithoutDrawingOrBeeping) {
    const int topLeft = r().home == HomeRule::Custom ? 0 : 1;
    std::vector<float> draws(static_cast<size_t>(r().R), 0.99f);
    draws[0] = (static_cast<float>(topLeft) + 0.2f) / static_cast<float>(r().M);
    g.scriptRandom(draws);
    open();
    EXPECT_EQ(g.scripted.used(), static_cast<size_t>(r().R));
    EXPECT_EQ(g.beeps(), r().beep ? 1 : 0);
    EXPECT_EQ(cell(r().e).top(), 0);
    EXPECT_EQ(cell(r().e).left(), 0);
    EXPECT_TRUE(solvableByInversions(homesByPlace(board()), r().n)) << g.board("PLATEAU");
    // The tile drawn and the next reachable one have traded the places the draw gave them.
    int moved = 0;
    for (int k = 0; k < r().n * r().n; ++k)
        moved += !atHome(k);
    EXPECT_EQ(moved, 3) << g.board("PLATEAU");
}

// Deal after deal from the shuffle control stays solvable, and what no draw reaches stays home.
TEST_P(Engine, EveryDealIsSolvable) {
    open();
    for (int deal = 0; deal < 200; ++deal) {
        if (deal > 0)
            g.click("PLATEAU", "melange");
        ASSERT_TRUE(solvableByInversions(homesByPlace(board()), r().n))
            << "deal " << deal << ": " << g.board("PLATEAU");
        for (int k = r().maxDraw + 1; k < r().n * r().n; ++k)
            if (k != r().e) {
                ASSERT_TRUE(atHome(k)) << "cell " << k << " moved in deal " << deal;
            }
    }
}

// With the hole at (1, 1), the four neighbours move into it, tested with V up and down and H
// across; a corner is refused with the stop box; the hole itself is refused when visible.
TEST_P(Engine, FourNeighboursMoveAndOthersAreRefused) {
    open();
    const int places[4][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
    int count = 0;
    for (const auto& p : places) {
        holeInRowOneColumnOne();
        const int k = cellAt(p[0], p[1]);
        g.click("PLATEAU", "Cell", k);
        ++count;
        EXPECT_EQ(cellAt(1, 1), k) << "from " << p[0] << "," << p[1];
        EXPECT_EQ(cellAt(p[0], p[1]), r().e);
        EXPECT_EQ(g.state.nb_coups, count);
        if (GetParam().counter) {
            EXPECT_EQ(counter(), tk::Str(count));
        }
    }
    EXPECT_TRUE(g.boxes().empty());

    holeInRowOneColumnOne();
    const std::string before = g.board("PLATEAU");
    g.answer(tk::Answer::Ok);
    g.click("PLATEAU", "Cell", cellAt(0, 0));
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, "Deplacement interdit");
    EXPECT_EQ(g.lastBox().title, "erreur");
    EXPECT_EQ(g.lastBox().buttons, tk::Buttons::OkStop);
    EXPECT_EQ(g.state.coup_interdit, 1);
    EXPECT_EQ(g.board("PLATEAU"), before);
    EXPECT_EQ(g.state.nb_coups, count);

    if (r().emptyVisible)
        g.answer(tk::Answer::Ok);
    g.click("PLATEAU", "Cell", r().e);
    EXPECT_EQ(g.boxes().size(), r().emptyVisible ? 2u : 1u);
    EXPECT_EQ(g.board("PLATEAU"), before);
}

// Solving shows the solved box with the count; each answer does what the board's record says.
TEST_P(Engine, SolvedBoxAnswerYes) {
    solveInTwoMoves(tk::Answer::Yes);
    expect(GetParam().yes);
}

TEST_P(Engine, SolvedBoxAnswerNo) {
    solveInTwoMoves(tk::Answer::No);
    expect(GetParam().no);
}

INSTANTIATE_TEST_SUITE_P(Records, Engine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
