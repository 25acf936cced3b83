// metafile_frame.cpp: sizes a metafile's picture: the placeable header's box, else the window
// the records set, read as pixels, else the bounds of what they draw.
#include "metafile_frame.h"

#include "metafile_bounds.h"
#include "metafile_read.h"
#include "twips.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tk::wmf {

namespace {

// Grows a box over the device points of what the records draw. It follows the state the
// player follows (mapping, saved states, selected fonts, the object table's numbering) under
// the same bounds, and reads each record with the player's readers.
class BoundsPass {
  public:
    explicit BoundsPass(const MetafileLimits& limits)
        : limits_(limits), saved_(limits), objects_(limits) {}
    const MetafileLimits& limits() const { return limits_; }
    State& state() { return st_; }
    QRectF bounds() const { return any_ ? QRectF(QPointF(x0_, y0_), QPointF(x1_, y1_)) : QRectF(); }
    const char* error() const { return error_; }

    // The device context's state.
    bool mapped() { return true; }
    bool saveDc() {
        if (saved_.save(st_))
            return true;
        error_ = SavedStates::kTooMany;
        return false;
    }
    bool restoreDc(const RestoreRecord& r) {
        saved_.restore(r.level, &st_);
        return true;
    }
    bool setTextAlign(const WordRecord& r) {
        st_.textAlign = static_cast<int>(r.value);
        return true;
    }
    bool setBkColour(const ColourRecord&) { return true; }
    bool setBkMode(const WordRecord&) { return true; }
    bool setTextColour(const ColourRecord&) { return true; }
    bool setPolyFillMode(const WordRecord&) { return true; }
    bool setRop2(const WordRecord&) { return true; }
    bool skip(std::uint16_t) { return true; }

    // Objects: only fonts and pens matter here, but every object holds its index, so that later
    // ones are numbered right.
    bool createFont(const FontRecord& r) {
        Object o;
        o.kind = Object::Font;
        o.font = r.font;
        objects_.add(std::move(o));
        return true;
    }
    bool createPen(const PenRecord& r) {
        Object o;
        o.kind = Object::Pen;
        o.pen.style = r.style;
        o.pen.width = r.width;
        objects_.add(std::move(o));
        return true;
    }
    bool createBrush(const BrushRecord&) { return slot(); }
    bool createDibPattern(const DibPatternRecord&) { return slot(); }
    bool createOldPattern(const OldPatternRecord&) { return slot(); }
    bool createPalette(const PaletteRecord&) { return slot(); }
    bool createRegion(const RegionRecord&) { return slot(); }
    bool selectObject(const WordRecord& r) {
        const Object* o = objects_.at(r.value);
        if (o && o->kind == Object::Font)
            st_.font = o->font;
        if (o && o->kind == Object::Pen)
            st_.pen = o->pen;
        return true;
    }
    bool deleteObject(const WordRecord& r) {
        objects_.remove(r.value);
        return true;
    }
    bool selectPalette(const WordRecord&) { return true; }
    bool setPalEntries(const PaletteRecord&) { return true; }
    bool selectClipRegion(const WordRecord&) { return true; }
    bool intersectClip(const BoxRecord&) { return true; }
    bool excludeClip(const BoxRecord&) { return true; }

    // Drawing.
    bool moveTo(const PointRecord& r) {
        st_.curX = r.x;
        st_.curY = r.y;
        return true;
    }
    bool lineTo(const PointRecord& r) {
        const QPointF from = toDevice(st_, st_.curX, st_.curY);
        moveTo(r);
        line(QPolygonF{from, toDevice(st_, st_.curX, st_.curY)}, false);
        return true;
    }
    bool polyline(const PolyRecord& r) {
        line(devicePolygon(r), false);
        return true;
    }
    bool polygon(const PolyRecord& r) {
        line(devicePolygon(r), true);
        return true;
    }
    bool polyPolygon(const PolyPolyRecord& r) {
        for (std::int64_t i = 0, k = 0; r.valid && i < r.polygons; ++i) {
            QPolygonF poly;
            for (const std::int64_t end = k + r.sizeOf(i); k < end; ++k)
                poly << toDevice(st_, r.at(k).x(), r.at(k).y());
            line(poly, true);
        }
        return true;
    }
    bool rectangle(const BoxRecord& r) { return outline(r.box, true); }
    bool ellipse(const BoxRecord& r) { return outline(r.box, true); }
    bool roundRect(const BoxRecord& r) { return outline(r.box, true); }
    bool arc(const ArcRecord& r) { return outline(r.box, false); }
    bool pie(const ArcRecord& r) { return outline(r.box, true); }
    bool chord(const ArcRecord& r) { return outline(r.box, true); }
    bool blit(const BlitRecord& r) {
        if (r.valid) {
            add(r.x, r.y);
            add(r.x + r.width, r.y + r.height);
        }
        return true;
    }
    bool text(const TextRecord& r);

  private:
    bool slot() {
        objects_.add(Object{});
        return true;
    }
    void addDevice(QPointF p) {
        if (!any_) {
            x0_ = x1_ = p.x();
            y0_ = y1_ = p.y();
            any_ = true;
            return;
        }
        x0_ = std::min(x0_, p.x());
        x1_ = std::max(x1_, p.x());
        y0_ = std::min(y0_, p.y());
        y1_ = std::max(y1_, p.y());
    }
    void add(double x, double y) { addDevice(toDevice(st_, x, y)); }
    void add(QPoint p) { add(p.x(), p.y()); }
    bool box(const LogicalBox& b) {
        add(b.left, b.top);
        add(b.right, b.bottom);
        return true;
    }
    QPolygonF devicePolygon(const PolyRecord& r) const {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(r.count));
        for (std::int64_t i = 0; i < r.count; ++i)
            poly << toDevice(st_, r.at(i).x(), r.at(i).y());
        return poly;
    }

    // The pen's ink as the player draws it: a whole number of pixels wide, its caps and joins
    // as its style says; NoPen for none, or for a thin pen, whose ink is its points.
    QPen widePen() const {
        const double w =
            std::round(std::min(deviceLength(st_, st_.pen.width, true), 2.0 * kMaxMetafileSide));
        if ((st_.pen.style & kPsStyle) == kPsNull || w <= 1)
            return QPen(Qt::NoPen);
        QPen pen(Qt::black, w);
        pen.setCapStyle(st_.pen.cap());
        pen.setJoinStyle(st_.pen.join());
        return pen;
    }
    // A line through device points, or an outline when closed: its points and its pen's ink.
    void line(const QPolygonF& points, bool closed) {
        for (const QPointF& p : points)
            addDevice(p);
        const QPen pen = widePen();
        if (pen.style() == Qt::NoPen || points.size() < 2)
            return;
        QRectF ink;
        if (pen.joinStyle() == Qt::RoundJoin && (closed || pen.capStyle() == Qt::RoundCap)) {
            // Round all along, the ink is the points' box grown by half the width: no stroke
            // needs making.
            const double half = pen.widthF() / 2;
            ink = points.boundingRect().adjusted(-half, -half, half, half);
        } else {
            QPainterPath path;
            path.addPolygon(points);
            if (closed)
                path.closeSubpath();
            ink = QPainterPathStroker(pen).createStroke(path).boundingRect();
        }
        if (ink.isNull()) // a line of no length with flat caps draws nothing
            return;
        addDevice(ink.topLeft());
        addDevice(ink.bottomRight());
    }
    // A shape drawn in a box, its outline closed or (an arc) open: the box, and the pen's ink
    // half its width outside it, more by the corner of a square cap on an open outline.
    bool outline(const LogicalBox& b, bool closed) {
        box(b);
        const QPen pen = widePen();
        if (pen.style() == Qt::NoPen)
            return true;
        const double half =
            pen.widthF() / 2 * (!closed && pen.capStyle() == Qt::SquareCap ? std::sqrt(2.0) : 1.0);
        const QRectF ink = QRectF(toDevice(st_, b.left, b.top), toDevice(st_, b.right, b.bottom))
                               .normalized()
                               .adjusted(-half, -half, half, half);
        addDevice(ink.topLeft());
        addDevice(ink.bottomRight());
        return true;
    }

    const MetafileLimits limits_;
    State st_;
    SavedStates saved_;
    ObjectTable objects_;
    const char* error_ = nullptr;
    bool any_ = false;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// Text is measured without fonts: its cell is the font's height high and, on average, half
// that wide a character, placed as the alignment says.
bool BoundsPass::text(const TextRecord& r) {
    if (!r.valid)
        return true;
    if (r.hasBox())
        box(r.box);
    double x = r.x, y = r.y;
    if (st_.textAlign & kTaUpdateCp) {
        x = st_.curX;
        y = st_.curY;
    }
    const QPointF at = toDevice(st_, x, y);
    const double h = fontPixels(st_);
    const double w = std::min(static_cast<double>(r.length) * h / 2, kCoordLimit);
    const int horizontal = st_.textAlign & kTaHorizontal;
    const double left = horizontal == kTaRight ? -w : horizontal == kTaCenter ? -w / 2 : 0;
    const int vertical = st_.textAlign & kTaVertical;
    const double top = vertical == kTaBaseline ? -h * 0.8 : vertical == kTaBottom ? -h : 0;
    addDevice(at + QPointF(left, top));
    addDevice(at + QPointF(left + w, top + h));
    return true;
}

} // namespace

namespace {

// The bounds, in pixels before any shift, of what the records from `first` on draw, as the
// records map it; empty when they draw nothing. One pass over a checked file, no pixels. When
// the records pass a bound the player would refuse them for, the pass stops there and returns
// the French reason.
const char* drawnBounds(QByteArrayView bytes, std::int64_t first, const MetafileLimits& limits,
                        QRectF* bounds) {
    BoundsPass pass(limits);
    forEachRecord(bytes, first, [&](std::uint16_t function, const Params& r) {
        return dispatchRecord(pass, function, r);
    });
    *bounds = pass.bounds();
    return pass.error();
}

// A drawing is made of lines, not pixels: one whose frame is larger than the bounds is drawn
// smaller, by the one factor that brings it within them, rather than refused.
double fitting(double w, double h, const MetafileLimits& limits) {
    const double side = std::min(static_cast<double>(limits.side) / std::max(w, h), 1.0);
    const double area = std::min(std::sqrt(static_cast<double>(limits.pixels) / (w * h)), 1.0);
    return std::min(side, area);
}

} // namespace

int finestRatio(const Frame& frame, int wanted, const MetafileLimits& limits) {
    if (frame.initial.fit < 1)
        return 1;
    int ratio = std::clamp(wanted, 1, limits.side);
    const std::int64_t w = frame.width, h = frame.height;
    while (ratio > 1 && (w * ratio > limits.side || h * ratio > limits.side ||
                         w * h * ratio * ratio > limits.pixels))
        --ratio;
    return ratio;
}

const char* frameOf(QByteArrayView bytes, const Header& h, const Survey& survey,
                    const MetafileLimits& limits, Frame* frame) {
    State& initial = frame->initial;
    double w, hgt; // pixels
    const int mode = survey.mapMode != 0 ? survey.mapMode : kMmAnisotropic;
    const bool windowed =
        h.placeable || ((mode == kMmIsotropic || mode == kMmAnisotropic) && survey.sawWindowExt);
    if (h.placeable) {
        // The bounding box, at the header's units per inch.
        initial.winOrgX = h.left;
        initial.winOrgY = h.top;
        initial.winExtX = h.right - h.left;
        initial.winExtY = h.bottom - h.top;
        w = std::abs(initial.winExtX) * 1440.0 / h.inch / kTwipsPerPixel;
        hgt = std::abs(initial.winExtY) * 1440.0 / h.inch / kTwipsPerPixel;
    } else if (windowed) {
        // The first window, at the size of the first viewport, else a logical unit a pixel.
        initial.winOrgX = survey.winOrgX;
        initial.winOrgY = survey.winOrgY;
        initial.winExtX = survey.winExtX;
        initial.winExtY = survey.winExtY;
        w = std::abs(survey.sawViewportExt ? survey.vpExtX : survey.winExtX);
        hgt = std::abs(survey.sawViewportExt ? survey.vpExtY : survey.winExtY);
    } else {
        // No window to go by: the box of what the records draw, moved to the corner.
        QRectF drawn;
        if (const char* why = drawnBounds(bytes, h.recordsAt + kHeaderBytes, limits, &drawn))
            return why;
        double x0 = 0, y0 = 0;
        if (drawn.isNull()) {
            w = hgt = kDefaultMetafileTwips / kTwipsPerPixel;
        } else {
            x0 = std::floor(drawn.left());
            y0 = std::floor(drawn.top());
            w = std::max(1.0, std::ceil(drawn.right()) - x0);
            hgt = std::max(1.0, std::ceil(drawn.bottom()) - y0);
        }
        initial.fit = fitting(w, hgt, limits);
        initial.shiftX = -x0 * initial.fit;
        initial.shiftY = -y0 * initial.fit;
    }
    if (windowed) {
        if (initial.winExtX == 0 || initial.winExtY == 0)
            return "Métafichier sans dimensions : son cadre est vide.";
        w = std::max(1.0, std::round(w));
        hgt = std::max(1.0, std::round(hgt));
        initial.vpExtX = w;
        initial.vpExtY = hgt;
        initial.fit = fitting(w, hgt, limits);
    }
    frame->width = static_cast<int>(std::clamp(std::floor(w * initial.fit), 1.0, 1e9));
    frame->height = static_cast<int>(std::clamp(std::floor(hgt * initial.fit), 1.0, 1e9));
    return nullptr;
}

} // namespace tk::wmf
