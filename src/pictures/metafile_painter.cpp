// metafile_painter.cpp: replays metafile records onto a QPainter, mapping logical units to
// pixels itself so that no coordinate the file makes up can reach Qt unbounded.
#include "metafile_painter.h"

#include "bitmap_file.h"
#include "metafile_bounds.h"
#include "metafile_layout.h"
#include "metafile_read.h"
#include "metafile_text.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tk::wmf {

namespace {

// The one reason given back for every damaged bitmap: embeddedBitmap uses it when a bitmap's
// layout or decoding fails, and createOldPattern when a record is damaged or its image cannot be
// made.
const char* const kBadBitmap = "Métafichier endommagé : une image qu'il contient est invalide.";

// Keeps the painter, the drawing state the records change, the saved states, the object table and
// the running work count. Each handler returns false to stop the replay, with `error_` holding the
// reason. Work is charged through spend before anything is drawn, so an oversized record is
// refused before Qt sees it.
class Player {
  public:
    // A canvas with a device pixel ratio is painted in pixels of the picture, each drawn as
    // ratio x ratio pixels of the canvas: hatches, patterns and bitmaps repeat their pixels,
    // thin pens are a pixel of the picture wide, and the work counts the canvas's pixels.
    Player(QImage* canvas, const State& initial) : painter_(canvas), st_(initial) {
        // The system draws hard edges: lines, shapes and text are drawn without smoothing.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
        // Brush patterns then scale with the painter's transform, so at a ratio above 1 a hatch
        // keeps its size in pixels of the picture.
        painter_.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        const double ratio = canvas->devicePixelRatio();
        // In device-independent pixels, the painter's own units: a 2000 x 1000 canvas at ratio 2
        // gives a 1000 x 500 rectangle, the space the clip and visibleArea work in.
        canvasRect_ = QRect(QPoint(0, 0), canvas->deviceIndependentSize().toSize());
        // Width 0 is Qt's cosmetic pen, one canvas pixel whatever the ratio; above ratio 1, width
        // 1 in the painter's units covers a whole pixel of the picture instead.
        thinPen_ = ratio > 1 ? 1 : 0;
        // Each pixel of the picture is ratio x ratio canvas pixels: at ratio 2, a fill of 100
        // picture pixels is charged 400.
        workScale_ = ratio * ratio;
        // Fonts need a GUI application; without one, drawText still fills an opaque box but draws
        // no glyphs.
        haveFonts_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }

    const std::string& error() const { return error_; }

  private:
    // Charges at least one unit, times workScale_, to the running total: at ratio 2, work of 0.2
    // still costs 4. Once the total passes kMaxMetafileWork, the file is refused and replay stops.
    bool spend(double work) {
        work_ += std::max(work, 1.0) * workScale_;
        if (work_ > kMaxMetafileWork)
            return refuse("Métafichier trop complexe pour être dessiné.");
        return true;
    }
    // Overwrites any earlier reason and returns false, so a handler can end with `return
    // refuse(...)`.
    bool refuse(const char* why) {
        error_ = why;
        return false;
    }

    // These map through the state of the moment, so each call follows the latest window and
    // viewport the records have set.
    QPointF dev(double x, double y) const { return toDevice(st_, x, y); }
    QPointF dev(QPoint p) const { return dev(p.x(), p.y()); }
    double devLength(double v, bool horizontal) const { return deviceLength(st_, v, horizontal); }
    bool flipped() const { return isFlipped(st_); }
    void scales(double* sx, double* sy) const { wmf::scales(st_, sx, sy); }
    QRectF devRect(double l, double t, double r, double b) const {
        return deviceRect(st_, l, t, r, b);
    }
    // The area a shape can touch: its box grown by the pen's half width and a pixel for rounding,
    // cut to the canvas and to the clip's bounding box. A 10 x 10 box fully on the canvas, with no
    // pen, gives 12 x 12 = 144; a huge shape mostly off the canvas costs only what lies on it.
    double visibleArea(const QRectF& r, double grow = 0) const {
        const QRectF g = r.adjusted(-grow - 1, -grow - 1, grow + 1, grow + 1);
        QRectF v = g.intersected(QRectF(canvasRect_));
        if (st_.clipped)
            v = v.intersected(QRectF(st_.clip.boundingRect()));
        return v.isEmpty() ? 0 : v.width() * v.height();
    }

    QColor colour(std::uint32_t ref) const {
        // A palette reference takes its low 16 bits as an index into the current palette; an index
        // past its end gives black.
        if ((ref >> 24) == kPaletteIndexRef) {
            const std::uint32_t i = ref & 0xffff;
            return i < static_cast<std::uint32_t>(st_.palette.size()) ? QColor(st_.palette[i])
                                                                      : QColor(Qt::black);
        }
        // Otherwise the low byte is red, the next green, the third blue: 0x0000FF00 is pure green.
        return QColor(static_cast<int>(ref & 0xff), static_cast<int>((ref >> 8) & 0xff),
                      static_cast<int>((ref >> 16) & 0xff));
    }
    // Colours are resolved when their record is read, so a later palette change leaves existing
    // pens, brushes and set colours as they were.
    QRgb rgb(std::uint32_t ref) const { return colour(ref).rgb(); }

    // Raster operation of the pen and brush; false when nothing should be drawn.
    bool applyRop2(QColor* c) {
        // The mode stays on the painter after this returns; every drawing path calls endDraw
        // afterwards so it does not reach the next record's fills.
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        switch (st_.rop2) {
        // Black and white replace the colour and keep source-over; the copy pen and any unknown
        // value fall to the default, a plain copy.
        case kR2Black:
            *c = Qt::black;
            break;
        case kR2NotMergePen:
            mode = QPainter::RasterOp_NotSourceAndNotDestination;
            break;
        case kR2MaskNotPen:
            mode = QPainter::RasterOp_NotSourceAndDestination;
            break;
        case kR2NotCopyPen:
            mode = QPainter::RasterOp_NotSource;
            break;
        case kR2MaskPenNot:
            mode = QPainter::RasterOp_SourceAndNotDestination;
            break;
        case kR2Not:
            mode = QPainter::RasterOp_NotDestination;
            break;
        case kR2XorPen:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case kR2NotMaskPen:
            mode = QPainter::RasterOp_NotSourceOrNotDestination;
            break;
        case kR2MaskPen:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        case kR2NotXorPen:
            mode = QPainter::RasterOp_NotSourceXorDestination;
            break;
        case kR2Nop:
            // Returns before any mode is set, so the painter keeps the source-over left by the
            // last endDraw.
            return false;
        case kR2MergeNotPen:
            mode = QPainter::RasterOp_NotSourceOrDestination;
            break;
        case kR2MergePenNot:
            mode = QPainter::RasterOp_SourceOrNotDestination;
            break;
        case kR2MergePen:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;
        case kR2White:
            *c = Qt::white;
            break;
        default:
            break;
        }
        painter_.setCompositionMode(mode);
        return true;
    }

    // The gaps of hatches and dashes show the background colour only in the opaque mode; Qt
    // keeps its mode until told otherwise, so every pen and brush sets it afresh.
    void useBackground() {
        painter_.setBackgroundMode(st_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(QColor(st_.bkColour));
    }

    // Sets up the painter's pen; false when the shape has no outline.
    bool usePen(double* halfWidth) {
        useBackground();
        QColor c = QColor(st_.pen.colour);
        // A null style or a no-op raster operation gives no outline; the half width of 0 keeps the
        // charged area from growing.
        if ((st_.pen.style & kPsStyle) == kPsNull || !applyRop2(&c)) {
            painter_.setPen(Qt::NoPen);
            *halfWidth = 0;
            return false;
        }
        // The system draws pens a whole number of pixels wide: a pen of 1.04 pixels is one
        // pixel, where Qt would cover two rows wherever the line falls between them.
        const double w =
            std::round(std::min(devLength(st_.pen.width, true), 2.0 * kMaxMetafileSide));
        // The width is capped before rounding so a huge logical width never reaches Qt. A width of
        // 1.4 rounds to 1 and draws the thin pen; 1.6 rounds to a 2-pixel pen.
        QPen pen(c, w <= 1 ? thinPen_ : w);
        // The system's dashes are one pixel wide, in these lengths of pixels; a pen wider
        // than a pixel draws the dashed styles solid.
        static const QList<qreal> dashes[] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        // The index style - kPsDash picks one of the four patterns in order; it stays in range
        // only while the styles from kPsDash to kPsDashDotDot are four consecutive values.
        const int style = st_.pen.style & kPsStyle;
        if (w <= 1 && style >= kPsDash && style <= kPsDashDotDot)
            pen.setDashPattern(dashes[style - kPsDash]);
        else
            pen.setStyle(Qt::SolidLine);
        // Cap and join bits matching neither named value give round caps and joins.
        const int cap = st_.pen.style & kPsEndCap, join = st_.pen.style & kPsJoin;
        pen.setCapStyle(cap == kPsEndCapSquare ? Qt::SquareCap
                        : cap == kPsEndCapFlat ? Qt::FlatCap
                                               : Qt::RoundCap);
        pen.setJoinStyle(join == kPsJoinBevel   ? Qt::BevelJoin
                         : join == kPsJoinMiter ? Qt::MiterJoin
                                                : Qt::RoundJoin);
        painter_.setPen(pen);
        *halfWidth = w / 2;
        return true;
    }
    // Sets up the painter's brush and the raster operation; false when the shape is not
    // filled.
    bool useBrush() {
        useBackground();
        QColor c(st_.brush.colour);
        // A null brush or a no-op raster operation leaves the shape unfilled; the raster mode,
        // when one is applied, is the same one usePen set.
        if (st_.brush.kind == Brush::Null || !applyRop2(&c)) {
            painter_.setBrush(Qt::NoBrush);
            return false;
        }
        switch (st_.brush.kind) {
        case Brush::Hatched: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            // A hatch index outside 0 to 5 fills solid in the brush's colour.
            const int h = st_.brush.hatch;
            painter_.setBrush(QBrush(c, h >= 0 && h < 6 ? hatches[h] : Qt::SolidPattern));
            break;
        }
        case Brush::Pattern:
            // A one-bit pattern is recoloured each time it is used, so a text or background colour
            // set after the brush was selected still changes it.
            painter_.setBrush(QBrush(st_.brush.monochrome ? colouredPattern() : st_.brush.pattern));
            break;
        default:
            // Solid brushes and any other kind fill with the plain colour.
            painter_.setBrush(QBrush(c));
            break;
        }
        return true;
    }
    // A one-bit pattern in the colours of the moment: text for its 0 bits, background for
    // its 1 bits.
    QImage colouredPattern() const {
        // QImage is implicitly shared: setting its colours gives this copy its own data, leaving
        // the stored brush's pattern untouched.
        QImage pattern = st_.brush.pattern;
        pattern.setColorCount(2);
        pattern.setColor(0, st_.textColour);
        pattern.setColor(1, st_.bkColour);
        return pattern.convertToFormat(QImage::Format_RGB32);
    }
    // Called after each drawing, so one record's raster operation never carries into the next.
    void endDraw() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); }

    // Shapes: filled with the brush, outlined with the pen.
    bool drawShape(const QPainterPath& path, const QRectF& bounds, double points) {
        double half = 0;
        const bool stroke = usePen(&half);
        bool fill = useBrush();
        // Nothing to draw still costs the points, so long empty polygons count toward the bound.
        if (!stroke && !fill) {
            endDraw();
            return spend(points);
        }
        // Charged by the visible area, a quarter of it when only outlined, plus each point times
        // the bounds' height. A filled 100 x 50 rectangle with no pen: 102 x 52 = 5304, plus 4 x
        // 50 = 200, so 5504 before workScale_.
        if (!spend(visibleArea(bounds, half) * (fill ? 1 : 0.25) +
                   points * (bounds.height() + half)))
            return false;
        painter_.drawPath(path);
        endDraw();
        return true;
    }
    bool drawLines(const QPolygonF& line) {
        double half = 0;
        // No pen, or fewer than two points, draws nothing and is charged by the point count (at
        // least 1).
        if (!usePen(&half) || line.size() < 2) {
            endDraw();
            return spend(static_cast<double>(line.size()));
        }
        double work = 0;
        // Each segment is charged by its capped length plus the pen's width at both ends and a
        // pixel, times the pen's width plus a pixel: a 10-pixel segment with a 3-pixel pen costs
        // (10 + 3 + 1) x (3 + 1) = 56.
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF d = line[i] - line[i - 1];
            const double len = std::min(std::hypot(d.x(), d.y()), 2.0 * kMaxMetafileSide);
            work += (len + 2 * half + 1) * (2 * half + 1);
        }
        if (!spend(work))
            return false;
        painter_.drawPolyline(line);
        endDraw();
        return true;
    }

    // Pattern fills and the raster operations of the blits.
    bool patBlt(std::uint32_t rop, double x, double y, double w, double h) {
        const QRectF r = devRect(x, y, x + w, y + h);
        // Every blit is charged by its visible area before its operation is chosen, including the
        // one that leaves the destination as it is.
        if (!spend(visibleArea(r)))
            return false;
        // These operations ignore the brush: blackness and whiteness fill the box, destination
        // inversion inverts it, destination copy changes nothing.
        switch (rop) {
        case kBlackness:
            painter_.fillRect(r, Qt::black);
            return true;
        case kWhiteness:
            painter_.fillRect(r, Qt::white);
            return true;
        case kDstInvert:
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillRect(r, Qt::black);
            endDraw();
            return true;
        case kDstCopy:
            return true;
        default:
            break;
        }
        // Any other code draws the brush: pattern inversion as an XOR pen, every other one as a
        // plain copy. rop2 is swapped only for this call, so the file's own mix mode still holds
        // for later shapes.
        const int saved = st_.rop2;
        st_.rop2 = rop == kPatInvert ? kR2XorPen : kR2CopyPen; // else the pattern is copied
        if (useBrush()) {
            // The box is filled by the brush alone, with no outline.
            painter_.setPen(Qt::NoPen);
            painter_.drawRect(r);
        }
        st_.rop2 = saved;
        endDraw();
        return true;
    }
    QImage embeddedBitmap(QByteArrayView dib, std::int64_t maxPixels, bool paletteIndexes);
    bool drawBitmap(const BlitRecord& blit);
    bool drawText(const TextRecord& record);
    bool paintText(const DecodedText& text, const QFont& font, const TextLayout& layout,
                   const TextRecord& record, const QRectF& box);

  public:
    // One handler a record kind, as dispatchRecord sends them; each false with `error_` set
    // when the file must be refused.
    State& state() { return st_; }
    // These draw nothing and only charge one unit, so a file of nothing but such records still
    // reaches the work bound.
    bool mapped() { return spend(1); }
    bool skip(std::uint16_t) { return spend(1); } // records not played, skipped by their length

    bool saveDc() {
        // A full stack of saved states refuses the file.
        if (!saved_.save(st_))
            return refuse(SavedStates::kTooMany);
        return spend(1);
    }
    bool restoreDc(const RestoreRecord& r) {
        // The painter holds its own copy of the clip, so it is reapplied only after a restore that
        // took place; a failed restore is not an error and changes nothing.
        if (saved_.restore(r.level, &st_))
            applyClip();
        return spend(1);
    }
    bool setBkColour(const ColourRecord& r) {
        st_.bkColour = rgb(r.ref);
        return spend(1);
    }
    bool setBkMode(const WordRecord& r) {
        // Any value other than kOpaque is transparent.
        st_.bkOpaque = r.value == kOpaque;
        return spend(1);
    }
    bool setTextColour(const ColourRecord& r) {
        st_.textColour = rgb(r.ref);
        return spend(1);
    }
    bool setTextAlign(const WordRecord& r) {
        st_.textAlign = static_cast<int>(r.value);
        return spend(1);
    }
    bool setPolyFillMode(const WordRecord& r) {
        // Any value other than kWinding fills alternately (odd-even).
        st_.winding = r.value == kWinding;
        return spend(1);
    }
    bool setRop2(const WordRecord& r) {
        // A value outside the named range is ignored and the previous operation kept.
        if (r.value >= kR2Black && r.value <= kR2White)
            st_.rop2 = static_cast<int>(r.value);
        return spend(1);
    }

    bool createPen(const PenRecord& r) {
        Object o;
        o.kind = Object::Pen;
        o.pen.style = r.style;
        o.pen.width = r.width;
        o.pen.colour = rgb(r.colour);
        return create(std::move(o));
    }
    bool createBrush(const BrushRecord& r) {
        Object o;
        o.kind = Object::Brush;
        o.brush.colour = rgb(r.colour);
        o.brush.hatch = r.hatch;
        // Any style other than null and hatched, the pattern styles included, becomes solid here.
        o.brush.kind = r.style == kBsNull      ? Brush::Null
                       : r.style == kBsHatched ? Brush::Hatched
                                               : Brush::Solid; // patterns come by their own records
        return create(std::move(o));
    }
    bool createDibPattern(const DibPatternRecord& r);
    bool createOldPattern(const OldPatternRecord& r);
    bool createFont(const FontRecord& r) {
        Object o;
        o.kind = Object::Font;
        o.font = r.font;
        return create(std::move(o));
    }
    bool createPalette(const PaletteRecord& r) {
        Object o;
        o.kind = Object::Palette;
        o.palette = r.colours;
        // Charged by the number of colours before the object is made.
        return spend(static_cast<double>(r.colours.size())) && create(std::move(o));
    }
    bool createRegion(const RegionRecord& r) {
        Object o; // a malformed region is kept as a slot, so later indexes still match
        if (r.valid) {
            o.kind = Object::Region;
            o.region = r.region;
        }
        // Charged by the words the region took to read, even when it was malformed.
        return spend(static_cast<double>(r.wordsRead)) && create(std::move(o));
    }
    bool selectObject(const WordRecord& r);
    bool deleteObject(const WordRecord& r) {
        // The pen, brush or font already selected stays in st_, which took its own copy at
        // selection.
        objects_.remove(r.value);
        return spend(1);
    }
    bool selectPalette(const WordRecord& r) {
        const Object* o = objects_.at(r.value);
        // Only a palette object replaces the current palette; st_ keeps its own copy, so
        // setPalEntries later changes the selected palette, not the stored object.
        if (o && o->kind == Object::Palette)
            st_.palette = o->palette;
        return spend(1);
    }
    bool setPalEntries(const PaletteRecord& r);
    bool selectClipRegion(const WordRecord& r);
    bool intersectClip(const BoxRecord& r) { return clipBy(r.box, true); }
    bool excludeClip(const BoxRecord& r) { return clipBy(r.box, false); }

    bool moveTo(const PointRecord& r) {
        // Only the current position changes; lineTo draws from it and then moves it.
        st_.curX = r.x;
        st_.curY = r.y;
        return spend(1);
    }
    bool lineTo(const PointRecord& r) {
        QPolygonF line;
        // Both ends are mapped before the position moves, so the line starts where the last move
        // or line ended.
        line << dev(st_.curX, st_.curY) << dev(r.x, r.y);
        st_.curX = r.x;
        st_.curY = r.y;
        return drawLines(line);
    }
    bool polyline(const PolyRecord& r) { return drawLines(devicePolygon(r)); }
    bool polygon(const PolyRecord& r) {
        const QPolygonF poly = devicePolygon(r);
        QPainterPath path;
        // The polygon fill mode picks the rule, and the outline is closed back to the first point.
        path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(poly);
        path.closeSubpath();
        return drawShape(path, poly.boundingRect(), static_cast<double>(r.count));
    }
    bool polyPolygon(const PolyPolyRecord& r);
    bool rectangle(const BoxRecord& r) {
        QPainterPath path;
        const QRectF e = shapeBox(r.box);
        path.addRect(e);
        return drawShape(path, e, 4);
    }
    bool ellipse(const BoxRecord& r) {
        QPainterPath path;
        const QRectF e = shapeBox(r.box);
        path.addEllipse(e);
        return drawShape(path, e, 4);
    }
    bool roundRect(const BoxRecord& r) {
        QPainterPath path;
        const QRectF e = shapeBox(r.box);
        // The record's corner sizes are the full width and height of the rounding ellipse, hence
        // halved; each is capped at half the box, the most a side can round.
        path.addRoundedRect(e, std::min(devLength(r.cornerWidth, true) / 2, e.width() / 2),
                            std::min(devLength(r.cornerHeight, false) / 2, e.height() / 2));
        return drawShape(path, e, 4);
    }
    bool arc(const ArcRecord& r);
    bool pie(const ArcRecord& r) {
        const QPainterPath path = arcPath(r, 1);
        return drawShape(path, path.controlPointRect(), 8);
    }
    bool chord(const ArcRecord& r) {
        const QPainterPath path = arcPath(r, 2);
        return drawShape(path, path.controlPointRect(), 8);
    }
    // An invalid text record is charged and skipped, not refused.
    bool text(const TextRecord& r) { return r.valid ? drawText(r) : spend(1); }
    bool blit(const BlitRecord& r) {
        if (!r.valid)
            return spend(1);
        // With no bitmap the record is a pattern blit: the brush or a fixed fill, by its raster
        // operation.
        if (!r.hasBitmap)
            return patBlt(r.rop, r.x, r.y, r.width, r.height);
        return drawBitmap(r);
    }

  private:
    void applyClip() {
        // Called after every change of st_.clip, since the painter does not read st_.
        if (st_.clipped)
            painter_.setClipRegion(st_.clip);
        else
            painter_.setClipping(false);
    }
    bool clipBy(const LogicalBox& b, bool intersect) {
        // With no clip yet, the whole canvas is the base, so an exclusion has something to
        // subtract from; the result stays clipped even when empty, which then hides all later
        // drawing.
        const QRegion base = st_.clipped ? st_.clip : QRegion(canvasRect_);
        // Charged by the base region's rectangles, since intersecting or subtracting works through
        // each of them.
        if (!spend(static_cast<double>(base.rectCount()) * 4))
            return false;
        const QRect rect = devRect(b.left, b.top, b.right, b.bottom).toRect();
        st_.clip = intersect ? base.intersected(rect) : base.subtracted(rect);
        st_.clipped = true;
        applyClip();
        return true;
    }
    // A shape's box on the canvas, right and bottom excluded as the system draws them.
    QRectF shapeBox(const LogicalBox& b) const {
        // A box mapped to 10 to 20 becomes 9 wide, never negative, so a reversed or empty box
        // gives a zero-sized shape.
        const QRectF box = devRect(b.left, b.top, b.right, b.bottom);
        return {box.x(), box.y(), std::max(0.0, box.width() - 1), std::max(0.0, box.height() - 1)};
    }
    QPolygonF devicePolygon(const PolyRecord& r) const {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(r.count));
        for (std::int64_t i = 0; i < r.count; ++i)
            poly << dev(r.at(i));
        return poly;
    }

    // Each created object is charged one unit before it is added.
    bool create(Object object) {
        if (!spend(1))
            return false;
        if (objects_.add(std::move(object)) == ObjectTable::Added::TooManyPatterns)
            return refuse("Métafichier trop gourmand en motifs.");
        return true; // a full table makes no object, as on the system
    }

    QPainterPath arcPath(const ArcRecord& r, int kind); // kind: 0 arc, 1 pie, 2 chord

    QPainter painter_;
    // The canvas in the painter's units, the base for clips and visible areas.
    QRect canvasRect_;
    // Starts as the initial state; each record reads or changes it.
    State st_;
    SavedStates saved_;
    // Objects made by the records, addressed by the index each selection or deletion gives.
    ObjectTable objects_;
    TextDecoder text_;
    // The running total of work across every record, never reset during a replay.
    double work_ = 0;
    double workScale_ = 1; // canvas pixels to a pixel of the picture
    double thinPen_ = 0;   // Qt's width for a pen a pixel of the picture wide
    bool haveFonts_ = false;
    // Empty until refuse sets it; playRecords returns it when the replay stops.
    std::string error_;
};

// A bitmap a record holds, its decoding counted as work; null, the file refused, when it is
// damaged or the work passes the bound.
QImage Player::embeddedBitmap(QByteArrayView dib, std::int64_t maxPixels, bool paletteIndexes) {
    std::string why;
    DibLayout layout;
    // The layout is read first so the pixels can be charged before the decode allocates any image:
    // a 100 x 50 bitmap costs 4 x 100 x 50 = 20000.
    if (!readDibLayout(dib, maxPixels, &layout, &why)) {
        refuse(kBadBitmap);
        return {};
    }
    if (!spend(4.0 * layout.width * layout.height))
        return {};
    // When asked, palette indexes are resolved through the current palette.
    QImage image = decodeDib(dib, maxPixels, &why, paletteIndexes ? &st_.palette : nullptr);
    if (image.isNull())
        refuse(kBadBitmap);
    return image;
}

bool Player::drawBitmap(const BlitRecord& blit) {
    const QImage image = embeddedBitmap(blit.dib, kMaxEmbeddedPixels, blit.paletteIndexes);
    if (image.isNull())
        return false;
    double sy = blit.srcY;
    // For an image 100 rows high, a source starting at row 10 and 20 rows tall becomes rows 70 to
    // 90.
    if (blit.fromBottom) // the source rectangle counts from the bottom row of the picture
        sy = image.height() - sy - blit.srcHeight;
    // Normalizing handles a negative source width or height; a source wholly outside the image
    // leaves nothing to draw, which is not an error.
    QRectF src = QRectF(blit.srcX, sy, blit.srcWidth, blit.srcHeight)
                     .normalized()
                     .intersected(QRectF(image.rect()));
    if (src.isEmpty())
        return true;
    const QPointF a = dev(blit.x, blit.y), b = dev(blit.x + blit.width, blit.y + blit.height);
    // The image is mirrored on an axis when exactly one of the two is reversed: the destination by
    // the mapping, or the source by its negative size.
    const bool mirrorX = (b.x() < a.x()) != (blit.srcWidth < 0),
               mirrorY = (b.y() < a.y()) != (blit.srcHeight < 0);
    const QRectF target = QRectF(a, b).normalized();
    if (!spend(visibleArea(target)))
        return false;
    // The source is rounded outward to whole pixels of the image.
    QImage piece = image.copy(src.toAlignedRect());
    if (mirrorX || mirrorY)
        piece = piece.mirrored(mirrorX, mirrorY);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // SrcCopy and every code not listed here draw the bitmap as a plain copy.
    switch (blit.rop) {
    case kSrcPaint:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case kSrcAnd:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case kSrcInvert:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case kNotSrcCopy:
        mode = QPainter::RasterOp_NotSource;
        break;
    default:
        break;
    }
    painter_.setCompositionMode(mode);
    painter_.drawImage(target, piece);
    endDraw();
    return true;
}

// Text: decoded, its font chosen and its characters placed (metafile_layout.h), then painted.
bool Player::drawText(const TextRecord& record) {
    // Decoded with the current font's character set and face, which also tells whether a symbol
    // font is needed.
    const DecodedText text =
        text_.decode(record.bytes, record.length, st_.font.charset, st_.font.face);
    const size_t count = text.chars.size();
    // Charged by the character count before anything is filled or drawn.
    if (!spend(static_cast<double>(count)))
        return false;
    const QRectF box = record.hasBox() ? devRect(record.box.left, record.box.top, record.box.right,
                                                 record.box.bottom)
                                       : QRectF();
    // The opaque option fills the box whatever the background mode, even for an empty string or
    // with no fonts.
    if (record.options & kEtoOpaque) {
        if (!spend(visibleArea(box)))
            return false;
        painter_.fillRect(box, QColor(st_.bkColour));
    }
    if (!haveFonts_ || count == 0)
        return true;
    // Capped at kMaxMetafileSide, so no font height the file gives can ask Qt for enormous glyphs.
    const double px = std::min(fontPixels(st_), static_cast<double>(kMaxMetafileSide));
    const QFont font = textFont(st_.font, text.symbols, px);
    std::vector<double> dx;
    // One spacing value for each byte of the string, as the record gives them.
    if (record.hasSpacing()) {
        dx.reserve(static_cast<size_t>(record.length));
        for (std::int64_t i = 0; i < record.length; ++i)
            dx.push_back(record.spacing.s(i));
    }
    double sx, sy;
    scales(&sx, &sy);
    // The horizontal scale turns logical spacing into pixels: a scale of -2, from a flipped axis,
    // gives 2 pixels a unit.
    const TextLayout layout = layOutText(text, font, {dx.empty() ? nullptr : &dx, std::abs(sx)},
                                         st_.textAlign, record.options);
    // Charged by the string's width plus one em, times its height, twice, before any glyph is
    // drawn.
    if (!spend((layout.width + px) * px * 2))
        return false;
    // The cell paintText fills in the opaque mode is charged as well.
    if (st_.bkOpaque && !spend(layout.cell.width() * layout.cell.height()))
        return false;
    return paintText(text, font, layout, record, box);
}

// A string laid out whole (right to left), its letters spread as the layout says.
void drawWhole(QPainter* painter, const TextLayout& layout, const QFont& font, QColor colour,
               bool outlines) {
    QFont spaced = font;
    // Letter spacing is only set when the layout spread the string to the file's width.
    if (layout.letterSpacing != 0)
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, layout.letterSpacing);
    painter->setFont(spaced);
    // The direction the layout chose becomes the base direction for Qt's reordering.
    painter->setLayoutDirection(layout.direction);
    const QPointF at(layout.left, layout.baseline);
    if (outlines)
        painter->fillPath(textOutline(layout.all, spaced, layout.direction).translated(at), colour);
    else
        painter->drawText(at, layout.all);
}

// A string character by character, each where the layout puts it; a symbol font's accent
// lowered and stretched to where that font has its ink.
void drawEach(QPainter* painter, const DecodedText& text, const TextLayout& layout,
              const QFont& font, QColor colour, bool outlines) {
    painter->setFont(font);
    for (size_t i = 0; i < text.chars.size(); ++i) {
        // An empty character is skipped; its position stays in the layout.
        if (text.chars[i].isEmpty())
            continue;
        // Without symbol-font accents every character is drawn at its pen position, unstretched.
        const TextLayout::Accent accent =
            layout.accents.empty() ? TextLayout::Accent{} : layout.accents[i];
        const QPointF at(layout.x[i], layout.baseline + accent.drop);
        // Unscaled, unturned text with no stretch is drawn directly, with the font's hard edges.
        if (!outlines && accent.stretch == 1) {
            painter->drawText(at, text.chars[i]);
            continue;
        }
        QPainterPath glyph;
        glyph.addText(QPointF(), font, text.chars[i]);
        // Stretched across from the glyph's origin, then moved into place: at a stretch of 2, ink
        // from 0 to 5 spans 0 to 10.
        painter->fillPath(QTransform(accent.stretch, 0, 0, 1, at.x(), at.y()).map(glyph), colour);
    }
}

bool Player::paintText(const DecodedText& text, const QFont& font, const TextLayout& layout,
                       const TextRecord& record, const QRectF& box) {
    // With this flag the string starts at the current position rather than at the record's point.
    const bool fromCurrent = (st_.textAlign & kTaUpdateCp) != 0;
    // The clip, transform, font, pen and background mode set here last only for this string;
    // restore puts back the painter's own clip.
    painter_.save();
    if (record.options & kEtoClipped)
        painter_.setClipRect(box, st_.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.translate(fromCurrent ? dev(st_.curX, st_.curY) : dev(record.x, record.y));
    if (st_.font.escapement != 0)
        painter_.rotate(-st_.font.escapement / 10.0 * (flipped() ? -1 : 1));
    if (st_.bkOpaque)
        painter_.fillRect(layout.cell, QColor(st_.bkColour));
    // The text's own cell is filled above; Qt's opaque mode would box each glyph again.
    painter_.setBackgroundMode(Qt::TransparentMode);
    const QColor colour(st_.textColour);
    painter_.setPen(colour);
    // Qt smooths large glyphs it draws scaled or turned (at a ratio above 1, by the escapement,
    // a stretched accent): those are filled by their outline, with the hard edges of all other
    // text.
    const bool outlines = painter_.deviceTransform().type() > QTransform::TxTranslate;
    if (layout.whole)
        drawWhole(&painter_, layout, font, colour, outlines);
    else
        drawEach(&painter_, text, layout, font, colour, outlines);
    painter_.restore();
    if (fromCurrent) {
        double sx, sy;
        scales(&sx, &sy);
        // Only left-aligned text moves the position, by its width turned back into logical units:
        // 40 pixels at a scale of 2 move it by 20.
        if (sx != 0 && (st_.textAlign & kTaHorizontal) == 0)
            st_.curX += layout.width / sx;
    }
    return true;
}

bool Player::createDibPattern(const DibPatternRecord& r) {
    Object o;
    o.kind = Object::Brush;
    o.brush.pattern = embeddedBitmap(r.dib, kMaxPatternPixels, r.paletteIndexes);
    // A damaged pattern has already been refused inside embeddedBitmap.
    if (o.brush.pattern.isNull())
        return false;
    o.brush.kind = Brush::Pattern;
    return create(std::move(o));
}

// The old device-dependent pattern: one bit a pixel, its colours those of the moment it paints,
// or the device's own 24 or 32-bit colours, blue first. One whose colours index the display's
// palette, which the file does not hold, paints black.
bool Player::createOldPattern(const OldPatternRecord& r) {
    // A damaged record refuses the file; one that could not be read still takes its slot as a
    // black brush, so later indexes match.
    if (r.form == OldPatternRecord::Damaged)
        return refuse(kBadBitmap);
    if (r.form == OldPatternRecord::Unread) {
        Object o;
        o.kind = Object::Brush;
        o.brush.colour = qRgb(0, 0, 0);
        return create(std::move(o));
    }
    // Charged before the image is allocated.
    if (!spend(4.0 * r.width * r.height))
        return false;
    Object o;
    o.kind = Object::Brush;
    o.brush.kind = Brush::Pattern;
    // A one-bit pattern is coloured when it paints; any other is read as bytes of colour.
    o.brush.monochrome = r.bitsPerPixel == 1;
    QImage& image = o.brush.pattern;
    image =
        QImage(r.width, r.height, o.brush.monochrome ? QImage::Format_Mono : QImage::Format_RGB32);
    // An image Qt could not allocate refuses the file.
    if (image.isNull())
        return refuse(kBadBitmap);
    const auto* bits = reinterpret_cast<const std::uint8_t*>(r.bits);
    const int bytesPerPixel = r.bitsPerPixel / 8;
    for (int y = 0; y < r.height; ++y) {
        const std::uint8_t* row = bits + y * r.stride;
        if (o.brush.monochrome) {
            // Monochrome rows are copied byte for byte: a width of 10 takes (10 + 7) / 8 = 2
            // bytes.
            std::copy(row, row + (r.width + 7) / 8, image.scanLine(y));
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < r.width; ++x) {
            const std::uint8_t* p = row + x * bytesPerPixel;
            // Each pixel's bytes are blue, green, red: p[0] is blue.
            out[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return create(std::move(o));
}

bool Player::selectObject(const WordRecord& r) {
    const Object* o = objects_.at(r.value);
    // An empty or unknown index is charged and ignored.
    if (!o)
        return spend(1);
    switch (o->kind) {
    case Object::Pen:
        st_.pen = o->pen;
        break;
    case Object::Brush:
        st_.brush = o->brush;
        break;
    case Object::Font:
        st_.font = o->font;
        break;
    default:
        break; // a region is selected by SelectClipRegion, a palette by SelectPalette
    }
    return spend(1);
}

bool Player::setPalEntries(const PaletteRecord& r) {
    const auto count = static_cast<std::int64_t>(r.colours.size());
    // Entries past index 1023 are dropped; a shorter palette grows one black entry at a time, so
    // starting at 250 with 10 colours on a 16-entry palette ends with 260 entries.
    for (std::int64_t i = 0; i < count && r.start + i < 1024; ++i) {
        if (st_.palette.size() <= r.start + i)
            st_.palette.resize(static_cast<qsizetype>(r.start + i + 1), qRgb(0, 0, 0));
        st_.palette[static_cast<qsizetype>(r.start + i)] = r.colours[static_cast<qsizetype>(i)];
    }
    return spend(static_cast<double>(count));
}

bool Player::selectClipRegion(const WordRecord& r) {
    const Object* o = objects_.at(r.value);
    // Selecting anything but a region, or an empty slot, removes the clip altogether.
    if (!o || o->kind != Object::Region) {
        st_.clipped = false;
        st_.clip = QRegion();
        applyClip();
        return spend(1);
    }
    // Charged by the square of the rectangle count, as each union can touch every earlier
    // rectangle: 16 rectangles cost 16 x 16 / 8 + 1 = 33.
    if (!spend(static_cast<double>(o->region.rects.size()) * o->region.rects.size() / 8 + 1))
        return false;
    QRegion clip;
    for (const QRect& q : o->region.rects)
        clip += devRect(q.left(), q.top(), q.right() + 1, q.bottom() + 1).toRect();
    // Cut to the canvas, so the clip never reaches beyond it.
    st_.clip = clip.intersected(canvasRect_);
    st_.clipped = true;
    applyClip();
    return true;
}

bool Player::polyPolygon(const PolyPolyRecord& r) {
    if (!r.valid)
        return spend(static_cast<double>(r.polygons));
    QPainterPath path;
    path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    std::int64_t k = 0;
    for (std::int64_t i = 0; i < r.polygons; ++i) {
        QPolygonF poly;
        // k runs through the points of all polygons in turn, each polygon taking as many as sizeOf
        // gives it.
        const std::int64_t n = r.sizeOf(i);
        for (std::int64_t j = 0; j < n; ++j, ++k)
            poly << dev(r.at(k));
        path.addPolygon(poly);
        path.closeSubpath();
    }
    // Charged by the points and the polygons, one extra for each closing edge.
    return drawShape(path, path.controlPointRect(), static_cast<double>(r.points + r.polygons));
}

bool Player::arc(const ArcRecord& r) {
    const QPainterPath path = arcPath(r, 0);
    double half = 0;
    if (!usePen(&half)) {
        // An arc is only an outline: without a pen there is nothing to draw.
        endDraw();
        return spend(1);
    }
    const QRectF b = path.controlPointRect();
    // Charged by twice the bounds' width plus height, an upper bound on the arc's length, times
    // the pen's thickness plus a pixel.
    if (!spend((b.width() + b.height()) * 2 * (2 * half + 1)))
        return false;
    // The painter may still hold an earlier shape's brush; an open arc must not be filled.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
    endDraw();
    return true;
}

QPainterPath Player::arcPath(const ArcRecord& r, int kind) {
    const QRectF e = shapeBox(r.box);
    const QPointF c = e.center();
    // The radii are at least half a pixel so a flat box still gives a defined angle.
    const double a = std::max(e.width() / 2, 0.5), b = std::max(e.height() / 2, 0.5);
    // The start and end are rays from the centre; Qt's angles are the ellipse's parameter.
    auto param = [&](double lx, double ly) {
        const QPointF p = dev(lx, ly);
        // The device's y axis runs downward, so it is negated to measure counterclockwise.
        const double theta = std::atan2(-(p.y() - c.y()), p.x() - c.x());
        // Turns the ray's angle into the ellipse parameter whose point lies on that ray: with a =
        // 2b, a ray at 45 degrees gives atan2(2, 1), about 63.4 degrees.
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
    // A pie starts at the centre; an arc or chord starts on the ellipse at the start angle.
    if (kind == 1)
        path.moveTo(c);
    else
        path.arcMoveTo(e, start);
    path.arcTo(e, start, sweep);
    // A pie closes through the centre, a chord straight across from end to start.
    if (kind != 0)
        path.closeSubpath();
    return path;
}

} // namespace

std::string playRecords(QImage* canvas, const State& initial, QByteArrayView bytes,
                        std::int64_t first) {
    // The player's painter stays open on the canvas until the player goes out of scope at return.
    Player player(canvas, initial);
    // Each record from `first` goes to its handler; a false stops the loop and its reason is
    // returned, while an empty string means every record played.
    if (!forEachRecord(bytes, first, [&](std::uint16_t function, const Params& r) {
            return dispatchRecord(player, function, r);
        }))
        return player.error();
    return {};
}

} // namespace tk::wmf
