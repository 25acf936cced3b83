// hourglass.h: the 22 frames of the loading screen's hourglass, which runs and turns over twice.
#pragma once

#include "paint.h"
#include "sink.h"

#include <QPainterPath>
#include <QTransform>

namespace art {

struct HourglassFrame {
    double angle = 0; // degrees; 90 lies the glass on its side
    QColor upperSand, lowerSand, stream;
    double upperFull = 0, lowerFull = 0; // 0 empty .. 1 full, upright frames only
    bool falling = false;                // grains run through the neck
    QColor lyingSand;                    // on its side: the sand that lies in one end
};

inline QPainterPath hourglassBulb(bool upper) {
    // The upper bulb; the lower one is its mirror image.
    QPainterPath bulb;
    bulb.moveTo(9, 5);
    bulb.lineTo(23, 5);
    bulb.lineTo(23, 8);
    bulb.cubicTo(23, 12, 18, 13, 17.5, 16);
    bulb.lineTo(14.5, 16);
    bulb.cubicTo(14, 13, 9, 12, 9, 8);
    bulb.closeSubpath();
    if (!upper)
        bulb = QTransform(1, 0, 0, -1, 0, 32).map(bulb);
    return bulb;
}

inline QImage hourglassIcon(const HourglassFrame& f) {
    return drawIcon([&](QPainter& p) {
        QTransform turn;
        turn.translate(16, 16);
        turn.rotate(f.angle);
        turn.translate(-16, -16);
        const QPainterPath upper = turn.map(hourglassBulb(true));
        const QPainterPath lower = turn.map(hourglassBulb(false));
        const QColor glass(230, 255, 255), glassLine(128, 128, 128);

        p.setPen(QPen(glassLine, 1));
        p.setBrush(glass);
        p.drawPath(upper.united(lower));

        // Sand lies below a level line on the screen, wherever the glass is turned.
        auto sandBelow = [&](const QPainterPath& bulb, double level, QColor colour) {
            QPainterPath below;
            below.addRect(QRectF(0, level, 32, 32));
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(bulb.intersected(below));
        };
        if (f.angle == 0) {
            if (f.upperFull > 0)
                sandBelow(upper, 15.5 - 10 * f.upperFull, f.upperSand);
            if (f.lowerFull > 0) {
                const double level = 26.5 - 9.5 * f.lowerFull;
                sandBelow(lower, level, f.lowerSand);
                if (f.lowerFull < 0.95) {
                    // The little heap where the grains land.
                    QPainterPath heap;
                    heap.addPolygon(
                        QPolygonF{{11, level + 0.5}, {16, level - 2.5}, {21, level + 0.5}});
                    p.setBrush(f.lowerSand);
                    p.drawPath(heap.intersected(lower));
                }
            }
            if (f.falling) {
                const double bottom = 26.5 - 9.5 * f.lowerFull - 2;
                p.setPen(Qt::NoPen);
                p.setBrush(f.stream);
                p.drawRect(QRectF(15.5, 15, 1, 2));
                for (double y = 18; y < bottom; y += 2)
                    p.drawRect(QRectF(15.5, y, 1, 1));
            }
        } else {
            // On its side the full bulb is the one that was lower before the turn.
            sandBelow(lower, 13, f.lyingSand);
        }
        p.setPen(QPen(glassLine, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(upper.united(lower));
        p.setPen(Qt::white);
        p.drawLine(turn.map(QLineF(11, 7, 11, 9)));
        p.drawLine(turn.map(QLineF(11, 23, 11, 25)));

        // The black frame: two plates joined by two posts.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QRectF& r :
             {QRectF(5, 2, 22, 3), QRectF(5, 27, 22, 3), QRectF(6, 5, 2, 22), QRectF(24, 5, 2, 22)})
            p.drawPolygon(turn.map(QPolygonF(r)));
        p.setBrush(QColor(128, 128, 128));
        for (const QRectF& r : {QRectF(6, 2, 20, 1), QRectF(6, 27, 20, 1)})
            p.drawPolygon(turn.map(QPolygonF(r)));
    });
}

inline void drawHourglass(Sink& out) {
    const QColor green(0, 200, 0), red(230, 0, 0);
    for (int k = 0; k < 22; ++k) {
        HourglassFrame f;
        // Frames 0-8 run green into red, 11-19 red into green; 9 and 20 turn the glass, 10 and
        // 21 stand it up again with the other colour full on top.
        const bool firstHalf = k <= 10;
        const QColor from = firstHalf ? green : red, to = firstHalf ? red : green;
        const int step = firstHalf ? k : k - 11;
        if (k == 9 || k == 20) {
            f.angle = 90;
            f.lyingSand = to;
        } else if (k == 10 || k == 21) {
            f.upperSand = to;
            f.upperFull = 1;
        } else {
            f.upperSand = from;
            f.lowerSand = to;
            f.stream = to;
            f.upperFull = 1.0 - step / 8.0;
            f.lowerFull = step / 8.0;
            f.falling = step < 8;
            if (step == 0)
                f.lowerFull = 0.06; // the first grains have landed
        }
        out.put(QString("hourglass%1.png").arg(k, 2, 10, QChar('0')), hourglassIcon(f));
    }
}

} // namespace art
