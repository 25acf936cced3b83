// taq1_frontend_test.cpp: level 1 on screen shows each tile where the game says it stands.
#include "desk.h"

#include <gtest/gtest.h>

#include <string>

// After the deal every tile's picture is found at its cell's place in the grabbed window, and
// the hole shows the black of the board.
TEST(Level1Pixels, TilesWhereTheModelPutsThemAndTheHoleBlack) {
    Desk d;
    d.rt.start("TAQ1");
    ASSERT_NE(d.window("TAQ1"), nullptr);
    ASSERT_EQ(d.host.zoom(), 1);
    const QImage shot = d.window("TAQ1")->grab().toImage();
    tk::Form& board = *d.rt.find("TAQ1");
    // The middle of a cell, clear of the 3-pixel strips where neighbours overlap.
    for (int k = 0; k <= 8; ++k) {
        const tk::Control& cell = *board.find("Image1", k);
        const int x = static_cast<int>(cell.left() / 15), y = static_cast<int>(cell.top() / 15);
        for (auto [dx, dy] : {std::pair{20, 20}, {45, 45}, {70, 30}, {30, 80}}) {
            const QColor seen(shot.pixel(x + dx, y + dy));
            if (k == 0) {
                EXPECT_EQ(seen.name(), "#000000") << "hole at " << x << "," << y;
                continue;
            }
            const QImage tile = d.assets.get("taq1_tile" + std::to_string(k) + ".bmp").image;
            EXPECT_EQ(seen.name(), QColor(tile.pixel(dx, dy)).name())
                << "tile " << k << " at " << x << "," << y;
        }
    }
}
