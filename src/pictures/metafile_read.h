// metafile_read.h: one typed reader a record kind, each decoding a record's words into a small
// struct, and the one dispatch that sends each record to a pass's handler for its kind. Both
// passes over the records, the bounds pass and the player, read the records through these.
#pragma once

#include "metafile_records.h"
#include "metafile_state.h"

#include <QByteArrayView>
#include <QList>
#include <QPoint>
#include <QRgb>

#include <algorithm>
#include <cstdint>

namespace tk::wmf {

// A rectangle as the records give it, in logical units: left, top, right, bottom.
struct LogicalBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A record of one 16-bit value: a mode, an alignment, an object's index.
struct WordRecord {
    std::uint32_t value = 0;
    static WordRecord read(const Params& r) { return {r.u(0)}; }
};

// A record of one colour reference.
struct ColourRecord {
    std::uint32_t ref = 0;
    static ColourRecord read(const Params& r) { return {r.u32At(0)}; }
};

// RestoreDC: a positive level counts from the first save, a negative one back from the last.
struct RestoreRecord {
    int level = 0;
    static RestoreRecord read(const Params& r) { return {r.s(0)}; }
};

// MoveTo and LineTo; SetWindowOrg and SetViewportOrg, and the offsets of OffsetWindowOrg and
// OffsetViewportOrg.
struct PointRecord {
    int x = 0, y = 0;
    static PointRecord read(const Params& r) { return {r.s(1), r.s(0)}; }
};

// SetMapMode: a mode outside the known ones is ignored.
struct MapModeRecord {
    int mode = 0;
    bool known() const { return mode >= kMmText && mode <= kMmAnisotropic; }
    static MapModeRecord read(const Params& r) { return {static_cast<int>(r.u(0))}; }
};

// SetWindowExt and SetViewportExt: an extent of 0 either way is ignored.
struct ExtentRecord {
    int x = 0, y = 0;
    bool valid() const { return x != 0 && y != 0; }
    static ExtentRecord read(const Params& r) { return {r.s(1), r.s(0)}; }
};

// ScaleWindowExt and ScaleViewportExt: each extent times its numerator over its denominator;
// ignored when any of the four is 0.
struct ScaleRecord {
    int xNum = 0, xDen = 0, yNum = 0, yDen = 0;
    bool valid() const { return xNum != 0 && xDen != 0 && yNum != 0 && yDen != 0; }
    static ScaleRecord read(const Params& r) { return {r.s(3), r.s(2), r.s(1), r.s(0)}; }
};

struct PenRecord {
    int style = 0, width = 0;
    std::uint32_t colour = 0;
    static PenRecord read(const Params& r) {
        return {static_cast<int>(r.u(0)), r.s(1), r.u32At(3)};
    }
};

struct BrushRecord {
    std::uint32_t style = 0, colour = 0;
    int hatch = 0;
    static BrushRecord read(const Params& r) {
        return {r.u(0), r.u32At(1), static_cast<int>(r.u(3))};
    }
};

// DibCreatePatternBrush: a device-independent bitmap, whose colours may be palette indexes.
struct DibPatternRecord {
    bool paletteIndexes = false;
    QByteArrayView dib;
    static DibPatternRecord read(const Params& r) {
        // Style 3 is a device bitmap, whose colours are its own.
        return {r.u(1) == kDibPalColours && r.u(0) != 3,
                QByteArrayView(r.data() + 4, std::max<std::int64_t>(0, r.size() - 4))};
    }
};

// CreatePatternBrush: the old device-dependent bitmap, its rows top down, each a whole number
// of 16-bit words. Read: one bit a pixel, or 24 or 32 bits of the device's own colours, all
// there. Unread: a well-formed bitmap of several planes or of colours from the display's
// palette. Damaged: no pixels, more than `maxPixels`, or fewer than it says.
struct OldPatternRecord {
    enum Form { Damaged, Unread, Read } form = Damaged;
    int width = 0, height = 0, bitsPerPixel = 0;
    std::int64_t stride = 0; // bytes a row
    const char* bits = nullptr;
    static OldPatternRecord read(const Params& r, std::int64_t maxPixels);
};

struct FontRecord {
    Font font;
    static FontRecord read(const Params& r);
};

// CreatePalette and SetPalEntries: the first entry set (0 for a new palette) and the colours.
struct PaletteRecord {
    std::int64_t start = 0;
    QList<QRgb> colours;
    static PaletteRecord read(const Params& r);        // CreatePalette
    static PaletteRecord readEntries(const Params& r); // SetPalEntries
};

// CreateRegion: its rectangles, or `valid` false when its scans are malformed or hold more
// than `maxRects`.
struct RegionRecord {
    Region region;
    bool valid = true;
    std::int64_t wordsRead = 0; // the work of reading it
    static RegionRecord read(const Params& r, int maxRects);
};

// Polyline and Polygon: as many points as the count says and the record holds.
struct PolyRecord {
    Params r;
    std::int64_t count = 0;
    QPoint at(std::int64_t i) const { return {r.s(1 + 2 * i), r.s(2 + 2 * i)}; }
    static PolyRecord read(const Params& r) {
        return {r, std::min<std::int64_t>(r.u(0), (r.words() - 1) / 2)};
    }
};

// PolyPolygon: `valid` when every polygon's points are in the record.
struct PolyPolyRecord {
    Params r;
    std::int64_t polygons = 0, points = 0;
    bool valid = false;
    std::int64_t sizeOf(std::int64_t polygon) const { return r.u(1 + polygon); }
    // The k-th point of all, polygon after polygon.
    QPoint at(std::int64_t k) const {
        return {r.s(1 + polygons + 2 * k), r.s(2 + polygons + 2 * k)};
    }
    static PolyPolyRecord read(const Params& r);
};

// Rectangle, Ellipse and RoundRect (with its corner's width and height); the clip rectangles.
struct BoxRecord {
    LogicalBox box;
    int cornerWidth = 0, cornerHeight = 0;
    static BoxRecord read(const Params& r) { return {{r.s(3), r.s(2), r.s(1), r.s(0)}, 0, 0}; }
    static BoxRecord readRounded(const Params& r) {
        return {{r.s(5), r.s(4), r.s(3), r.s(2)}, r.s(1), r.s(0)};
    }
};

// Arc, Pie and Chord: the ellipse's box and the rays of the start and the end.
struct ArcRecord {
    LogicalBox box;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    static ArcRecord read(const Params& r) {
        return {{r.s(7), r.s(6), r.s(5), r.s(4)}, r.s(3), r.s(2), r.s(1), r.s(0)};
    }
};

// PatBlt, and the three blits with or without a bitmap: without one, the brush fills the
// destination. `valid` false when the record is too short to say where it draws.
struct BlitRecord {
    std::uint32_t rop = 0;
    double x = 0, y = 0, width = 0, height = 0; // the destination, in logical units
    bool valid = true;
    bool hasBitmap = false;
    double srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0; // in the bitmap's pixels
    bool fromBottom = false;     // the source's rows count from the bottom of the picture
    bool paletteIndexes = false; // the bitmap's colours index the metafile's palette
    QByteArrayView dib;
    static BlitRecord readPatBlt(const Params& r);
    static BlitRecord readBitBlt(const Params& r);
    static BlitRecord readStretchBlt(const Params& r);
    static BlitRecord readStretchDib(const Params& r);
};

// TextOut and ExtTextOut: the reference point, the string's bytes, the extended options, the
// box they may name, and the spacing a byte when the record gives one. `valid` false when the
// string runs past the record.
struct TextRecord {
    int x = 0, y = 0;
    int options = 0;
    LogicalBox box; // when the options name one

    const char* bytes = nullptr;
    std::int64_t length = 0;
    Params spacing{nullptr, 0}; // one word a byte, or empty
    bool valid = false;
    bool hasBox() const { return (options & (kEtoOpaque | kEtoClipped)) != 0; }
    bool hasSpacing() const { return spacing.words() >= length && length > 0; }
    static TextRecord readTextOut(const Params& r);
    static TextRecord readExtTextOut(const Params& r);
};

// The records that set the device context's state and make, select and delete objects.
template <class Pass>
bool dispatchStateRecord(Pass& pass, std::uint16_t function, const Params& r) {
    switch (function) {
    case kSaveDC:
        return pass.saveDc();
    case kRestoreDC:
        return pass.restoreDc(RestoreRecord::read(r));
    case kSetBkColor:
        return pass.setBkColour(ColourRecord::read(r));
    case kSetBkMode:
        return pass.setBkMode(WordRecord::read(r));
    case kSetTextColor:
        return pass.setTextColour(ColourRecord::read(r));
    case kSetTextAlign:
        return pass.setTextAlign(WordRecord::read(r));
    case kSetPolyFillMode:
        return pass.setPolyFillMode(WordRecord::read(r));
    case kSetRop2:
        return pass.setRop2(WordRecord::read(r));
    case kCreatePenIndirect:
        return pass.createPen(PenRecord::read(r));
    case kCreateBrushIndirect:
        return pass.createBrush(BrushRecord::read(r));
    case kDibCreatePatternBrush:
        return pass.createDibPattern(DibPatternRecord::read(r));
    case kCreatePatternBrush:
        return pass.createOldPattern(OldPatternRecord::read(r, pass.limits().patternPixels));
    case kCreateFontIndirect:
        return pass.createFont(FontRecord::read(r));
    case kCreatePalette:
        return pass.createPalette(PaletteRecord::read(r));
    case kCreateRegion:
        return pass.createRegion(RegionRecord::read(r, pass.limits().regionRects));
    case kSelectObject:
        return pass.selectObject(WordRecord::read(r));
    case kDeleteObject:
        return pass.deleteObject(WordRecord::read(r));
    case kSelectPalette:
        return pass.selectPalette(WordRecord::read(r));
    case kSetPalEntries:
        return pass.setPalEntries(PaletteRecord::readEntries(r));
    case kSelectClipRegion:
        return pass.selectClipRegion(WordRecord::read(r));
    case kIntersectClipRect:
        return pass.intersectClip(BoxRecord::read(r));
    case kExcludeClipRect:
        return pass.excludeClip(BoxRecord::read(r));
    default:
        return pass.skip(function); // RealizePalette, Escape and the records not played
    }
}

// Sends the record to the pass's handler for its kind, read by that kind's reader; the
// records that set the map mode, window and viewport are applied to the pass's state by
// mapRecord first. Returns what the handler returns: false stops the pass.
template <class Pass> bool dispatchRecord(Pass& pass, std::uint16_t function, const Params& r) {
    if (mapRecord(&pass.state(), function, r))
        return pass.mapped();
    switch (function) {
    case kMoveTo:
        return pass.moveTo(PointRecord::read(r));
    case kLineTo:
        return pass.lineTo(PointRecord::read(r));
    case kPolyline:
        return pass.polyline(PolyRecord::read(r));
    case kPolygon:
        return pass.polygon(PolyRecord::read(r));
    case kPolyPolygon:
        return pass.polyPolygon(PolyPolyRecord::read(r));
    case kRectangle:
        return pass.rectangle(BoxRecord::read(r));
    case kEllipse:
        return pass.ellipse(BoxRecord::read(r));
    case kRoundRect:
        return pass.roundRect(BoxRecord::readRounded(r));
    case kArc:
        return pass.arc(ArcRecord::read(r));
    case kPie:
        return pass.pie(ArcRecord::read(r));
    case kChord:
        return pass.chord(ArcRecord::read(r));
    case kTextOut:
        return pass.text(TextRecord::readTextOut(r));
    case kExtTextOut:
        return pass.text(TextRecord::readExtTextOut(r));
    case kPatBlt:
        return pass.blit(BlitRecord::readPatBlt(r));
    case kDibBitBlt:
        return pass.blit(BlitRecord::readBitBlt(r));
    case kDibStretchBlt:
        return pass.blit(BlitRecord::readStretchBlt(r));
    case kStretchDib:
        return pass.blit(BlitRecord::readStretchDib(r));
    default:
        return dispatchStateRecord(pass, function, r);
    }
}

} // namespace tk::wmf
