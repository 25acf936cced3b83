// runtime_test.cpp: the toolkit's rules for loading, showing, unloading, timers and the end.
#include "driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window that writes down what happens to it, with hooks a test can fill in.
class Probe : public tk::Form {
  public:
    Probe(tk::Runtime& rt, std::string name, std::vector<std::string>& log)
        : Form(rt, name), log_(log) {
        setWidth(3000);
        setHeight(2000);
        button = &add(tk::ControlKind::CommandButton, "B", 0, nullptr, 0, 0, 600, 300);
        button->onClick = [this](int) {
            if (onButton)
                onButton(*this);
            log_.push_back(this->name() + ".B still running");
        };
    }
    void Form_Load() override {
        log_.push_back(name() + ".load displayed=" + std::to_string(visible()));
        if (onLoad)
            onLoad(*this);
    }
    void Form_Unload() override { log_.push_back(name() + ".unload"); }

    tk::Control* button;
    std::function<void(Probe&)> onLoad;
    std::function<void(Probe&)> onButton;

  private:
    std::vector<std::string>& log_;
};

struct RuntimeTest : ::testing::Test {
    Game g;
    std::vector<std::string> log;
    std::function<void(Probe&)> loadA, buttonA, loadB;

    void SetUp() override {
        g.rt.registerForm("A", [this](tk::Runtime& rt) {
            auto p = std::make_unique<Probe>(rt, "A", log);
            p->onLoad = loadA;
            p->onButton = buttonA;
            return p;
        });
        g.rt.registerForm("B", [this](tk::Runtime& rt) {
            auto p = std::make_unique<Probe>(rt, "B", log);
            p->onLoad = loadB;
            return p;
        });
    }
};

} // namespace

// A window is loaded before it is displayed, and showing it again changes nothing.
TEST_F(RuntimeTest, LoadRunsBeforeDisplayAndSecondShowDoesNothing) {
    g.startAt("A");
    EXPECT_EQ(log, (std::vector<std::string>{"A.load displayed=0"}));
    EXPECT_TRUE(g.displayed("A"));
    tk::Form* first = g.rt.find("A");
    g.rt.dispatch([&] { g.rt.show("A"); });
    EXPECT_EQ(g.rt.find("A"), first);
    EXPECT_EQ(log.size(), 1u);
}

// A load handler that makes its window visible displays it at once, before the load goes on.
TEST_F(RuntimeTest, LoadThatShowsItselfDisplaysAtOnce) {
    loadA = [this](Probe& p) {
        p.setVisible(true);
        log.push_back(std::string("on screen during load: ") + (g.displayed("A") ? "yes" : "no"));
    };
    g.startAt("A");
    EXPECT_EQ(log.back(), "on screen during load: yes");
}

// A handler that unloads its own window runs on to its end; the next window opens and the
// program does not end in between.
TEST_F(RuntimeTest, HandlerRunsOnAfterUnloadingItsOwnWindow) {
    buttonA = [this](Probe& p) {
        g.rt.unload(p);
        log.push_back("A loaded after unload: " + std::to_string(p.loaded()));
        g.rt.show("B");
    };
    g.startAt("A");
    g.click("A", "B");
    EXPECT_EQ(
        log, (std::vector<std::string>{"A.load displayed=0", "A.unload", "A loaded after unload: 0",
                                       "B.load displayed=0", "A.B still running"}));
    EXPECT_FALSE(g.loaded("A"));
    EXPECT_EQ(g.onlyWindow(), "B");
    EXPECT_FALSE(g.ended());
}

// The program ends when an event returns with no window left, and at once on request, without
// running any unload handler.
TEST_F(RuntimeTest, ProgramEnds) {
    buttonA = [this](Probe& p) { g.rt.unload(p); };
    g.startAt("A");
    g.click("A", "B");
    EXPECT_TRUE(g.ended());
    EXPECT_TRUE(g.host.quitCalled());

    Game other;
    std::vector<std::string> otherLog;
    other.rt.registerForm("A", [&](tk::Runtime& rt) {
        auto p = std::make_unique<Probe>(rt, "A", otherLog);
        p->onButton = [&](Probe&) { other.rt.end(); };
        return p;
    });
    other.startAt("A");
    other.click("A", "B");
    EXPECT_TRUE(other.ended());
    EXPECT_EQ(otherLog, (std::vector<std::string>{"A.load displayed=0", "A.B still running"}));
}

// A timer first fires one interval after the load, then every interval, and never after its
// window is unloaded; "1 ms" runs at the toolkit's shortest interval.
TEST_F(RuntimeTest, TimersStartAtLoadAndStopAtUnload) {
    std::vector<std::int64_t> slow, fast;
    g.rt.registerForm("T", [&](tk::Runtime& rt) {
        struct Timed : tk::Form {
            Timed(tk::Runtime& r, std::vector<std::int64_t>& s, std::vector<std::int64_t>& f)
                : Form(r, "T") {
                addTimer("slow", 300, [&r, &s] { s.push_back(r.now()); });
                addTimer("fast", 1, [&r, &f] { f.push_back(r.now()); });
            }
        };
        return std::make_unique<Timed>(rt, slow, fast);
    });
    g.host.setNow(1000);
    g.startAt("T");
    g.advance(299);
    EXPECT_TRUE(slow.empty());
    g.advance(1);
    EXPECT_EQ(slow, (std::vector<std::int64_t>{1300}));
    g.advance(600);
    EXPECT_EQ(slow, (std::vector<std::int64_t>{1300, 1600, 1900}));
    EXPECT_EQ(fast.front(), 1000 + tk::kShortestTimerMs);
    EXPECT_EQ(fast.size(), static_cast<size_t>(900 / tk::kShortestTimerMs));

    g.rt.dispatch([&] {
        g.rt.show("A"); // keep one window so the program goes on
        g.rt.unload(*g.rt.find("T"));
    });
    size_t before = slow.size() + fast.size();
    g.advance(5000);
    EXPECT_EQ(slow.size() + fast.size(), before);
}

// Clicks reach only visible, enabled controls; a visible image without a picture takes them;
// a check box set from code raises its click as a player's click does.
TEST_F(RuntimeTest, ClicksAndCheckBoxes) {
    std::vector<std::string> clicks;
    g.rt.registerForm("C", [&](tk::Runtime& rt) {
        struct Clicky : tk::Form {
            tk::Control* frame;
            tk::Control* inside;
            tk::Control* image;
            tk::Control* box;
            Clicky(tk::Runtime& r, std::vector<std::string>& c) : Form(r, "C") {
                frame = &add(tk::ControlKind::Frame, "F", 0, nullptr, 0, 0, 1000, 1000);
                inside = &add(tk::ControlKind::CommandButton, "In", 3, frame, 0, 0, 100, 100);
                image = &add(tk::ControlKind::Image, "Img", 0, nullptr, 0, 0, 100, 100);
                box = &add(tk::ControlKind::CheckBox, "Chk", 0, nullptr, 0, 0, 100, 100);
                inside->onClick = [&c](int i) { c.push_back("In" + std::to_string(i)); };
                image->onClick = [&c](int) { c.push_back("Img"); };
                box->onClick = [&c, this](int) {
                    c.push_back("Chk" + std::to_string(box->value()));
                };
            }
        };
        return std::make_unique<Clicky>(rt, clicks);
    });
    g.startAt("C");
    g.click("C", "In", 3);
    g.click("C", "Img");
    g.control("C", "F").setVisible(false); // hides what it contains
    g.click("C", "In", 3);
    g.control("C", "F").setVisible(true);
    g.control("C", "In", 3).setEnabled(false);
    g.click("C", "In", 3);
    g.click("C", "Chk");
    g.control("C", "Chk").setValue(0);
    g.control("C", "Chk").setValue(0); // no change, no click
    EXPECT_EQ(clicks, (std::vector<std::string>{"In3", "Img", "Chk1", "Chk0"}));
}

// Painting copies a rectangle one to one, and reads nothing outside the source picture.
TEST(PaintPicture, OneToOneAndClippedToTheSource) {
    tk::Picture src{QImage(4, 4, QImage::Format_RGB32)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.image.setPixel(x, y, qRgb(x * 60, y * 60, 7));
    Game g;
    g.rt.registerForm("P", [](tk::Runtime& rt) {
        struct Pic : tk::Form {
            Pic(tk::Runtime& r) : Form(r, "P") {
                add(tk::ControlKind::PictureBox, "Box", 0, nullptr, 0, 0, 4 * 15, 4 * 15)
                    .setBackColor(0x000000);
            }
        };
        return std::make_unique<Pic>(rt);
    });
    g.startAt("P");
    tk::Control& box = g.control("P", "Box");
    // Source (2,2)-(5,5) in pixels reaches past the 4x4 source: only its 2x2 inside is copied.
    box.paintPicture(src, 0, 0, 45, 45, 30, 30, 45, 45);
    const QImage& out = box.picture().image;
    ASSERT_EQ(out.size(), QSize(4, 4));
    EXPECT_EQ(out.pixel(0, 0), qRgb(120, 120, 7));
    EXPECT_EQ(out.pixel(1, 1), qRgb(180, 180, 7));
    EXPECT_EQ(out.pixel(2, 2), qRgb(0, 0, 0)); // outside the source: left as it was
    EXPECT_EQ(out.pixel(2, 0), qRgb(0, 0, 0));
}
