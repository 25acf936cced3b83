// metafile_read.cpp: the readers of the records whose layout takes more than a few words.
#include "metafile_read.h"

#include "metafile_bounds.h"
#include "metafile_text.h"

namespace tk::wmf {

// Width and height come from words 1 and 2, planes from the low byte of word 4 and bits a pixel
// from its high byte. Each early return leaves `form` as the record starts it: on non-positive
// sizes, zero planes or bits, more pixels than `maxPixels`, or rows the record does not hold.
OldPatternRecord OldPatternRecord::read(const Params& r, std::int64_t maxPixels) {
    // A 14-byte bitmap header (type, width, height, bytes a row, planes, bits a pixel and a
    // pointer the file does not use), 18 reserved bytes, then the rows.
    constexpr std::int64_t kBitsAt = 32;
    OldPatternRecord o;
    o.width = r.s(1);
    o.height = r.s(2);
    const auto planes = static_cast<int>(r.u(4) & 0xff);
    o.bitsPerPixel = static_cast<int>(r.u(4) >> 8);
    if (o.width <= 0 || o.height <= 0 || planes == 0 || o.bitsPerPixel == 0 ||
        static_cast<std::int64_t>(o.width) * o.height > maxPixels)
        return o;
    // Rows are padded to whole 16-bit words. For example, 10 pixels at 1 bit give (10 + 15) / 16 =
    // 1 word, or 2 bytes; at 24 bits they give (240 + 15) / 16 = 15 words, or 30 bytes.
    o.stride = ((static_cast<std::int64_t>(o.width) * o.bitsPerPixel + 15) / 16) * 2;
    // The rows of every plane must fit, even though only single-plane bitmaps are marked readable.
    if (r.size() < kBitsAt + o.stride * o.height * planes)
        return o;
    o.bits = r.data() + kBitsAt;
    const bool known = o.bitsPerPixel == 1 || o.bitsPerPixel == 24 || o.bitsPerPixel == 32;
    // Several planes, or a depth other than 1, 24 or 32, mark the pattern unread;
    // `createOldPattern` turns that into a black brush.
    o.form = planes == 1 && known ? Read : Unread;
    return o;
}

FontRecord FontRecord::read(const Params& r) {
    FontRecord o;
    Font& f = o.font;
    f.height = r.s(0);
    f.width = r.s(1);
    f.escapement = r.s(2);
    f.weight = r.s(4);
    f.italic = (r.u(5) & 0xff) != 0;
    f.underline = (r.u(5) >> 8) != 0;
    f.strikeOut = (r.u(6) & 0xff) != 0;
    f.charset = static_cast<int>(r.u(6) >> 8);
    f.pitchAndFamily = static_cast<int>(r.u(8) >> 8);
    // The face name starts at byte 18 and ends at its first zero byte. It is capped at 32 bytes
    // and at the record's end, so an unterminated name stops within the record.
    if (r.size() > 18) {
        const char* face = r.data() + 18;
        const std::int64_t most = std::min<std::int64_t>(32, r.size() - 18);
        std::int64_t len = 0;
        while (len < most && face[len] != 0)
            ++len;
        f.face = fromWindows1252(face, len);
    }
    return o;
}

namespace {

// Word 1 gives the entry count, capped to the 4-byte entries that fit after the 4-byte head. With
// 12 bytes and a count of 5, only (12 - 4) / 4 = 2 entries are read. Each entry's first three
// bytes are taken as red, green and blue, and its fourth byte is ignored.
PaletteRecord paletteFrom(const Params& r, std::int64_t start) {
    PaletteRecord o;
    o.start = start;
    const std::int64_t count = std::min<std::int64_t>(r.u(1), (r.size() - 4) / 4);
    // If the record is shorter than 4 bytes, the count is negative; it reserves nothing and the
    // loop does not run.
    o.colours.reserve(static_cast<qsizetype>(std::max<std::int64_t>(count, 0)));
    for (std::int64_t i = 0; i < count; ++i) {
        const char* e = r.data() + 4 + 4 * i;
        o.colours.append(qRgb(static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                              static_cast<std::uint8_t>(e[2])));
    }
    return o;
}

} // namespace

PaletteRecord PaletteRecord::read(const Params& r) {
    return paletteFrom(r, 0); // word 0 is the version
}

PaletteRecord PaletteRecord::readEntries(const Params& r) {
    // Word 0 is the first palette index written; `setPalEntries` stops at the palette limit.
    return paletteFrom(r, r.u(0));
}

// Word 5 gives the scan count. A scan of `count` edges takes 3 + count + 1 words, so a scan with 4
// edges moves `k` from 11 to 19. Spans are kept with right and bottom excluded, and empty spans
// are dropped.
RegionRecord RegionRecord::read(const Params& r, int maxRects) {
    RegionRecord o;
    // Scans from word 11 on: count, top, bottom, count / 2 pairs of left and right, count.
    std::int64_t k = 11;
    const std::int64_t scans = r.u(5);
    for (std::int64_t s = 0; s < scans && o.valid; ++s) {
        const std::int64_t count = r.u(k);
        const int top = r.s(k + 1), bottom = r.s(k + 2);
        // An odd edge count or missing words end the scan loop, and the region is then cleared.
        if (count % 2 != 0 || !r.has(k + 3 + count + 1)) {
            o.valid = false;
            break;
        }
        for (std::int64_t i = 0; i < count; i += 2) {
            const int left = r.s(k + 3 + i), right = r.s(k + 4 + i);
            if (right > left && bottom > top)
                o.region.rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
        }
        if (o.region.rects.size() > static_cast<size_t>(maxRects))
            o.valid = false;
        k += 3 + count + 1;
    }
    if (!o.valid)
        o.region.rects.clear();
    // This count is also reported for a damaged region, and `createRegion` spends it as work. If
    // the first scan fails, it stays 11.
    o.wordsRead = k;
    return o;
}

PolyPolyRecord PolyPolyRecord::read(const Params& r) {
    PolyPolyRecord o{r, r.u(0), 0, false};
    // Word 0 gives the polygon count and the next words their sizes.
    if (!r.has(1 + o.polygons)) {
        o.polygons = 0; // not even the polygons' sizes
        return o;
    }
    for (std::int64_t i = 0; i < o.polygons; ++i)
        o.points += r.u(1 + i);
    // The record is valid only when every point's two words, x and y, follow the sizes.
    o.valid = r.has(1 + o.polygons + 2 * o.points);
    return o;
}

namespace {

// A blit's rectangles are stored backwards: height, width, y, x from the word `at` on.
void readDestination(const Params& r, int at, BlitRecord* o) {
    o->height = r.s(at);
    o->width = r.s(at + 1);
    o->y = r.s(at + 2);
    o->x = r.s(at + 3);
}

void readSource(const Params& r, int at, BlitRecord* o) {
    o->srcHeight = r.s(at);
    o->srcWidth = r.s(at + 1);
    o->srcY = r.s(at + 2);
    o->srcX = r.s(at + 3);
}

// The bitmap that follows a blit's words, when the record holds them all.
void readBitmap(const Params& r, int words, BlitRecord* o) {
    // The bitmap is every byte after the blit's fixed words.
    o->valid = r.has(words);
    o->hasBitmap = true;
    if (o->valid)
        o->dib = QByteArrayView(r.data() + 2 * words, r.size() - 2 * words);
}

} // namespace

BlitRecord BlitRecord::readPatBlt(const Params& r) {
    BlitRecord o;
    // The raster operation is a 32-bit value spread over words 0 and 1.
    o.rop = r.u32At(0);
    readDestination(r, 2, &o);
    return o;
}

BlitRecord BlitRecord::readBitBlt(const Params& r) {
    BlitRecord o;
    o.rop = r.u32At(0);
    if (r.words() == 9) { // no bitmap: the brush fills the destination
        readDestination(r, 5, &o);
        return o;
    }
    readBitmap(r, 8, &o);
    readDestination(r, 4, &o);
    // A BitBlt copies without stretching, so the source takes the destination's size, with its x
    // at word 3 and y at word 2.
    o.srcWidth = o.width;
    o.srcHeight = o.height;
    o.srcX = r.s(3);
    o.srcY = r.s(2);
    return o;
}

BlitRecord BlitRecord::readStretchBlt(const Params& r) {
    BlitRecord o;
    o.rop = r.u32At(0);
    if (r.words() == 11) { // no bitmap: the brush fills the destination
        readDestination(r, 7, &o);
        return o;
    }
    readBitmap(r, 10, &o);
    readDestination(r, 6, &o);
    readSource(r, 2, &o);
    return o;
}

BlitRecord BlitRecord::readStretchDib(const Params& r) {
    BlitRecord o;
    o.rop = r.u32At(0);
    readBitmap(r, 11, &o);
    // The source rectangle is counted from the bitmap's bottom row; `drawBitmap` turns it over.
    o.fromBottom = true;
    o.paletteIndexes = r.u(2) == kDibPalColours;
    readDestination(r, 7, &o);
    readSource(r, 3, &o);
    return o;
}

TextRecord TextRecord::readTextOut(const Params& r) {
    TextRecord o;
    o.length = r.u(0);
    // The characters are padded to whole words. A length of 5 takes 3 words, putting y at word 4
    // and x at word 5.
    const std::int64_t padded = (o.length + 1) / 2;
    o.valid = r.has(1 + padded + 2);
    o.bytes = r.data() + 2;
    o.y = r.s(1 + padded);
    o.x = r.s(2 + padded);
    return o;
}

TextRecord TextRecord::readExtTextOut(const Params& r) {
    TextRecord o;
    o.y = r.s(0);
    o.x = r.s(1);
    o.length = r.u(2);
    o.options = static_cast<int>(r.u(3));
    std::int64_t k = 4;
    // The clipping or opaque box is stored only when the options ask for it, and it shifts the
    // text by 4 words.
    if (o.hasBox()) {
        o.box = {r.s(4), r.s(5), r.s(6), r.s(7)};
        k += 4;
    }
    o.valid = r.has(k + (o.length + 1) / 2);
    if (!o.valid)
        return o;
    o.bytes = r.data() + 2 * k;
    k += (o.length + 1) / 2;
    // The spacing is kept only when one word per character follows the text; otherwise it stays
    // empty.
    if (r.has(k + o.length))
        o.spacing = Params(r.data() + 2 * k, 2 * o.length);
    return o;
}

} // namespace tk::wmf
