// metafile_player_shapes.cpp: the player's lines and shapes: lines and polylines outlined with
// the pen; polygons, rectangles, ellipses, pies and chords filled with the brush and outlined;
// arcs.
#include "metafile_player.h"

#include "metafile_bounds.h"

#include <algorithm>
#include <cmath>

namespace tk::wmf {

// Shapes: filled with the brush, outlined with the pen.
bool Player::drawShape(const QPainterPath& path, const QRectF& bounds, double points) {
    double half = 0;
    useBackground();
    const bool stroke = usePen(&half);
    bool fill = useBrush(st_.rop2);
    if (!stroke && !fill) {
        endDraw();
        return spend(points);
    }
    if (!spend(visibleArea(bounds, half) * (fill ? 1 : 0.25) + points * (bounds.height() + half)))
        return false;
    painter_.drawPath(path);
    endDraw();
    return true;
}

bool Player::drawLines(const QPolygonF& line) {
    double half = 0;
    useBackground();
    if (!usePen(&half) || line.size() < 2) {
        endDraw();
        return spend(static_cast<double>(line.size()));
    }
    double work = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF d = line[i] - line[i - 1];
        const double len = std::min(std::hypot(d.x(), d.y()), 2.0 * limits_.side);
        work += (len + 2 * half + 1) * (2 * half + 1);
    }
    if (!spend(work))
        return false;
    painter_.drawPolyline(line);
    endDraw();
    return true;
}

// A shape's box on the canvas, right and bottom excluded as the system draws them.
QRectF Player::shapeBox(const LogicalBox& b) const {
    const QRectF box = devRect(b.left, b.top, b.right, b.bottom);
    return {box.x(), box.y(), std::max(0.0, box.width() - 1), std::max(0.0, box.height() - 1)};
}

QPolygonF Player::devicePolygon(const PolyRecord& r) const {
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(r.count));
    for (std::int64_t i = 0; i < r.count; ++i)
        poly << dev(r.at(i));
    return poly;
}

bool Player::moveTo(const PointRecord& r) {
    st_.curX = r.x;
    st_.curY = r.y;
    return spend(1);
}

bool Player::lineTo(const PointRecord& r) {
    QPolygonF line;
    line << dev(st_.curX, st_.curY) << dev(r.x, r.y);
    st_.curX = r.x;
    st_.curY = r.y;
    return drawLines(line);
}

bool Player::polyline(const PolyRecord& r) {
    return drawLines(devicePolygon(r));
}

bool Player::polygon(const PolyRecord& r) {
    const QPolygonF poly = devicePolygon(r);
    QPainterPath path;
    path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(poly);
    path.closeSubpath();
    return drawShape(path, poly.boundingRect(), static_cast<double>(r.count));
}

bool Player::polyPolygon(const PolyPolyRecord& r) {
    if (!r.valid)
        return spend(static_cast<double>(r.polygons));
    QPainterPath path;
    path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    std::int64_t k = 0;
    for (std::int64_t i = 0; i < r.polygons; ++i) {
        QPolygonF poly;
        const std::int64_t n = r.sizeOf(i);
        for (std::int64_t j = 0; j < n; ++j, ++k)
            poly << dev(r.at(k));
        path.addPolygon(poly);
        path.closeSubpath();
    }
    return drawShape(path, path.controlPointRect(), static_cast<double>(r.points + r.polygons));
}

bool Player::rectangle(const BoxRecord& r) {
    QPainterPath path;
    const QRectF e = shapeBox(r.box);
    path.addRect(e);
    return drawShape(path, e, 4);
}

bool Player::ellipse(const BoxRecord& r) {
    QPainterPath path;
    const QRectF e = shapeBox(r.box);
    path.addEllipse(e);
    return drawShape(path, e, 4);
}

bool Player::roundRect(const BoxRecord& r) {
    QPainterPath path;
    const QRectF e = shapeBox(r.box);
    path.addRoundedRect(e, std::min(devLength(r.cornerWidth, true) / 2, e.width() / 2),
                        std::min(devLength(r.cornerHeight, false) / 2, e.height() / 2));
    return drawShape(path, e, 4);
}

bool Player::arc(const ArcRecord& r) {
    const QPainterPath path = arcPath(r, ArcShape::Arc);
    double half = 0;
    useBackground();
    if (!usePen(&half)) {
        endDraw();
        return spend(1);
    }
    const QRectF b = path.controlPointRect();
    if (!spend((b.width() + b.height()) * 2 * (2 * half + 1)))
        return false;
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
    endDraw();
    return true;
}

bool Player::pie(const ArcRecord& r) {
    const QPainterPath path = arcPath(r, ArcShape::Pie);
    return drawShape(path, path.controlPointRect(), 8);
}

bool Player::chord(const ArcRecord& r) {
    const QPainterPath path = arcPath(r, ArcShape::Chord);
    return drawShape(path, path.controlPointRect(), 8);
}

// The arc of the ellipse in the record's box; a pie closes it through the centre, a chord
// straight from its end to its start.
QPainterPath Player::arcPath(const ArcRecord& r, ArcShape shape) {
    const QRectF e = shapeBox(r.box);
    const QPointF c = e.center();
    const double a = std::max(e.width() / 2, 0.5), b = std::max(e.height() / 2, 0.5);
    // The start and end are rays from the centre; Qt's angles are the ellipse's parameter.
    auto param = [&](double lx, double ly) {
        const QPointF p = dev(lx, ly);
        const double theta = std::atan2(-(p.y() - c.y()), p.x() - c.x());
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / M_PI;
    };
    const double start = param(r.startX, r.startY), end = param(r.endX, r.endY);
    // Counterclockwise in logical units: on the picture that turns round when one axis flips.
    double sweep = std::fmod(end - start + 720.0, 360.0);
    if (sweep <= 1e-9)
        sweep = 360.0;
    if (flipped())
        sweep = sweep - 360.0 == 0 ? -360.0 : sweep - 360.0;
    QPainterPath path;
    if (shape == ArcShape::Pie)
        path.moveTo(c);
    else
        path.arcMoveTo(e, start);
    path.arcTo(e, start, sweep);
    if (shape != ArcShape::Arc)
        path.closeSubpath();
    return path;
}

} // namespace tk::wmf
