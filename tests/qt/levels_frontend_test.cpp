// levels_frontend_test.cpp: the pieces of level 5 on screen, each inside its one-line border.
#include "desk.h"

#include <gtest/gtest.h>

// Tile 48 never leaves home (row 6, column 5: 305, 366 pixels) and no cell declared after it
// covers it, so its whole 64-pixel square shows: a black line round the 62-pixel piece.
TEST(Level5Pixels, EachPieceShowsInsideABlackLine) {
    Desk d;
    d.rt.start("TRESX");
    ASSERT_NE(d.window("TRESX"), nullptr);
    const QImage shot = d.window("TRESX")->grab().toImage();
    const QImage piece = d.assets.get("tresx_piece48.bmp").image;
    ASSERT_EQ(piece.size(), QSize(62, 62));
    auto at = [&](int x, int y) { return QColor(shot.pixel(305 + x, 366 + y)).name(); };
    auto pieceAt = [&](int x, int y) { return QColor(piece.pixel(x, y)).name(); };
    for (int i : {0, 20, 63}) {
        EXPECT_EQ(at(i, 0), "#000000") << i;
        EXPECT_EQ(at(0, i), "#000000") << i;
        EXPECT_EQ(at(i, 63), "#000000") << i;
        EXPECT_EQ(at(63, i), "#000000") << i;
    }
    EXPECT_EQ(at(1, 1), pieceAt(0, 0));
    EXPECT_EQ(at(31, 17), pieceAt(30, 16));
    EXPECT_EQ(at(62, 62), pieceAt(61, 61));
}
