// metafile_painter.cpp: replays metafile records onto a QPainter, mapping logical units to
// pixels itself so that no coordinate the file makes up can reach Qt unbounded.
#include "pictures/metafile_painter.h"

#include "pictures/bitmap_file.h"
#include "pictures/metafile.h"
#include "pictures/metafile_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tk::wmf {

namespace {

const char* const kBadBitmap = "Métafichier endommagé : une image qu'il contient est invalide.";

class Player {
  public:
    // A canvas with a device pixel ratio is painted in pixels of the picture, each drawn as
    // ratio x ratio pixels of the canvas: hatches, patterns and bitmaps repeat their pixels,
    // thin pens are a pixel of the picture wide, and the work counts the canvas's pixels.
    Player(QImage* canvas, const State& initial) : painter_(canvas), st_(initial) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
        painter_.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        const double ratio = canvas->devicePixelRatio();
        canvasRect_ = QRect(QPoint(0, 0), canvas->deviceIndependentSize().toSize());
        thinPen_ = ratio > 1 ? 1 : 0;
        workScale_ = ratio * ratio;
        haveFonts_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }

    // Plays one record; false with `error_` set when the file must be refused.
    bool play(std::uint16_t function, const Params& r);
    const std::string& error() const { return error_; }

  private:
    bool spend(double work) {
        work_ += std::max(work, 1.0) * workScale_;
        if (work_ > kMaxMetafileWork)
            return refuse("Métafichier trop complexe pour être dessiné.");
        return true;
    }
    bool refuse(const char* why) {
        error_ = why;
        return false;
    }

    QPointF dev(double x, double y) const { return toDevice(st_, x, y); }
    double devLength(double v, bool horizontal) const { return deviceLength(st_, v, horizontal); }
    bool flipped() const { return isFlipped(st_); }
    void scales(double* sx, double* sy) const { wmf::scales(st_, sx, sy); }
    QRectF devRect(double l, double t, double r, double b) const {
        return deviceRect(st_, l, t, r, b);
    }
    double visibleArea(const QRectF& r, double grow = 0) const {
        const QRectF g = r.adjusted(-grow - 1, -grow - 1, grow + 1, grow + 1);
        QRectF v = g.intersected(QRectF(canvasRect_));
        if (st_.clipped)
            v = v.intersected(QRectF(st_.clip.boundingRect()));
        return v.isEmpty() ? 0 : v.width() * v.height();
    }

    QColor colour(std::uint32_t ref) const {
        if ((ref >> 24) == kPaletteIndexRef) {
            const std::uint32_t i = ref & 0xffff;
            return i < static_cast<std::uint32_t>(st_.palette.size()) ? QColor(st_.palette[i])
                                                                      : QColor(Qt::black);
        }
        return QColor(static_cast<int>(ref & 0xff), static_cast<int>((ref >> 8) & 0xff),
                      static_cast<int>((ref >> 16) & 0xff));
    }
    QRgb rgb(std::uint32_t ref) const { return colour(ref).rgb(); }

    // Raster operation of the pen and brush; false when nothing should be drawn.
    bool applyRop2(QColor* c) {
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        switch (st_.rop2) {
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
        if ((st_.pen.style & kPsStyle) == kPsNull || !applyRop2(&c)) {
            painter_.setPen(Qt::NoPen);
            *halfWidth = 0;
            return false;
        }
        // The system draws pens a whole number of pixels wide: a pen of 1.04 pixels is one
        // pixel, where Qt would cover two rows wherever the line falls between them.
        const double w =
            std::round(std::min(devLength(st_.pen.width, true), 2.0 * kMaxMetafileSide));
        QPen pen(c, w <= 1 ? thinPen_ : w);
        // The system's dashes are one pixel wide, in these lengths of pixels; a pen wider
        // than a pixel draws the dashed styles solid.
        static const QList<qreal> dashes[] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        const int style = st_.pen.style & kPsStyle;
        if (w <= 1 && style >= kPsDash && style <= kPsDashDotDot)
            pen.setDashPattern(dashes[style - kPsDash]);
        else
            pen.setStyle(Qt::SolidLine);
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
    // Sets up the painter's brush; false when the shape is not filled.
    bool useBrush() {
        useBackground();
        if (st_.brush.kind == Brush::Null) {
            painter_.setBrush(Qt::NoBrush);
            return false;
        }
        QColor c(st_.brush.colour);
        if (st_.rop2 == kR2Nop) {
            painter_.setBrush(Qt::NoBrush);
            return false;
        }
        if (st_.rop2 == kR2Black || st_.rop2 == kR2White)
            c = st_.rop2 == kR2Black ? Qt::black : Qt::white;
        switch (st_.brush.kind) {
        case Brush::Hatched: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            const int h = st_.brush.hatch;
            painter_.setBrush(QBrush(c, h >= 0 && h < 6 ? hatches[h] : Qt::SolidPattern));
            break;
        }
        case Brush::Pattern:
            painter_.setBrush(QBrush(st_.brush.pattern));
            break;
        default:
            painter_.setBrush(QBrush(c));
            break;
        }
        return true;
    }
    void endDraw() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); }

    // Shapes: filled with the brush, outlined with the pen.
    bool drawShape(const QPainterPath& path, const QRectF& bounds, double points) {
        double half = 0;
        const bool stroke = usePen(&half);
        bool fill = useBrush();
        if (!stroke && !fill) {
            endDraw();
            return spend(points);
        }
        QColor ignored;
        applyRop2(&ignored); // the pen's colour may have been replaced; the mode stands
        if (!spend(visibleArea(bounds, half) * (fill ? 1 : 0.25) +
                   points * (bounds.height() + half)))
            return false;
        painter_.drawPath(path);
        endDraw();
        return true;
    }
    bool drawLines(const QPolygonF& line) {
        double half = 0;
        if (!usePen(&half) || line.size() < 2) {
            endDraw();
            return spend(static_cast<double>(line.size()));
        }
        double work = 0;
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
        if (!spend(visibleArea(r)))
            return false;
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
        const int saved = st_.rop2;
        st_.rop2 = rop == kPatInvert ? kR2XorPen : kR2CopyPen; // else the pattern is copied
        if (useBrush()) {
            painter_.setPen(Qt::NoPen);
            QColor ignored;
            applyRop2(&ignored);
            painter_.drawRect(r);
        }
        st_.rop2 = saved;
        endDraw();
        return true;
    }
    bool drawBitmap(QByteArrayView dib, bool palIndexes, std::uint32_t rop, double sx, double sy,
                    double sw, double sh, bool fromBottom, double dx, double dy, double dw,
                    double dh) {
        std::string why;
        DibLayout layout;
        if (!readDibLayout(dib, kMaxEmbeddedPixels, &layout, &why))
            return refuse(kBadBitmap);
        if (!spend(4.0 * layout.width * layout.height))
            return false;
        QImage image =
            decodeDib(dib, kMaxEmbeddedPixels, &why, palIndexes ? &st_.palette : nullptr);
        if (image.isNull())
            return refuse(kBadBitmap);
        if (fromBottom) // the source rectangle counts from the bottom row of the picture
            sy = image.height() - sy - sh;
        QRectF src = QRectF(sx, sy, sw, sh).normalized().intersected(QRectF(image.rect()));
        if (src.isEmpty())
            return true;
        const QPointF a = dev(dx, dy), b = dev(dx + dw, dy + dh);
        const bool mirrorX = (b.x() < a.x()) != (sw < 0), mirrorY = (b.y() < a.y()) != (sh < 0);
        const QRectF target = QRectF(a, b).normalized();
        if (!spend(visibleArea(target)))
            return false;
        QImage piece = image.copy(src.toAlignedRect());
        if (mirrorX || mirrorY)
            piece = piece.mirrored(mirrorX, mirrorY);
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        switch (rop) {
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

    bool drawText(double x, double y, const DecodedText& text, const std::vector<double>* dx,
                  int options, const QRectF* box) {
        const size_t count = text.chars.size();
        if (!spend(static_cast<double>(count)))
            return false;
        if (options & kEtoOpaque && box) {
            if (!spend(visibleArea(*box)))
                return false;
            painter_.fillRect(*box, QColor(st_.bkColour));
        }
        if (!haveFonts_ || count == 0)
            return true;
        const bool fromCurrent = (st_.textAlign & kTaUpdateCp) != 0;
        if (fromCurrent) {
            x = st_.curX;
            y = st_.curY;
        }
        QFont font(text.symbols != SymbolFont::None ? QString::fromLatin1(kSymbolFamily)
                   : st_.font.face.isEmpty()        ? QStringLiteral("Arial")
                                                    : st_.font.face);
        double px = devLength(st_.font.height, false);
        if (px < 1)
            px = 16; // the system font's height
        px = std::min(px, static_cast<double>(kMaxMetafileSide));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
        font.setWeight(static_cast<QFont::Weight>(
            std::clamp(st_.font.weight == 0 ? 400 : st_.font.weight, 1, 1000)));
        font.setItalic(st_.font.italic);
        font.setUnderline(st_.font.underline);
        font.setStrikeOut(st_.font.strikeOut);
        font.setStyleStrategy(QFont::NoAntialias);
        if (st_.font.height > 0) {
            // A positive height is the character cell's (ascent and descent), not the
            // characters' own: the font is smaller by its internal leading.
            const double cell = QFontMetricsF(font).height();
            if (cell > 0)
                font.setPixelSize(
                    std::max(1, static_cast<int>(std::lround(font.pixelSize() * px / cell))));
        }
        const QFontMetricsF fm(font);
        // Advances in pixels: the file's own spacing when it gives one, a value a byte, so a
        // double-byte character moves by the sum of its two.
        std::vector<double> adv(count);
        double width = 0;
        for (size_t i = 0, byte = 0; i < count; byte += static_cast<size_t>(text.bytes[i]), ++i) {
            if (dx && byte < dx->size()) {
                double logical = 0;
                for (size_t b = byte;
                     b < byte + static_cast<size_t>(text.bytes[i]) && b < dx->size(); ++b)
                    logical += (*dx)[b];
                adv[i] = devLength(logical, true);
            } else {
                adv[i] = fm.horizontalAdvance(text.chars[i]);
            }
            width += adv[i];
        }
        if (!spend((width + px) * px * 2))
            return false;
        const QPointF at = dev(x, y);
        double left = 0;
        switch (st_.textAlign & kTaHorizontal) {
        case kTaRight:
            left = -width;
            break;
        case kTaCenter:
            left = -width / 2;
            break;
        default:
            break;
        }
        double baseline = fm.ascent();
        if ((st_.textAlign & kTaVertical) == kTaBaseline)
            baseline = 0;
        else if (st_.textAlign & kTaBottom)
            baseline = -fm.descent();
        const QRectF back(left, baseline - fm.ascent(), width, fm.height());
        if (st_.bkOpaque && !spend(back.width() * back.height()))
            return false;
        painter_.save();
        if (options & kEtoClipped && box)
            painter_.setClipRect(*box, st_.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
        painter_.translate(at);
        if (st_.font.escapement != 0)
            painter_.rotate(-st_.font.escapement / 10.0 * (flipped() ? -1 : 1));
        if (st_.bkOpaque)
            painter_.fillRect(back, QColor(st_.bkColour));
        // The text's own cell is filled above; Qt's opaque mode would box each glyph again.
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.setFont(font);
        painter_.setPen(QColor(st_.textColour));
        const bool rtlReading = (options & kEtoRtlReading) || (st_.textAlign & kTaRtlReading);
        if (rtlReading || hasRightToLeft(text)) {
            // Hebrew and Arabic are stored in reading order; the system reorders them by the
            // bidirectional algorithm and joins Arabic letters, which takes the whole string at
            // once. The file's spacing, spread evenly between the characters, keeps the
            // string as wide as it says.
            QString all;
            for (const QString& c : text.chars)
                all += c;
            const double natural = fm.horizontalAdvance(all);
            if (dx && natural > 0 && std::abs(width - natural) >= 0.5) {
                QFont spaced = font;
                spaced.setLetterSpacing(QFont::AbsoluteSpacing,
                                        (width - natural) / static_cast<double>(count));
                painter_.setFont(spaced);
            }
            painter_.setLayoutDirection(rtlReading ? Qt::RightToLeft : Qt::LeftToRight);
            painter_.drawText(QPointF(left, baseline), all);
        } else {
            double pen = left;
            for (size_t i = 0; i < count; ++i) {
                if (!text.chars[i].isEmpty())
                    painter_.drawText(QPointF(pen, baseline), text.chars[i]);
                pen += adv[i];
            }
        }
        painter_.restore();
        if (fromCurrent) {
            double sx, sy;
            scales(&sx, &sy);
            if (sx != 0 && (st_.textAlign & kTaHorizontal) == 0)
                st_.curX += width / sx;
        }
        return true;
    }

    static bool hasRightToLeft(const DecodedText& text) {
        for (const QString& c : text.chars)
            for (const QChar q : c)
                if (q.direction() == QChar::DirR || q.direction() == QChar::DirAL)
                    return true;
        return false;
    }

    void applyClip() {
        if (st_.clipped)
            painter_.setClipRegion(st_.clip);
        else
            painter_.setClipping(false);
    }
    QRect clipRect(const Params& r) const {
        return devRect(r.s(3), r.s(2), r.s(1), r.s(0)).toRect();
    }

    bool create(Object object) {
        if (!spend(1))
            return false;
        if (objects_.add(std::move(object)) == ObjectTable::Added::TooManyPatterns)
            return refuse("Métafichier trop gourmand en motifs.");
        return true; // a full table makes no object, as on the system
    }
    Object* object(std::uint32_t index) { return objects_.at(index); }
    void remove(std::uint32_t index) { objects_.remove(index); }

    QPainterPath arcPath(const Params& r, int kind); // kind: 0 arc, 1 pie, 2 chord
    DecodedText decodeText(const char* p, std::int64_t n) {
        return text_.decode(p, n, st_.font.charset, st_.font.face);
    }

    QPainter painter_;
    QRect canvasRect_;
    State st_;
    std::vector<State> saved_;
    ObjectTable objects_;
    TextDecoder text_;
    double work_ = 0;
    double workScale_ = 1; // canvas pixels to a pixel of the picture
    double thinPen_ = 0;   // Qt's width for a pen a pixel of the picture wide
    bool haveFonts_ = false;
    std::string error_;
};

QPainterPath Player::arcPath(const Params& r, int kind) {
    const QRectF box = devRect(r.s(7), r.s(6), r.s(5), r.s(4));
    const QRectF e(box.x(), box.y(), std::max(0.0, box.width() - 1),
                   std::max(0.0, box.height() - 1));
    const QPointF c = e.center();
    const double a = std::max(e.width() / 2, 0.5), b = std::max(e.height() / 2, 0.5);
    // The start and end are rays from the centre; Qt's angles are the ellipse's parameter.
    auto param = [&](double lx, double ly) {
        const QPointF p = dev(lx, ly);
        const double theta = std::atan2(-(p.y() - c.y()), p.x() - c.x());
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / M_PI;
    };
    const double start = param(r.s(3), r.s(2)), end = param(r.s(1), r.s(0));
    // Counterclockwise in logical units: on the picture that turns round when one axis flips.
    double sweep = std::fmod(end - start + 720.0, 360.0);
    if (sweep <= 1e-9)
        sweep = 360.0;
    if (flipped())
        sweep = sweep - 360.0 == 0 ? -360.0 : sweep - 360.0;
    QPainterPath path;
    if (kind == 1)
        path.moveTo(c);
    else
        path.arcMoveTo(e, start);
    path.arcTo(e, start, sweep);
    if (kind != 0)
        path.closeSubpath();
    return path;
}

bool Player::play(std::uint16_t function, const Params& r) {
    if (mapRecord(&st_, function, r))
        return spend(1);
    switch (function) {
    case kSaveDC:
        if (saved_.size() >= static_cast<size_t>(kMaxSavedStates))
            return refuse("Métafichier endommagé : trop d'états sauvegardés.");
        saved_.push_back(st_);
        return spend(1);
    case kRestoreDC: {
        const int n = r.s(0);
        size_t keep;
        if (n < 0) {
            if (static_cast<size_t>(-n) > saved_.size())
                return spend(1);
            keep = saved_.size() - static_cast<size_t>(-n);
        } else {
            if (n == 0 || static_cast<size_t>(n) > saved_.size())
                return spend(1);
            keep = static_cast<size_t>(n) - 1;
        }
        st_ = saved_[keep];
        saved_.resize(keep);
        applyClip();
        return spend(1);
    }
    case kSetBkColor:
        st_.bkColour = rgb(r.u32At(0));
        return spend(1);
    case kSetBkMode:
        st_.bkOpaque = r.u(0) == kOpaque;
        return spend(1);
    case kSetTextColor:
        st_.textColour = rgb(r.u32At(0));
        return spend(1);
    case kSetTextAlign:
        st_.textAlign = static_cast<int>(r.u(0));
        return spend(1);
    case kSetPolyFillMode:
        st_.winding = r.u(0) == kWinding;
        return spend(1);
    case kSetRop2:
        if (r.u(0) >= kR2Black && r.u(0) <= kR2White)
            st_.rop2 = static_cast<int>(r.u(0));
        return spend(1);

    case kCreatePenIndirect: {
        Object o;
        o.kind = Object::Pen;
        o.pen.style = static_cast<int>(r.u(0));
        o.pen.width = r.s(1);
        o.pen.colour = rgb(r.u32At(3));
        return create(std::move(o));
    }
    case kCreateBrushIndirect: {
        Object o;
        o.kind = Object::Brush;
        const std::uint32_t style = r.u(0);
        o.brush.colour = rgb(r.u32At(1));
        o.brush.hatch = static_cast<int>(r.u(3));
        o.brush.kind = style == kBsNull      ? Brush::Null
                       : style == kBsHatched ? Brush::Hatched
                                             : Brush::Solid; // patterns come by their own records
        return create(std::move(o));
    }
    case kDibCreatePatternBrush: {
        Object o;
        o.kind = Object::Brush;
        std::string why;
        const bool indexes = r.u(1) == kDibPalColours && r.u(0) != 3; // 3: a device bitmap
        QByteArrayView dib(r.data() + 4, std::max<std::int64_t>(0, r.size() - 4));
        DibLayout layout;
        if (readDibLayout(dib, kMaxPatternPixels, &layout, &why)) {
            if (!spend(4.0 * layout.width * layout.height))
                return false;
            o.brush.pattern =
                decodeDib(dib, kMaxPatternPixels, &why, indexes ? &st_.palette : nullptr);
        }
        if (o.brush.pattern.isNull())
            return refuse(kBadBitmap);
        o.brush.kind = Brush::Pattern;
        return create(std::move(o));
    }
    case kCreateFontIndirect: {
        Object o;
        o.kind = Object::Font;
        o.font.height = r.s(0);
        o.font.width = r.s(1);
        o.font.escapement = r.s(2);
        o.font.weight = r.s(4);
        o.font.italic = (r.u(5) & 0xff) != 0;
        o.font.underline = (r.u(5) >> 8) != 0;
        o.font.strikeOut = (r.u(6) & 0xff) != 0;
        o.font.charset = static_cast<int>(r.u(6) >> 8);
        if (r.size() > 18) {
            const char* face = r.data() + 18;
            const std::int64_t most = std::min<std::int64_t>(32, r.size() - 18);
            std::int64_t len = 0;
            while (len < most && face[len] != 0)
                ++len;
            o.font.face = fromWindows1252(face, len);
        }
        return create(std::move(o));
    }
    case kCreatePalette: {
        Object o;
        o.kind = Object::Palette;
        const std::int64_t count = std::min<std::int64_t>(r.u(1), (r.size() - 4) / 4);
        for (std::int64_t i = 0; i < count; ++i) {
            const char* e = r.data() + 4 + 4 * i;
            o.palette.append(qRgb(static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                                  static_cast<std::uint8_t>(e[2])));
        }
        return spend(static_cast<double>(count)) && create(std::move(o));
    }
    case kCreateRegion: {
        Object o;
        o.kind = Object::Region;
        // Scans from word 11 on: count, top, bottom, count / 2 pairs of left and right, count.
        std::int64_t k = 11;
        const std::int64_t scans = r.u(5);
        bool good = true;
        for (std::int64_t s = 0; s < scans && good; ++s) {
            const std::int64_t count = r.u(k);
            const int top = r.s(k + 1), bottom = r.s(k + 2);
            if (count % 2 != 0 || !r.has(k + 3 + count + 1)) {
                good = false;
                break;
            }
            for (std::int64_t i = 0; i < count; i += 2) {
                const int left = r.s(k + 3 + i), right = r.s(k + 4 + i);
                if (right > left && bottom > top)
                    o.region.rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
            }
            if (o.region.rects.size() > static_cast<size_t>(kMaxRegionRects))
                good = false;
            k += 3 + count + 1;
        }
        if (!good)
            o = Object{}; // kept as a slot, so later indexes still match
        return spend(static_cast<double>(k)) && create(std::move(o));
    }
    case kCreatePatternBrush: {
        // The old device-dependent pattern: a slot holding a plain black brush.
        Object o;
        o.kind = Object::Brush;
        o.brush.colour = qRgb(0, 0, 0);
        return create(std::move(o));
    }
    case kSelectObject: {
        Object* o = object(r.u(0));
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
        case Object::Region:
            break;
        default:
            break;
        }
        return spend(1);
    }
    case kDeleteObject:
        remove(r.u(0));
        return spend(1);
    case kSelectPalette: {
        Object* o = object(r.u(0));
        if (o && o->kind == Object::Palette)
            st_.palette = o->palette;
        return spend(1);
    }
    case kSetPalEntries: {
        const std::int64_t start = r.u(0);
        const std::int64_t count = std::min<std::int64_t>(r.u(1), (r.size() - 4) / 4);
        for (std::int64_t i = 0; i < count && start + i < 1024; ++i) {
            if (st_.palette.size() <= start + i)
                st_.palette.resize(static_cast<qsizetype>(start + i + 1), qRgb(0, 0, 0));
            const char* e = r.data() + 4 + 4 * i;
            st_.palette[static_cast<qsizetype>(start + i)] =
                qRgb(static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                     static_cast<std::uint8_t>(e[2]));
        }
        return spend(static_cast<double>(count));
    }
    case kRealizePalette:
        return spend(1);

    case kMoveTo:
        st_.curX = r.s(1);
        st_.curY = r.s(0);
        return spend(1);
    case kLineTo: {
        QPolygonF line;
        line << dev(st_.curX, st_.curY) << dev(r.s(1), r.s(0));
        st_.curX = r.s(1);
        st_.curY = r.s(0);
        return drawLines(line);
    }
    case kPolyline:
    case kPolygon: {
        const std::int64_t n = std::min<std::int64_t>(r.u(0), (r.words() - 1) / 2);
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(n));
        for (std::int64_t i = 0; i < n; ++i)
            poly << dev(r.s(1 + 2 * i), r.s(2 + 2 * i));
        if (function == kPolyline)
            return drawLines(poly);
        QPainterPath path;
        path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(poly);
        path.closeSubpath();
        return drawShape(path, poly.boundingRect(), static_cast<double>(n));
    }
    case kPolyPolygon: {
        const std::int64_t polys = r.u(0);
        if (!r.has(1 + polys))
            return spend(1);
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < polys; ++i)
            total += r.u(1 + i);
        if (!r.has(1 + polys + 2 * total))
            return spend(static_cast<double>(polys));
        QPainterPath path;
        path.setFillRule(st_.winding ? Qt::WindingFill : Qt::OddEvenFill);
        std::int64_t k = 1 + polys;
        for (std::int64_t i = 0; i < polys; ++i) {
            QPolygonF poly;
            const std::int64_t n = r.u(1 + i);
            for (std::int64_t j = 0; j < n; ++j, k += 2)
                poly << dev(r.s(k), r.s(k + 1));
            path.addPolygon(poly);
            path.closeSubpath();
        }
        return drawShape(path, path.controlPointRect(), static_cast<double>(total + polys));
    }
    case kRectangle:
    case kEllipse:
    case kRoundRect: {
        const int base = function == kRoundRect ? 2 : 0;
        const QRectF box = devRect(r.s(base + 3), r.s(base + 2), r.s(base + 1), r.s(base + 0));
        const QRectF e(box.x(), box.y(), std::max(0.0, box.width() - 1),
                       std::max(0.0, box.height() - 1));
        QPainterPath path;
        if (function == kRectangle)
            path.addRect(e);
        else if (function == kEllipse)
            path.addEllipse(e);
        else
            path.addRoundedRect(e, std::min(devLength(r.s(1), true) / 2, e.width() / 2),
                                std::min(devLength(r.s(0), false) / 2, e.height() / 2));
        return drawShape(path, e, 4);
    }
    case kArc: {
        const QPainterPath path = arcPath(r, 0);
        double half = 0;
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
    case kPie:
    case kChord: {
        const QPainterPath path = arcPath(r, function == kPie ? 1 : 2);
        return drawShape(path, path.controlPointRect(), 8);
    }
    case kTextOut: {
        const std::int64_t len = r.u(0);
        const std::int64_t padded = (len + 1) / 2;
        if (!r.has(1 + padded + 2))
            return spend(1);
        const DecodedText text = decodeText(r.data() + 2, len);
        return drawText(r.s(2 + padded), r.s(1 + padded), text, nullptr, 0, nullptr);
    }
    case kExtTextOut: {
        const int y = r.s(0), x = r.s(1);
        const std::int64_t len = r.u(2);
        const int options = static_cast<int>(r.u(3));
        std::int64_t k = 4;
        QRectF box;
        const bool hasBox = (options & (kEtoOpaque | kEtoClipped)) != 0;
        if (hasBox) {
            box = devRect(r.s(4), r.s(5), r.s(6), r.s(7));
            k += 4;
        }
        if (!r.has(k + (len + 1) / 2))
            return spend(1);
        const DecodedText text = decodeText(r.data() + 2 * k, len);
        k += (len + 1) / 2;
        std::vector<double> dx;
        if (r.has(k + len)) {
            dx.reserve(static_cast<size_t>(len));
            for (std::int64_t i = 0; i < len; ++i)
                dx.push_back(r.s(k + i));
        }
        return drawText(x, y, text, dx.empty() ? nullptr : &dx, options, hasBox ? &box : nullptr);
    }

    case kPatBlt:
        return patBlt(r.u32At(0), r.s(5), r.s(4), r.s(3), r.s(2));
    case kDibBitBlt:
        if (r.words() == 9) // no bitmap: the brush fills the destination
            return patBlt(r.u32At(0), r.s(8), r.s(7), r.s(6), r.s(5));
        if (!r.has(8))
            return spend(1);
        return drawBitmap(QByteArrayView(r.data() + 16, r.size() - 16), false, r.u32At(0), r.s(3),
                          r.s(2), r.s(5), r.s(4), false, r.s(7), r.s(6), r.s(5), r.s(4));
    case kDibStretchBlt:
        if (r.words() == 11)
            return patBlt(r.u32At(0), r.s(10), r.s(9), r.s(8), r.s(7));
        if (!r.has(10))
            return spend(1);
        return drawBitmap(QByteArrayView(r.data() + 20, r.size() - 20), false, r.u32At(0), r.s(5),
                          r.s(4), r.s(3), r.s(2), false, r.s(9), r.s(8), r.s(7), r.s(6));
    case kStretchDib:
        if (!r.has(11))
            return spend(1);
        return drawBitmap(QByteArrayView(r.data() + 22, r.size() - 22), r.u(2) == kDibPalColours,
                          r.u32At(0), r.s(6), r.s(5), r.s(4), r.s(3), true, r.s(10), r.s(9), r.s(8),
                          r.s(7));

    case kIntersectClipRect:
    case kExcludeClipRect: {
        const QRegion base = st_.clipped ? st_.clip : QRegion(canvasRect_);
        if (!spend(static_cast<double>(base.rectCount()) * 4))
            return false;
        const QRect rect = clipRect(r);
        st_.clip = function == kIntersectClipRect ? base.intersected(rect) : base.subtracted(rect);
        st_.clipped = true;
        applyClip();
        return true;
    }
    case kSelectClipRegion: {
        Object* o = object(r.u(0));
        if (!o || o->kind != Object::Region) {
            st_.clipped = false;
            st_.clip = QRegion();
            applyClip();
            return spend(1);
        }
        if (!spend(static_cast<double>(o->region.rects.size()) * o->region.rects.size() / 8 + 1))
            return false;
        QRegion clip;
        for (const QRect& q : o->region.rects)
            clip += devRect(q.left(), q.top(), q.right() + 1, q.bottom() + 1).toRect();
        st_.clip = clip.intersected(canvasRect_);
        st_.clipped = true;
        applyClip();
        return true;
    }

    case kEscape:
    default:
        return spend(1); // skipped by its length
    }
}

} // namespace

std::string playRecords(QImage* canvas, const State& initial, QByteArrayView bytes,
                        std::int64_t first) {
    Player player(canvas, initial);
    if (!forEachRecord(bytes, first, [&](std::uint16_t function, const Params& r) {
            return player.play(function, r);
        }))
        return player.error();
    return {};
}

} // namespace tk::wmf
