// metafile_player_bitmaps.cpp: the player's blits and the bitmaps records hold, decoded with
// their decoding counted as work.
#include "metafile_player.h"

#include "bitmap_file.h"
#include "metafile_bounds.h"

#include <string>

namespace tk::wmf {

bool Player::blit(const BlitRecord& r) {
    if (!r.valid)
        return spend(1);
    if (!r.hasBitmap)
        return patBlt(r.rop, r.x, r.y, r.width, r.height);
    return drawBitmap(r);
}

// A bitmap a record holds, its decoding counted as work; null, the file refused, when it is
// damaged or the work passes the bound.
QImage Player::embeddedBitmap(QByteArrayView dib, std::int64_t maxPixels, bool paletteIndexes) {
    std::string why;
    DibLayout layout;
    if (!readDibLayout(dib, maxPixels, &layout, &why)) {
        refuse(kBadBitmap);
        return {};
    }
    if (!spend(4.0 * layout.width * layout.height))
        return {};
    QImage image = decodeDib(dib, maxPixels, &why, paletteIndexes ? &st_.palette : nullptr);
    if (image.isNull())
        refuse(kBadBitmap);
    return image;
}

bool Player::drawBitmap(const BlitRecord& blit) {
    const QImage image = embeddedBitmap(blit.dib, limits_.embeddedPixels, blit.paletteIndexes);
    if (image.isNull())
        return false;
    double sy = blit.srcY;
    if (blit.fromBottom) // the source rectangle counts from the bottom row of the picture
        sy = image.height() - sy - blit.srcHeight;
    QRectF src = QRectF(blit.srcX, sy, blit.srcWidth, blit.srcHeight)
                     .normalized()
                     .intersected(QRectF(image.rect()));
    if (src.isEmpty())
        return true;
    const QPointF a = dev(blit.x, blit.y), b = dev(blit.x + blit.width, blit.y + blit.height);
    const bool mirrorX = (b.x() < a.x()) != (blit.srcWidth < 0),
               mirrorY = (b.y() < a.y()) != (blit.srcHeight < 0);
    const QRectF target = QRectF(a, b).normalized();
    if (!spend(visibleArea(target)))
        return false;
    QImage piece = image.copy(src.toAlignedRect());
    if (mirrorX || mirrorY)
        piece = piece.mirrored(mirrorX, mirrorY);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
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

} // namespace tk::wmf
