// shell_test.cpp: the splash screen, the main menu and the loading screen, played on the driver.
#include "driver.h"
#include "shell/atente.h"

#include <gtest/gtest.h>

namespace {

qint64 shownFrame(const Game& g) {
    return g.control("introduction", "Picture1").picture().image.cacheKey();
}
qint64 storedFrame(const Game& g, int k) {
    return g.control("introduction", "Picture2", k).picture().image.cacheKey();
}

} // namespace

// The splash cycles its five frames every 200 ms, the first tick leaving frame 0 in place.
TEST(Splash, CyclesItsFramesEvery200ms) {
    Game g;
    g.start();
    EXPECT_EQ(g.onlyWindow(), "introduction");
    EXPECT_EQ(shownFrame(g), storedFrame(g, 0));
    const int expected[] = {0, 1, 2, 3, 4, 0, 1};
    for (int frame : expected) {
        g.advance(200);
        EXPECT_EQ(shownFrame(g), storedFrame(g, frame)) << "at " << g.now() << " ms";
    }
    // The stored frames lie outside the window; the one on view is 15 twips too large for it.
    EXPECT_GE(g.control("introduction", "Picture2", 0).left(), g.form("introduction").width());
    EXPECT_EQ(g.control("introduction", "Picture1").width(), 2820);
    EXPECT_EQ(g.control("introduction", "Picture2", 3).width(), 2880);
}

// At 8000 ms the splash closes, whatever frame it shows, and the menu opens centred; its
// notice comes first, alone on the screen, with three lines and its title.
TEST(Splash, HandsOverToTheMenuAt8000ms) {
    Game g;
    g.start();
    EXPECT_EQ(g.form("introduction").top(), 3600 - 2805 / 2.0f);
    g.answer(tk::Answer::Ok);
    g.advance(7999);
    EXPECT_TRUE(g.displayed("introduction"));
    EXPECT_TRUE(g.boxes().empty());
    g.advance(1);
    EXPECT_FALSE(g.loaded("introduction"));
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text,
              "POUR CE PROGRAMME  !\rla configuration\rdu bureau doit \xC3\xAAtre de 640/480.");
    EXPECT_EQ(g.lastBox().title, "INFO ");
    EXPECT_EQ(g.lastBox().buttons, tk::Buttons::Ok);
    EXPECT_EQ(g.host.onScreenAtBox[0], "");
    EXPECT_EQ(g.state.avis_vu, 1);
    // Centring is real division, set unrounded.
    EXPECT_EQ(g.form("TAQINTRO").top(), 3600 - 2647.5f);
    EXPECT_EQ(g.form("TAQINTRO").left(), 4800 - 2467.5f);
}

// Coming back to the menu later in the run shows no notice; every showing clears the
// editor's picture mode.
TEST(Menu, NoticeOncePerRunAndPictureModeCleared) {
    Game g;
    g.answer(tk::Answer::Ok);
    g.startAt("TAQINTRO", false);
    EXPECT_EQ(g.boxes().size(), 1u);
    g.state.mode_image = 1;
    g.rt.dispatch([&] {
        g.rt.unload(g.form("TAQINTRO"));
        g.rt.show("TAQINTRO");
    });
    EXPECT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.state.mode_image, 0);
    EXPECT_TRUE(g.displayed("TAQINTRO"));
}

// Each level button stores its level, closes the menu and opens the loading screen; the level
// numbers follow the buttons, not the board sizes.
TEST(Menu, LevelButtonsStoreTheirLevel) {
    for (int k = 1; k <= 6; ++k) {
        Game g;
        g.startAt("TAQINTRO");
        g.click("TAQINTRO", "Command" + std::to_string(k));
        EXPECT_EQ(g.state.niveau, k);
        EXPECT_FALSE(g.loaded("TAQINTRO"));
        EXPECT_EQ(g.onlyWindow(), "atente");
        EXPECT_EQ(g.form("atente").left(), 4800 - 2625 / 2.0f);
    }
}

// The exit picture ends the program at once, without a word; the pictures above the buttons do
// nothing; the menu's close box ends the program too.
TEST(Menu, ExitPictureAndCloseBoxEndTheProgram) {
    Game g;
    g.startAt("TAQINTRO");
    for (const char* picture : {"TAQUIN1", "DUR", "XTAQUIN1", "Image1", "Image3", "Image2"})
        g.click("TAQINTRO", picture);
    EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    g.click("TAQINTRO", "Image4");
    EXPECT_TRUE(g.ended());
    EXPECT_TRUE(g.boxes().empty());

    Game h;
    h.startAt("TAQINTRO");
    h.close("TAQINTRO");
    EXPECT_TRUE(h.ended());
}

// The hourglass: nothing before the first tick, then one frame at a time, wrapping from frame
// 21 to frame 0 at the start of tick 23.
TEST(Loading, HourglassShowsOneFrameAtATime) {
    Game g;
    g.state.niveau = 1;
    g.startAt("atente");
    auto& screen = static_cast<atente&>(g.form("atente"));
    auto visibleFrames = [&] {
        std::vector<int> v;
        for (int k = 0; k < 22; ++k)
            if (screen.Image1[k].visible())
                v.push_back(k);
        return v;
    };
    EXPECT_TRUE(visibleFrames().empty());
    EXPECT_TRUE(screen.Label1->visible());
    g.advance(tk::kShortestTimerMs);
    EXPECT_EQ(visibleFrames(), std::vector<int>{0});
    for (int tick = 2; tick <= 23; ++tick) {
        screen.Timer1_Timer();
        ASSERT_EQ(visibleFrames(), std::vector<int>{(tick - 1) % 22}) << "tick " << tick;
    }
}

// The loading screen ticks on the way and closes after one second even when no board matches
// the level; with no window left, the program ends.
TEST(Loading, UnmatchedLevelOpensNothing) {
    Game g;
    g.state.niveau = 7;
    g.startAt("atente");
    g.advance(999);
    EXPECT_TRUE(g.displayed("atente"));
    g.advance(1);
    EXPECT_FALSE(g.loaded("atente"));
    EXPECT_TRUE(g.ended());
}
