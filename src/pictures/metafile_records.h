// metafile_records.h: the numbers a metafile's records carry, a reader of one record's words,
// and the headers.
#pragma once

#include "little_endian.h"
#include "metafile_bounds.h"

#include <QByteArrayView>

#include <cstdint>

namespace tk::wmf {

// Record functions, as the file stores them.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSaveDC = 0x001E,
    kRealizePalette = 0x0035,
    kSetPalEntries = 0x0037,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDC = 0x0127,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kEscape = 0x0626,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

// Map modes.
enum MapMode : int {
    kMmText = 1,
    kMmLoMetric = 2,
    kMmHiMetric = 3,
    kMmLoEnglish = 4,
    kMmHiEnglish = 5,
    kMmTwips = 6,
    kMmIsotropic = 7,
    kMmAnisotropic = 8,
};

// The pen's binary raster operations.
enum Rop2 : int {
    kR2Black = 1,
    kR2NotMergePen = 2,
    kR2MaskNotPen = 3,
    kR2NotCopyPen = 4,
    kR2MaskPenNot = 5,
    kR2Not = 6,
    kR2XorPen = 7,
    kR2NotMaskPen = 8,
    kR2MaskPen = 9,
    kR2NotXorPen = 10,
    kR2Nop = 11,
    kR2MergeNotPen = 12,
    kR2CopyPen = 13,
    kR2MergePenNot = 14,
    kR2MergePen = 15,
    kR2White = 16,
};

// The blits' ternary raster operations the player knows.
enum Rop3 : std::uint32_t {
    kBlackness = 0x00000042,
    kNotSrcCopy = 0x00330008,
    kDstInvert = 0x00550009,
    kPatInvert = 0x005A0049,
    kSrcInvert = 0x00660046,
    kSrcAnd = 0x008800C6,
    kDstCopy = 0x00AA0029,
    kSrcPaint = 0x00EE0086,
    kWhiteness = 0x00FF0062,
};

// Text alignment bits: the update flag, then the horizontal and vertical fields.
enum TextAlign : int {
    kTaUpdateCp = 0x0001,
    kTaHorizontal = 0x0006,
    kTaRight = 0x0002,
    kTaCenter = 0x0006,
    kTaVertical = 0x0018,
    kTaBottom = 0x0008,
    kTaBaseline = 0x0018,
    kTaRtlReading = 0x0100,
};

// Extended text options.
enum TextOption : int {
    kEtoOpaque = 0x0002,
    kEtoClipped = 0x0004,
    kEtoRtlReading = 0x0080,
};

enum BkMode : int { kTransparent = 1, kOpaque = 2 };
enum PolyFillMode : int { kAlternate = 1, kWinding = 2 };

// Pen styles: the line style, the end caps and the joins.
enum PenStyle : int {
    kPsStyle = 0x000F,
    kPsDash = 1,
    kPsDashDotDot = 4,
    kPsNull = 5,
    kPsInsideFrame = 6,
    kPsEndCap = 0x0F00,
    kPsEndCapSquare = 0x0100,
    kPsEndCapFlat = 0x0200,
    kPsJoin = 0xF000,
    kPsJoinBevel = 0x1000,
    kPsJoinMiter = 0x2000,
};

enum BrushStyle : int { kBsSolid = 0, kBsNull = 1, kBsHatched = 2 };
enum DibColours : int { kDibRgbColours = 0, kDibPalColours = 1 };

// A colour reference whose high byte is 1 is an index into the selected palette.
inline constexpr std::uint32_t kPaletteIndexRef = 1;

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
inline constexpr std::int64_t kPlaceableBytes = 22;
inline constexpr std::int64_t kHeaderBytes = 18;

// The parameters of one record, read as 16-bit words; reads past the end give 0, so a record
// is checked once after its fields are read.
class Params {
  public:
    Params(const char* p, std::int64_t bytes) : p_(p), n_(bytes) {}
    std::int64_t size() const { return n_; }
    std::int64_t words() const { return n_ / 2; }
    const char* data() const { return p_; }
    bool has(std::int64_t words) const { return words * 2 <= n_; }
    std::int32_t s(std::int64_t k) const { return k * 2 + 2 <= n_ ? le::s16(p_ + k * 2) : 0; }
    std::uint32_t u(std::int64_t k) const { return k * 2 + 2 <= n_ ? le::u16(p_ + k * 2) : 0; }
    std::uint32_t u32At(std::int64_t k) const { return u(k) | u(k + 1) << 16; }

  private:
    const char* p_;
    std::int64_t n_;
};

// The optional placeable header and where the records start.
struct Header {
    std::int64_t recordsAt = 0;
    bool placeable = false;
    int left = 0, top = 0, right = 0, bottom = 0, inch = 0;
};

bool hasPlaceableKey(QByteArrayView bytes);
// A plausible standard header at `at`: type 1 or 2, 9 words, version 0x0100 or 0x0300.
bool standardHeaderAt(QByteArrayView bytes, std::int64_t at);
// Reads both headers; on failure returns the French reason, else null.
const char* readHeader(QByteArrayView bytes, Header* header);

// What the checking pass learns about a file without the placeable header.
struct Survey {
    std::int64_t records = 0;
    bool sawWindowExt = false, sawWindowOrg = false, sawViewportExt = false;
    int winExtX = 0, winExtY = 0, winOrgX = 0, winOrgY = 0, vpExtX = 0, vpExtY = 0;
    int mapMode = 0; // the first one the file sets, 0 when it sets none
    // Takes what a mapping record says, when it is the first of its kind to say it.
    void note(std::uint16_t function, const Params& r);
};

// Checks every record's length (at least 3 words, inside the file), counts them within the
// limits' records and finds the end record; on failure returns the French reason.
const char* checkRecords(QByteArrayView bytes, std::int64_t first, const MetafileLimits& limits,
                         Survey* survey);

// Calls play(function, params) for each record up to the end record, in a file that passed
// checkRecords; stops at the first false.
template <class Play> bool forEachRecord(QByteArrayView bytes, std::int64_t first, Play&& play) {
    for (std::int64_t at = first;;) {
        const std::int64_t words = le::u32(bytes.data() + at);
        const auto function = static_cast<std::uint16_t>(le::u16(bytes.data() + at + 4));
        if (function == kEof)
            return true;
        if (!play(function, Params(bytes.data() + at + 6, words * 2 - 6)))
            return false;
        at += words * 2;
    }
}

} // namespace tk::wmf
