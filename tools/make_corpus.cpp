// make_corpus.cpp: writes the fuzzers' seed files: a bitmap of each layout and metafiles that
// use each record the player knows. Usage: make_corpus [directory, default fuzz/corpus].
#include "picture_files.h"

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace picfiles;

namespace {

// Six pixel values, each within 24 bits, used as grid cells and as brush and pen colours. raw()
// masks 24-bit cells to 24 bits, which leaves these unchanged.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000,
                        Y = 0xFFFF00;

// Truncates any file already there. Checking the stream after the write catches both a failed open
// and a failed write. Callers combine the results with &=, so every file is still tried, and one
// failure only makes the exit status 1.
bool write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_corpus: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Makes one put16 call for each value, in order, to build the parameter bodies handed to Wmf::raw.
std::string le16(std::initializer_list<int> words) {
    std::string s;
    for (int w : words)
        put16(s, static_cast<std::uint32_t>(w));
    return s;
}

// The layouts the grid writer does not make: OS/2 2.x headers, 2 bits, odd masks, the 52 and
// 56-byte headers, long colour tables, gaps before the pixels, JPEG and PNG inside.
bool writeRawBitmaps(const std::filesystem::path& dir) {
    // The indexes stay within 0 to 3, so they fit the 2-bit layouts. The values mix full 32-bit
    // patterns, which raw() cuts down to each depth.
    const Grid indexes = {{0, 1, 2, 3, 0}, {3, 2, 1, 0, 1}, {1, 1, 3, 3, 2}};
    const Grid values = {{0xFFFFFFFF, 0x12345678, 0, 0x80808080, 0x3FF003FF},
                         {0x0000FFFF, 0xA5A5A5A5, 0x7FFFFFFF, 0x00000001, 0xC0FFEE00},
                         {0x11111111, 0x22222222, 0x44444444, 0x88888888, 0xFFFF0000}};
    const std::vector<std::uint32_t> four = {R, G, B, Y};
    // Masks every cell to the depth before writing: up to 8 bits keeps (1 << bits) - 1, so 2 bits
    // keeps 3; 16 keeps 0xFFFF; 24 keeps 0xFFFFFF; 32 keeps all. At 24 bits, 0x12345678 becomes
    // 0x345678. Fields not named in the initializer keep their defaults.
    auto raw = [&](int header, int bits, std::uint32_t compression,
                   std::vector<std::uint32_t> masks, std::vector<std::uint32_t> table,
                   const Grid& g, bool topDown = false) {
        Grid cut = g;
        if (bits < 32)
            for (auto& row : cut)
                for (auto& v : row)
                    v &= bits <= 8 ? (1u << bits) - 1 : bits == 16 ? 0xFFFF : 0xFFFFFF;
        return withPixels({.headerSize = header,
                           .bits = bits,
                           .compression = compression,
                           .masks = std::move(masks),
                           .table = std::move(table)},
                          cut, topDown);
    };
    // A 5 x 3 gradient, with red 50 per column up to 200 and green 80 per row up to 160. It is
    // encoded in the given format and wrapped with the compression code passed alongside it.
    auto embedded = [](const char* format, std::uint32_t compression) {
        QImage image(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, qRgb(50 * x, 80 * y, 200));
        return embeddedBitmap(5, 3, compression, encoded(image, format));
    };
    // Built from a 1 x 1 grid only to get the header and table. The pixels are then replaced with
    // hand-written run-length bytes, and the size is set to match them.
    RawBitmap os2Rle = raw(20, 8, 1, {}, four, {{0}});
    os2Rle.pixels.clear();
    for (int d : {0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 6, 2, 0, 1})
        put8(os2Rle.pixels, static_cast<std::uint32_t>(d));
    os2Rle.width = 4;
    os2Rle.height = 2;
    // Gives 300 table entries with clrUsed saying so, more than an 8-bit index can reach.
    RawBitmap longTable = raw(40, 8, 0, {}, std::vector<std::uint32_t>(300, G), indexes);
    longTable.clrUsed = 300;
    // A 108-byte header followed by 10 bytes between the header data and the pixels.
    RawBitmap gap = raw(108, 24, 0, {}, four, values);
    gap.gap = 10;
    const struct {
        const char* name;
        RawBitmap b;
    } files[] = {
        {"os2-16-8bit", raw(16, 8, 0, {}, four, indexes)},
        {"os2-20-rle8", os2Rle},
        {"os2-64-4bit", raw(64, 4, 0, {}, {R, G, B}, indexes)},
        {"os2-64-24bit", raw(64, 24, 0, {}, {}, values)},
        {"2bit", raw(40, 2, 0, {}, four, indexes)},
        {"2bit-topdown", raw(40, 2, 0, {}, four, indexes, true)},
        {"core-2bit", raw(12, 2, 0, {}, four, indexes)},
        {"8bit-300-colours", longTable},
        {"16bit-fields-4-7-5", raw(40, 16, 3, {0xF000, 0x0FE0, 0x001F}, {}, values)},
        {"32bit-fields-10bit", raw(40, 32, 3, {0x3FF00000, 0xFFC00, 0x3FF}, {}, values)},
        {"32bit-fields-32-1-16", raw(40, 32, 3, {0xFFFFFFFF, 1, 0xFFFF0000}, {}, values)},
        {"32bit-alpha-fields", raw(40, 32, 6, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, {}, values)},
        {"v2-32bit-fields", raw(52, 32, 3, {0xFF, 0xFF00, 0xFF0000}, {}, values)},
        {"v3-16bit-alpha-fields", raw(56, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, {}, values)},
        {"v4-24bit-table-gap", gap},
        {"v5-8bit", raw(124, 8, 0, {}, four, indexes)},
        {"png-inside", embedded("png", 5)},
        {"jpeg-inside", embedded("jpeg", 4)},
    };
    bool ok = true;
    for (const auto& f : files)
        ok &= write(dir / (std::string(f.name) + ".bmp"), f.b.file());
    return ok;
}

} // namespace

// Without an argument the corpus goes to fuzz/corpus under the current directory.
// create_directories throws on failure rather than returning false, so these two calls do not feed
// ok.
int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "fuzz/corpus";
    const auto bmpDir = root / "bmp", wmfDir = root / "wmf";
    std::filesystem::create_directories(bmpDir);
    std::filesystem::create_directories(wmfDir);
    bool ok = true;

    // Both grids are 3 rows of 5. twoColours holds only two values, so it can be stored at 1 bit.
    const Grid colours = {{R, G, B, W, K}, {Y, K, W, B, G}, {G, R, Y, R, W}};
    const Grid twoColours = {{K, W, W, K, W}, {W, K, K, W, K}, {W, W, K, K, K}};
    // The second value is 40, 12, 108 or 124, matching the plain, core, v4 and v5 names. The flag
    // is true only for the -topdown names.
    const struct {
        const char* name;
        Variant v;
    } bitmaps[] = {
        {"1bit", {Kind::Bits1, 40, false}},
        {"4bit", {Kind::Bits4, 40, false}},
        {"8bit", {Kind::Bits8, 40, false}},
        {"rle4", {Kind::Rle4, 40, false}},
        {"rle8", {Kind::Rle8, 40, false}},
        {"16bit", {Kind::Bits16, 40, false}},
        {"16bit-fields", {Kind::Bits16Masks, 40, false}},
        {"24bit", {Kind::Bits24, 40, false}},
        {"32bit", {Kind::Bits32, 40, false}},
        {"32bit-fields", {Kind::Bits32Masks, 40, false}},
        {"24bit-topdown", {Kind::Bits24, 40, true}},
        {"8bit-topdown", {Kind::Bits8, 40, true}},
        {"core-1bit", {Kind::Bits1, 12, false}},
        {"core-8bit", {Kind::Bits8, 12, false}},
        {"core-24bit", {Kind::Bits24, 12, false}},
        {"v4-24bit", {Kind::Bits24, 108, false}},
        {"v5-32bit-fields", {Kind::Bits32Masks, 124, false}},
        {"v5-16bit-fields", {Kind::Bits16Masks, 124, false}},
    };
    for (const auto& b : bitmaps)
        ok &= write(bmpDir / (std::string(b.name) + ".bmp"),
                    bmpFile(b.v.kind == Kind::Bits1 ? twoColours : colours, b.v));
    {
        // Run length data with a delta, an end of line and an early end of picture.
        std::string dib;
        for (std::uint32_t v : {40u, 4u, 3u})
            put32(dib, v);
        put16(dib, 1);
        put16(dib, 8);
        for (std::uint32_t v : {1u, 10u, 0u, 0u, 2u, 0u, 0u, 0xFF0000u})
            put32(dib, v);
        // Fixed header writes always come to 3 x 4 + 2 x 2 + 8 x 4 = 48 bytes. So at is 48, the
        // offset bmpFromDib is given for where the pixel bytes start.
        const int at = static_cast<int>(dib.size());
        for (int d : {2, 1, 0, 2, 1, 1, 1, 1, 0, 0, 0, 1})
            put8(dib, static_cast<std::uint32_t>(d));
        ok &= write(bmpDir / "rle8-gaps.bmp", bmpFromDib(dib, at));
    }
    ok &= writeRawBitmaps(bmpDir);

    // Metafiles: each drawn in a frame of 1000 x 1000 units at 1000 units an inch, and again
    // without the placeable header.
    const std::string checker = dibBytes({{R, B}, {B, R}}, {Kind::Bits24, 40, false});
    const std::string checker8 = dibBytes({{R, B, G}, {B, R, Y}}, {Kind::Rle8, 40, false});
    std::string font = fontParams(-200, "Arial", 0, 700);
    std::string text = le16({5}) + std::string("Taquin", 6) + le16({100, 100});
    // std::string("Image", 6) copies the five letters plus the terminating NUL, giving an even
    // byte count, as the charsets loop below ensures by padding.
    std::string ext = le16({500, 500, 5, 6, 0, 0, 900, 900}) + std::string("Image", 6) +
                      le16({100, 100, 100, 100, 100});
    std::string palette = le16({0x300, 2});
    put32(palette, 0x0000FF00);
    put32(palette, 0x00FF0000);
    const std::string region = le16({0, 6, 0, 0, 34, 1, 0, 0, 0, 500, 500, 2, 0, 500, 0, 500, 2});
    // Each draw function captures the byte strings it needs by value. It is called twice per file,
    // once for each writer, and adds the same records both times.
    const struct {
        const char* name;
        std::function<void(Wmf&)> draw;
    } metafiles[] = {
        {"shapes",
         [](Wmf& w) {
             // Object indexes given to SelectObject follow the order the objects are created in
             // this record list, starting at 0.
             solidBrush(w, G).rec(fn::SelectObject, {0});
             pen(w, 0, 20, B).rec(fn::SelectObject, {1});
             w.rec(fn::Rectangle, {400, 400, 100, 100});
             w.rec(fn::Ellipse, {900, 900, 500, 500});
             w.rec(fn::RoundRect, {100, 100, 900, 400, 500, 100});
         }},
        {"arcs",
         [](Wmf& w) {
             solidBrush(w, Y).rec(fn::SelectObject, {0});
             w.rec(fn::Pie, {0, 500, 500, 1000, 1000, 1000, 0, 0});
             w.rec(fn::Chord, {1000, 500, 500, 0, 1000, 1000, 0, 0});
             w.rec(fn::Arc, {500, 1000, 500, 0, 800, 800, 200, 200});
         }},
        {"lines",
         [](Wmf& w) {
             pen(w, 0x2201, 30, R).rec(fn::SelectObject, {0});
             w.rec(fn::MoveTo, {100, 100}).rec(fn::LineTo, {900, 900});
             w.rec(fn::Polyline, {3, 0, 0, 500, 1000, 1000, 0});
             w.rec(fn::Polygon, {4, 100, 100, 900, 100, 900, 900, 100, 900});
             w.rec(fn::SetPolyFillMode, {2});
             w.rec(fn::PolyPolygon,
                   {2, 3, 3, 0, 0, 1000, 0, 0, 1000, 200, 200, 600, 200, 200, 600});
         }},
        {"state",
         [](Wmf& w) {
             w.rec(fn::SaveDC, {});
             w.rec(fn::SetBkMode, {1}).rec(fn::SetBkColor, {0x00FF, 0});
             w.rec(fn::SetRop2, {7});
             w.rec(fn::SetViewportOrg, {10, 10}).rec(fn::SetViewportExt, {50, 50});
             w.rec(fn::OffsetWindowOrg, {5, 5}).rec(fn::ScaleWindowExt, {2, 1, 2, 1});
             w.rec(fn::Rectangle, {500, 500, 0, 0});
             // -1 & 0xFFFF is 65535, the 16-bit pattern of -1, so the word written reads back as
             // -1.
             w.rec(fn::RestoreDC, {-1 & 0xFFFF});
             w.rec(fn::SetMapMode, {6});
             w.rec(fn::Rectangle, {-500, 500, 0, 0});
         }},
        {"brushes",
         [checker](Wmf& w) {
             w.rec(fn::CreateBrushIndirect, {2, 0, 0, 5}).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 500, 500, 0, 0});
             w.withDib(fn::DibCreatePatternBrush, {5, 0}, checker).rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0049, 0x005A, 500, 500, 500, 500});
             w.rec(fn::DibBitBlt, {0x0021, 0x00F0, 0, 0, 0, 200, 200, 0, 800});
             w.rec(fn::DibStretchBlt, {0x0021, 0x00F0, 0, 0, 0, 0, 0, 200, 200, 800, 0});
             w.rec(fn::DeleteObject, {0});
         }},
        {"bitmaps",
         [checker, checker8](Wmf& w) {
             w.withDib(fn::StretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 500, 0, 0}, checker);
             w.withDib(fn::DibStretchBlt, {0x0020, 0x00CC, 2, 3, 0, 0, 500, 500, 500, 500},
                       checker8);
             w.withDib(fn::DibBitBlt, {0x0020, 0x00CC, 0, 0, 2, 2, 900, 0}, checker);
         }},
        {"clip",
         [region](Wmf& w) {
             w.rec(fn::IntersectClipRect, {1000, 500, 0, 0});
             w.rec(fn::ExcludeClipRect, {300, 300, 0, 0});
             w.raw(fn::CreateRegion, region).rec(fn::SelectClipRegion, {0});
             solidBrush(w, R).rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         }},
        {"text",
         [font, text, ext](Wmf& w) {
             w.raw(fn::CreateFontIndirect, font).rec(fn::SelectObject, {0});
             w.rec(fn::SetTextColor, {0xFF, 0}).rec(fn::SetTextAlign, {24});
             w.raw(fn::TextOut, text);
             w.rec(fn::SetTextAlign, {6 | 1});
             w.raw(fn::ExtTextOut, ext);
         }},
        {"palette",
         [palette](Wmf& w) {
             w.raw(fn::CreatePalette, palette).rec(fn::SelectPalette, {0});
             w.rec(fn::RealizePalette, {});
             // The length 8 is given so the embedded NUL bytes are kept in the string.
             w.raw(fn::SetPalEntries, std::string("\0\0\1\0\x10\x20\x30\0", 8));
             w.rec(fn::CreateBrushIndirect, {0, 1, 0x0100, 0}).rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         }},
        {"skipped",
         [](Wmf& w) {
             w.raw(fn::Escape, std::string("\x0f\x00\x04\x00junk", 8));
             // 0x0999 has no fn name. It is written with three parameter words as a record the
             // reader does not know.
             w.rec(0x0999, {1, 2, 3});
         }},
        {"background",
         [font, text, ext](Wmf& w) {
             w.rec(fn::SetBkColor, {0x00FF, 0x0000});
             w.rec(fn::CreateBrushIndirect, {2, 0, 0, 3}).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 500, 500, 0, 0});
             w.raw(fn::CreateFontIndirect, font).rec(fn::SelectObject, {1});
             w.rec(fn::SetBkMode, {1});
             w.raw(fn::TextOut, text);
             w.rec(fn::SetBkMode, {2});
             w.raw(fn::ExtTextOut, ext);
             pen(w, 2, 0, B).rec(fn::SelectObject, {2});
             w.rec(fn::MoveTo, {800, 0}).rec(fn::LineTo, {800, 1000});
         }},
        {"charsets",
         [](Wmf& w) {
             // One font a character set, then the symbol fonts; the last text spaced by byte.
             const struct {
                 int charset;
                 const char* face;
                 std::string bytes;
             } texts[] = {{204, "Arial", "\xCF\xF0\xE8"},
                          {238, "Arial", "\xB9\xE8"},
                          {128, "MS Mincho",
                           "\x82\xA0"
                           "A\x83"},
                          {129, "Gulim", "\xB0\xA1"},
                          {130, "Batang", "\x88\x61"},
                          {134, "SimSun", "\xC4\xE3"},
                          {136, "MingLiU", "\xA4\xA4"},
                          {161, "Arial", "\xE1\xE2"},
                          {177, "Arial", "\xE0"},
                          {222, "Tahoma", "\xA1"},
                          {255, "Terminal", "\x82\xC4"},
                          {2, "Symbol", "a\xB3"},
                          {2, "Wingdings", "J\xFC"},
                          {2, "MT Extra", "lh"}};
             int y = 0;
             for (const auto& t : texts) {
                 w.raw(fn::CreateFontIndirect, fontParams(-80, t.face, t.charset))
                     .rec(fn::SelectObject, {0});
                 // The count word is 2 bytes, so the body's parity follows the text length. A
                 // 3-byte text gives 5 bytes, padded to 6 before the two position words are added.
                 std::string out = le16({static_cast<int>(t.bytes.size())}) + t.bytes;
                 if (out.size() % 2)
                     out.push_back('\0');
                 w.raw(fn::TextOut, out + le16({y, 10}));
                 w.rec(fn::DeleteObject, {0});
                 y += 70;
             }
             w.raw(fn::CreateFontIndirect, fontParams(-80, "Arial", 128))
                 .rec(fn::SelectObject, {0});
             // The string holds an embedded NUL, which the explicit length of 4 keeps.
             w.raw(fn::ExtTextOut,
                   le16({990, 10, 3, 0}) + std::string("\x82\xA0I\0", 4) + le16({50, 50, 0}));
         }},
    };
    // The framed and plain writers start with the same map mode and a 1000 x 1000 window, and run
    // the same draw function. The plain one also sets a viewport of 100 x 100 and is written by
    // file() with no arguments.
    for (const auto& m : metafiles) {
        Wmf w;
        w.rec(fn::SetMapMode, {8});
        w.rec(fn::SetWindowOrg, {0, 0});
        w.rec(fn::SetWindowExt, {1000, 1000});
        m.draw(w);
        ok &= write(wmfDir / (std::string(m.name) + ".wmf"), w.file(1000, 0, 0, 1000, 1000));
        // Without the placeable header, shown at the size of a viewport.
        Wmf plain;
        plain.rec(fn::SetMapMode, {8});
        plain.rec(fn::SetWindowOrg, {0, 0});
        plain.rec(fn::SetWindowExt, {1000, 1000});
        plain.rec(fn::SetViewportExt, {100, 100});
        m.draw(plain);
        ok &= write(wmfDir / (std::string(m.name) + "-plain.wmf"), plain.file());
    }
    // No window at all: sized by the bounds of what the records draw, in the text mode and in a
    // metric one.
    const struct {
        const char* name;
        int mapMode;
    } unframed[] = {{"drawn-text-mode", 1}, {"drawn-metric", 2}};
    for (const auto& u : unframed) {
        Wmf w;
        w.rec(fn::SetMapMode, {u.mapMode});
        // SaveDC and RestoreDC (65535, that is -1) bracket the moved window origin and the green
        // rectangle, so later records draw with the origin put back.
        w.rec(fn::SaveDC, {});
        w.rec(fn::OffsetWindowOrg, {-20, -30});
        solidBrush(w, G).rec(fn::SelectObject, {0});
        w.rec(fn::Rectangle, {-40, 120, 10, 20});
        w.rec(fn::RestoreDC, {-1 & 0xFFFF});
        w.rec(fn::Ellipse, {90, 60, 50, 0});
        w.rec(fn::Arc, {0, 0, 0, 0, 80, 200, 30, 150});
        w.rec(fn::Polyline, {2, -10, -10, 40, 40});
        w.rec(fn::PolyPolygon, {1, 3, 0, 0, 30, 0, 0, 30});
        w.rec(fn::DibBitBlt, {0x0042, 0x0000, 0, 0, 0, 5, 5, 100, 100});
        w.raw(fn::CreateFontIndirect, fontParams(-20, "Arial")).rec(fn::SelectObject, {1});
        w.rec(fn::SetTextAlign, {2 | 8});
        w.raw(fn::TextOut, le16({4}) + std::string("Bord", 4) + le16({60, 40}));
        w.rec(fn::SetTextAlign, {1});
        // Four text bytes followed by four spacing words, one for each byte.
        w.raw(fn::ExtTextOut, le16({50, 50, 4, 6, 0, 0, 100, 100}) + std::string("F\xEAte", 4) +
                                  le16({12, 12, 12, 12}));
        ok &= write(wmfDir / (std::string(u.name) + ".wmf"), w.file());
    }
    // A window far larger than the bounds, drawn smaller to fit; its text right to left
    // (Hebrew, the reading-order flag) and with combining marks (Thai), spaced by character.
    {
        // No map mode or window origin is set here; only the window extent, so the file depends on
        // the reader's defaults for the rest.
        Wmf w;
        w.rec(fn::SetWindowExt, {7000, 10000});
        solidBrush(w, B).rec(fn::SelectObject, {0});
        pen(w, 1, 30, R).rec(fn::SelectObject, {1}); // dashed but wide: drawn solid
        w.rec(fn::Rectangle, {7000, 10000, 0, 5000});
        w.rec(fn::SetTextAlign, {256});
        const struct {
            int charset;
            std::string bytes;
        } texts[] = {{177, "\xF9\xEC\xE5\xED"}, {222, "\xB7\xD5\xE8\xB9"}};
        int y = 500;
        for (const auto& t : texts) {
            // The brush is object 0, the pen 1 and each font 2; deleting 2 after each text frees
            // that slot for the next font. y goes 500, then 2000.
            w.raw(fn::CreateFontIndirect, fontParams(-400, "Arial", t.charset, 700))
                .rec(fn::SelectObject, {2});
            w.raw(fn::ExtTextOut, le16({y, 200, 4, 0}) + t.bytes + le16({300, 300, 300, 300}));
            w.rec(fn::DeleteObject, {2});
            y += 1500;
        }
        ok &= write(wmfDir / "too-large-rtl-marks.wmf", w.file());
    }
    std::printf("make_corpus: wrote %s and %s\n", bmpDir.c_str(), wmfDir.c_str());
    // Non-zero if any file failed to write, even though every other file was still attempted.
    return ok ? 0 : 1;
}
