// photo.h: the photograph of the two picture boards (a woman lying on flowered bedding) and its
// cuts.
#pragma once

#include "paint.h"
#include "sink.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {
namespace photo {

// The photograph is drawn at the 7 x 7 board's size; the 3 x 3 board gets it shrunk.
inline constexpr int kSide = 434;

// Striped wallpaper with a small flower in every other stripe, warmer towards the window.
inline void wallpaper(QPainter& p) {
    // The gradient runs diagonally from the top-left corner to (434, 180), so the wall shifts from
    // pale yellow on the left to a warmer pink on the right. Only the top 200 rows are papered.
    // The window, curtains, headboard and bed drawn later in photograph() cover most of what lies
    // below.
    QLinearGradient wall(0, 0, kSide, 180);
    wall.setColorAt(0, QColor(255, 236, 170));
    wall.setColorAt(1, QColor(240, 200, 150));
    p.fillRect(QRect(0, 0, kSide, 200), wall);
    // A local Rng, built from 11, picks each flower's petal colour.
    Rng rng(11);
    // Stripes are 14 px apart. The loop runs while i * 14 < 434, so i goes from 0 to 30, giving 31
    // columns. Even columns get a translucent 7-px band, and odd columns get flowers.
    for (int i = 0; i * 14 < kSide; ++i) {
        const double x = i * 14;
        if (i % 2 == 0)
            p.fillRect(QRectF(x, 0, 7, 200), QColor(225, 150, 120, 90));
        else
            for (double y = 8 + (i % 4) * 7; y < 200; y += 28) {
                const QColor petals[] = {QColor(90, 130, 210), QColor(220, 90, 140),
                                         QColor(110, 170, 90)};
                p.setPen(Qt::NoPen);
                p.setBrush(petals[rng.below(3)]);
                // Four petals sit at 0, 90, 180 and 270 degrees, 2.2 px from the middle of the
                // 7-px column (x + 3.5). The yellow centre is drawn after them so it sits on top.
                for (int k = 0; k < 4; ++k)
                    p.drawEllipse(QPointF(x + 3.5 + 2.2 * std::cos(k * M_PI / 2),
                                          y + 2.2 * std::sin(k * M_PI / 2)),
                                  1.8, 1.8);
                p.setBrush(QColor(255, 230, 60));
                p.drawEllipse(QPointF(x + 3.5, y), 1.2, 1.2);
            }
    }
}

inline void windowView(QPainter& p) {
    // The glass spans x 24..164 and y 14..146. Everything up to restore() is clipped to it, so
    // hills and clouds can be drawn past its edges.
    const QRectF view(24, 14, 140, 132);
    p.save();
    p.setClipRect(view);
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, QColor(40, 110, 220));
    sky.setColorAt(0.7, QColor(150, 200, 250));
    sky.setColorAt(1, QColor(220, 235, 255));
    p.fillRect(view, sky);
    // Sun with its glow.
    QRadialGradient glow(QPointF(52, 40), 30);
    glow.setColorAt(0, QColor(255, 255, 200, 255));
    glow.setColorAt(0.35, QColor(255, 230, 80, 255));
    glow.setColorAt(1, QColor(255, 230, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(52, 40), 30, 30);
    // Clouds.
    p.setBrush(QColor(255, 255, 255, 230));
    for (const QPointF& c :
         {QPointF(118, 34), QPointF(132, 30), QPointF(146, 36), QPointF(126, 40)})
        p.drawEllipse(c, 12, 8);
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& c : {QPointF(70, 78), QPointF(82, 74), QPointF(92, 79)})
        p.drawEllipse(c, 9, 5);
    // A red balloon with a basket.
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(140, 68), 9, 11);
    p.setBrush(QColor(255, 220, 0));
    p.drawRect(QRectF(135, 62, 10, 3));
    p.setPen(QColor(80, 50, 20));
    p.drawLine(QPointF(134, 75), QPointF(138, 84));
    p.drawLine(QPointF(146, 75), QPointF(142, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 90, 30));
    p.drawRect(QRectF(137, 84, 6, 4));
    // Birds.
    p.setPen(pen(QColor(40, 40, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    for (const QPointF& b : {QPointF(88, 44), QPointF(98, 52), QPointF(80, 56)}) {
        // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of each
        // 4-px circle. Two halves side by side make each bird's wing pair.
        p.drawArc(QRectF(b.x() - 4, b.y(), 4, 4), 0, 180 * 16);
        p.drawArc(QRectF(b.x(), b.y(), 4, 4), 0, 180 * 16);
    }
    // Hills, a house and a tree.
    p.setPen(Qt::NoPen);
    // Both hills run out to x 170 and down to y 150, beyond the glass. The clip trims them to the
    // window.
    QPainterPath far;
    far.moveTo(20, 112);
    far.cubicTo(50, 90, 80, 98, 100, 106);
    far.cubicTo(120, 96, 150, 92, 170, 104);
    far.lineTo(170, 150);
    far.lineTo(20, 150);
    p.setBrush(QColor(90, 150, 110));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(20, 126);
    near.cubicTo(60, 112, 100, 118, 170, 128);
    near.lineTo(170, 150);
    near.lineTo(20, 150);
    p.setBrush(QColor(70, 175, 60));
    p.drawPath(near);
    p.setBrush(QColor(240, 235, 220));
    p.drawRect(QRectF(44, 108, 22, 16));
    p.setBrush(QColor(200, 50, 30));
    p.drawPolygon(QPolygonF{{40, 109}, {55, 97}, {70, 109}});
    p.setBrush(QColor(60, 100, 170));
    p.drawRect(QRectF(48, 112, 5, 5));
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(57, 114, 5, 10));
    p.setBrush(QColor(110, 70, 30));
    p.drawRect(QRectF(126, 104, 5, 22));
    p.setBrush(QColor(30, 120, 40));
    p.drawEllipse(QPointF(128, 98), 14, 13);
    p.setBrush(QColor(60, 160, 50));
    p.drawEllipse(QPointF(124, 94), 7, 6);
    p.setBrush(QColor(230, 40, 40));
    for (const QPointF& a : {QPointF(122, 102), QPointF(133, 96), QPointF(130, 105)})
        p.drawEllipse(a, 1.8, 1.8);
    // The clip is removed before the frame is drawn. The frame's pen reaches outside the glass,
    // and it would otherwise be cut off.
    p.restore();
    // The white frame and its cross bars.
    p.setPen(QPen(QColor(250, 250, 245), 8));
    p.setBrush(Qt::NoBrush);
    // The rectangle is grown 2 px on each side. An 8-px pen centred on that outline covers from 6
    // px outside the glass to 2 px inside it.
    p.drawRect(view.adjusted(-2, -2, 2, 2));
    p.setPen(QPen(QColor(250, 250, 245), 5));
    // The bars sit at x 94, the middle of 24..164, and at y 82. Together they divide the view into
    // four panes.
    p.drawLine(QPointF(94, 14), QPointF(94, 146));
    p.drawLine(QPointF(24, 82), QPointF(164, 82));
    p.setPen(QPen(QColor(170, 160, 150), 1));
    p.drawRect(view.adjusted(2, 2, -2, -2));
    // The sill.
    p.fillRect(QRectF(14, 148, 160, 8), QColor(235, 230, 220));
    p.fillRect(QRectF(14, 155, 160, 3), QColor(170, 160, 150));
}

// This draws one curtain between x0 and x1. If left is true, the free inner edge is x1 and bulges
// right. Otherwise the inner edge is x0 and bulges left. photograph() calls it with (0, 26, true)
// and (162, 190, false).
inline void curtain(QPainter& p, double x0, double x1, bool left) {
    QPainterPath c;
    // mid is the x of the bulge's middle control point, 8 px beyond the inner edge. For the left
    // curtain x1 = 26 gives 34, and for the right curtain x0 = 162 gives 154.
    const double mid = left ? x1 + 8 : x0 - 8;
    c.moveTo(x0, 0);
    c.lineTo(x1, 0);
    if (left) {
        // The left curtain's inner edge curves out to mid and returns to 6 px inside x1 at y 175.
        // The right curtain first goes down its outer edge, then climbs its curved inner edge back
        // to the top, so each outline closes without crossing itself.
        c.cubicTo(x1, 60, mid, 100, x1 - 6, 175);
        c.lineTo(x0, 180);
    } else {
        c.lineTo(x1, 180);
        c.lineTo(x0 + 6, 175);
        c.cubicTo(mid, 100, x0, 60, x0, 0);
    }
    c.closeSubpath();
    p.save();
    // Clipping to the outline lets plain rectangles give a curved shape. The fill is 10 px wider
    // than x0..x1 on each side so it also covers the 8-px bulge.
    p.setClipPath(c);
    p.fillRect(QRectF(x0 - 10, 0, x1 - x0 + 20, 185), QColor(200, 30, 45));
    // Folds and white polka dots.
    for (double x = x0 - 10; x < x1 + 10; x += 9)
        p.fillRect(QRectF(x, 0, 3.5, 185), QColor(120, 0, 20, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 240));
    int row = 0;
    // Dot rows are 11 px apart, and odd rows start 5.5 px, half the spacing, further along. This
    // staggers the dots.
    for (double y = 6; y < 185; y += 11, ++row)
        for (double x = x0 + (row % 2) * 5.5; x < x1 + 6; x += 11)
            p.drawEllipse(QPointF(x, y), 1.9, 1.9);
    p.restore();
    // The golden tie-back.
    p.setPen(pen(QColor(150, 100, 0), 1));
    p.setBrush(QColor(240, 190, 40));
    // The tie-back is drawn after restore(), so it is not clipped and can reach 4 px past the
    // curtain. Its knot sits at the inner edge: x1 + 2 for the left curtain and x0 + 2 for the
    // right one.
    p.drawRoundedRect(QRectF(left ? x0 : x0 + 4, 104, x1 - x0 + 4, 7), 3, 3);
    p.drawEllipse(QPointF(left ? x1 + 2 : x0 + 2, 107.5), 5, 5);
}

inline void seascape(QPainter& p) {
    // The gilt frame is 100 x 80 at (206, 18). Inside it, the canvas shrinks by 8 px on each side
    // to x 214..298 and y 26..90.
    const QRectF frame(206, 18, 100, 80), inside = frame.adjusted(8, 8, -8, -8);
    p.setPen(pen(QColor(110, 70, 0), 1));
    QLinearGradient gold(frame.topLeft(), frame.bottomRight());
    gold.setColorAt(0, QColor(255, 220, 90));
    gold.setColorAt(0.5, QColor(200, 140, 20));
    gold.setColorAt(1, QColor(250, 200, 70));
    p.setBrush(gold);
    p.drawRect(frame);
    p.save();
    p.setClipRect(inside);
    // The sky gradient spans only the top 36 px, y 26..62. The sea drawn from y 56 covers whatever
    // lies below it.
    QLinearGradient sky(inside.topLeft(), QPointF(inside.left(), inside.top() + 36));
    sky.setColorAt(0, QColor(120, 40, 140));
    sky.setColorAt(0.6, QColor(250, 110, 60));
    sky.setColorAt(1, QColor(255, 210, 90));
    p.fillRect(inside, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 120));
    p.drawEllipse(QPointF(272, 54), 9, 9);
    QLinearGradient sea(QPointF(0, 56), QPointF(0, 90));
    sea.setColorAt(0, QColor(20, 90, 150));
    sea.setColorAt(1, QColor(0, 40, 90));
    // The sea is 40 px tall from y 56, so it would reach y 96. The clip on the inside rectangle
    // stops it at y 90.
    p.fillRect(QRectF(inside.left(), 56, inside.width(), 40), sea);
    p.setPen(pen(QColor(255, 200, 120), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(262 - i * 2, 60 + i * 5), QPointF(282 + i * 2, 60 + i * 5));
    // A sailing boat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 40, 20));
    p.drawPolygon(QPolygonF{{222, 72}, {252, 72}, {247, 79}, {227, 79}});
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{237, 36}, {237, 70}, {252, 70}});
    p.setBrush(QColor(240, 240, 200));
    p.drawPolygon(QPolygonF{{235, 40}, {235, 70}, {224, 70}});
    // The frame was filled before the clip was set, so the scene covers its inner part and only
    // the 8-px gilt border stays visible.
    p.restore();
}

// The clock is centred at (378, 40): a 27-px brown case with a 21-px face on top.
inline void clock(QPainter& p) {
    const QPointF c(378, 40);
    p.setPen(pen(QColor(80, 40, 10), 1));
    p.setBrush(QColor(150, 80, 30));
    p.drawEllipse(c, 27, 27);
    p.setBrush(QColor(255, 252, 235));
    p.drawEllipse(c, 21, 21);
    // The 12 ticks are 30 degrees apart and run from radius 16 to 19. Angle 0 points right and y
    // grows downwards, so h = 0, 3, 6 and 9 fall at the 3, 6, 9 and 12 o'clock positions. These
    // get the thicker pen.
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        p.setPen(pen(QColor(20, 20, 20), h % 3 == 0 ? 2.2 : 1));
        p.drawLine(QPointF(c.x() + 16 * std::cos(a), c.y() + 16 * std::sin(a)),
                   QPointF(c.x() + 19 * std::cos(a), c.y() + 19 * std::sin(a)));
    }
    p.setPen(pen(QColor(20, 20, 80), 2.5));
    // The hands are fixed offsets from the centre: a short thick one, a longer thinner one and a
    // red one.
    p.drawLine(c, c + QPointF(9, -6));
    p.setPen(pen(QColor(20, 20, 80), 1.6));
    p.drawLine(c, c + QPointF(-4, -15));
    p.setPen(pen(QColor(220, 0, 0), 1));
    p.drawLine(c, c + QPointF(-12, 10));
}

// The shelf board's top edge is at y 100, and it runs from x 318 to the image's right edge. The
// vase and books are all placed with their bases on y 100.
inline void shelf(QPainter& p) {
    p.fillRect(QRectF(318, 100, 116, 7), QColor(130, 70, 30));
    p.fillRect(QRectF(318, 106, 116, 3), QColor(70, 35, 10));
    // Vase of sunflowers.
    p.setPen(pen(QColor(0, 40, 100), 1));
    p.setBrush(QColor(30, 110, 210));
    QPainterPath vase;
    vase.moveTo(332, 100);
    vase.cubicTo(322, 90, 326, 78, 334, 72);
    vase.lineTo(346, 72);
    vase.cubicTo(354, 78, 358, 90, 348, 100);
    vase.closeSubpath();
    p.drawPath(vase);
    p.setPen(pen(QColor(40, 140, 40), 2));
    // All four stems start at the vase mouth (340, 74). They are drawn before any flower head, so
    // the petals cover the stem ends.
    const QPointF heads[] = {{326, 50}, {344, 44}, {356, 58}, {334, 62}};
    for (const QPointF& h : heads)
        p.drawLine(QPointF(340, 74), h);
    for (const QPointF& h : heads) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 0));
        // Ten petals 36 degrees apart are drawn on a 6-px ring, and the brown centre is drawn over
        // them.
        for (int k = 0; k < 10; ++k) {
            const double a = k * M_PI / 5;
            p.drawEllipse(QPointF(h.x() + 6 * std::cos(a), h.y() + 6 * std::sin(a)), 3, 3);
        }
        p.setBrush(QColor(110, 60, 10));
        p.drawEllipse(h, 4, 4);
    }
    // A row of books.
    const QColor spines[] = {QColor(200, 30, 30), QColor(30, 140, 60),  QColor(240, 200, 20),
                             QColor(40, 60, 180), QColor(160, 40, 160), QColor(240, 120, 20)};
    double x = 372;
    for (int i = 0; i < 6; ++i) {
        // Widths cycle 8, 10, 12. Heights are 24 + ((i * 7) % 5) * 3, which gives 24, 30, 36, 27,
        // 33, 24 for i = 0..5. Each book's top is at 100 - h, so all stand on the shelf.
        const double w = 8 + (i % 3) * 2, h = 24 + ((i * 7) % 5) * 3;
        p.setPen(pen(QColor(0, 0, 0, 120), 0.8));
        p.setBrush(spines[i]);
        p.drawRect(QRectF(x, 100 - h, w, h));
        p.setPen(pen(QColor(255, 255, 255, 160), 1));
        // The light band sits 5 px below each spine's top and is inset 2 px from both sides.
        p.drawLine(QPointF(x + 2, 100 - h + 5), QPointF(x + w - 2, 100 - h + 5));
        // A 1-px gap is left between books. With the widths above, the last book ends at x 437.
        x += w + 1;
    }
}

// A string of little flags across the wall, each of its own colour.
inline void bunting(QPainter& p) {
    const QColor colours[] = {QColor(230, 40, 40),  QColor(40, 90, 220),   QColor(250, 200, 0),
                              QColor(40, 170, 70),  QColor(230, 100, 200), QColor(250, 130, 0),
                              QColor(120, 60, 190), QColor(0, 180, 190),   QColor(255, 255, 255)};
    // The rope's height is 120 + 22 sin((x - 180) / 254 * pi). At x 180 and at x 434 the sine is
    // 0, giving y 120. At x 307 it is 1, giving y 142, so the rope sags 22 px in the middle.
    auto rope = [](double x) { return 120 + 22 * std::sin((x - 180) / 254.0 * M_PI); };
    p.setPen(pen(QColor(90, 60, 30), 1.2));
    QPolygonF line;
    // The rope is sampled every 2 px from x 178 to the right edge and drawn as one polyline.
    for (double x = 178; x <= kSide; x += 2)
        line << QPointF(x, rope(x));
    p.drawPolyline(line);
    int i = 0;
    // Flags start every 22 px from x 186 while x < 428, giving 11 flags from 186 to 406. Each
    // hangs between two rope points 16 px apart, with its tip 20 px below their midpoint.
    // colours[i % 9] repeats the first two colours on the last two flags.
    for (double x = 186; x < kSide - 6; x += 22, ++i) {
        const QPointF a(x, rope(x)), b(x + 16, rope(x + 16));
        const QPointF tip((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + 20);
        p.setPen(pen(QColor(0, 0, 0, 90), 0.8));
        p.setBrush(colours[i % 9]);
        p.drawPolygon(QPolygonF{a, b, tip});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        // The highlight sits at the triangle's centroid, (a + b + tip) / 3, raised by 3 px.
        p.drawEllipse((a + b + tip) / 3 - QPointF(0, 3), 2, 2);
    }
}

// The headboard fills x 0..52, where the bed begins, from its curved top near y 150 down to y 384,
// where the floor boards start.
inline void headboard(QPainter& p) {
    QPainterPath board;
    board.moveTo(0, 150);
    board.cubicTo(20, 138, 44, 142, 52, 160);
    board.lineTo(52, 384);
    board.lineTo(0, 384);
    board.closeSubpath();
    // The wood gradient runs across the board's 52-px width, lightest at 60 %.
    QLinearGradient wood(0, 0, 52, 0);
    wood.setColorAt(0, QColor(120, 65, 25));
    wood.setColorAt(0.6, QColor(175, 105, 50));
    wood.setColorAt(1, QColor(110, 60, 20));
    p.setPen(pen(QColor(60, 30, 10), 1.5));
    p.setBrush(wood);
    p.drawPath(board);
    p.save();
    p.setClipPath(board);
    p.setPen(pen(QColor(90, 45, 15, 150), 1));
    // The seven grain lines are 7 px apart and wander with the curves. The clip keeps them inside
    // the board's outline.
    for (int i = 0; i < 7; ++i) {
        QPainterPath grain;
        grain.moveTo(5 + i * 7, 150);
        grain.cubicTo(10 + i * 7, 220, i * 7, 290, 6 + i * 7, 384);
        p.drawPath(grain);
    }
    p.restore();
    // A carved heart in the wood.
    QPainterPath heart;
    // The heart starts at its bottom point (25, 262). Two mirrored curves go up to the cleft at
    // (25, 242) and back down.
    heart.moveTo(25, 262);
    heart.cubicTo(8, 250, 12, 232, 25, 242);
    heart.cubicTo(38, 232, 42, 250, 25, 262);
    p.setPen(pen(QColor(70, 35, 10), 2));
    p.setBrush(QColor(135, 75, 30));
    p.drawPath(heart);
    // A striped scarf thrown over it, with its fringe.
    QPainterPath scarf;
    // The scarf reaches x -2 and x 56, past both sides of the board, so it seems to hang over it.
    scarf.moveTo(-2, 292);
    scarf.cubicTo(20, 286, 40, 290, 56, 300);
    scarf.lineTo(50, 352);
    scarf.cubicTo(36, 346, 24, 346, 14, 350);
    scarf.lineTo(-2, 344);
    scarf.closeSubpath();
    p.save();
    p.setClipPath(scarf);
    // Twelve 6-px stripes from y 284 cover y 284..356. This spans the scarf's whole outline, y
    // 286..352, and the clip keeps only the part inside.
    for (int i = 0; i < 12; ++i)
        p.fillRect(QRectF(-2, 284 + i * 6, 60, 6),
                   i % 2 ? QColor(40, 160, 60) : QColor(250, 220, 30));
    p.restore();
    p.setPen(pen(QColor(20, 90, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(scarf);
    // A fringe thread every 4 px starts near the scarf's lower edge and ends at y 358. The 0.1
    // slope follows the edge's gentle rise.
    for (double x = 16; x < 50; x += 4)
        p.drawLine(QPointF(x, 350 - (x - 14) * 0.1), QPointF(x + 1, 358));
    p.setPen(pen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(250, 200, 60));
    // The golden knob sits on the board's curved top corner.
    p.drawEllipse(QPointF(46, 158), 7, 7);
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(QPointF(44, 156), 2, 2);
}

// One square of the patchwork: a ground colour and a pattern of its own.
inline void patch(QPainter& p, const QRectF& r, Rng& rng) {
    static const QColor grounds[] = {
        QColor(230, 60, 70),   QColor(250, 160, 40),  QColor(250, 220, 70), QColor(120, 200, 80),
        QColor(40, 150, 110),  QColor(70, 170, 220),  QColor(60, 80, 190),  QColor(150, 80, 190),
        QColor(240, 130, 180), QColor(250, 240, 220), QColor(150, 90, 50),  QColor(0, 180, 170),
        QColor(200, 230, 120), QColor(180, 30, 90),
    };
    // The 14 entries in grounds match below(14).
    const QColor ground = grounds[rng.below(14)];
    p.save();
    p.setClipRect(r);
    // lighter(112) and darker(112) shade each square about 12 % lighter at the top-left and darker
    // at the bottom-right, so it looks padded.
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, ground.lighter(112));
    shade.setColorAt(1, ground.darker(112));
    p.fillRect(r, shade);
    // lightness() is the HSL value, (max + min) / 2, on a 0..255 scale. The pale ground (250, 240,
    // 220) gives 235, above 150, so its pattern is dark purple. The blue (60, 80, 190) gives 125,
    // so its pattern is cream.
    const QColor contrast = ground.lightness() > 150 ? QColor(60, 40, 120) : QColor(255, 250, 235);
    p.setPen(Qt::NoPen);
    // Cases 0 to 4 and default make six patterns, matching below(6). Each pattern makes its own
    // further Rng calls for positions and sizes.
    switch (rng.below(6)) {
    case 0: { // daisies
        for (int i = 0; i < 4; ++i) {
            // The bounds passed keep daisy centres 6 px from each edge of the patch. The clip
            // still trims any petal that crosses it.
            const QPointF c(r.left() + rng.range(6, r.width() - 6),
                            r.top() + rng.range(6, r.height() - 6));
            const double s = rng.range(4, 8);
            p.setBrush(QColor(255, 255, 250));
            // Six petals are drawn at 60-degree steps on a ring of radius s, each of radius 0.55
            // s. The yellow centre, radius 0.5 s, is drawn over their inner ends.
            for (int k = 0; k < 6; ++k)
                p.drawEllipse(
                    QPointF(c.x() + s * std::cos(k * M_PI / 3), c.y() + s * std::sin(k * M_PI / 3)),
                    s * 0.55, s * 0.55);
            p.setBrush(QColor(250, 200, 0));
            p.drawEllipse(c, s * 0.5, s * 0.5);
        }
        break;
    }
    case 1: { // roses with leaves
        for (int i = 0; i < 3; ++i) {
            const QPointF c(r.left() + rng.range(8, r.width() - 8),
                            r.top() + rng.range(8, r.height() - 8));
            const double s = rng.range(6, 9);
            p.setBrush(QColor(40, 130, 40));
            // The leaves go down-right and down-left of the centre and are drawn before the bloom,
            // so the rose covers their inner ends.
            p.drawEllipse(c + QPointF(s, s * 0.6), s * 0.7, s * 0.35);
            p.drawEllipse(c + QPointF(-s, s * 0.5), s * 0.7, s * 0.35);
            const QColor rose = (i % 2) ? QColor(220, 20, 60) : QColor(255, 120, 160);
            p.setBrush(rose);
            p.drawEllipse(c, s, s);
            p.setPen(pen(rose.darker(160), 1));
            p.setBrush(Qt::NoBrush);
            // Two open arcs of 270 degrees, the inner one starting a quarter turn later, sketch
            // the curl of the petals. The pen goes back to none afterwards so the next leaves and
            // blooms have no outline.
            p.drawArc(QRectF(c.x() - s * 0.6, c.y() - s * 0.6, s * 1.2, s * 1.2), 0, 270 * 16);
            p.drawArc(QRectF(c.x() - s * 0.3, c.y() - s * 0.3, s * 0.6, s * 0.6), 90 * 16,
                      270 * 16);
            p.setPen(Qt::NoPen);
        }
        break;
    }
    case 2: { // polka dots
        // Dots are step px apart with radius 0.2 * step, and odd rows shift by half a step. For
        // example, step 10 gives 2-px dots in a staggered 10-px grid.
        const double step = rng.range(8, 12);
        p.setBrush(contrast);
        int row = 0;
        for (double y = r.top() + 3; y < r.bottom(); y += step, ++row)
            for (double x = r.left() + 3 + (row % 2) * step / 2; x < r.right(); x += step)
                p.drawEllipse(QPointF(x, y), step * 0.2, step * 0.2);
        break;
    }
    case 3: { // gingham
        QColor band = contrast;
        band.setAlpha(90);
        const double step = rng.range(7, 11);
        // Translucent bands step wide repeat every 2 * step, first vertically and then
        // horizontally. Where they cross, the two alpha-90 layers add up to a darker square, which
        // gives the gingham check.
        for (double x = r.left(); x < r.right(); x += step * 2)
            p.fillRect(QRectF(x, r.top(), step, r.height()), band);
        for (double y = r.top(); y < r.bottom(); y += step * 2)
            p.fillRect(QRectF(r.left(), y, r.width(), step), band);
        break;
    }
    case 4: { // tulips
        for (int i = 0; i < 3; ++i) {
            // Each tulip sits at the middle of one third of the patch, plus or minus 3 px. For a
            // 53-px square that is about 8.8, 26.5 and 44.2 px from the left.
            const double x = r.left() + (i + 0.5) * r.width() / 3 + rng.range(-3, 3);
            // The range 12 .. height - 14 leaves room for the head, which rises 9 px above y, and
            // the 14-px stem below it.
            const double y = r.top() + rng.range(12, r.height() - 14);
            p.setPen(pen(QColor(30, 120, 30), 1.5));
            p.drawLine(QPointF(x, y), QPointF(x, y + 14));
            p.setPen(Qt::NoPen);
            const QColor tulip[] = {QColor(240, 40, 40), QColor(255, 230, 0), QColor(200, 60, 220)};
            // Adding i spreads the colours, so neighbouring tulips differ unless the random part
            // shifts them onto the same colour.
            p.setBrush(tulip[(i + rng.below(3)) % 3]);
            p.drawPolygon(QPolygonF{{x - 5, y - 8},
                                    {x - 2.5, y - 4},
                                    {x, y - 9},
                                    {x + 2.5, y - 4},
                                    {x + 5, y - 8},
                                    {x + 4.5, y},
                                    {x - 4.5, y}});
        }
        break;
    }
    default: { // diagonal stripes with forget-me-nots
        QColor band = contrast;
        band.setAlpha(110);
        p.setPen(pen(band, 3));
        // Each line rises one px for each px it moves right, spanning the full patch height.
        // Starting d at -height means the lines that enter from the left still cross the
        // lower-left corner. The lines are 10 px apart.
        for (double d = -r.height(); d < r.width(); d += 10)
            p.drawLine(QPointF(r.left() + d, r.bottom()),
                       QPointF(r.left() + d + r.height(), r.top()));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            const QPointF c(r.left() + rng.range(4, r.width() - 4),
                            r.top() + rng.range(4, r.height() - 4));
            p.setBrush(QColor(80, 130, 255));
            // Five petals are drawn 72 degrees apart, 2.6 px from the centre.
            for (int k = 0; k < 5; ++k)
                p.drawEllipse(QPointF(c.x() + 2.6 * std::cos(k * 2 * M_PI / 5),
                                      c.y() + 2.6 * std::sin(k * 2 * M_PI / 5)),
                              1.8, 1.8);
            p.setBrush(QColor(255, 240, 80));
            p.drawEllipse(c, 1.2, 1.2);
        }
    }
    }
    // The clip is dropped before the outline so the 1-px border on r itself is not half cut away.
    p.restore();
    // Stitches round the patch.
    QPen stitch(QColor(255, 255, 255, 170), 1, Qt::DashLine);
    p.setPen(stitch);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.setPen(pen(QColor(0, 0, 0, 90), 1));
    p.drawRect(r);
}

inline void quilt(QPainter& p) {
    const QRectF bed(52, 168, kSide - 52, kSide - 168);
    // The sheet's edge along the top of the bed.
    p.fillRect(QRectF(52, 160, kSide - 52, 14), QColor(245, 245, 255));
    p.fillRect(QRectF(52, 172, kSide - 52, 3), QColor(170, 170, 200));
    Rng rng(2024);
    // Patches are 53 px square. Rows start at y 174, 227, 280, 333 and 386; the last reaches past
    // the bottom edge. Columns start at x 35, 17 px left of the bed, up to 406, so 8 columns make
    // 40 patches. The leftmost column is partly covered by the floor and headboard drawn
    // afterwards.
    const double size = 53;
    for (double y = 174; y < kSide; y += size)
        for (double x = 52 - 17; x < kSide; x += size)
            patch(p, QRectF(x, y, size, size), rng);
    // Soft folds across the quilt.
    p.setPen(Qt::NoPen);
    // Four translucent bands at y 330, 360, 390 and 420 lie between two curves bending opposite
    // ways, like soft creases.
    for (int i = 0; i < 4; ++i) {
        QPainterPath fold;
        const double y = 330 + i * 30;
        fold.moveTo(52, y);
        fold.cubicTo(150, y - 25, 280, y + 20, kSide, y - 10);
        fold.lineTo(kSide, y);
        fold.cubicTo(280, y + 30, 150, y - 15, 52, y + 8);
        fold.closeSubpath();
        p.setBrush(QColor(0, 0, 0, 35));
        p.drawPath(fold);
    }
    // The shadow strip is kSide tall from y 174, so it runs off the bottom of the image.
    p.fillRect(QRectF(52, 174, 6, kSide), QColor(0, 0, 0, 60)); // shadow of the headboard
    (void)bed;
}

inline void pillow(QPainter& p) {
    QPainterPath pillow;
    // The pillow is a 128 x 84 rounded rectangle at (54, 166) with 28-px corners. The same path is
    // later used as a clip.
    pillow.addRoundedRect(QRectF(54, 166, 128, 84), 28, 28);
    p.setPen(pen(QColor(150, 150, 180), 1));
    p.setBrush(QColor(250, 250, 246));
    p.drawPath(pillow);
    p.save();
    p.setClipPath(pillow);
    // Blue ticking stripes every 8 px and a 24-px darker band along the bottom are clipped to the
    // pillow's rounded outline.
    for (double x = 58; x < 182; x += 8)
        p.fillRect(QRectF(x, 166, 2.5, 84), QColor(120, 160, 230, 120));
    p.fillRect(QRectF(54, 226, 128, 24), QColor(0, 0, 60, 30));
    p.restore();
    // Lace along the edge.
    p.setPen(pen(QColor(200, 200, 220), 1));
    p.setBrush(Qt::white);
    // Lace scallops are drawn every 8 px along the top edge (y 165) and the bottom edge (y 251).
    // They are drawn outside the clip, so they stick out past the pillow.
    for (double x = 66; x < 172; x += 8) {
        p.drawEllipse(QPointF(x, 165), 4, 3);
        p.drawEllipse(QPointF(x, 251), 4, 3);
    }
    // A red heart cushion beside it.
    QPainterPath heart;
    // The heart cushion's point is at (200, 206) and its cleft at (200, 174).
    heart.moveTo(200, 206);
    heart.cubicTo(170, 188, 180, 160, 200, 174);
    heart.cubicTo(220, 160, 230, 188, 200, 206);
    p.setPen(pen(QColor(120, 0, 20), 1));
    p.setBrush(QColor(225, 20, 50));
    p.drawPath(heart);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 160));
    p.drawEllipse(QPointF(190, 176), 4, 3);
}

// The skin fill and outline colours are shared by the arms, legs, feet, neck, face and hand below.
inline const QColor kSkin(246, 200, 165);
inline const QColor kSkinLine(170, 110, 80);

// The woman, lying along the bed from her head on the pillow to her feet on the right.
inline void woman(QPainter& p) {
    // Her body along an axis from the neck towards the feet.
    QTransform body;
    // The body frame puts the neck at (140, 236) and turns the x axis 12 degrees clockwise, which
    // is down-right since y grows downwards. The torso, skirt, legs, feet, arms, pearls, toenails
    // and rose are drawn in this frame through body.map(). The hair and face use plain image
    // coordinates.
    body.translate(140, 236);
    body.rotate(12);

    QPainterPath torso;
    // The torso covers frame x 0..125, the skirt 112..212, the legs 200..270 and the feet about
    // 264..286. The overlaps make the unions below join without gaps.
    torso.moveTo(0, -26);
    torso.cubicTo(40, -30, 70, -20, 90, -20);
    torso.cubicTo(105, -24, 118, -30, 125, -30);
    torso.lineTo(125, 30);
    torso.cubicTo(110, 28, 100, 22, 90, 21);
    torso.cubicTo(70, 22, 40, 30, 0, 26);
    torso.closeSubpath();
    QPainterPath skirt;
    skirt.moveTo(112, -31);
    skirt.cubicTo(150, -36, 185, -40, 210, -30);
    skirt.cubicTo(214, 0, 212, 20, 208, 36);
    skirt.cubicTo(180, 42, 150, 38, 112, 31);
    skirt.closeSubpath();
    QPainterPath legs;
    legs.moveTo(200, -22);
    legs.cubicTo(230, -22, 250, -16, 268, -12);
    legs.lineTo(268, -2);
    legs.cubicTo(250, -4, 230, -4, 200, -3);
    legs.closeSubpath();
    legs.moveTo(200, 6);
    legs.cubicTo(232, 8, 250, 12, 270, 16);
    legs.lineTo(268, 26);
    legs.cubicTo(250, 24, 230, 24, 200, 26);
    legs.closeSubpath();
    QPainterPath feet;
    feet.addEllipse(QPointF(274, -8), 10, 5);
    feet.addEllipse(QPointF(276, 21), 10, 5.5);

    // Her shadow on the quilt.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The union of all the body parts is mapped and shifted 5 px right and 7 px down. It is drawn
    // before anything else of her, so the figure covers it and only the offset edge shows.
    QPainterPath all = torso.united(skirt).united(legs).united(feet);
    p.drawPath(body.map(all).translated(5, 7));

    // The far arm, raised with its hand under her head.
    p.setPen(pen(kSkinLine, 1));
    p.setBrush(kSkin);
    QPainterPath farArm;
    farArm.moveTo(12, -20);
    farArm.cubicTo(4, -50, -6, -64, -10, -66);
    farArm.cubicTo(-22, -66, -34, -56, -40, -48);
    farArm.lineTo(-34, -42);
    farArm.cubicTo(-26, -50, -18, -54, -14, -54);
    farArm.cubicTo(-10, -44, -6, -30, -4, -18);
    farArm.closeSubpath();
    // The far arm is drawn before the hair and face, so they cover its upper part as if her hand
    // were under her head.
    p.drawPath(body.map(farArm));

    // Her hair spread over the pillow.
    QPainterPath hair;
    // The four ellipses are in image coordinates around the pillow. WindingFill plus simplified()
    // merges them into one outline, so the 1-px pen strokes only the outer edge and not where they
    // overlap.
    hair.addEllipse(QPointF(110, 200), 36, 30);
    hair.addEllipse(QPointF(84, 222), 22, 18);
    hair.addEllipse(QPointF(92, 180), 20, 14);
    hair.addEllipse(QPointF(74, 200), 14, 18);
    hair.setFillRule(Qt::WindingFill);
    hair = hair.simplified();
    p.setPen(pen(QColor(80, 30, 10), 1));
    p.setBrush(QColor(150, 60, 25));
    p.drawPath(hair);
    p.setPen(pen(QColor(200, 100, 45), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        QPainterPath strand;
        // Each of the seven strands starts 4 px further left and 2 px lower than the one before,
        // and fans out over the hair.
        strand.moveTo(112 - i * 4, 176 + i * 2);
        strand.cubicTo(90 - i * 3, 182 + i * 3, 82 - i, 200 + i * 2, 70 + i * 3, 225 + i);
        p.drawPath(strand);
    }

    // Legs, feet and red toenails.
    p.setPen(pen(kSkinLine, 1));
    p.setBrush(kSkin);
    // The legs and feet go on before the dress, so the skirt's hem covers the tops of the legs.
    p.drawPath(body.map(legs));
    p.drawPath(body.map(feet));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 40));
    // Two toenails per foot, at frame x 283, sit just past the foot ellipses centred at x 274 and
    // 276.
    for (double y : {-9.0, -6.0, 20.0, 23.0})
        p.drawEllipse(body.map(QPointF(283, y)), 1.6, 1.4);
    // A golden anklet.
    p.setPen(pen(QColor(230, 180, 0), 1.5));
    // The anklet crosses the lower leg at frame x 262, from y 15 to 26.
    p.drawLine(body.map(QLineF(262, 15, 262, 26)));

    // The blue dress with white dots and a yellow belt.
    QPainterPath dress = torso.united(skirt);
    p.setPen(pen(QColor(10, 30, 100), 1));
    p.setBrush(QColor(35, 70, 190));
    p.drawPath(body.map(dress));
    p.save();
    // The clip is set from the already mapped dress while the painter's transform is still the one
    // used for all drawing so far. Only then is body combined in, so the dots, folds and belt
    // below can use frame coordinates. Swapping these two steps would map the clip twice.
    p.setClipPath(body.map(dress));
    p.setTransform(body, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    int row = 0;
    // Dots are 10 px apart in rows 9 px apart over frame x 0..215 and y -44..44. This covers the
    // whole dress, and the clip trims it to shape. Odd rows shift 5 px.
    for (double y = -44; y < 44; y += 9, ++row)
        for (double x = 0 + (row % 2) * 5; x < 215; x += 10)
            p.drawEllipse(QPointF(x, y), 1.8, 1.8);
    // Folds of the skirt.
    p.setPen(pen(QColor(10, 30, 100, 140), 1.5));
    for (double y : {-18.0, 0.0, 18.0}) {
        QPainterPath fold;
        // Each fold starts at 0.8 * y where the skirt meets the bodice and ends at 1.2 * y at the
        // hem at x 210, so the three folds fan outwards.
        fold.moveTo(125, y * 0.8);
        fold.cubicTo(150, y, 180, y * 1.1, 210, y * 1.2);
        p.drawPath(fold);
    }
    // The belt spans frame x 86..95 and is 60 px tall, cut to the bodice by the clip. The buckle
    // is centred on the body's axis at y 0.
    p.fillRect(QRectF(86, -30, 9, 60), QColor(255, 210, 0));
    p.fillRect(QRectF(88, -4, 5, 8), QColor(180, 120, 0));
    // This restore removes both the dress clip and the body transform.
    p.restore();

    // Neck and face.
    p.setPen(pen(kSkinLine, 1));
    p.setBrush(kSkin);
    // The neck is a quadrilateral in image coordinates that bridges from the face to the body
    // frame's origin at (140, 236).
    p.drawPolygon(QPolygonF{{124, 222}, {136, 220}, {146, 236}, {134, 244}});
    p.save();
    p.translate(116, 206);
    // The face is a 20 x 25 ellipse at (116, 206), tilted 18 degrees anticlockwise. The fringe,
    // eyes, mouth, cheeks and earring are all placed in this tilted frame until restore().
    p.rotate(-18);
    p.drawEllipse(QPointF(0, 0), 20, 25);
    // Fringe over the brow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 60, 25));
    QPainterPath fringe;
    // The fringe's top edge arches over the brow from (-21, -4) to (21, -6). Its lower edge comes
    // back in two scallops, leaving a gap above each eye.
    fringe.moveTo(-21, -4);
    fringe.cubicTo(-22, -24, 18, -32, 21, -6);
    fringe.cubicTo(12, -18, 0, -14, -6, -20);
    fringe.cubicTo(-10, -12, -16, -10, -21, -4);
    p.drawPath(fringe);
    // Eyes, brows, nose, mouth and cheeks.
    for (double x : {-8.0, 8.0}) {
        p.setPen(pen(QColor(60, 30, 10), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, -3), 4.5, 2.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 200));
        p.drawEllipse(QPointF(x + 0.5, -3), 2.3, 2.3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(x + 0.5, -3), 1.1, 1.1);
        p.setPen(pen(QColor(90, 40, 10), 1.3));
        p.drawArc(QRectF(x - 5, -11, 10, 6), 30 * 16, 120 * 16);
    }
    p.setPen(pen(kSkinLine, 1));
    p.drawLine(QPointF(0, 0), QPointF(-1.5, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 40, 70));
    QPainterPath lips;
    lips.moveTo(-6, 12);
    lips.cubicTo(-3, 9, 3, 9, 6, 12);
    lips.cubicTo(3, 16, -3, 16, -6, 12);
    p.drawPath(lips);
    p.setBrush(QColor(255, 110, 120, 90));
    p.drawEllipse(QPointF(-12, 6), 4, 3);
    p.drawEllipse(QPointF(12, 6), 4, 3);
    // A gold earring.
    p.setPen(pen(QColor(200, 150, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    // The earring sits at x -20, on the left rim of the 20-px-wide face.
    p.drawEllipse(QPointF(-20, 8), 2.5, 3.5);
    p.restore();

    // A pearl necklace.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 250));
    // Seven pearls in the body frame go from (4, -14) in steps of (1.2, 4.5), ending at (11.2,
    // 13), which makes a line across the neck.
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(body.map(QPointF(4 + i * 1.2, -14 + i * 4.5)), 1.6, 1.6);

    // The near arm lies along her side; her hand holds a red rose.
    QPainterPath nearArm;
    // The near arm runs from the shoulder at frame (10, 18) to the wrist at x 112. It is drawn
    // after the dress, so it lies over her side.
    nearArm.moveTo(10, 18);
    nearArm.cubicTo(30, 40, 60, 46, 80, 42);
    nearArm.cubicTo(92, 40, 104, 36, 112, 34);
    nearArm.lineTo(112, 44);
    nearArm.cubicTo(100, 48, 88, 54, 78, 54);
    nearArm.cubicTo(56, 56, 22, 46, 2, 24);
    nearArm.closeSubpath();
    p.setPen(pen(kSkinLine, 1));
    p.setBrush(kSkin);
    p.drawPath(body.map(nearArm));
    p.setPen(pen(QColor(10, 30, 100), 1));
    p.setBrush(QColor(35, 70, 190));
    // The sleeve is drawn after the arm so it hides where the arm meets the shoulder.
    p.drawEllipse(body.map(QPointF(8, 20)), 11, 9); // the puffed sleeve
    p.setPen(pen(QColor(30, 120, 30), 2));
    // The stem runs from the hand to the rose head at frame (143, 63). The hand is drawn last,
    // over the stem's end, so it seems to grip it.
    p.drawLine(body.map(QLineF(112, 39, 140, 60)));
    p.setPen(pen(QColor(120, 0, 20), 1));
    p.setBrush(QColor(220, 10, 40));
    p.drawEllipse(body.map(QPointF(143, 63)), 6, 6);
    p.setBrush(QColor(40, 140, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(body.map(QPointF(132, 56)), 4, 2);
    p.setPen(pen(kSkinLine, 1));
    p.setBrush(kSkin);
    p.drawEllipse(body.map(QPointF(114, 39)), 6, 7); // the hand
}

// The floor beside the bed, with a pink slipper.
inline void floorBoards(QPainter& p) {
    // Four boards 13 px tall start at y 384 and end at y 436, past the bottom edge. Each has a
    // dark seam along its lower edge and a joint at x 10 + 13 i, so the joints are staggered.
    for (int i = 0; i < 4; ++i) {
        const QRectF board(0, 384 + i * 13, 60, 13);
        p.fillRect(board, i % 2 ? QColor(150, 95, 45) : QColor(175, 115, 60));
        p.fillRect(QRectF(0, board.bottom() - 1, 60, 1), QColor(90, 50, 20));
        p.fillRect(QRectF(10 + i * 13, board.top(), 1, 13), QColor(90, 50, 20));
    }
    p.setPen(pen(QColor(150, 40, 90), 1));
    p.setBrush(QColor(250, 130, 190));
    // The slipper is a pink oval with a white opening drawn over its right half.
    p.drawEllipse(QPointF(24, 414), 17, 8);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(32, 412), 7, 5);
}

inline void book(QPainter& p) {
    // The book is drawn in its own frame at (112, 372), turned 10 degrees anticlockwise. The cover
    // spans -50..50 by -30..32. The two pages, -46..-1 and 1..46, leave a 2-px spine gap.
    p.save();
    p.translate(112, 372);
    p.rotate(-10);
    p.setPen(pen(QColor(90, 20, 20), 1));
    p.setBrush(QColor(160, 30, 30));
    p.drawRect(QRectF(-50, -30, 100, 62));
    p.setBrush(QColor(255, 250, 235));
    p.setPen(pen(QColor(150, 140, 120), 1));
    p.drawRect(QRectF(-46, -27, 45, 56));
    p.drawRect(QRectF(1, -27, 45, 56));
    p.setPen(pen(QColor(60, 60, 70), 1));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(-42, -20 + i * 6), QPointF(-6 - (i % 3) * 4, -20 + i * 6));
        if (i < 4 || i > 5)
            p.drawLine(QPointF(5, -20 + i * 6), QPointF(42 - (i % 2) * 6, -20 + i * 6));
    }
    // A little drawing of a house on the right-hand page, and the ribbon.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 220));
    p.drawRect(QRectF(14, 4, 14, 9));
    p.setBrush(QColor(230, 120, 0));
    p.drawPolygon(QPolygonF{{12, 5}, {21, -2}, {30, 5}});
    p.setBrush(QColor(250, 200, 0));
    // The ribbon starts at y 28 inside the book and hangs to y 46, past the cover's lower edge at
    // 32.
    p.drawRect(QRectF(-3, 28, 5, 18));
    p.restore();
}

inline void teacup(QPainter& p) {
    // Everything is placed from the cup centre c. The saucer is 10 px below, the body spans y
    // -12..12, the handle ring is at (21, -3), and the tea surface ellipse at y -12 is drawn after
    // the body so it shows on the rim.
    const QPointF c(214, 404);
    p.setPen(pen(QColor(60, 60, 90), 1));
    p.setBrush(QColor(240, 240, 255));
    p.drawEllipse(c + QPointF(0, 10), 30, 9); // saucer
    p.setBrush(QColor(40, 120, 220));
    QPainterPath cup;
    cup.moveTo(c.x() - 18, c.y() - 12);
    cup.lineTo(c.x() + 18, c.y() - 12);
    cup.cubicTo(c.x() + 17, c.y() + 6, c.x() + 10, c.y() + 12, c.x(), c.y() + 12);
    cup.cubicTo(c.x() - 10, c.y() + 12, c.x() - 17, c.y() + 6, c.x() - 18, c.y() - 12);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(40, 120, 220), 3));
    p.drawEllipse(c + QPointF(21, -3), 6, 6);
    p.setPen(pen(QColor(60, 60, 90), 1));
    p.setBrush(QColor(140, 70, 20));
    p.drawEllipse(c + QPointF(0, -12), 18, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(c + QPointF(-9 + i * 9, 0), 2.5, 2.5); // white dots on the cup
    // Steam.
    p.setPen(pen(QColor(255, 255, 255, 200), 1.5));
    p.setBrush(Qt::NoBrush);
    // Two wisps 9 px apart rise from 18 to 40 px above the centre.
    for (int i = 0; i < 2; ++i) {
        QPainterPath steam;
        steam.moveTo(c.x() - 5 + i * 9, c.y() - 18);
        steam.cubicTo(c.x() - 10 + i * 9, c.y() - 26, c.x() + i * 9, c.y() - 30, c.x() - 5 + i * 9,
                      c.y() - 40);
        p.drawPath(steam);
    }
}

// A ginger cat asleep at the foot of the bed.
inline void cat(QPainter& p) {
    // The tail is drawn first so the body ellipse covers its base at the right.
    const QColor fur(240, 140, 40), dark(170, 80, 10);
    p.setPen(pen(QColor(110, 50, 0), 1.2));
    p.setBrush(fur);
    QPainterPath tail;
    tail.moveTo(400, 412);
    tail.cubicTo(370, 430, 320, 424, 318, 400);
    tail.lineTo(326, 398);
    tail.cubicTo(330, 416, 368, 420, 396, 404);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawEllipse(QPointF(374, 388), 42, 27);
    p.save();
    QPainterPath bodyPath;
    bodyPath.addEllipse(QPointF(374, 388), 42, 27);
    // The clip path repeats the body ellipse exactly, so the stripes stay on the body and do not
    // cover the tail or the head.
    p.setClipPath(bodyPath);
    p.setPen(pen(dark, 3));
    for (int i = 0; i < 6; ++i)
        p.drawArc(QRectF(350 + i * 9, 360, 24, 40), 60 * 16, 60 * 16);
    p.restore();
    // Head with ears, closed eyes, nose and whiskers.
    p.setPen(pen(QColor(110, 50, 0), 1.2));
    p.setBrush(fur);
    // The ears are drawn before the head so it hides their bases. The pink insides come after the
    // head so they show on top.
    p.drawPolygon(QPolygonF{{330, 372}, {334, 350}, {346, 366}});
    p.drawPolygon(QPolygonF{{352, 366}, {362, 348}, {366, 372}});
    p.drawEllipse(QPointF(348, 382), 20, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 180));
    p.drawPolygon(QPolygonF{{334, 368}, {336, 356}, {343, 366}});
    p.drawPolygon(QPolygonF{{355, 366}, {361, 354}, {363, 369}});
    p.setBrush(QColor(255, 235, 210));
    p.drawEllipse(QPointF(348, 390), 9, 6);
    p.setPen(pen(QColor(60, 20, 0), 1.3));
    p.setBrush(Qt::NoBrush);
    // Each closed eye is the 200 to 340 degree lower arc of an 8 x 5 box.
    p.drawArc(QRectF(335, 377, 8, 5), 200 * 16, 140 * 16);
    p.drawArc(QRectF(353, 377, 8, 5), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 90, 110));
    p.drawPolygon(QPolygonF{{345, 386}, {351, 386}, {348, 389}});
    p.setPen(pen(QColor(80, 40, 10, 180), 0.8));
    // Three whiskers per side go from 5 px beside the nose out to 20 px, ending at y 384, 388 and
    // 392.
    for (int s : {-1, 1})
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(348 + s * 5, 389), QPointF(348 + s * 20, 384 + k * 4));
    p.setPen(pen(dark, 2));
    // Three dark stripes on the forehead match the stripes on the back.
    p.drawLine(QPointF(348, 367), QPointF(348, 373));
    p.drawLine(QPointF(343, 368), QPointF(344, 373));
    p.drawLine(QPointF(353, 368), QPointF(352, 373));
}

// Grain and a soft darkening of the corners, as in a print.
inline void filmLook(QImage& img) {
    Rng rng(77);
    // For each pixel, d is its distance from the centre divided by 1.42 * cx. For the 434-px photo
    // that divisor is about 308, and a corner is about 307 away, so d is just under 1. The
    // corner's dim is then about 1 - 0.22 = 0.78, and the centre keeps dim 1.
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    for (int y = 0; y < img.height(); ++y) {
        // Each row is read as 32-bit QRgb values, so the image passed in must use a
        // 32-bit-per-pixel format.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double d = std::hypot(x - cx, y - cy) / (cx * 1.42);
            const double dim = 1.0 - 0.22 * d * d;
            // n is rng.below(13) minus 6. The same offset is added to all three channels of a
            // pixel after dimming, and the result is clamped to 0..255.
            const int n = static_cast<int>(rng.below(13)) - 6;
            auto ch = [&](int v) { return std::clamp(static_cast<int>(v * dim) + n, 0, 255); };
            // qRgb writes the pixel back fully opaque.
            line[x] = qRgb(ch(qRed(line[x])), ch(qGreen(line[x])), ch(qBlue(line[x])));
        }
    }
}

inline QImage photograph() {
    // The layers are painted back to front, so each one covers the ones before it where they
    // overlap.
    QImage img = canvas(kSide, kSide, Qt::white);
    {
        // The painter lives only inside this block. It is destroyed, ending all drawing, before
        // filmLook reads and rewrites the pixels directly.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        wallpaper(p);
        seascape(p);
        clock(p);
        shelf(p);
        bunting(p);
        windowView(p);
        // The curtains come after the bunting, so the right curtain hides the rope's start at x
        // 178. They also come after the window, so they overlap its frame.
        curtain(p, 0, 26, true);
        curtain(p, 162, 190, false);
        quilt(p);
        floorBoards(p);
        // The headboard comes after the quilt and floor, so it hides the patches that start at x
        // 35.
        headboard(p);
        pillow(p);
        woman(p);
        book(p);
        teacup(p);
        cat(p);
    }
    filmLook(img);
    return img;
}

} // namespace photo

// The photograph whole, then its cuts: ninths for the 3 x 3 board (the piece of cell 2 two rows
// taller, as its cell is) and 62-pixel squares for the 7 x 7 board, whose cell 0 keeps the last
// one.
inline void drawPhotograph(Sink& out) {
    // The photograph is built once. It is saved whole, and both sets of pieces are cut from it.
    const QImage photo = photo::photograph();
    out.put("photo.bmp", photo);

    // 270 = 3 x 90, so the shrunk copy splits into 90-px ninths.
    const QImage small = photo.scaled(270, 270, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.keep("photo_small", small);
    for (int k = 1; k <= 8; ++k) {
        // For k = 1..8, row = (k - 1) / 3 and col = (k - 1) % 3, so k 1 gives (0, 0) and k 8 gives
        // (2, 1). The square at (2, 2) is not saved as a piece. Piece 2's 92-px height reaches 2
        // px into the row below.
        const int row = (k - 1) / 3, col = (k - 1) % 3;
        out.put(QString("xtaquin_piece%1.bmp").arg(k),
                small.copy(col * 90, row * 90, 90, k == 2 ? 92 : 90));
    }
    for (int k = 0; k <= 48; ++k) {
        // Since 7 x 62 = 434 = kSide, the 49 squares tile the photograph exactly. k 1..48 take
        // squares 0..47 in row order; for example, k 10 is square 9, at col 2 and row 1, which is
        // (124, 62). k 0 takes square 48, at (372, 372).
        const int square = k == 0 ? 48 : k - 1;
        out.put(QString("tresx_piece%1.bmp").arg(k),
                photo.copy((square % 7) * 62, (square / 7) * 62, 62, 62));
    }
}

} // namespace art
