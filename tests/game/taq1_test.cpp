// taq1_test.cpp: level 1 played from the menu: the deal, the moves, the solved box, the way out.
#include "board/TAQ1.h"
#include "driver.h"
#include "puzzle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

const char* const kHome = "1 2 3 / 4 5 6 / 7 8 .";

// A deal of 100 draws: these first, then draws of 9 or 10, which do nothing.
std::vector<float> deal(std::initializer_list<float> first) {
    std::vector<float> draws(first);
    for (size_t i = draws.size(); i < 100; ++i)
        draws.push_back(i % 2 ? 0.92f : 0.99f); // 9.2 and 9.9: draws of 9 and 10
    return draws;
}

TAQ1& level1(const Game& g) {
    return dynamic_cast<TAQ1&>(g.form("TAQ1"));
}

// The menu's "TAQUIN", then the loading screen's second.
void openFromMenu(Game& g) {
    g.click("TAQINTRO", "Command1");
    g.advance(1000);
}

int cellAt(const Game& g, int row, int col) {
    const TAQ1& w = level1(g);
    for (int k = 0; k < 9; ++k)
        if (w.Image1[k].top() == static_cast<float>(row) * 1320 &&
            w.Image1[k].left() == static_cast<float>(col) * 1320)
            return k;
    throw std::logic_error("no cell at that place");
}

void clickPlace(Game& g, int row, int col) {
    g.click("TAQ1", "Image1", cellAt(g, row, col));
}

std::string counter(const Game& g) {
    return g.control("TAQ1", "COMPTEUR").caption();
}

// The menu leads through the loading screen: one second later level 1 is on the screen alone,
// centred, dealt while the loading screen was still shown, its counter at "0".
TEST(Level1, OpensFromTheMenuDealtAndCentred) {
    Game g;
    g.startAt("TAQINTRO");
    g.click("TAQINTRO", "Command1");
    g.advance(999);
    EXPECT_FALSE(g.loaded("TAQ1"));
    EXPECT_EQ(g.beeps(), 0);
    g.advance(1);
    EXPECT_EQ(g.onlyWindow(), "TAQ1");
    EXPECT_GT(g.beeps(), 50);
    for (const std::string& shown : g.host.onScreenAtBeep)
        EXPECT_EQ(shown, "atente");
    EXPECT_EQ(counter(g), "0");
    EXPECT_EQ(g.state.nb_coups, 0);
    EXPECT_NE(g.board("TAQ1"), kHome);

    const tk::Form& w = g.form("TAQ1");
    EXPECT_EQ(w.width(), 3990);
    EXPECT_EQ(w.height(), 4650);
    EXPECT_EQ(w.top(), 3600 - 2325);
    EXPECT_EQ(w.left(), 4800 - 1995);
    EXPECT_EQ(w.border(), tk::BorderStyle::None);
    EXPECT_FALSE(w.showInTaskbar());
    EXPECT_FALSE(g.control("TAQ1", "Image1", 0).visible());
    for (int k = 1; k < 9; ++k) {
        const tk::Control& c = g.control("TAQ1", "Image1", k);
        EXPECT_TRUE(c.visible());
        EXPECT_EQ(c.width(), 1365);
        EXPECT_TRUE(c.stretch());
        EXPECT_FALSE(c.cursor().isNull());
    }
}

// After the deal the counter reads "0"; each legal move shows the count with a leading blank.
TEST(Level1, CounterShowsZeroThenTheCountWithALeadingBlank) {
    Game g;
    g.startAt("TAQ1");
    EXPECT_EQ(counter(g), "0");
    // Tile 7 goes back and forth beside the hole, which never reaches its home.
    g.arrange("TAQ1", "1 2 3 / 4 5 6 / . 7 8");
    clickPlace(g, 2, 1);
    EXPECT_EQ(counter(g), " 1");
    for (int move = 2; move <= 10; ++move)
        clickPlace(g, 2, move % 2 ? 1 : 0);
    EXPECT_EQ(counter(g), " 10");
    EXPECT_EQ(g.state.nb_coups, 10);
}

// Draws of 9 and 10 neither move nor beep; 0 beeps and moves nothing; 2.5 goes to the even 2;
// from home a single draw of 1 would leave tile 1 bottom right and the hole top left, which
// slides cannot solve, so tiles 1 and 2 trade places, without a beep or a draw of their own.
TEST(Level1, DealsOfChosenDraws) {
    const struct {
        std::vector<float> draws;
        const char* board;
        int beeps;
    } cases[] = {
        {deal({}), kHome, 0},
        {std::vector<float>(100, 0.0f), kHome, 100},
        {deal({0.25f}), "1 . 3 / 4 5 6 / 7 8 2", 1},
        {deal({0.12f}), ". 1 3 / 4 5 6 / 7 8 2", 1},
    };
    for (const auto& c : cases) {
        Game g;
        g.scriptRandom(c.draws);
        g.startAt("TAQ1");
        EXPECT_EQ(g.board("TAQ1"), c.board);
        EXPECT_EQ(g.beeps(), c.beeps) << c.board;
        EXPECT_EQ(g.scripted.used(), 100u);
        EXPECT_EQ(counter(g), "0");
    }
}

// With the hole in the centre the four tiles above, right, below and left of it move in; a
// corner tile is refused with the stop box and nothing changes.
TEST(Level1, HoleInTheCentre) {
    const char* centred = "1 2 3 / 4 . 6 / 7 5 8";
    Game g;
    g.startAt("TAQ1");
    const struct {
        int tile;
        const char* after;
    } moves[] = {{2, "1 . 3 / 4 2 6 / 7 5 8"},
                 {6, "1 2 3 / 4 6 . / 7 5 8"},
                 {5, "1 2 3 / 4 5 6 / 7 . 8"},
                 {4, "1 2 3 / . 4 6 / 7 5 8"}};
    int count = 0;
    for (const auto& m : moves) {
        g.arrange("TAQ1", centred);
        g.click("TAQ1", "Image1", m.tile);
        EXPECT_EQ(g.board("TAQ1"), m.after);
        EXPECT_EQ(counter(g), tk::Str(++count));
    }
    for (int corner : {1, 3, 7, 8}) {
        g.arrange("TAQ1", centred);
        g.answer(tk::Answer::Ok);
        g.click("TAQ1", "Image1", corner);
        EXPECT_EQ(g.lastBox().text, "Deplacement interdit");
        EXPECT_EQ(g.lastBox().title, "erreur");
        EXPECT_EQ(g.lastBox().buttons, tk::Buttons::OkStop);
        EXPECT_EQ(g.board("TAQ1"), centred);
        EXPECT_EQ(counter(g), " 4");
    }
    EXPECT_EQ(g.boxes().size(), 4u);
}

// A board seven moves from home, solved in seven: the count stands between "en " and " coups".
TEST(Level1, SolvedBoxAfterSevenMoves) {
    Game g;
    g.startAt("TAQ1");
    g.arrange("TAQ1", "1 . 2 / 5 6 3 / 4 7 8");
    const int path[7][2] = {{0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    g.answer(tk::Answer::Yes);
    for (const auto& p : path) {
        EXPECT_TRUE(g.boxes().empty());
        clickPlace(g, p[0], p[1]);
    }
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(7));
    EXPECT_EQ(g.lastBox().title, "fin");
    EXPECT_EQ(g.lastBox().buttons, tk::Buttons::YesNo);
}

// Three turns of the hole round the lower right square bring the board home in 12 moves. Yes
// keeps the solved board and its count; a forbidden click then shows the stop box and the
// solved box again; a legal move counts on.
TEST(Level1, YesKeepsTheSolvedBoardThenAForbiddenClickShowsBothBoxes) {
    Game g;
    g.scriptRandom(deal({}));
    g.startAt("TAQ1");
    ASSERT_EQ(g.board("TAQ1"), kHome);
    g.answer(tk::Answer::Yes);
    for (int turn = 0; turn < 3; ++turn) {
        clickPlace(g, 2, 1);
        clickPlace(g, 1, 1);
        clickPlace(g, 1, 2);
        clickPlace(g, 2, 2);
    }
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(12));
    EXPECT_EQ(g.onlyWindow(), "TAQ1");
    EXPECT_EQ(g.board("TAQ1"), kHome);
    EXPECT_EQ(counter(g), " 12");

    g.answer({tk::Answer::Ok, tk::Answer::Yes});
    g.click("TAQ1", "Image1", 1);
    ASSERT_EQ(g.boxes().size(), 3u);
    EXPECT_EQ(g.boxes()[1].title, "erreur");
    EXPECT_EQ(g.boxes()[2].text, solvedSentence(12));
    EXPECT_EQ(counter(g), " 12");

    clickPlace(g, 2, 1);
    EXPECT_EQ(counter(g), " 13");
    EXPECT_EQ(g.boxes().size(), 3u);
}

// No and QUIT both go back to the menu; the count stays until the next deal.
TEST(Level1, NoAndQuitGoBackToTheMenu) {
    Game g;
    g.startAt("TAQINTRO");
    openFromMenu(g);
    g.arrange("TAQ1", "1 2 3 / 4 5 6 / 7 . 8");
    g.answer(tk::Answer::No);
    clickPlace(g, 2, 2);
    EXPECT_EQ(g.lastBox().text, solvedSentence(1));
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    EXPECT_EQ(g.state.nb_coups, 1);

    openFromMenu(g);
    EXPECT_EQ(g.state.nb_coups, 0);
    g.click("TAQ1", "QUIT");
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    EXPECT_FALSE(g.loaded("TAQ1"));
}

// The first deal of a run is the same in every run; the next opening deals again from the
// home arrangement, whatever the player did to the last board, with the numbers that follow.
TEST(Level1, EachOpeningDealsAfreshFromHome) {
    Game played, untouched;
    played.startAt("TAQINTRO");
    untouched.startAt("TAQINTRO");
    openFromMenu(played);
    openFromMenu(untouched);
    const std::string first = played.board("TAQ1");
    EXPECT_EQ(untouched.board("TAQ1"), first);

    for (int move = 0; move < 5; ++move) {
        const auto homes = homesByPlace(level1(played));
        int hole = 0;
        while (homes[static_cast<size_t>(hole)] != 8)
            ++hole;
        clickPlace(played, hole / 3, hole % 3 == 0 ? 1 : hole % 3 - 1);
    }
    EXPECT_EQ(played.state.nb_coups, 5);
    played.click("TAQ1", "QUIT");
    untouched.click("TAQ1", "QUIT");
    openFromMenu(played);
    openFromMenu(untouched);
    EXPECT_NE(played.board("TAQ1"), first);
    EXPECT_EQ(played.board("TAQ1"), untouched.board("TAQ1"));
}

// Clicks that reach no cell: the hidden hole, the counter, the frames, an index off the board.
TEST(Level1, ClicksThatReachNoCellDoNothing) {
    Game g;
    g.startAt("TAQ1");
    const std::string before = g.board("TAQ1");
    g.click("TAQ1", "Image1", 0);
    g.click("TAQ1", "COMPTEUR");
    g.click("TAQ1", "Frame1");
    g.click("TAQ1", "Frame2");
    level1(g).Image1_Click(9);
    level1(g).Image1_Click(-1);
    EXPECT_TRUE(g.boxes().empty());
    EXPECT_EQ(g.board("TAQ1"), before);
    EXPECT_EQ(counter(g), "0");
}

// A whole game: the first deal of the run, solved by a shortest solution through real clicks,
// ends in the solved box with that many moves, and No goes back to the menu.
TEST(Level1, WholeGameSolvedThroughClicks) {
    Game g;
    g.startAt("TAQINTRO");
    openFromMenu(g);
    const auto solution = solve3x3(homesByPlace(level1(g)));
    ASSERT_TRUE(solution.has_value()) << g.board("TAQ1");
    ASSERT_GT(solution->size(), 0u);
    g.answer(tk::Answer::No);
    for (int place : *solution) {
        ASSERT_TRUE(g.boxes().empty()) << "solved early";
        clickPlace(g, place / 3, place % 3);
    }
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(solution->size()));
    EXPECT_EQ(g.state.nb_coups, static_cast<int>(solution->size()));
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
}

} // namespace
