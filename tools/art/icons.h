// icons.h: the 32 x 32 window icons and mouse cursors, in flat colours with hard edges.
#pragma once

#include "paint.h"
#include "sink.h"

#include <QPainterPath>

namespace art {

inline const QColor kInk(0, 0, 0);

// Fills `path` with `fill` and draws its outline in black, one pixel wide.
inline void inked(QPainter& p, const QPainterPath& path, QColor fill, double line = 1) {
    p.setPen(QPen(kInk, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

inline QPainterPath ellipsePath(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// Letters of five by seven pixels, for words too small for any font.
inline void pixelWord(QPainter& p, int x, int y, const char* word, QColor colour) {
    struct Glyph {
        char ch;
        const char* rows[7];
    };
    static const Glyph glyphs[] = {
        {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    };
    for (const char* c = word; *c; ++c, x += 6) {
        for (const Glyph& g : glyphs) {
            if (g.ch != *c)
                continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row][col] == '#')
                        p.fillRect(x + col, y + row, 1, 1, colour);
        }
    }
}

inline QImage flagIcon() {
    return drawIcon([](QPainter& p) {
        // The pole with its golden knob.
        p.fillRect(3, 3, 2, 27, QColor(128, 64, 0));
        p.fillRect(3, 3, 1, 27, QColor(192, 128, 64));
        p.setPen(kInk);
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QRect(2, 0, 3, 3));
        // Three stripes that wave a little in the wind.
        auto wave = [](double x) { return 2.0 * std::sin((x - 5) / 24.0 * 2 * M_PI); };
        const QColor stripes[3] = {QColor(0, 35, 200), QColor(255, 255, 255), QColor(230, 0, 20)};
        for (int s = 0; s < 3; ++s) {
            const double x0 = 5 + s * 8.5, x1 = x0 + 8.5;
            QPolygonF poly;
            for (double x = x0; x <= x1 + 0.01; x += 0.5)
                poly << QPointF(x, 5 + wave(x));
            for (double x = x1; x >= x0 - 0.01; x -= 0.5)
                poly << QPointF(x, 21 + wave(x));
            p.setPen(Qt::NoPen);
            p.setBrush(stripes[s]);
            p.drawPolygon(poly);
        }
        QPolygonF rim;
        for (double x = 5; x <= 30.5; x += 0.5)
            rim << QPointF(x, 5 + wave(x));
        for (double x = 30.5; x >= 5; x -= 0.5)
            rim << QPointF(x, 21 + wave(x));
        p.setPen(kInk);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(rim);
    });
}

inline QImage pigIcon() {
    return drawIcon([](QPainter& p) {
        const QColor pink(255, 170, 195), deep(235, 100, 150);
        // Ears first, so the face overlaps them.
        QPainterPath ears;
        ears.addPolygon(QPolygonF{{4, 2}, {13, 7}, {6, 13}, {4, 2}});
        ears.addPolygon(QPolygonF{{27, 2}, {18, 7}, {25, 13}, {27, 2}});
        inked(p, ears, deep);
        inked(p, ellipsePath({15.5, 17}, 13, 12), pink);
        // Eyes with a glint.
        for (int x : {10, 19}) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRect(x, 11, 4, 5));
            p.setBrush(kInk);
            p.drawRect(x + 1, 13, 2, 3);
        }
        // Snout and nostrils.
        inked(p, ellipsePath({15.5, 22}, 6.5, 4.5), deep);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 20, 60));
        p.drawRect(12, 21, 2, 3);
        p.drawRect(18, 21, 2, 3);
        // Rosy cheeks.
        p.setBrush(QColor(255, 110, 140));
        p.drawEllipse(QRect(4, 18, 4, 3));
        p.drawEllipse(QRect(24, 18, 4, 3));
    });
}

inline QImage globeIcon() {
    return drawIcon([](QPainter& p) {
        const QPointF c(16, 16);
        QPainterPath sphere = ellipsePath(c, 14.5, 14.5);
        inked(p, sphere, QColor(0, 90, 230));
        p.setClipPath(sphere);
        // Land: the Americas on the left, Europe and Africa on the right.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 170, 0));
        p.drawPolygon(QPolygonF{{4, 6},
                                {11, 4},
                                {12, 9},
                                {9, 13},
                                {10, 17},
                                {13, 20},
                                {12, 26},
                                {10, 30},
                                {8, 24},
                                {6, 18},
                                {3, 13}});
        p.drawPolygon(QPolygonF{{17, 5},
                                {24, 3},
                                {28, 8},
                                {24, 10},
                                {20, 10},
                                {19, 13},
                                {26, 14},
                                {28, 19},
                                {24, 26},
                                {21, 28},
                                {19, 21},
                                {17, 16},
                                {16, 10}});
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(8, 1, 16, 2); // the northern ice
        // Lines of latitude and longitude.
        p.setPen(QColor(128, 255, 255));
        p.setBrush(Qt::NoBrush);
        p.drawLine(2, 16, 30, 16);
        p.drawEllipse(QRectF(10, 1.5, 12, 29));
        p.drawLine(16, 2, 16, 30);
        p.drawLine(4, 9, 28, 9);
        p.drawLine(4, 23, 28, 23);
        p.setClipping(false);
        p.setPen(Qt::white);
        p.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 70 * 16); // a glint of light
        p.setPen(kInk);
        p.setBrush(Qt::NoBrush);
        p.drawPath(sphere);
    });
}

inline QImage sunIcon() {
    return drawIcon([](QPainter& p) {
        const QPointF c(15.5, 15.5);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            const double r = (i % 2 == 0) ? 15.5 : 12.5;
            QPolygonF ray{{c.x() + r * std::cos(a), c.y() + r * std::sin(a)},
                          {c.x() + 8 * std::cos(a + 0.3), c.y() + 8 * std::sin(a + 0.3)},
                          {c.x() + 8 * std::cos(a - 0.3), c.y() + 8 * std::sin(a - 0.3)}};
            QPainterPath path;
            path.addPolygon(ray);
            path.closeSubpath();
            inked(p, path, i % 2 == 0 ? QColor(255, 150, 0) : QColor(255, 220, 0));
        }
        inked(p, ellipsePath(c, 8.5, 8.5), QColor(255, 240, 0));
        // A friendly face.
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(12, 12, 2, 2);
        p.drawRect(18, 12, 2, 2);
        p.setPen(QColor(200, 60, 0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(11.5, 12, 8, 7), 200 * 16, 140 * 16);
    });
}

inline QImage bulbIcon() {
    return drawIcon([](QPainter& p) {
        // The light it gives.
        p.setPen(QPen(QColor(255, 220, 0), 2));
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI + i * M_PI / 6;
            p.drawLine(QPointF(16 + 11.5 * std::cos(a), 12 + 11.5 * std::sin(a)),
                       QPointF(16 + 14.5 * std::cos(a), 12 + 14.5 * std::sin(a)));
        }
        QPainterPath glass;
        glass.addEllipse(QPointF(16, 11.5), 8.5, 8.5);
        QPainterPath neck;
        neck.addPolygon(QPolygonF{{10, 16}, {22, 16}, {20, 22}, {12, 22}});
        glass = glass.united(neck);
        inked(p, glass, QColor(255, 255, 100));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(11, 6, 3, 4)); // shine on the glass
        // The glowing filament.
        p.setPen(QColor(255, 120, 0));
        p.drawPolyline(
            QPolygonF{{13, 21}, {14, 13}, {15, 15}, {16, 12}, {17, 15}, {18, 13}, {19, 21}});
        // Screw base.
        for (int i = 0; i < 3; ++i) {
            p.setPen(kInk);
            p.setBrush(i % 2 == 0 ? QColor(192, 192, 192) : QColor(128, 128, 128));
            p.drawRect(12, 22 + i * 2, 8, 2);
        }
        p.setBrush(kInk);
        p.drawRect(14, 28, 4, 2);
    });
}

inline QPainterPath cloudPath(double dx = 0, double dy = 0, double s = 1) {
    QPainterPath cloud;
    const double blobs[][3] = {{9, 19, 6},  {15, 13, 7.5}, {22, 15, 6.5},
                               {26, 20, 5}, {16, 21, 6},   {7, 22, 4}};
    for (const auto& b : blobs)
        cloud = cloud.united(ellipsePath({dx + b[0] * s, dy + b[1] * s}, b[2] * s, b[2] * s));
    QPainterPath base;
    base.addRect(QRectF(dx + 6 * s, dy + 20 * s, 21 * s, 5.5 * s));
    return cloud.united(base);
}

inline QImage cloudIcon() {
    return drawIcon([](QPainter& p) {
        QPainterPath cloud = cloudPath(0, 0, 1.05);
        inked(p, cloud, Qt::white);
        // Grey shading along the underside and in the folds between the puffs.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(192, 192, 192));
        p.drawPath(cloud.subtracted(cloudPath(-1, -4, 1.05)));
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(11, 14, 12, 12), 200 * 16, 100 * 16);
        p.drawArc(QRectF(19, 15, 10, 10), 220 * 16, 90 * 16);
        p.setPen(kInk);
        p.drawPath(cloud);
    });
}

inline QImage snowflakeIcon() {
    return drawIcon([](QPainter& p) {
        const QPointF c(15.5, 15.5);
        auto at = [&](double a, double r) {
            return QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        };
        for (int pass = 0; pass < 2; ++pass) {
            // A dark pass under a cyan one, so the flake keeps an outline.
            p.setPen(QPen(pass == 0 ? QColor(0, 100, 140) : QColor(0, 230, 255), pass == 0 ? 4 : 2,
                          Qt::SolidLine, Qt::SquareCap));
            for (int i = 0; i < 6; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 3;
                p.drawLine(c, at(a, 14));
                for (double r : {6.5, 10.5}) {
                    const QPointF b = at(a, r);
                    const double len = r < 8 ? 4 : 3;
                    p.drawLine(b, QPointF(b.x() + len * std::cos(a + 0.9),
                                          b.y() + len * std::sin(a + 0.9)));
                    p.drawLine(b, QPointF(b.x() + len * std::cos(a - 0.9),
                                          b.y() + len * std::sin(a - 0.9)));
                }
            }
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(15, 15, 2, 2);
    });
}

inline QImage blackDiscIcon() {
    return drawIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 7, 14, 14), 100 * 16, 60 * 16);
    });
}

inline QImage stopIcon() {
    return drawIcon([](QPainter& p) {
        auto octagon = [](double r) {
            QPolygonF poly;
            for (int i = 0; i < 8; ++i) {
                const double a = M_PI / 8 + i * M_PI / 4;
                poly << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a));
            }
            return poly;
        };
        QPainterPath outer, rim, face;
        outer.addPolygon(octagon(16.5));
        outer.closeSubpath();
        rim.addPolygon(octagon(15.2));
        rim.closeSubpath();
        face.addPolygon(octagon(13.2));
        face.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 0, 0));
        p.drawPath(outer);
        p.setBrush(Qt::white);
        p.drawPath(rim);
        p.setBrush(QColor(230, 0, 0));
        p.drawPath(face);
        pixelWord(p, 5, 12, "STOP", Qt::white);
    });
}

inline QImage matchIcon() {
    return drawIcon([](QPainter& p) {
        // The wooden stick, leaning to the right.
        QPainterPath stick;
        stick.addPolygon(QPolygonF{{5, 29}, {8, 31}, {22, 15}, {19, 13}});
        stick.closeSubpath();
        inked(p, stick, QColor(240, 210, 140));
        // The head, burning.
        inked(p, ellipsePath({21, 13}, 3.5, 3), QColor(160, 0, 0));
        QPainterPath flame;
        flame.moveTo(21, 0);
        flame.cubicTo(27, 6, 29, 11, 26, 16);
        flame.cubicTo(24, 19, 17, 19, 15, 15);
        flame.cubicTo(13, 10, 18, 8, 21, 0);
        inked(p, flame, QColor(255, 40, 0));
        QPainterPath middle;
        middle.moveTo(21.5, 5);
        middle.cubicTo(25, 9, 26, 12, 24, 15);
        middle.cubicTo(22, 17, 18, 16, 17.5, 14);
        middle.cubicTo(17, 11, 20, 9, 21.5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 0));
        p.drawPath(middle);
        p.setBrush(QColor(255, 255, 80));
        p.drawEllipse(QPointF(21.5, 12.5), 2, 3);
        // Sparks.
        p.setBrush(QColor(255, 220, 0));
        p.drawRect(28, 3, 2, 2);
        p.drawRect(13, 4, 2, 2);
        p.drawRect(29, 13, 1, 1);
    });
}

inline QImage bananaIcon() {
    return drawIcon([](QPainter& p) {
        QPainterPath banana;
        banana.moveTo(4, 9);
        banana.cubicTo(6, 24, 20, 29, 29, 21);
        banana.cubicTo(30, 19, 28, 18, 26, 19);
        banana.cubicTo(18, 23, 10, 18, 8, 8);
        banana.closeSubpath();
        inked(p, banana, QColor(255, 230, 0));
        // A darker ripple along the inner curve.
        QPainterPath shade;
        shade.moveTo(8, 10);
        shade.cubicTo(10, 18, 18, 23, 26, 20);
        shade.cubicTo(18, 25, 9, 20, 6.5, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 170, 0));
        p.drawPath(shade);
        // Stalk and tip.
        p.setPen(kInk);
        p.setBrush(QColor(140, 90, 20));
        p.drawPolygon(QPolygonF{{3, 4}, {6, 3}, {8, 9}, {5, 10}});
        p.setBrush(kInk);
        p.drawRect(28, 19, 2, 3);
        p.setPen(QColor(160, 110, 20));
        p.drawPoint(14, 19);
        p.drawPoint(19, 22);
    });
}

inline QImage lightningIcon() {
    return drawIcon([](QPainter& p) {
        QPainterPath bolt;
        bolt.addPolygon(
            QPolygonF{{18, 1}, {7, 17}, {14, 17}, {9, 31}, {25, 11}, {17, 11}, {24, 1}});
        bolt.closeSubpath();
        inked(p, bolt, QColor(255, 235, 0));
        p.setPen(QColor(255, 255, 190));
        p.drawLine(18, 3, 11, 14);
    });
}

inline QImage keyIcon() {
    return drawIcon([](QPainter& p) {
        QPainterPath key;
        key.addEllipse(QPointF(9, 10), 7, 7);
        key.addRect(QRectF(14, 8, 16, 4));
        key.addRect(QRectF(23, 12, 3, 5));
        key.addRect(QRectF(27, 12, 3, 4));
        key.setFillRule(Qt::WindingFill);
        key = key.simplified();
        key = key.subtracted(ellipsePath({8, 9}, 2.5, 2.5));
        inked(p, key, QColor(230, 190, 30));
        p.setPen(QColor(255, 250, 170));
        p.drawLine(16, 9, 28, 9);
        p.drawArc(QRectF(4, 5, 10, 10), 100 * 16, 80 * 16);
    });
}

inline QImage mugIcon() {
    return drawIcon([](QPainter& p) {
        // Pencils first: the mug hides their lower ends.
        const double tops[][2] = {{9, 3}, {13, 1}, {17, 4}, {21, 2}, {24, 6}};
        for (const auto& t : tops) {
            const double x = t[0], y = t[1];
            p.setPen(kInk);
            p.setBrush(QColor(255, 220, 0));
            p.drawRect(QRectF(x - 1.5, y + 4, 3, 12));
            p.setBrush(QColor(240, 200, 150));
            p.drawPolygon(QPolygonF{{x - 1.5, y + 4}, {x + 1.5, y + 4}, {x, y}});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(x - 0.5, y, 1, 1.5));
        }
        QPainterPath handle =
            ellipsePath({26, 21}, 5, 5).subtracted(ellipsePath({26, 21}, 2.5, 2.5));
        inked(p, handle, QColor(0, 60, 200));
        QPainterPath mug;
        mug.addRoundedRect(QRectF(5, 14, 20, 16), 2, 2);
        inked(p, mug, QColor(0, 90, 230));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 160, 255));
        p.drawRect(8, 16, 2, 12); // shine
        p.setBrush(QColor(0, 40, 150));
        p.drawRect(6, 14, 18, 2); // the rim's shadow
    });
}

inline QImage eyeballIcon() {
    return drawIcon([](QPainter& p) {
        // Two orange bird's feet, striding.
        p.setPen(QPen(QColor(255, 140, 0), 2, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(12, 21, 9, 27);
        p.drawLine(20, 21, 23, 26);
        p.setPen(QPen(QColor(255, 140, 0), 1));
        for (const QPointF& foot : {QPointF(9, 27), QPointF(23, 26)}) {
            p.drawLine(foot, foot + QPointF(-4, 3));
            p.drawLine(foot, foot + QPointF(0, 4));
            p.drawLine(foot, foot + QPointF(4, 3));
        }
        inked(p, ellipsePath({16, 12}, 11, 10.5), Qt::white);
        // Bloodshot veins, iris and pupil looking ahead.
        p.setPen(QColor(230, 0, 0));
        p.drawPolyline(QPolygonF{{6, 9}, {9, 11}, {11, 10}});
        p.drawPolyline(QPolygonF{{8, 18}, {11, 16}, {12, 18}});
        inked(p, ellipsePath({19, 12}, 5, 5), QColor(0, 140, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(20, 12), 2.5, 2.5);
        p.setBrush(Qt::white);
        p.drawRect(20, 10, 1, 1);
    });
}

inline QImage duckIcon() {
    return drawIcon([](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(QColor(220, 0, 0));
        p.drawRect(0, 0, 31, 31); // the red ground
        inked(p, ellipsePath({15, 17}, 9, 9), QColor(255, 230, 0));
        // Beak.
        QPainterPath beak;
        beak.addEllipse(QPointF(24, 20), 6, 3);
        inked(p, beak, QColor(255, 140, 0));
        p.drawLine(19, 20, 29, 20);
        // Eye.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(16, 12, 5, 5));
        p.setBrush(kInk);
        p.drawRect(18, 14, 2, 2);
        // Blue cap with its peak.
        QPainterPath cap;
        cap.moveTo(5, 12);
        cap.cubicTo(6, 2, 24, 2, 25, 12);
        cap.closeSubpath();
        inked(p, cap, QColor(0, 70, 230));
        QPainterPath peak;
        peak.addRect(QRectF(20, 10, 10, 3));
        inked(p, peak, QColor(0, 40, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(14, 3, 3, 3)); // the cap's button
    });
}

inline void drawIcons(Sink& out) {
    out.put("flag.png", flagIcon());
    out.put("pig.png", pigIcon());
    out.put("globe.png", globeIcon());
    out.put("sun.png", sunIcon());
    out.put("bulb.png", bulbIcon());
    out.put("cloud.png", cloudIcon());
    out.put("snowflake.png", snowflakeIcon());
    out.put("black_disc.png", blackDiscIcon());
    out.put("stop.png", stopIcon());
    out.put("match.png", matchIcon());
    out.put("banana.png", bananaIcon());
    out.put("lightning.png", lightningIcon());
    out.put("key.png", keyIcon());
    out.put("mug.png", mugIcon());
    out.put("eyeball.png", eyeballIcon());
    out.put("duck.png", duckIcon());
}

} // namespace art
