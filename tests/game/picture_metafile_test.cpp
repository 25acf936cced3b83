// picture_metafile_test.cpp: metafiles are measured from their headers and their records drawn
// to the expected pixels.
#include "fine_edges.h"
#include "gui_application.h"
#include "picture_files.h"
#include "pictures/metafile.h"

#include <gtest/gtest.h>

#include <QRect>

#include <functional>

using namespace picfiles;

namespace {

constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000,
                        Y = 0xFFFF00;

tk::PictureLoad play(const std::string& file, int ratio = 1,
                     const tk::MetafileLimits& limits = {}) {
    ensureApplication();
    return tk::decodeMetafile(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())),
                              ratio, limits);
}

// Bounds small enough that a test reaches each with a small file: a canvas of 1024 pixels a
// side and 65536 (256 x 256) in all, a pattern of 32 x 32 pixels and four of them live, an
// embedded bitmap of 64 x 64, and a few of everything else.
tk::MetafileLimits smallLimits() {
    tk::MetafileLimits l;
    l.side = 1024;
    l.pixels = 1 << 16;
    l.objects = 16;
    l.savedStates = 8;
    l.regionRects = 8;
    l.paletteEntries = 16;
    l.patternPixels = 32 * 32;
    l.livePatternPixels = 4 * 32 * 32;
    l.embeddedPixels = 64 * 64;
    return l;
}

std::uint32_t at(const tk::PictureLoad& load, int x, int y) {
    return load.picture.image.pixel(x, y) & 0xFFFFFF;
}

// A frame of 1500 x 1500 logical units drawn at 1 inch = 1000 units: 144 x 144 twips per
// 100 units, so 100 units are 9.6 pixels. Most cases below draw in it.
Wmf frame() {
    Wmf w;
    w.rec(fn::SetMapMode, {8});
    w.rec(fn::SetWindowOrg, {0, 0});
    w.rec(fn::SetWindowExt, {1000, 1000});
    return w;
}
std::string placeable(const Wmf& w) {
    return w.file(1000, 0, 0, 1000, 1000);
}

// CreatePatternBrush's parameters: the old bitmap header (type, width, height, bytes a row,
// planes and bits a pixel, an unused pointer), 18 reserved bytes, then the rows.
std::string oldPattern(int width, int height, int bits, const std::string& rows) {
    std::string p;
    for (int v : {0, width, height, (width * bits + 15) / 16 * 2, 1 | bits << 8, 0, 0})
        put16(p, static_cast<std::uint32_t>(v));
    return p + std::string(18, '\0') + rows;
}

struct Probe {
    int x, y;
    std::uint32_t rgb;
};

// The same colour at every `step`th pixel of row y, from x0 to x1 included.
std::vector<Probe> alongRow(int y, int x0, int x1, int step, std::uint32_t rgb) {
    std::vector<Probe> probes;
    for (int x = x0; x <= x1; x += step)
        probes.push_back({x, y, rgb});
    return probes;
}

// A file, the size of the picture it makes and pixels of it.
struct SizedCase {
    const char* name;
    std::string file;
    int width, height;
    std::vector<Probe> probes;
};

void expectSized(const SizedCase& c) {
    const tk::PictureLoad load = play(c.file);
    ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
    EXPECT_EQ(load.picture.image.width(), c.width) << c.name;
    EXPECT_EQ(load.picture.image.height(), c.height) << c.name;
    for (const Probe& p : c.probes)
        EXPECT_EQ(at(load, p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
}

} // namespace

TEST(PictureMetafile, PlaceableHeaderGivesTheNaturalSize) {
    Wmf w;
    w.rec(fn::SetWindowOrg, {-100, -200}); // y, x
    w.rec(fn::SetWindowExt, {500, 1000});
    solidBrush(w, R).rec(fn::SelectObject, {0});
    pen(w, 5, 0, K).rec(fn::SelectObject, {1});
    w.rec(fn::Rectangle, {400, 700, 0, -200}); // bottom, right, top, left
    // 1000 x 500 units at 500 units an inch: 2880 x 1440 twips, 192 x 96 pixels.
    const tk::PictureLoad load = play(w.file(500, -200, -100, 800, 400));
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.picture.image.width(), 192);
    EXPECT_EQ(load.picture.image.height(), 96);
    EXPECT_EQ(load.picture.widthTwips(), 2880.0f);
    // The rectangle spans x 0..172.8 and y 19.2..96 on the picture.
    EXPECT_EQ(at(load, 100, 50), R);
    EXPECT_EQ(at(load, 100, 10), W);
    EXPECT_EQ(at(load, 185, 50), W);
}

// Without the placeable header a scalable map mode (or none, as a viewer's page) sizes the
// picture by its first viewport extent, else its first window extent read as pixels; fixed
// modes, and files without a window, by the bounds of what the records draw.
TEST(PictureMetafile, WithoutPlaceableHeaderTheModeAndExtentsGiveTheSize) {
    // The lower left quarter of a 400 x 200 window that counts upwards.
    auto quarter = [](Wmf& w) {
        solidBrush(w, B).rec(fn::SelectObject, {0});
        pen(w, 5, 0, K).rec(fn::SelectObject, {1});
        w.rec(fn::Rectangle, {100, 200, 0, 0}); // bottom, right, top, left
    };
    auto window = [&](std::initializer_list<int> mode, bool viewport) {
        Wmf w;
        for (int m : mode)
            w.rec(fn::SetMapMode, {m});
        w.rec(fn::SetWindowOrg, {200, 0});
        w.rec(fn::SetWindowExt, {-200, 400}); // y, x
        if (viewport)
            w.rec(fn::SetViewportExt, {100, 200});
        quarter(w);
        return w.file();
    };
    // A box drawn between two corners; the window, when set, is the text mode's.
    auto drawn = [](std::initializer_list<int> mode, QRect box, bool withWindow = true) {
        Wmf w;
        for (int m : mode)
            w.rec(fn::SetMapMode, {m});
        if (withWindow)
            w.rec(fn::SetWindowExt, {5000, 5000}); // no say in the fixed modes
        solidBrush(w, G).rec(fn::SelectObject, {0});
        pen(w, 5, 0, K).rec(fn::SelectObject, {1});
        w.rec(fn::Rectangle, {box.bottom(), box.right(), box.top(), box.left()});
        return w.file();
    };
    Wmf nothing;
    nothing.rec(fn::SetBkMode, {1});
    const SizedCase cases[] = {
        {"anisotropic window",
         window({8}, false),
         400,
         200,
         {{50, 150, B}, {50, 50, W}, {300, 150, W}}},
        {"isotropic window", window({7}, false), 400, 200, {{50, 150, B}, {50, 50, W}}},
        {"no map mode", window({}, false), 400, 200, {{50, 150, B}, {300, 150, W}}},
        {"window and viewport",
         window({8}, true),
         200,
         100,
         {{25, 75, B}, {25, 25, W}, {150, 75, W}}},
        {"text mode",
         drawn({1}, QRect(QPoint(100, 50), QPoint(300, 150))),
         200,
         100,
         {{2, 2, G}, {197, 97, G}}},
        {"no window",
         drawn({}, QRect(QPoint(100, 50), QPoint(300, 150)), false),
         200,
         100,
         {{2, 2, G}, {100, 50, G}}},
        // Tenths of a millimetre counting upwards: 254 units an inch of 96 pixels.
        {"metric mode",
         drawn({2}, QRect(QPoint(0, 0), QPoint(508, -254))),
         192,
         96,
         {{5, 5, G}, {185, 90, G}}},
        {"nothing drawn", nothing.file(), 190, 190, {{95, 95, W}}},
    };
    for (const SizedCase& c : cases)
        expectSized(c);
}

// A drawing whose frame is larger than the bounds (16 megapixels, 16384 a side) is drawn smaller
// by the one factor that brings it within them, its proportions kept, rather than refused.
TEST(PictureMetafile, AFrameTooLargeIsDrawnSmallerWithinTheBounds) {
    // The right half of the frame in blue.
    auto rightHalf = [](Wmf& w, int width, int height) {
        solidBrush(w, B).rec(fn::SelectObject, {0});
        w.rec(fn::Rectangle, {height, width, 0, width / 2});
    };
    // Under bounds of 65536 pixels and 1024 a side: a window of 1000 x 700 units, a unit a
    // pixel, is 700,000 pixels, drawn at sqrt(65536 / 7e5) = 0.30598, so 305 x 214 pixels.
    Wmf window;
    window.rec(fn::SetMapMode, {8});
    window.rec(fn::SetWindowExt, {700, 1000});
    rightHalf(window, 1000, 700);
    // 30000 units at one unit an inch: a side of 2,880,000 pixels, drawn in a 256 square.
    Wmf inches;
    inches.rec(fn::SetWindowExt, {30000, 30000});
    rightHalf(inches, 30000, 30000);
    const struct {
        const char* name;
        std::string file;
        int width, height;
    } cases[] = {
        {"window of 1000 x 700 units", window.file(), 305, 214},
        {"placeable frame of 30000 inches", inches.file(1, 0, 0, 30000, 30000), 256, 256},
    };
    for (const auto& c : cases) {
        const tk::PictureLoad load = play(c.file, 1, smallLimits());
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        EXPECT_EQ(load.picture.image.width(), c.width) << c.name;
        EXPECT_EQ(load.picture.image.height(), c.height) << c.name;
        const int w = c.width, h = c.height;
        EXPECT_EQ(at(load, w / 4, h / 2), W) << c.name;
        EXPECT_EQ(at(load, w / 2 - 3, h / 2), W) << c.name;
        EXPECT_EQ(at(load, w / 2 + 3, h / 2), B) << c.name;
        EXPECT_EQ(at(load, w - 3, h - 3), B) << c.name;
    }
}

// Text in a file without any window lands inside a picture sized around it.
TEST(PictureMetafile, WithoutAWindowTextSizesThePicture) {
    Wmf w;
    w.rec(fn::SetTextColor, {lo(colorRef(R)), hi(colorRef(R))});
    w.rec(fn::SetBkMode, {1});
    w.raw(fn::CreateFontIndirect, fontParams(-30, "Arial", 0, 700)).rec(fn::SelectObject, {0});
    std::string text;
    put16(text, 4);
    text += "HHHH";
    put16(text, 2000); // y
    put16(text, 1000); // x
    w.raw(fn::TextOut, text);
    const tk::PictureLoad load = play(w.file());
    ASSERT_TRUE(load.ok()) << load.error;
    // Four characters of half the height each, 30 pixels high.
    EXPECT_EQ(load.picture.image.width(), 60);
    EXPECT_EQ(load.picture.image.height(), 30);
    int red = 0, redRight = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            red += at(load, x, y) == R;
            redRight += x >= 30 && at(load, x, y) == R;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(redRight, 30); // across the picture, not in a corner
}

// Without a window, a thick pen's ink sizes the picture as the player draws it: half the pen's
// width each side of a line or an outline, with its caps and joins.
TEST(PictureMetafile, WithoutAWindowAThickPensInkSizesThePicture) {
    // A line 20 units wide from (10, 50) to (200, 50), or as far as `toX`, with the given end
    // caps.
    auto line = [](int caps, int toX = 200) {
        Wmf w;
        pen(w, caps, 20, K).rec(fn::SelectObject, {0});
        w.rec(fn::MoveTo, {50, 10}).rec(fn::LineTo, {50, toX});
        return w.file();
    };
    // A green rectangle from (50, 50) to (150, 100) outlined 20 wide with mitred corners: the
    // system leaves out its right and bottom edges, the outline is centred on the rest.
    Wmf box;
    solidBrush(box, G).rec(fn::SelectObject, {0});
    pen(box, 0x2000, 20, K).rec(fn::SelectObject, {1});
    box.rec(fn::Rectangle, {100, 150, 50, 50});
    const SizedCase cases[] = {
        // Round caps reach 10 past each end; the corners beyond them stay white.
        {"round caps",
         line(0),
         210,
         20,
         {{1, 10, K}, {208, 10, K}, {105, 0, K}, {105, 19, K}, {1, 1, W}, {208, 18, W}}},
        {"square caps", line(0x0100), 210, 20, {{1, 1, K}, {208, 18, K}}},
        {"flat caps", line(0x0200), 190, 20, {{0, 0, K}, {189, 19, K}}},
        // Flat caps on a line of no length draw nothing: the square of a file that draws
        // nothing, not a box reaching to the origin.
        {"flat caps on a line of no length", line(0x0200, 10), 190, 190, {{5, 5, W}}},
        {"mitred rectangle",
         box.file(),
         120,
         70,
         {{1, 1, K}, {60, 1, K}, {1, 35, K}, {60, 35, G}, {117, 66, K}}},
    };
    for (const SizedCase& c : cases)
        expectSized(c);
}

TEST(PictureMetafile, RecordsDrawTheExpectedPixels) {
    // Every case draws in frame(): 96 x 96 pixels, 100 units = 9.6 pixels.
    const std::string checker2x2 = dibBytes({{R, B}, {B, R}}, {Kind::Bits24, 40, false});
    const struct {
        const char* name;
        std::function<void(Wmf&)> draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"ellipse and null pen",
         [](Wmf& w) {
             solidBrush(w, G).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::Ellipse, {1000, 1000, 0, 0});
         },
         {{48, 48, G}, {2, 2, W}, {93, 93, W}, {48, 2, G}}},
        {"thick pen outline, hollow brush",
         [](Wmf& w) {
             w.rec(fn::CreateBrushIndirect, {1, 0, 0, 0}).rec(fn::SelectObject, {0});
             pen(w, 0, 100, R).rec(fn::SelectObject, {1});
             w.rec(fn::Rectangle, {800, 800, 200, 200});
         },
         {{19, 48, R}, {48, 19, R}, {48, 48, W}, {5, 5, W}}},
        {"polygon, lines and move",
         [](Wmf& w) {
             solidBrush(w, Y).rec(fn::SelectObject, {0});
             pen(w, 0, 30, B).rec(fn::SelectObject, {1});
             w.rec(fn::Polygon, {3, 0, 0, 1000, 0, 0, 1000}); // upper left triangle
             w.rec(fn::MoveTo, {900, 0}).rec(fn::LineTo, {900, 1000});
             w.rec(fn::Polyline, {2, 500, 500, 500, 1000}); // a vertical line at x 500
         },
         {{20, 20, Y}, {80, 80, W}, {70, 86, B}, {48, 70, B}}},
        {"a pen is a whole number of pixels wide",
         [](Wmf& w) {
             pen(w, 0, 11, R).rec(fn::SelectObject, {0}); // 1.056 pixels: one row
             w.rec(fn::MoveTo, {500, 0}).rec(fn::LineTo, {500, 1000});
         },
         {{48, 48, R}, {48, 47, W}, {48, 49, W}}},
        {"a dashed pen wider than a pixel draws solid",
         [](Wmf& w) {
             pen(w, 1, 30, B).rec(fn::SelectObject, {0}); // 2.88 pixels: 3
             w.rec(fn::MoveTo, {500, 0}).rec(fn::LineTo, {500, 1000});
         },
         alongRow(48, 10, 40, 3, B)},
        {"a one pixel dashed pen: dashes of 18 pixels, gaps of 6",
         [](Wmf& w) {
             pen(w, 1, 0, B).rec(fn::SelectObject, {0});
             w.rec(fn::MoveTo, {500, 0}).rec(fn::LineTo, {500, 1000});
         },
         {{1, 48, B}, {16, 48, B}, {19, 48, W}, {22, 48, W}, {25, 48, B}, {40, 48, B}}},
        {"polypolygon, alternate fill leaves the hole",
         [](Wmf& w) {
             solidBrush(w, R).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::PolyPolygon, {2, 4, 4, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 300, 300, 700,
                                     300, 700, 700, 300, 700});
         },
         {{10, 10, R}, {48, 48, W}}},
        {"polypolygon, winding fill covers it",
         [](Wmf& w) {
             solidBrush(w, R).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::SetPolyFillMode, {2});
             w.rec(fn::PolyPolygon, {2, 4, 4, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 300, 300, 700,
                                     300, 700, 700, 300, 700});
         },
         {{10, 10, R}, {48, 48, R}}},
        {"pie of the upper right quarter",
         [](Wmf& w) {
             solidBrush(w, B).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             // end (500, 0) at the top, start (1000, 500) at the right, counterclockwise
             w.rec(fn::Pie, {0, 500, 500, 1000, 1000, 1000, 0, 0});
         },
         {{70, 25, B}, {25, 25, W}, {25, 70, W}, {70, 70, W}}},
        {"chord cuts along its string",
         [](Wmf& w) {
             solidBrush(w, B).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::Chord, {0, 500, 500, 1000, 1000, 1000, 0, 0});
             // an arc over the lower half, in red
             pen(w, 0, 40, R).rec(fn::SelectObject, {2});
             w.rec(fn::Arc, {500, 1000, 500, 0, 1000, 1000, 0, 0});
         },
         {{80, 20, B}, {55, 40, W}, {48, 94, R}, {48, 5, W}}},
        {"rounded rectangle keeps its corners white",
         [](Wmf& w) {
             solidBrush(w, G).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::RoundRect, {600, 600, 1000, 1000, 0, 0});
         },
         {{1, 1, W}, {48, 48, G}, {48, 1, G}}},
        {"clip: intersect, then exclude",
         [](Wmf& w) {
             w.rec(fn::IntersectClipRect, {1000, 500, 0, 0});
             w.rec(fn::ExcludeClipRect, {300, 300, 0, 0});
             solidBrush(w, R).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         {{40, 60, R}, {10, 10, W}, {70, 60, W}}},
        {"clip region, then removed",
         [](Wmf& w) {
             // One scan from y 0 to 500 with the interval 0..500.
             w.rec(fn::CreateRegion, {0, 6, 0, 0, 34, 1, 0, 0, 0, 500, 500, 2, 0, 500, 0, 500, 2});
             w.rec(fn::SelectClipRegion, {0});
             solidBrush(w, B).rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
             w.rec(fn::SelectClipRegion, {7}); // no such region: clipping ends
             solidBrush(w, G).rec(fn::SelectObject, {2});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 200, 200, 800, 800});
         },
         {{20, 20, B}, {70, 20, W}, {20, 70, W}, {86, 86, G}}},
        {"save and restore",
         [](Wmf& w) {
             solidBrush(w, R).rec(fn::SelectObject, {0});
             w.rec(fn::SaveDC, {});
             solidBrush(w, B).rec(fn::SelectObject, {1});
             w.rec(fn::SetWindowExt, {2000, 2000});
             w.rec(fn::RestoreDC, {static_cast<int>(0xFFFF)}); // -1
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 500, 500, 0, 0});
         },
         {{20, 20, R}, {60, 60, W}}},
        {"pattern brush from a bitmap",
         [checker2x2](Wmf& w) {
             w.withDib(fn::DibCreatePatternBrush, {5, 0}, checker2x2);
             w.rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         {{10, 10, R}, {11, 10, B}, {10, 11, B}, {11, 11, R}}},
        {"old device pattern brush, one bit a pixel: text colour for 0, background for 1",
         [](Wmf& w) {
             w.rec(fn::SetTextColor, {lo(colorRef(R)), hi(colorRef(R))});
             w.rec(fn::SetBkColor, {lo(colorRef(B)), hi(colorRef(B))});
             // 2 x 2, rows top down of one 16-bit word each: 1 0, then 0 1.
             w.raw(fn::CreatePatternBrush, oldPattern(2, 2, 1, std::string("\x80\0\x40\0", 4)));
             w.rec(fn::SelectObject, {0});
             w.rec(fn::SetTextColor, {lo(colorRef(G)), hi(colorRef(G))}); // the colour it paints in
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         {{10, 10, B}, {11, 10, G}, {10, 11, G}, {11, 11, B}}},
        {"old device pattern brush, 24 bits a pixel",
         [](Wmf& w) {
             const std::string rb("\0\0\xFF\xFF\0\0", 6), br("\xFF\0\0\0\0\xFF", 6);
             w.raw(fn::CreatePatternBrush, oldPattern(2, 2, 24, rb + br));
             w.rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         {{10, 10, R}, {11, 10, B}, {10, 11, B}, {11, 11, R}}},
        {"bitmap-less blit fills with the brush",
         [](Wmf& w) {
             solidBrush(w, G).rec(fn::SelectObject, {0});
             w.rec(fn::DibBitBlt, {0x0021, 0x00F0, 0, 0, 0, 500, 500, 0, 0});
             solidBrush(w, B).rec(fn::SelectObject, {1});
             w.rec(fn::DibStretchBlt, {0x0021, 0x00F0, 0, 0, 0, 0, 0, 500, 500, 500, 500});
         },
         {{20, 20, G}, {70, 70, B}, {70, 20, W}}},
        {"embedded bitmaps, stretched",
         [checker2x2](Wmf& w) {
             // the whole 2 x 2 bitmap over the upper left quarter
             w.withDib(fn::StretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 500, 0, 0}, checker2x2);
             w.withDib(fn::DibStretchBlt, {0x0020, 0x00CC, 2, 2, 0, 0, 500, 500, 500, 500},
                       checker2x2);
         },
         {{10, 10, R},
          {35, 10, B},
          {10, 35, B},
          {35, 35, R},
          {60, 60, R},
          {85, 60, B},
          {70, 20, W}}},
        {"embedded bitmap one to one, in pixels",
         [checker2x2](Wmf& w) {
             w.rec(fn::SetMapMode, {1});
             // the right column of the bitmap at (0, 80)
             w.withDib(fn::DibBitBlt, {0x0020, 0x00CC, 0, 1, 2, 1, 80, 0}, checker2x2);
         },
         {{0, 80, B}, {0, 81, R}, {1, 80, W}, {0, 82, W}}},
        {"exclusive or of the pen and the picture",
         [](Wmf& w) {
             w.rec(fn::SetRop2, {7});
             solidBrush(w, R).rec(fn::SelectObject, {0});
             pen(w, 5, 0, K).rec(fn::SelectObject, {1});
             w.rec(fn::Rectangle, {1000, 1000, 0, 0});
         },
         {{48, 48, 0x00FFFF}}},
        {"palette colours, objects at the lowest free index",
         [](Wmf& w) {
             std::string pal;
             put16(pal, 0x300);
             put16(pal, 2);
             put32(pal, 0x0000FF00);        // green
             put32(pal, 0x00FF0000);        // blue
             w.raw(fn::CreatePalette, pal); // 0
             w.rec(fn::SelectPalette, {0}).rec(fn::RealizePalette, {});
             solidBrush(w, R); // 1
             w.rec(fn::DeleteObject, {0});
             w.rec(fn::CreateBrushIndirect, {0, 1, 0x0100, 0}); // 0: palette entry 1
             w.rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 500, 1000, 0, 0});
             w.rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 500, 1000, 500, 0});
         },
         {{20, 20, B}, {20, 70, R}}},
        {"unknown records and escapes are skipped",
         [](Wmf& w) {
             w.raw(fn::Escape, std::string("\x0f\x00\x04\x00junk", 8));
             w.rec(0x0999, {1, 2, 3, 4, 5});
             solidBrush(w, G).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         {{48, 48, G}}},
    };
    for (const auto& c : cases) {
        Wmf w = frame();
        c.draw(w);
        const tk::PictureLoad load = play(placeable(w));
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        ASSERT_EQ(load.picture.image.width(), 96) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(at(load, p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
    }
}

// The hatch shows both its lines and, where the background is opaque, the background colour.
TEST(PictureMetafile, HatchBackgroundFollowsTheBackgroundMode) {
    for (int mode : {1, 2}) {
        Wmf w = frame();
        w.rec(fn::SetBkMode, {mode});
        w.rec(fn::SetBkColor, {lo(colorRef(Y)), hi(colorRef(Y))});
        w.rec(fn::CreateBrushIndirect, {2, 0, 0, 0}).rec(fn::SelectObject, {0});
        w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
        const tk::PictureLoad load = play(placeable(w));
        ASSERT_TRUE(load.ok()) << load.error;
        int black = 0, yellow = 0, white = 0;
        for (int y = 0; y < 16; ++y) {
            const std::uint32_t c = at(load, 40, y);
            black += c == K;
            yellow += c == Y;
            white += c == W;
        }
        EXPECT_GT(black, 0) << mode;
        EXPECT_EQ(black + (mode == 2 ? yellow : white), 16) << mode;
    }
}

// Text lands where its alignment puts it, in the text colour, over an opaque background box.
TEST(PictureMetafile, TextIsDrawnFromItsReferencePoint) {
    Wmf w = frame();
    w.rec(fn::SetTextColor, {lo(colorRef(R)), hi(colorRef(R))});
    w.rec(fn::SetBkMode, {1});
    // 250 units high: 24 pixels.
    w.raw(fn::CreateFontIndirect, fontParams(-250, "Arial", 0, 700)).rec(fn::SelectObject, {0});
    std::string text;
    put16(text, 2);
    text += "HH";
    put16(text, 0); // y
    put16(text, 0); // x
    w.raw(fn::TextOut, text);
    // Right-aligned on the bottom right corner, through the extended record.
    w.rec(fn::SetTextAlign, {2 | 8});
    std::string ext;
    for (int v : {1000, 1000, 2, 0})
        put16(ext, static_cast<std::uint32_t>(v));
    ext += "HH";
    w.raw(fn::ExtTextOut, ext);
    const tk::PictureLoad load = play(placeable(w));
    ASSERT_TRUE(load.ok()) << load.error;
    auto redIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(load, x, y) == R;
        return n;
    };
    EXPECT_GT(redIn(0, 0, 48, 30), 20);
    EXPECT_GT(redIn(48, 60, 96, 96), 10);
    EXPECT_EQ(redIn(0, 40, 40, 96), 0);
    EXPECT_EQ(redIn(60, 0, 96, 40), 0);
}

namespace {

int count(const tk::PictureLoad& load, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += at(load, x, y) == rgb;
    return n;
}

} // namespace

// The background colour shows behind text, hatches and dashes in the opaque mode only, and
// behind text only within the text's own cell, whatever the shapes drawn before it set.
TEST(PictureMetafile, BackgroundModeGovernsTextHatchesAndDashes) {
    for (int mode : {1, 2}) {
        Wmf w = frame();
        // A hatched shape in the opaque mode with a black background, as real files start.
        w.rec(fn::SetBkColor, {0, 0});
        w.rec(fn::CreateBrushIndirect, {2, 0, 0, 0}).rec(fn::SelectObject, {0});
        w.rec(fn::PatBlt, {0x0021, 0x00F0, 100, 100, 0, 0});
        w.rec(fn::SetBkMode, {mode});
        w.rec(fn::SetBkColor, {lo(colorRef(Y)), hi(colorRef(Y))});
        w.rec(fn::SetTextColor, {lo(colorRef(R)), hi(colorRef(R))});
        w.raw(fn::CreateFontIndirect, fontParams(-200, "Arial")).rec(fn::SelectObject, {1});
        w.raw(fn::TextOut, textOutParams("Il", 100, 300)); // 19 pixels high from y = 29
        pen(w, 1, 0, B).rec(fn::SelectObject, {2});        // dashed
        w.rec(fn::MoveTo, {800, 0}).rec(fn::LineTo, {800, 1000});
        const tk::PictureLoad load = play(placeable(w));
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_GT(count(load, R, 0, 20, 60, 60), 10) << mode;
        EXPECT_EQ(count(load, K, 0, 20, 96, 96), 0) << mode;
        const int yellowText = count(load, Y, 0, 20, 60, 60);
        if (mode == 2) {
            EXPECT_GT(yellowText, 50);
            EXPECT_EQ(count(load, Y, 0, 0, 96, 27), 0) << "above the cell";
            EXPECT_EQ(count(load, Y, 40, 0, 96, 60), 0) << "right of the cell";
        } else {
            EXPECT_EQ(yellowText, 0);
        }
        // The dashed line at y = 76.8: blue dashes, gaps in yellow or left white.
        const int blue = count(load, B, 0, 76, 96, 78), gaps = count(load, Y, 0, 76, 96, 78);
        EXPECT_GT(blue, 40) << mode;
        EXPECT_EQ(gaps > 20, mode == 2) << mode << " gaps " << gaps;
    }
}

// Each bound of a metafile, at it and just past it, under small limits: the file is refused
// with its reason, or, where the system itself would go on (a full object table, a region too
// intricate, a palette entry out of range), the record makes nothing. The bounds pass of a
// file without a window keeps the same bounds as the player.
TEST(PictureMetafile, EachBoundHoldsAtItsLimit) {
    using Draw = std::function<void(Wmf&, bool past)>;
    const tk::MetafileLimits limits = smallLimits();
    auto patternDib = [](int width, int height) {
        return dibBytes(Grid(static_cast<size_t>(height),
                             std::vector<std::uint32_t>(static_cast<size_t>(width), R)),
                        {Kind::Bits1, 40, false});
    };
    const struct {
        const char* name;
        Draw draw;
        const char* refusedPast; // null: drawn both ways, probed at (48, 48)
        std::uint32_t atLimit, past;
    } cases[] = {
        {"saved states",
         [&limits](Wmf& w, bool past) {
             for (int i = 0; i < limits.savedStates + (past ? 1 : 0); ++i)
                 w.rec(fn::SaveDC, {});
             solidBrush(w, G).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         "états sauvegardés", G, 0},
        {"objects: past a full table, none is made",
         [&limits](Wmf& w, bool past) {
             solidBrush(w, G).rec(fn::SelectObject, {0});
             for (int i = 1; i < limits.objects - (past ? 0 : 1); ++i)
                 w.rec(fn::CreatePenIndirect, {0, 0, 0, 0, 0});
             solidBrush(w, R).rec(fn::SelectObject, {limits.objects - 1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         nullptr, R, G},
        {"region rectangles: past them, no region, so no clip",
         [&limits](Wmf& w, bool past) {
             // One scan over y 0 to 500: the rectangle 0..500 and others far off the picture.
             const int rects = limits.regionRects + (past ? 1 : 0);
             std::string region;
             for (int v : {0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2 * rects, 0, 500, 0, 500})
                 put16(region, static_cast<std::uint32_t>(v));
             for (int i = 1; i < rects; ++i) {
                 put16(region, static_cast<std::uint32_t>(2000 + 2 * i));
                 put16(region, static_cast<std::uint32_t>(2001 + 2 * i));
             }
             put16(region, static_cast<std::uint32_t>(2 * rects));
             w.raw(fn::CreateRegion, region).rec(fn::SelectClipRegion, {0});
             solidBrush(w, G).rec(fn::SelectObject, {1});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         nullptr, W, G},
        {"palette entries: past them, none is set, so its index paints black",
         [&limits](Wmf& w, bool past) {
             const auto entry = static_cast<std::uint32_t>(limits.paletteEntries - (past ? 0 : 1));
             w.rec(fn::SetPalEntries, {lo(entry), 1, 0xFF00, 0}); // green
             const std::uint32_t ref = 0x01000000 | entry;
             w.rec(fn::CreateBrushIndirect, {0, lo(ref), hi(ref), 0}).rec(fn::SelectObject, {0});
             w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 1000, 0, 0});
         },
         nullptr, G, K},
        {"one pattern's pixels",
         [patternDib](Wmf& w, bool past) {
             w.withDib(fn::DibCreatePatternBrush, {5, 0}, patternDib(past ? 33 : 32, 32));
         },
         "image qu'il contient", W, 0},
        {"live patterns' pixels",
         [patternDib, &limits](Wmf& w, bool past) {
             const std::string dib = patternDib(32, 32);
             const auto live = limits.livePatternPixels / (32 * 32) + (past ? 1 : 0);
             for (int i = 0; i < live; ++i)
                 w.withDib(fn::DibCreatePatternBrush, {5, 0}, dib);
         },
         "motifs", W, 0},
        {"an embedded bitmap's pixels",
         [](Wmf& w, bool past) {
             std::string dib;
             for (std::uint32_t v : {40u, past ? 65u : 64u, 64u})
                 put32(dib, v);
             put16(dib, 1);
             put16(dib, 1);
             for (std::uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u, 0x000000u, 0xFFFFFFu})
                 put32(dib, v);
             dib += std::string(static_cast<size_t>((past ? 12 : 8) * 64), '\0'); // rows of 4 bytes
             w.withDib(fn::StretchDib, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 100, 100, 0, 0}, dib);
         },
         "image qu'il contient", W, 0},
        {"an old pattern's rows, all there or damaged",
         [](Wmf& w, bool past) {
             w.raw(fn::CreatePatternBrush, oldPattern(2, 2, 1, std::string(past ? 2 : 4, '\0')));
         },
         "image qu'il contient", W, 0},
    };
    for (const auto& c : cases) {
        for (bool past : {false, true}) {
            for (bool windowed : {true, false}) {
                Wmf w = windowed ? frame() : Wmf();
                c.draw(w, past);
                const tk::PictureLoad load = play(windowed ? placeable(w) : w.file(), 1, limits);
                const std::string what =
                    std::string(c.name) + (past ? ", past" : ", at") + (windowed ? "" : ", drawn");
                if (past && c.refusedPast) {
                    EXPECT_FALSE(load.ok()) << what;
                    EXPECT_NE(load.error.find(c.refusedPast), std::string::npos)
                        << what << ": " << load.error;
                    continue;
                }
                ASSERT_TRUE(load.ok()) << what << ": " << load.error;
                if (windowed) {
                    EXPECT_EQ(at(load, 48, 48), past ? c.past : c.atLimit) << what;
                }
            }
        }
    }
}

// The painting work: blits over the whole picture, past what the bound allows.
TEST(PictureMetafile, TheWorkBoundRefusesAFileThatPaintsTooMuch) {
    Wmf w;
    w.rec(fn::SetMapMode, {1});
    solidBrush(w, G).rec(fn::SelectObject, {0});
    const double picture = 4096.0 * 4096.0;
    const int fills = static_cast<int>(tk::kMaxMetafileWork / picture);
    for (int i = 0; i < fills + 2; ++i)
        w.rec(fn::PatBlt, {0x0029, 0x00AA, 4096, 4096, 0, 0});       // counted, leaves the picture
    const tk::PictureLoad load = play(w.file(96, 0, 0, 4096, 4096)); // 4096 pixels a side
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("trop complexe pour être dessiné"), std::string::npos) << load.error;
}

// The file's size.
TEST(PictureMetafile, AFileLargerThanTheBoundIsRefusedUnread) {
    std::string file = frame().file(1000, 0, 0, 1000, 1000);
    file.resize(static_cast<size_t>(tk::kMaxMetafileBytes) + 1, '\0');
    const tk::PictureLoad load = play(file);
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("trop volumineux"), std::string::npos) << load.error;
}

// For a screen that shows each pixel of the picture as 2 x 2 pixels, a drawing is played twice
// as fine: its slanted lines and letters step by the screen's pixel, its thin lines keep their
// weight, and its size in twips is the same.
TEST(PictureMetafile, AtARatioLinesAndLettersAreFinerInTheSameSize) {
    const std::string file =
        sketch(120, 90, 3, [](int col, int row) { return (0x30 + 0x40 * col) << 16 | 0x40 * row; });
    const tk::PictureLoad one = play(file), two = play(file, 2);
    ASSERT_TRUE(one.ok() && two.ok()) << one.error << two.error;
    EXPECT_EQ(one.picture.ratio, 1);
    EXPECT_EQ(two.picture.ratio, 2);
    EXPECT_EQ(two.picture.image.size(), QSize(240, 180));
    EXPECT_EQ(two.picture.image.devicePixelRatio(), 1.0); // the picture says it; Qt does not
    EXPECT_EQ(two.picture.widthTwips(), one.picture.widthTwips());
    EXPECT_EQ(two.picture.heightTwips(), one.picture.heightTwips());
    EXPECT_EQ(mixedSquares(one.picture.image, 1), 0);
    EXPECT_GT(mixedSquares(two.picture.image, 2), 100); // along the line and the word
    // Everything else is where it was: each block's middle, in its colour.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(at(two, 80 * col + 12, 60 * row + 50), at(one, 40 * col + 6, 30 * row + 25))
                << col << "," << row;
    // A thin line is a pixel of the picture wide: about four times the black of the coarse one
    // above the word.
    auto black = [](const QImage& image, int r) {
        int n = 0;
        for (int y = 0; y < 60 * r; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == 0;
        return n;
    };
    EXPECT_GT(black(two.picture.image, 2), 3 * black(one.picture.image, 1));
}

// What is made of pixels (hatches, pattern brushes, embedded bitmaps) has its pixels repeated:
// the finer picture is the coarse one, each pixel a square of 2 x 2.
TEST(PictureMetafile, AtARatioHatchesPatternsAndBitmapsRepeatTheirPixels) {
    const std::string checker = dibBytes({{R, B}, {B, R}}, {Kind::Bits24, 40, false});
    Wmf w = frame();
    w.rec(fn::CreateBrushIndirect, {2, 0, 0, 3}).rec(fn::SelectObject, {0}); // diagonal hatch
    w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 300, 0, 0});
    w.withDib(fn::DibCreatePatternBrush, {5, 0}, checker).rec(fn::SelectObject, {1});
    w.rec(fn::PatBlt, {0x0021, 0x00F0, 1000, 300, 0, 350});
    // 24 x 24 pixels at (72, 0): each of the bitmap's pixels 12 pixels of the picture a side.
    w.withDib(fn::StretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 250, 250, 0, 750}, checker);
    const tk::PictureLoad one = play(placeable(w)), two = play(placeable(w), 2);
    ASSERT_TRUE(one.ok() && two.ok()) << one.error << two.error;
    ASSERT_EQ(two.picture.ratio, 2);
    EXPECT_EQ(mixedSquares(two.picture.image, 2), 0);
    EXPECT_EQ(everyNth(two.picture.image, 2), one.picture.image);
}

// The bounds (here 65536 pixels, 1024 pixels a side) hold for the image the finer picture
// takes: a frame that would pass them is drawn at the finest ratio that keeps within them, and
// a frame already drawn smaller at its own size is drawn as it was.
TEST(PictureMetafile, AFinerPictureStaysWithinTheBounds) {
    const tk::MetafileLimits limits = smallLimits();
    const struct {
        int width, height, wanted, ratio;
    } cases[] = {
        {128, 128, 2, 2},                    // 65536 pixels exactly
        {129, 128, 2, 1}, {128, 64, 3, 2},   // 73728 pixels at 3
        {333, 10, 3, 3},  {342, 10, 3, 2},   // 1026 a side at 3
        {513, 10, 2, 1},  {1000, 700, 2, 1}, // drawn smaller already
    };
    for (const auto& c : cases) {
        Wmf w;
        w.rec(fn::SetMapMode, {8});
        w.rec(fn::SetWindowExt, {c.height, c.width});
        solidBrush(w, B).rec(fn::SelectObject, {0});
        w.rec(fn::Rectangle, {c.height, c.width, 0, c.width / 2});
        const tk::PictureLoad one = play(w.file(), 1, limits),
                              finer = play(w.file(), c.wanted, limits);
        ASSERT_TRUE(one.ok() && finer.ok()) << c.width << ": " << one.error << finer.error;
        EXPECT_EQ(finer.picture.ratio, c.ratio) << c.width;
        EXPECT_EQ(finer.picture.widthTwips(), one.picture.widthTwips()) << c.width;
        EXPECT_EQ(finer.picture.heightTwips(), one.picture.heightTwips()) << c.width;
        const QImage& image = finer.picture.image;
        EXPECT_LE(image.width(), limits.side) << c.width;
        EXPECT_LE(std::int64_t(image.width()) * image.height(), limits.pixels) << c.width;
    }
}

// The tests above play under small bounds; the game plays under these, the table of
// docs/architecture.md, and so does decodeMetafile unless told otherwise.
TEST(PictureMetafile, TheDefaultLimitsAreTheShippedBounds) {
    const tk::MetafileLimits shipped;
    EXPECT_EQ(shipped.bytes, 32 << 20);
    EXPECT_EQ(shipped.records, 1'000'000);
    EXPECT_EQ(shipped.objects, 65'535);
    EXPECT_EQ(shipped.side, 16'384);
    EXPECT_EQ(shipped.pixels, 16 << 20);
    EXPECT_EQ(shipped.embeddedPixels, 16 << 20);
    EXPECT_EQ(shipped.patternPixels, 1 << 20);
    EXPECT_EQ(shipped.livePatternPixels, 16 << 20);
    EXPECT_EQ(shipped.regionRects, 4'096);
    EXPECT_EQ(shipped.savedStates, 1'024);
    EXPECT_EQ(shipped.paletteEntries, 1'024);
    EXPECT_EQ(shipped.work, 1.5e9);
    for (bool past : {false, true}) {
        Wmf w = frame();
        for (int i = 0; i < 1'024 + (past ? 1 : 0); ++i)
            w.rec(fn::SaveDC, {});
        EXPECT_EQ(play(placeable(w)).ok(), !past) << past;
    }
}
