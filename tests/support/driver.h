// driver.h: plays the game as a player would, on the test host. See tests/README.md.
#pragma once

#include "game/shared_state.h"
#include "test_host.h"
#include "toolkit/runtime.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Replays given numbers, then carries on with the game's own sequence.
class ScriptedRandom : public tk::RandomSource {
  public:
    void push(std::initializer_list<float> values) { values_.insert(values_.end(), values); }
    void push(const std::vector<float>& values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    float next() override {
        if (pos_ < values_.size())
            return values_[pos_++];
        return fallback_.next();
    }
    size_t used() const { return pos_; }

  private:
    std::vector<float> values_;
    size_t pos_ = 0;
    tk::FixedSequence fallback_;
};

class Game {
  public:
    // The game over the shipped pictures in `assetDir` (the source tree's by default).
    explicit Game(const std::string& assetDir = TAQUIN_ASSET_DIR);
    ~Game();

    SharedState state;
    TestHost host;
    tk::AssetStore assets;
    tk::FixedSequence sequence;
    ScriptedRandom scripted;
    tk::Runtime rt;

    // Starts the program on its splash screen, as the desktop does.
    void start();
    // Starts on any window, for tests that do not need the way there. The notice of the menu
    // counts as seen unless the test says otherwise.
    void startAt(const std::string& form, bool noticeSeen = true);

    // Moves the virtual clock on, firing every timer that falls due on the way.
    void advance(std::int64_t ms);
    std::int64_t now() const { return host.now(); }

    // A player's click on a control of a displayed window; fails the test when the window is
    // not on the screen or has no such control.
    void click(const std::string& form, const std::string& control, int index = 0);
    // A player's choice in a list of a displayed window (a drive, a directory to open, a
    // file): by row, or the first row that reads `text`; fails the test when there is none.
    void pick(const std::string& form, const std::string& list, int row);
    void pick(const std::string& form, const std::string& list, const std::string& text);
    // The rows of a list as it shows them.
    std::vector<std::string> rows(const std::string& form, const std::string& list) const;
    // The window's close box.
    void close(const std::string& form);
    // Answers for the next boxes, in order.
    void answer(tk::Answer a) { host.queueAnswer(a); }
    void answer(std::initializer_list<tk::Answer> as) {
        for (auto a : as)
            host.queueAnswer(a);
    }
    // From now on the random draws start with these numbers.
    void scriptRandom(std::initializer_list<float> values);
    void scriptRandom(const std::vector<float>& values);

    // A board window's arrangement as text, row by row from the top left: each place shows the
    // index of the cell standing there, "." for the empty cell: "1 2 3 / 4 . 6 / 7 5 8".
    std::string board(const std::string& form) const;
    // Puts a board's cells where such a text says, leaving the count alone: a fixture.
    void arrange(const std::string& form, const std::string& text);

    tk::Form& form(const std::string& name) const;
    tk::Control& control(const std::string& form, const std::string& name, int index = 0) const;
    bool loaded(const std::string& name) const { return rt.find(name) != nullptr; }
    bool displayed(const std::string& name) const { return host.displayed().count(name) > 0; }
    // The single window on screen, or "" when there is none or several.
    std::string onlyWindow() const;

    const std::vector<tk::MessageBox>& boxes() const { return host.boxes(); }
    const tk::MessageBox& lastBox() const;
    int beeps() const { return host.beeps(); }
    bool ended() const { return rt.ended(); }
};

// The solved box's sentence after `moves` moves, written out here rather than built from the
// game's texts: "bravo!!!! en  12 coups on recommence ??", the count with its leading blank.
std::string solvedSentence(std::size_t moves);
