// metafile_player.h: the player, which plays a checked metafile's records onto a canvas, one
// handler a record kind, as dispatchRecord sends them. Its parts, a file each:
//   metafile_player.cpp          the work and the refusals, the device context's state, the clip
//   metafile_player_objects.cpp  the object table: the making of pens, brushes, fonts, palettes
//                                and regions, their selection and deletion
//   metafile_player_raster.cpp   the raster operation, the pen and the brush applied to the
//                                painter; the pattern fills
//   metafile_player_shapes.cpp   lines, polygons, rectangles, ellipses and arcs
//   metafile_player_text.cpp     text
//   metafile_player_bitmaps.cpp  the blits and the bitmaps records hold
#pragma once

#include "metafile_bounds.h"
#include "metafile_layout.h"
#include "metafile_read.h"
#include "metafile_state.h"
#include "metafile_text.h"

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <string>

namespace tk::wmf {

// Plays the records from `first` to the end record onto the canvas, starting from `initial`;
// returns the French reason when the file must be refused, else an empty string.
std::string playRecords(QImage* canvas, const State& initial, QByteArrayView bytes,
                        std::int64_t first, const MetafileLimits& limits);

class Player {
  public:
    // A canvas with a device pixel ratio is painted in pixels of the picture, each drawn as
    // ratio x ratio pixels of the canvas: hatches, patterns and bitmaps repeat their pixels,
    // thin pens are a pixel of the picture wide, and the work counts the canvas's pixels.
    Player(QImage* canvas, const State& initial, const MetafileLimits& limits);

    const std::string& error() const { return error_; }
    const MetafileLimits& limits() const { return limits_; }
    State& state() { return st_; }

    // One handler a record kind, as dispatchRecord sends them; each false with `error()` set
    // when the file must be refused.

    // The device context's state and clip (metafile_player.cpp).
    bool mapped() { return spend(1); }
    bool skip(std::uint16_t) { return spend(1); } // records not played, skipped by their length
    bool saveDc();
    bool restoreDc(const RestoreRecord& r);
    bool setBkColour(const ColourRecord& r);
    bool setBkMode(const WordRecord& r);
    bool setTextColour(const ColourRecord& r);
    bool setTextAlign(const WordRecord& r);
    bool setPolyFillMode(const WordRecord& r);
    bool setRop2(const WordRecord& r);
    bool selectClipRegion(const WordRecord& r);
    bool intersectClip(const BoxRecord& r) { return clipBy(r.box, true); }
    bool excludeClip(const BoxRecord& r) { return clipBy(r.box, false); }

    // Objects (metafile_player_objects.cpp).
    bool createPen(const PenRecord& r);
    bool createBrush(const BrushRecord& r);
    bool createDibPattern(const DibPatternRecord& r);
    bool createOldPattern(const OldPatternRecord& r);
    bool createFont(const FontRecord& r);
    bool createPalette(const PaletteRecord& r);
    bool createRegion(const RegionRecord& r);
    bool selectObject(const WordRecord& r);
    bool deleteObject(const WordRecord& r);
    bool selectPalette(const WordRecord& r);
    bool setPalEntries(const PaletteRecord& r);

    // Shapes (metafile_player_shapes.cpp).
    bool moveTo(const PointRecord& r);
    bool lineTo(const PointRecord& r);
    bool polyline(const PolyRecord& r);
    bool polygon(const PolyRecord& r);
    bool polyPolygon(const PolyPolyRecord& r);
    bool rectangle(const BoxRecord& r);
    bool ellipse(const BoxRecord& r);
    bool roundRect(const BoxRecord& r);
    bool arc(const ArcRecord& r);
    bool pie(const ArcRecord& r);
    bool chord(const ArcRecord& r);

    // Text (metafile_player_text.cpp).
    bool text(const TextRecord& r) { return r.valid ? drawText(r) : spend(1); }

    // Blits: a pattern fill without a bitmap (metafile_player_raster.cpp), else the bitmap
    // (metafile_player_bitmaps.cpp).
    bool blit(const BlitRecord& r);

  private:
    static constexpr const char* kBadBitmap =
        "Métafichier endommagé : une image qu'il contient est invalide.";

    // The work, counted in canvas pixels, and the refusals.
    bool spend(double work) {
        work_ += std::max(work, 1.0) * workScale_;
        if (work_ > limits_.work)
            return refuse("Métafichier trop complexe pour être dessiné.");
        return true;
    }
    bool refuse(const char* why) {
        error_ = why;
        return false;
    }

    // Logical units to the canvas, under the state's mapping.
    QPointF dev(double x, double y) const { return toDevice(st_, x, y); }
    QPointF dev(QPoint p) const { return dev(p.x(), p.y()); }
    double devLength(double v, bool horizontal) const { return deviceLength(st_, v, horizontal); }
    bool flipped() const { return isFlipped(st_); }
    void scales(double* sx, double* sy) const { wmf::scales(st_, sx, sy); }
    QRectF devRect(double l, double t, double r, double b) const {
        return deviceRect(st_, l, t, r, b);
    }
    // The area of `r`, grown by `grow` and a pixel, that is on the canvas and inside the clip.
    double visibleArea(const QRectF& r, double grow = 0) const {
        const QRectF g = r.adjusted(-grow - 1, -grow - 1, grow + 1, grow + 1);
        QRectF v = g.intersected(QRectF(canvasRect_));
        if (st_.clipped)
            v = v.intersected(QRectF(st_.clip.boundingRect()));
        return v.isEmpty() ? 0 : v.width() * v.height();
    }

    // A colour reference: red, green and blue, or an index into the palette (black past it).
    QColor colour(std::uint32_t ref) const;
    QRgb rgb(std::uint32_t ref) const { return colour(ref).rgb(); }

    // The clip (metafile_player.cpp).
    void applyClip();
    bool clipBy(const LogicalBox& b, bool intersect);

    // Objects (metafile_player_objects.cpp).
    bool create(Object object);

    // The raster operation, pen and brush (metafile_player_raster.cpp).
    bool applyRop2(int rop2, QColor* c);
    // The gaps of hatches and dashes show the background colour only in the opaque mode; Qt
    // keeps its mode until told otherwise, so every shape sets it afresh, before its pen and
    // brush.
    void useBackground() {
        painter_.setBackgroundMode(st_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(QColor(st_.bkColour));
    }
    bool usePen(double* halfWidth);
    bool useBrush(int rop2);
    QImage colouredPattern() const;
    void endDraw() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); }
    bool patBlt(std::uint32_t rop, double x, double y, double w, double h);

    // Shapes (metafile_player_shapes.cpp).
    enum class ArcShape { Arc, Pie, Chord };
    bool drawShape(const QPainterPath& path, const QRectF& bounds, double points);
    bool drawLines(const QPolygonF& line);
    QRectF shapeBox(const LogicalBox& b) const;
    QPolygonF devicePolygon(const PolyRecord& r) const;
    QPainterPath arcPath(const ArcRecord& r, ArcShape shape);

    // Text (metafile_player_text.cpp).
    bool drawText(const TextRecord& record);
    bool paintText(const DecodedText& text, const QFont& font, const TextLayout& layout,
                   const TextRecord& record, const QRectF& box);

    // Bitmaps (metafile_player_bitmaps.cpp).
    QImage embeddedBitmap(QByteArrayView dib, std::int64_t maxPixels, bool paletteIndexes);
    bool drawBitmap(const BlitRecord& blit);

    const MetafileLimits limits_;
    QPainter painter_;
    QRect canvasRect_;
    State st_;
    SavedStates saved_;
    ObjectTable objects_;
    TextDecoder text_;
    double work_ = 0;
    double workScale_ = 1; // canvas pixels to a pixel of the picture
    double thinPen_ = 0;   // Qt's width for a pen a pixel of the picture wide
    bool haveFonts_ = false;
    std::string error_;
};

} // namespace tk::wmf
