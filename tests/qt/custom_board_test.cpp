// custom_board_test.cpp: the numbered custom board as a real window: its inside is the grid.
#include "desk.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

// With the frame's allowance, the window's inside at zoom 1 is exactly n pitches square, and
// the cells, the hole's place included, cover it without gap or overlap; the hole shows the
// window's black.
TEST(CustomBoard, InsideOfTheNumberedBoardIsExactlyTheGrid) {
    struct Case {
        int n;
        std::int16_t pitch;
    } cases[] = {{3, 540}, {5, 750}, {7, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Desk d;
        d.state.cote_grille = c.n;
        d.state.case_vide = c.n * c.n - 1;
        d.state.largeur_case = c.pitch;
        d.state.hauteur_case = c.pitch;
        d.rt.start("EDITEUR2");
        tk::Form* board = d.rt.find("EDITEUR2");
        ASSERT_NE(board, nullptr);
        QWidget* w = d.window("EDITEUR2");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(d.host.zoom(), 1);

        const int side = c.n * c.pitch / 15;
        EXPECT_EQ(w->size(), QSize(side, side));
        EXPECT_EQ(w->windowTitle(), "VOTRE TAQUIN");

        QRegion covered;
        int area = 0;
        const int e = c.n * c.n - 1;
        QRect hole;
        for (int k = 0; k <= e; ++k) {
            const tk::Control& cell = *board->find("BT", k);
            const QRect place(static_cast<int>(cell.left()) / 15, static_cast<int>(cell.top()) / 15,
                              c.pitch / 15, c.pitch / 15);
            if (k == e) {
                hole = place;
            } else {
                QWidget* widget = d.host.widgetOf(cell);
                ASSERT_NE(widget, nullptr) << k;
                EXPECT_TRUE(widget->isVisible()) << k;
                EXPECT_EQ(QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()), place) << k;
            }
            covered += place;
            area += place.width() * place.height();
        }
        EXPECT_EQ(covered, QRegion(QRect(0, 0, side, side)));
        EXPECT_EQ(area, side * side);

        const QImage shot = w->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(side, side));
        EXPECT_EQ(QColor(shot.pixel(hole.center())).name(), "#000000");
    }
}
