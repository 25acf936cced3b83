// picture_files.h: writes small bitmap and metafile files byte by byte, for the picture tests,
// the picture benchmark and the fuzzing seed corpus.
#pragma once

#include "pictures/little_endian.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace picfiles {

using le::put16;
using le::put32;
using le::put8;

// Colours are 0xRRGGBB; rows top first.
using Grid = std::vector<std::vector<std::uint32_t>>;

enum class Kind {
    Bits1,
    Bits4,
    Bits8,
    Rle4,
    Rle8,
    Bits16,      // 5-5-5, no masks
    Bits16Masks, // 5-6-5 bit fields
    Bits24,
    Bits32,
    Bits32Masks,
};

struct Variant {
    Kind kind = Kind::Bits24;
    int headerSize = 40; // 12, 40, 108 or 124
    bool topDown = false;
};

inline int bitsOf(Kind k) {
    switch (k) {
    case Kind::Bits1:
        return 1;
    case Kind::Bits4:
    case Kind::Rle4:
        return 4;
    case Kind::Bits8:
    case Kind::Rle8:
        return 8;
    case Kind::Bits16:
    case Kind::Bits16Masks:
        return 16;
    case Kind::Bits24:
        return 24;
    default:
        return 32;
    }
}

// The bitmap as stored after a file header (and inside metafile records): header, masks,
// colour table and pixels. Run length variants store each row as plain runs.
inline std::string dibBytes(const Grid& g, Variant v, int* pixelsAt = nullptr) {
    const int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size());
    const int bits = bitsOf(v.kind);
    const bool masks = v.kind == Kind::Bits16Masks || v.kind == Kind::Bits32Masks;
    const int compression = v.kind == Kind::Rle8 ? 1 : v.kind == Kind::Rle4 ? 2 : masks ? 3 : 0;
    std::vector<std::uint32_t> palette;
    if (bits <= 8)
        for (const auto& row : g)
            for (auto c : row)
                if (std::find(palette.begin(), palette.end(), c) == palette.end())
                    palette.push_back(c);
    auto index = [&](std::uint32_t c) {
        return static_cast<std::uint32_t>(std::find(palette.begin(), palette.end(), c) -
                                          palette.begin());
    };
    std::string s;
    put32(s, static_cast<std::uint32_t>(v.headerSize));
    if (v.headerSize == 12) {
        put16(s, static_cast<std::uint32_t>(w));
        put16(s, static_cast<std::uint32_t>(h));
        put16(s, 1);
        put16(s, static_cast<std::uint32_t>(bits));
    } else {
        put32(s, static_cast<std::uint32_t>(w));
        put32(s, static_cast<std::uint32_t>(v.topDown ? -h : h));
        put16(s, 1);
        put16(s, static_cast<std::uint32_t>(bits));
        put32(s, static_cast<std::uint32_t>(compression));
        put32(s, 0); // image size
        put32(s, 2835);
        put32(s, 2835);
        put32(s, static_cast<std::uint32_t>(palette.size()));
        put32(s, 0);
        std::uint32_t r = 0, gm = 0, b = 0;
        if (v.kind == Kind::Bits16Masks)
            r = 0xF800, gm = 0x07E0, b = 0x001F;
        else if (bits == 32)
            r = 0xFF0000, gm = 0xFF00, b = 0xFF;
        else if (bits == 16)
            r = 0x7C00, gm = 0x03E0, b = 0x001F;
        if (v.headerSize > 40) {
            put32(s, r);
            put32(s, gm);
            put32(s, b);
            put32(s, 0); // no alpha
            while (static_cast<int>(s.size()) < v.headerSize)
                put8(s, 0);
        } else if (masks) {
            put32(s, r);
            put32(s, gm);
            put32(s, b);
        }
    }
    if (v.headerSize == 12 && bits <= 8) // no count in the old header: the table is full
        palette.resize(static_cast<size_t>(1) << bits, 0);
    for (auto c : palette) {
        put8(s, c & 0xff);
        put8(s, (c >> 8) & 0xff);
        put8(s, (c >> 16) & 0xff);
        if (v.headerSize != 12)
            put8(s, 0);
    }
    if (pixelsAt)
        *pixelsAt = static_cast<int>(s.size());
    for (int i = 0; i < h; ++i) {
        const auto& row = g[static_cast<size_t>(v.topDown ? i : h - 1 - i)];
        if (v.kind == Kind::Rle8 || v.kind == Kind::Rle4) {
            for (int x = 0; x < w; ++x) {
                put8(s, 1); // a run of one pixel
                const std::uint32_t k = index(row[static_cast<size_t>(x)]);
                put8(s, v.kind == Kind::Rle8 ? k : (k << 4 | k));
            }
            put16(s, 0); // end of line
            continue;
        }
        std::string line;
        std::uint32_t acc = 0;
        int nbits = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = row[static_cast<size_t>(x)];
            const std::uint32_t r8 = c >> 16, g8 = (c >> 8) & 0xff, b8 = c & 0xff;
            switch (v.kind) {
            case Kind::Bits1:
            case Kind::Bits4:
            case Kind::Bits8:
                acc = acc << bits | index(c);
                nbits += bits;
                if (nbits == 8) {
                    put8(line, acc);
                    acc = 0;
                    nbits = 0;
                }
                break;
            case Kind::Bits16:
                put16(line, (r8 >> 3) << 10 | (g8 >> 3) << 5 | b8 >> 3);
                break;
            case Kind::Bits16Masks:
                put16(line, (r8 >> 3) << 11 | (g8 >> 2) << 5 | b8 >> 3);
                break;
            case Kind::Bits24:
                put8(line, b8);
                put8(line, g8);
                put8(line, r8);
                break;
            default:
                put32(line, c);
                break;
            }
        }
        if (nbits)
            put8(line, acc << (8 - nbits));
        while (line.size() % 4)
            put8(line, 0);
        s += line;
    }
    if (v.kind == Kind::Rle8 || v.kind == Kind::Rle4)
        put16(s, 0x0100); // end of picture
    return s;
}

// A .bmp file: the 14-byte file header in front of the bitmap.
inline std::string bmpFromDib(const std::string& dib, int pixelsAt) {
    std::string s = "BM";
    put32(s, static_cast<std::uint32_t>(14 + dib.size()));
    put32(s, 0);
    put32(s, static_cast<std::uint32_t>(14 + pixelsAt));
    return s + dib;
}
inline std::string bmpFile(const Grid& g, Variant v) {
    int at = 0;
    const std::string dib = dibBytes(g, v, &at);
    return bmpFromDib(dib, at);
}

// Raw pixel values (indexes, or pixels as stored at 16, 24 and 32 bits), rows top first,
// packed as the format stores them: most significant bits first below 8 bits, little-endian
// above, each row padded to 4 bytes; bottom row first unless `topDown`.
inline std::string packRows(const Grid& values, int bits, bool topDown) {
    const size_t h = values.size();
    std::string s;
    for (size_t i = 0; i < h; ++i) {
        const auto& row = values[topDown ? i : h - 1 - i];
        std::string line;
        std::uint32_t acc = 0;
        int nbits = 0;
        for (std::uint32_t v : row) {
            if (bits < 8) {
                acc = acc << bits | v;
                nbits += bits;
                if (nbits == 8) {
                    put8(line, acc);
                    acc = nbits = 0;
                }
            } else {
                for (int b = 0; b < bits; b += 8)
                    put8(line, v >> b);
            }
        }
        if (nbits)
            put8(line, acc << (8 - nbits));
        while (line.size() % 4)
            put8(line, 0);
        s += line;
    }
    return s;
}

// A bitmap file written field by field, for any header, depth and compression.
struct RawBitmap {
    int headerSize = 40;       // 12 (core), 16 to 64 (OS/2 2.x), 40, 52, 56, 108 or 124
    int width = 1, height = 1; // the height as stored: negative for top-down
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> masks = {}; // after a 40-byte header, else inside the header
    std::vector<std::uint32_t> table = {}; // 0xRRGGBB; 3 bytes an entry with the core header
    int gap = 0;                           // bytes between the table and the pixels
    std::string pixels = {};               // the pixel data as stored

    std::string dib() const {
        std::string s;
        put32(s, static_cast<std::uint32_t>(headerSize));
        if (headerSize == 12) {
            put16(s, static_cast<std::uint32_t>(width));
            put16(s, static_cast<std::uint32_t>(height));
            put16(s, 1);
            put16(s, static_cast<std::uint32_t>(bits));
        } else {
            for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height)})
                put32(s, v);
            put16(s, 1);
            put16(s, static_cast<std::uint32_t>(bits));
            for (std::uint32_t v :
                 {compression, std::uint32_t(pixels.size()), 2835u, 2835u, clrUsed, 0u})
                put32(s, v);
            if (headerSize > 40)
                for (std::uint32_t m : masks)
                    put32(s, m);
            while (static_cast<int>(s.size()) < headerSize)
                put8(s, 0);
            s.resize(static_cast<size_t>(headerSize)); // a short OS/2 header stops anywhere
            if (headerSize == 40)
                for (std::uint32_t m : masks)
                    put32(s, m);
        }
        for (std::uint32_t c : table) {
            put8(s, c);
            put8(s, c >> 8);
            put8(s, c >> 16);
            if (headerSize != 12)
                put8(s, 0);
        }
        return s + std::string(static_cast<size_t>(gap), '\x55');
    }
    std::string file() const {
        const std::string d = dib();
        std::string s = "BM";
        put32(s, static_cast<std::uint32_t>(14 + d.size() + pixels.size()));
        put32(s, 0);
        put32(s, static_cast<std::uint32_t>(14 + d.size()));
        return s + d + pixels;
    }
};

// `b` holding `values` (raw, rows top first, as packRows takes them) as its pixels, its size
// theirs, stored top-down when `topDown` says.
inline RawBitmap withPixels(RawBitmap b, const Grid& values, bool topDown) {
    const int h = static_cast<int>(values.size());
    b.width = static_cast<int>(values[0].size());
    b.height = topDown ? -h : h;
    b.pixels = packRows(values, b.bits, topDown);
    return b;
}

// An image written by Qt's writer for `format` ("png", "jpeg"), at its default quality unless
// `quality` says.
inline std::string encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return out.toStdString();
}

// A `w` x `h` bitmap whose pixels are a whole JPEG (compression 4) or PNG (5) stream.
inline RawBitmap embeddedBitmap(int w, int h, std::uint32_t compression,
                                const std::string& stream) {
    RawBitmap b;
    b.width = w;
    b.height = h;
    b.bits = 0;
    b.compression = compression;
    b.pixels = stream;
    return b;
}

// A metafile assembled record by record; parameters are 16-bit words in file order.
class Wmf {
  public:
    Wmf& rec(std::uint16_t function, std::initializer_list<int> words) {
        std::string p;
        for (int w : words)
            put16(p, static_cast<std::uint32_t>(w));
        return raw(function, p);
    }
    Wmf& raw(std::uint16_t function, const std::string& params) {
        std::string p = params;
        if (p.size() % 2)
            p.push_back('\0');
        put32(body_, static_cast<std::uint32_t>(3 + p.size() / 2));
        put16(body_, function);
        body_ += p;
        ++records_;
        maxWords_ =
            std::max<std::uint32_t>(maxWords_, static_cast<std::uint32_t>(3 + p.size() / 2));
        return *this;
    }
    // A record with a bitmap after its words.
    Wmf& withDib(std::uint16_t function, std::initializer_list<int> words, const std::string& dib) {
        std::string p;
        for (int w : words)
            put16(p, static_cast<std::uint32_t>(w));
        return raw(function, p + dib);
    }
    // Without the placeable header when inch is 0.
    std::string file(int inch = 0, int left = 0, int top = 0, int right = 0, int bottom = 0,
                     int objects = 16, bool withEnd = true) const {
        std::string s;
        if (inch) {
            put32(s, 0x9AC6CDD7u);
            put16(s, 0);
            put16(s, static_cast<std::uint32_t>(left));
            put16(s, static_cast<std::uint32_t>(top));
            put16(s, static_cast<std::uint32_t>(right));
            put16(s, static_cast<std::uint32_t>(bottom));
            put16(s, static_cast<std::uint32_t>(inch));
            put32(s, 0);
            std::uint32_t sum = 0;
            for (size_t i = 0; i < 20; i += 2)
                sum ^= static_cast<std::uint8_t>(s[i]) | static_cast<std::uint8_t>(s[i + 1]) << 8;
            put16(s, sum);
        }
        std::string body = body_;
        if (withEnd) {
            put32(body, 3);
            put16(body, 0);
        }
        put16(s, 1);
        put16(s, 9);
        put16(s, 0x0300);
        put32(s, static_cast<std::uint32_t>(9 + body.size() / 2));
        put16(s, static_cast<std::uint32_t>(objects));
        put32(s, maxWords_);
        put16(s, 0);
        return s + body;
    }

  private:
    std::string body_;
    int records_ = 0;
    std::uint32_t maxWords_ = 3;
};

// Record functions the tests and the corpus use.
namespace fn {
enum : std::uint16_t {
    SaveDC = 0x001E,
    RealizePalette = 0x0035,
    SetPalEntries = 0x0037,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    RestoreDC = 0x0127,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};
} // namespace fn

inline int lo(std::uint32_t v) {
    return static_cast<int>(v & 0xffff);
}
inline int hi(std::uint32_t v) {
    return static_cast<int>(v >> 16);
}

// Convenience records.
inline Wmf& solidBrush(Wmf& w, std::uint32_t rgb) {
    const std::uint32_t ref = (rgb >> 16) | (rgb & 0xff00) | (rgb & 0xff) << 16;
    return w.rec(fn::CreateBrushIndirect, {0, lo(ref), hi(ref), 0});
}
// A TEXTOUT record's parameters: the count, the bytes padded to a word, then y and x.
inline std::string textOutParams(const std::string& bytes, int x, int y) {
    std::string text;
    put16(text, static_cast<std::uint32_t>(bytes.size()));
    text += bytes;
    if (text.size() % 2)
        text.push_back('\0');
    put16(text, static_cast<std::uint32_t>(y));
    put16(text, static_cast<std::uint32_t>(x));
    return text;
}
// A CREATEFONTINDIRECT record's parameters: the height (negative, the characters' own; positive,
// their cell's), the weight and the character set, then the face's name ended by a zero.
inline std::string fontParams(int height, const char* face, int charset = 0, int weight = 400) {
    std::string font;
    for (int v : {height, 0, 0, 0, weight, 0, charset << 8, 0, 0})
        put16(font, static_cast<std::uint32_t>(v));
    font += face;
    font.push_back('\0');
    return font;
}
inline Wmf& pen(Wmf& w, int style, int width, std::uint32_t rgb) {
    const std::uint32_t ref = (rgb >> 16) | (rgb & 0xff00) | (rgb & 0xff) << 16;
    return w.rec(fn::CreatePenIndirect, {style, width, 0, lo(ref), hi(ref)});
}
inline std::uint32_t colorRef(std::uint32_t rgb) {
    return (rgb >> 16) | (rgb & 0xff00) | (rgb & 0xff) << 16;
}

// A player's drawing: a placeable metafile of `w` x `h` pixels (1440 units an inch, so 15 units
// a pixel; at most 2184 pixels a side) holding n x n blocks of colour(col, row) (0xRRGGBB), a
// black line from the top left corner to two thirds down the right side, a slope no square of
// pixels follows, and below it the word "Taquin" in black, a fifth of the height high, its top
// two thirds down.
template <class Colour> std::string sketch(int w, int h, int n, Colour colour) {
    Wmf m;
    m.rec(fn::SetWindowOrg, {0, 0}).rec(fn::SetWindowExt, {15 * h, 15 * w});
    pen(m, 5, 0, 0).rec(fn::SelectObject, {0}); // blocks without an outline
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            solidBrush(m, colour(col, row)).rec(fn::SelectObject, {1});
            m.rec(fn::Rectangle, {15 * h * (row + 1) / n, 15 * w * (col + 1) / n, 15 * h * row / n,
                                  15 * w * col / n});
            m.rec(fn::DeleteObject, {1});
        }
    pen(m, 0, 0, 0).rec(fn::SelectObject, {1});
    m.rec(fn::MoveTo, {0, 0}).rec(fn::LineTo, {15 * h * 2 / 3, 15 * w});
    m.raw(fn::CreateFontIndirect, fontParams(-3 * h, "Arial", 0, 700)).rec(fn::SelectObject, {2});
    m.rec(fn::SetBkMode, {1});
    m.raw(fn::TextOut, textOutParams("Taquin", 15 * w / 10, 15 * h * 2 / 3));
    return m.file(1440, 0, 0, 15 * w, 15 * h);
}

} // namespace picfiles
