// metafile_player_raster.cpp: the player's raster operation, pen and brush, applied to the
// painter before each shape, and the pattern fills of the blits without a bitmap.
#include "metafile_player.h"

#include "metafile_bounds.h"

#include <QList>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tk::wmf {

// Raster operation of the pen and brush; false when nothing should be drawn. Inline: it
// serves only this file's pens and brushes, before every shape.
inline bool Player::applyRop2(int rop2, QColor* c) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop2) {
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

// Sets up the painter's pen; false when the shape has no outline.
bool Player::usePen(double* halfWidth) {
    QColor c = QColor(st_.pen.colour);
    if ((st_.pen.style & kPsStyle) == kPsNull || !applyRop2(st_.rop2, &c)) {
        painter_.setPen(Qt::NoPen);
        *halfWidth = 0;
        return false;
    }
    // The system draws pens a whole number of pixels wide: a pen of 1.04 pixels is one
    // pixel, where Qt would cover two rows wherever the line falls between them.
    const double w = std::round(std::min(devLength(st_.pen.width, true), 2.0 * limits_.side));
    QPen pen(c, w <= 1 ? thinPen_ : w);
    // The system's dashes are one pixel wide, in these lengths of pixels; a pen wider
    // than a pixel draws the dashed styles solid.
    static const QList<qreal> dashes[] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    const int style = st_.pen.style & kPsStyle;
    if (w <= 1 && style >= kPsDash && style <= kPsDashDotDot)
        pen.setDashPattern(dashes[style - kPsDash]);
    else
        pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(st_.pen.cap());
    pen.setJoinStyle(st_.pen.join());
    painter_.setPen(pen);
    *halfWidth = w / 2;
    return true;
}

// Sets up the painter's brush under the raster operation `rop2`; false when the shape is not
// filled.
bool Player::useBrush(int rop2) {
    QColor c(st_.brush.colour);
    if (st_.brush.kind == Brush::Null || !applyRop2(rop2, &c)) {
        painter_.setBrush(Qt::NoBrush);
        return false;
    }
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
        painter_.setBrush(QBrush(st_.brush.monochrome ? colouredPattern() : st_.brush.pattern));
        break;
    default:
        painter_.setBrush(QBrush(c));
        break;
    }
    return true;
}

// A one-bit pattern in the colours of the moment: text for its 0 bits, background for
// its 1 bits.
QImage Player::colouredPattern() const {
    QImage pattern = st_.brush.pattern;
    pattern.setColorCount(2);
    pattern.setColor(0, st_.textColour);
    pattern.setColor(1, st_.bkColour);
    return pattern.convertToFormat(QImage::Format_RGB32);
}

// Pattern fills and the raster operations of the blits.
bool Player::patBlt(std::uint32_t rop, double x, double y, double w, double h) {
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
    // The brush is xored onto the picture, else copied, whatever the pen's raster operation.
    useBackground();
    if (useBrush(rop == kPatInvert ? kR2XorPen : kR2CopyPen)) {
        painter_.setPen(Qt::NoPen);
        painter_.drawRect(r);
    }
    endDraw();
    return true;
}

} // namespace tk::wmf
