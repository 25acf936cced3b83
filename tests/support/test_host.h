// test_host.h: a host without a screen: virtual clock, scripted answers, recorded boxes and beeps.
#pragma once

#include "toolkit/host.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

class TestHost : public tk::Host {
  public:
    // Boxes are answered in order from this queue; a box with nothing queued fails the test.
    void queueAnswer(tk::Answer a) { answers_.push_back(a); }
    size_t pendingAnswers() const { return answers_.size(); }

    const std::vector<tk::MessageBox>& boxes() const { return boxes_; }
    int beeps() const { return beeps_; }
    bool quitCalled() const { return quit_; }
    const std::string& fatalMessage() const { return fatal_; }
    const std::set<std::string>& displayed() const { return displayed_; }
    void setScreen(tk::ScreenSize s) { screen_ = s; }
    void setNow(std::int64_t t) { now_ = t; }
    void setPixelRatio(int r) { ratio_ = r; }

    // Whether the game shows itself busy now; and "busy", "idle" and "box" in the order the
    // game turned busy, back, and showed a box.
    bool busy() const { return busy_; }
    const std::vector<std::string>& busyLog() const { return busyLog_; }

    // Called after every box is answered, so a test can look at the game mid-event.
    std::vector<std::string> onScreenAtBox;  // window names displayed when each box was shown
    std::vector<std::string> onScreenAtBeep; // the same for each beep

    tk::Answer messageBox(const tk::MessageBox& box) override;
    void beep() override;
    tk::ScreenSize screenSize() const override { return screen_; }
    int pixelRatio() const override { return ratio_; }
    std::int64_t now() const override { return now_; }
    void display(tk::Form& form) override;
    void forget(tk::Form& form) override;
    void refresh() override {}
    void timersChanged() override {}
    void quit() override { quit_ = true; }
    void fatal(const std::string& message) override { fatal_ = message; }
    void beginBusy() override;
    void endBusy() override;

  private:
    std::string onScreen() const;

    std::deque<tk::Answer> answers_;
    std::vector<tk::MessageBox> boxes_;
    std::set<std::string> displayed_;
    int beeps_ = 0;
    bool quit_ = false;
    bool busy_ = false;
    std::vector<std::string> busyLog_;
    std::string fatal_;
    std::int64_t now_ = 0;
    tk::ScreenSize screen_{640 * 15.0f, 480 * 15.0f};
    int ratio_ = 1;
};
