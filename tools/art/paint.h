// paint.h: the drawing helpers every picture of the game is made from (bevels, digits, words,
// icons).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

// A small generator of our own: the pictures must come out the same on every machine, and the
// standard distributions are not portable between library implementations.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double unit() { return (next() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t s_;
};

// The colour a fraction t of the way from a to b.
inline QColor mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Opaque picture (the game's bitmaps).
inline QImage canvas(int w, int h, QColor ground) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ground);
    return img;
}

// Icons and cursors: 32 x 32 on a transparent surround.
inline QImage iconCanvas() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Old icons have hard edges: every pixel is either fully there or fully transparent.
inline void hardenAlpha(QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = line[x];
            int a = qAlpha(c);
            if (a < 110) {
                line[x] = qRgba(0, 0, 0, 0);
            } else if (a < 255) {
                // Undo the blend with transparent black so the edge keeps its own colour.
                line[x] =
                    qRgba(std::min(255, qRed(c) * 255 / a), std::min(255, qGreen(c) * 255 / a),
                          std::min(255, qBlue(c) * 255 / a), 255);
            }
        }
    }
}

// Draws an icon through `paint` on a 32 x 32 transparent canvas, without smoothing, the way
// 16-colour icons look.
inline QImage drawIcon(const std::function<void(QPainter&)>& paint, bool smooth = false) {
    QImage img = iconCanvas();
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, smooth);
        paint(p);
    }
    hardenAlpha(img);
    return img;
}

inline QFont boldFont(double pixelSize, const char* family = "DejaVu Sans") {
    QFont f(family);
    f.setBold(true);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

inline QPen pen(QColor c, double width) {
    QPen p(c, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A raised square: light on the top and left, shade on the bottom and right, chamfered corners,
// and a dark rim so that neighbouring tiles stay apart.
inline void bevelBox(QPainter& p, const QRect& r, QColor face, int depth, bool rim = true) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, face);
    const QColor light = face.lighter(145);
    const QColor lighter = face.lighter(170);
    const QColor dark = face.darker(165);
    const QColor darker = face.darker(230);
    const double x0 = r.left(), y0 = r.top(), x1 = r.right() + 1, y1 = r.bottom() + 1;
    const double d = depth;
    p.setPen(Qt::NoPen);
    QPolygonF top{{x0, y0}, {x1, y0}, {x1 - d, y0 + d}, {x0 + d, y0 + d}};
    QPolygonF left{{x0, y0}, {x0 + d, y0 + d}, {x0 + d, y1 - d}, {x0, y1}};
    QPolygonF bottom{{x0, y1}, {x0 + d, y1 - d}, {x1 - d, y1 - d}, {x1, y1}};
    QPolygonF right{{x1, y0}, {x1, y1}, {x1 - d, y1 - d}, {x1 - d, y0 + d}};
    p.setBrush(lighter);
    p.drawPolygon(top);
    p.setBrush(light);
    p.drawPolygon(left);
    p.setBrush(darker);
    p.drawPolygon(bottom);
    p.setBrush(dark);
    p.drawPolygon(right);
    if (rim) {
        p.setPen(face.darker(300));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

// The outline of `text` in `font`, one path per character, laid out left to right from x = 0 on
// the baseline y = 0.
inline std::vector<QPainterPath> glyphPaths(const QString& text, const QFont& font,
                                            double spacing = 0) {
    std::vector<QPainterPath> out;
    double x = 0;
    for (QChar ch : text) {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, QString(ch));
        QRectF b = path.boundingRect();
        // Lay the glyphs out by their ink, so that a word fits its box however the font is spaced.
        path.translate(x - b.left(), 0);
        out.push_back(path);
        x += b.width() + spacing;
    }
    return out;
}

// Paints `text` centred in `box`, as large as fits `fill` of the box's height and `widthFill` of
// its width; character i in colours[i % size], with a dark outline and a drop shadow so that pale
// colours read on any ground.
inline void paintText(QPainter& p, const QRectF& box, const QString& text,
                      const std::vector<QColor>& colours, double fill = 0.66,
                      double widthFill = 0.84, double outline = -1, double shadow = -1,
                      const char* family = "DejaVu Sans") {
    const QFont font = boldFont(200, family);
    std::vector<QPainterPath> glyphs = glyphPaths(text, font, 14);
    QRectF ink;
    for (const auto& g : glyphs)
        ink = ink.united(g.boundingRect());
    const double scale =
        std::min(box.height() * fill / ink.height(), box.width() * widthFill / ink.width());
    if (outline < 0)
        outline = std::max(1.0, box.height() / 40.0);
    if (shadow < 0)
        shadow = std::max(1.0, box.height() / 36.0);
    QTransform t;
    t.translate(box.center().x() - ink.center().x() * scale,
                box.center().y() - ink.center().y() * scale);
    t.scale(scale, scale);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        QPainterPath g = t.map(glyphs[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawPath(g.translated(shadow, shadow));
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        QPainterPath g = t.map(glyphs[i]);
        const QColor c = colours[i % colours.size()];
        QRectF gb = g.boundingRect();
        QLinearGradient grad(gb.topLeft(), gb.bottomLeft());
        grad.setColorAt(0, c.lighter(135));
        grad.setColorAt(0.45, c);
        grad.setColorAt(1, c.darker(125));
        p.setBrush(grad);
        p.setPen(pen(c.darker(260), outline));
        p.drawPath(g);
    }
    p.restore();
}

// A number tile: the number k on a raised square of `face`, each character in its colour.
inline QImage numberTile(int w, int h, QColor face, int depth, const QString& text,
                         const std::vector<QColor>& colours, double fill = 0.62) {
    QImage img = canvas(w, h, face);
    QPainter p(&img);
    bevelBox(p, img.rect(), face, depth);
    const QRectF inner = QRectF(img.rect()).adjusted(depth, depth, -depth, -depth);
    paintText(p, inner, text, colours, fill, text.size() > 1 ? 0.9 : 0.7);
    return img;
}

// A button picture: a word on a raised button.
inline QImage wordButton(int w, int h, QColor face, int depth, const QString& word,
                         const std::vector<QColor>& colours, double fill = 0.55) {
    QImage img = canvas(w, h, face);
    QPainter p(&img);
    bevelBox(p, img.rect(), face, depth);
    const QRectF inner = QRectF(img.rect()).adjusted(depth + 1, depth, -depth - 1, -depth);
    paintText(p, inner, word, colours, fill, 0.94, std::max(1.0, h / 36.0), std::max(1.0, h / 30.0),
              "DejaVu Sans Condensed");
    return img;
}

// A five-pointed star centred at c.
inline QPolygonF starPolygon(QPointF c, double outer, double inner, int points = 5,
                             double turn = -M_PI / 2) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = turn + i * M_PI / points;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

// A four-pointed twinkle, the sparkle of the cartoons.
inline void sparkle(QPainter& p, QPointF c, double r, QColor colour) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(starPolygon(c, r, r * 0.28, 4, 0));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c, r * 0.18, r * 0.18);
    p.restore();
}

} // namespace art
