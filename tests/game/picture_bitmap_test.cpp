// picture_bitmap_test.cpp: every common bitmap layout decodes to its pixels, and the pixels a
// run length file skips show the fill colour rather than memory left over.
#include "picture_files.h"
#include "pictures/bitmap_file.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>

using namespace picfiles;

namespace {

// Colours are written 0xRRGGBB with no alpha byte, so they compare directly with decoded pixels
// once expectPixels masks off the alpha.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000,
                        Y = 0xFFFF00;

// The pointer-and-size constructor copies the whole string, embedded zero bytes included, which
// binary bitmap data is full of.
QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Compares every pixel, naming the first that differs.
void expectPixels(const QImage& image, const Grid& want, const std::string& what) {
    // The expected width comes from the first row, so want must hold at least one row. A failed
    // ASSERT here returns only from this helper, not from the calling test, so a case loop goes on
    // to its next case.
    ASSERT_EQ(image.width(), static_cast<int>(want[0].size())) << what;
    ASSERT_EQ(image.height(), static_cast<int>(want.size())) << what;
    // Stops at the first differing pixel, so a broken layout reports one coordinate rather than a
    // flood of failures.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF,
                      want[static_cast<size_t>(y)][static_cast<size_t>(x)])
                << what << " at " << x << "," << y;
}

// The colour the format's rules give a bit-field value: each channel's bits, scaled to 8 bits
// as value x 255 / maximum and rounded.
std::uint32_t fromMasks(std::uint32_t v, const std::vector<std::uint32_t>& masks) {
    // Channels are packed red, then green, then blue, each shifted up by 8. Only the first three
    // masks are read, so an alpha mask never reaches the colour.
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
        std::uint32_t m = masks[static_cast<size_t>(c)];
        int shift = 0;
        // Finds the mask's lowest set bit. An all-zero mask would never end this loop, so callers
        // pass only non-empty masks.
        while (((m >> shift) & 1u) == 0)
            ++shift;
        // Example with 5-5-5 and v = 0x0421: red is (0x0421 & 0x7C00) >> 10 = 1 with max 31, so 1
        // × 255 / 31 = 8.2 rounds to 8; green and blue also give 8, so the result is 0x080808.
        const double max = static_cast<double>(m >> shift);
        const double value = static_cast<double>((v & m) >> shift);
        // A 32-bit mask such as 0xFFFFFFFF gives a max of 4294967295; working in double keeps
        // value × 255 from overflowing.
        rgb = rgb << 8 | static_cast<std::uint32_t>(std::lround(value * 255.0 / max));
    }
    return rgb;
}

// One uncompressed layout: raw values (indexes, or pixels as stored), rows top first.
struct Layout {
    // Shown in failure messages to name the case.
    const char* name;
    RawBitmap b; // all but the size and the pixels, which come from the values
    // When true, the first row of values is the top of the stored image rather than the bottom.
    bool topDown;
    Grid values;
};

// Fills in size and pixels from the values, leaving every other header field of the template as
// written.
RawBitmap rawOf(const Layout& c) {
    return withPixels(c.b, c.values, c.topDown);
}

// What each pixel must show, from the format's rules alone.
Grid expected(const Layout& c) {
    // Default masks, used when no fields are given: 5-5-5 for 16 bits, and 8-8-8 in the low three
    // bytes for 32 bits, so the top byte is ignored.
    static const std::vector<std::uint32_t> k555 = {0x7C00, 0x03E0, 0x001F},
                                            k888 = {0xFF0000, 0xFF00, 0xFF};
    // Compression 3 and 6 are the two codes whose cases carry their own masks; 6 adds a fourth,
    // alpha, mask that fromMasks never reads.
    const bool fields = c.b.compression == 3 || c.b.compression == 6;
    Grid want = c.values;
    for (auto& row : want)
        for (auto& v : row) {
            // Indexed depths look up the case's table. In "core, 4 bits, indexes past a short
            // table" the table has 4 entries, so indexes 9 and 15 expect the fill colour. At 24
            // bits the values are already RGB and pass through unchanged.
            if (c.b.bits <= 8) // past the table: the fill colour
                v = v < c.b.table.size() ? c.b.table[v] : tk::kPictureFill & 0xFFFFFF;
            else if (c.b.bits == 16)
                v = fromMasks(v, fields ? c.b.masks : k555);
            else if (c.b.bits == 32)
                v = fromMasks(v, fields ? c.b.masks : k888);
        }
    return want;
}

} // namespace

// Odd widths, so that rows need padding at every depth; every header family, depth and mask
// shape the decoder reads, each decoded whole and cut to its top-left corner.
TEST(PictureBitmap, EveryLayoutDecodesToItsPixels) {
    // Four colours for the 2-, 4- and 8-bit tables.
    const std::vector<std::uint32_t> four = {R, G, B, Y};
    const Grid idx2x5 = {{0, 1, 2, 3, 0}, {3, 2, 1, 0, 1}, {1, 1, 3, 3, 2}};
    const Grid rgb = {{R, G, B, W, K}, {Y, K, W, 0x123456, G}, {0x808080, R, Y, 0xFEDCBA, W}};
    // Entry 255 is the only one that differs, so the 300-colour case passes only if the decoder
    // reads the table as far as entry 255.
    std::vector<std::uint32_t> many(300, 0x0000AA);
    many[255] = 0x00BB00;
    const Layout cases[] = {
        {"core, 1 bit",
         {.headerSize = 12, .bits = 1, .table = {K, W}},
         false,
         {{0, 1, 1}, {1, 0, 1}}},
        {"core, 4 bits, indexes past a short table",
         {.headerSize = 12, .bits = 4, .table = four},
         false,
         {{0, 3, 9, 2, 15}, {1, 1, 2, 3, 0}}},
        {"core, 24 bits", {.headerSize = 12, .bits = 24}, false, rgb},
        {"OS/2 16-byte header, 8 bits, table cut by the pixels",
         {.headerSize = 16, .bits = 8, .table = four},
         false,
         {{0, 1, 2, 3, 4}, {200, 3, 2, 1, 0}}},
        {"OS/2 20-byte header, 2 bits",
         {.headerSize = 20, .bits = 2, .table = four},
         false,
         idx2x5},
        {"OS/2 64-byte header, 4 bits, 3 colours",
         {.headerSize = 64, .bits = 4, .clrUsed = 3, .table = {R, G, B}},
         false,
         {{0, 1, 2, 3, 2}, {2, 1, 0, 0, 1}}},
        {"OS/2 64-byte header, 24 bits", {.headerSize = 64, .bits = 24}, false, rgb},
        {"1 bit",
         {.headerSize = 40, .bits = 1, .clrUsed = 2, .table = {R, B}},
         false,
         {{0, 1, 0, 1, 1, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 0, 1, 0, 1}}},
        {"2 bits", {.headerSize = 40, .bits = 2, .table = four}, false, idx2x5},
        {"4 bits, top-down",
         {.headerSize = 40, .bits = 4, .clrUsed = 4, .table = four},
         true,
         idx2x5},
        {"8 bits, 300 colours",
         {.headerSize = 40, .bits = 8, .clrUsed = 300, .table = many},
         false,
         {{0, 255, 7}, {255, 1, 0}}},
        {"16 bits, 5-5-5 scaled",
         {.headerSize = 40, .bits = 16},
         false,
         {{0x7FFF, 0x0000, 0x7C00, 0x03E0, 0x001F}, {0x0421, 0x4210, 0x3DEF, 0x8000, 0x2A55}}},
        {"16 bits, 5-6-5 fields",
         {.headerSize = 40, .bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
         false,
         {{0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F}, {0x0841, 0x8410, 0x7BEF, 0x1234, 0xABCD}}},
        {"16 bits, 4-7-5 fields, top-down",
         {.headerSize = 40, .bits = 16, .compression = 3, .masks = {0xF000, 0x0FE0, 0x001F}},
         true,
         {{0xFFFF, 0x1234, 0x0FE0, 0x0020, 0xF01F}, {0x8888, 0x0001, 0x1000, 0x7FFF, 0}}},
        {"24 bits, top-down", {.headerSize = 40, .bits = 24}, true, rgb},
        {"32 bits",
         {.headerSize = 40, .bits = 32},
         false,
         {{0xFFFFFFFF, 0x00123456, 0xAB000000, 0x00FF00FF, 0x7F7F7F7F}}},
        {"32 bits, 10-10-10 fields",
         {.headerSize = 40,
          .bits = 32,
          .compression = 3,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF}},
         false,
         {{0x3FFFFFFF, 0x20080200, 0x00000001, 0xC0000000, 0x155AA955}}},
        {"32 bits, fields of 32, 1 and 16 bits",
         {.headerSize = 40,
          .bits = 32,
          .compression = 3,
          .masks = {0xFFFFFFFF, 0x00000001, 0xFFFF0000}},
         false,
         {{0xFFFFFFFF, 0x80000000, 0x00000001, 0x7FFFFFFE, 0}}},
        {"32 bits, alpha fields",
         {.headerSize = 40,
          .bits = 32,
          .compression = 6,
          .masks = {0xFF00, 0xFF0000, 0xFF000000, 0xFF}},
         false,
         {{0x11223344, 0xFFFFFFFF, 0x000000FF, 0xA5A5A5A5, 0x01020304}}},
        {"52-byte header, 32 bits, fields",
         {.headerSize = 52, .bits = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}},
         false,
         {{0x00102030, 0x00FFFFFF, 0x000000FF, 0x00808000, 0xFF000000}}},
        {"56-byte header, 16 bits, 4-4-4-4 alpha fields",
         {.headerSize = 56,
          .bits = 16,
          .compression = 6,
          .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}},
         false,
         {{0x0FFF, 0xF000, 0x0123, 0x0A5F, 0x0880}}},
        {"108-byte header, 24 bits, table and gap skipped",
         {.headerSize = 108, .bits = 24, .clrUsed = 4, .table = four, .gap = 10},
         false,
         rgb},
        {"124-byte header, 8 bits",
         {.headerSize = 124, .bits = 8, .table = four},
         false,
         {{3, 2, 1, 0, 1}, {0, 0, 3, 3, 2}}},
        {"124-byte header, 32 bits, fields",
         {.headerSize = 124, .bits = 32, .compression = 3, .masks = {0xFFC00000, 0x3FF000, 0xFFF}},
         false,
         {{0xFFFFFFFF, 0x80000800, 0x00000FFF, 0x12345678, 0}}},
    };
    for (const auto& c : cases) {
        // The expected pixels come from expected() and the case's values alone, never from the
        // decoder's output.
        const Grid want = expected(c);
        const QByteArray file = bytes(rawOf(c).file());
        const tk::PictureLoad load = tk::decodeBitmap(file);
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        // Every depth, indexed or not, must come out as 32-bit RGB.
        EXPECT_EQ(load.picture.image.format(), QImage::Format_RGB32) << c.name;
        expectPixels(load.picture.image, want, c.name);
        const int w = static_cast<int>(want[0].size()), h = static_cast<int>(want.size());
        // 15 twips a pixel: a 5-pixel row must be 75 twips wide.
        EXPECT_EQ(load.picture.widthTwips(), w * 15.0f) << c.name;

        // The top-left corner alone, as the chooser's preview keeps it.
        Grid corner(want.begin(), want.begin() + std::min(h, 2));
        // Keeps at most two columns; with the single-row 32-bit cases the corner is 1 × 2.
        for (auto& row : corner)
            row.resize(static_cast<size_t>(std::min(w, 2)));
        // Same file, now limited to a 2 × 2 region, which must match the top-left of the full
        // decode.
        const tk::PictureLoad kept = tk::decodeBitmap(file, tk::kMaxPicturePixels, QSize(2, 2));
        ASSERT_TRUE(kept.ok()) << c.name << ": " << kept.error;
        expectPixels(kept.picture.image, corner, std::string(c.name) + ", corner");
    }
}

// The older grid writer's layouts, which the fuzzing seeds share.
TEST(PictureBitmap, SeedLayoutsDecodeToTheirPixels) {
    // Five-wide rows of mixed colours for the indexed and mask kinds.
    const Grid colours = {{R, G, B, W, K}, {Y, K, W, B, G}, {G, R, Y, R, W}};
    // Black and white only, since the 1-bit kind can hold two colours.
    const Grid twoColours = {{K, W, W, K, W}, {W, K, K, W, K}, {W, W, K, K, K}};
    for (Variant v : {Variant{Kind::Bits1, 40, false}, Variant{Kind::Rle4, 40, false},
                      Variant{Kind::Rle8, 40, false}, Variant{Kind::Bits8, 12, false},
                      Variant{Kind::Bits32Masks, 124, false}}) {
        // The 1-bit kind gets the two-colour grid; every other kind gets the full colour grid.
        const Grid& want = v.kind == Kind::Bits1 ? twoColours : colours;
        const tk::PictureLoad load = tk::decodeBitmap(bytes(bmpFile(want, v)));
        ASSERT_TRUE(load.ok()) << load.error;
        expectPixels(load.picture.image, want, "kind " + std::to_string(int(v.kind)));
    }
}

// Deltas, early ends of line and an early end of picture all leave pixels unwritten.
TEST(PictureBitmap, RunLengthGapsShowTheFillColour) {
    // Alpha is stripped so it compares with masked pixels.
    constexpr std::uint32_t F = tk::kPictureFill & 0xFFFFFF;
    // Writes the 40-byte info header fields in order: size, width, height, planes, bit depth,
    // compression (1 for 8 bits, 2 otherwise), data size, two zero resolutions, colours used,
    // colours important. The palette follows as 32-bit entries, then the run-length bytes.
    auto file = [](int bits, int width, int height, std::vector<std::uint32_t> palette,
                   std::initializer_list<int> data) {
        std::string dib;
        put32(dib, 40);
        put32(dib, static_cast<std::uint32_t>(width));
        put32(dib, static_cast<std::uint32_t>(height));
        put16(dib, 1);
        put16(dib, static_cast<std::uint32_t>(bits));
        put32(dib, bits == 8 ? 1 : 2);
        put32(dib, static_cast<std::uint32_t>(data.size()));
        put32(dib, 0);
        put32(dib, 0);
        put32(dib, static_cast<std::uint32_t>(palette.size()));
        put32(dib, 0);
        for (auto c : palette)
            put32(dib, c);
        // Offset of the run-length data within the DIB, handed to bmpFromDib for the file header.
        const int at = static_cast<int>(dib.size());
        for (int d : data)
            put8(dib, static_cast<std::uint32_t>(d));
        return bytes(bmpFromDib(dib, at));
    };
    // Index 0 is black: a skipped pixel must not show it.
    const QByteArray rle8 = file(8, 4, 3, {K, R},
                                 {2, 1,       // two red pixels on the bottom row
                                  0, 2, 1, 1, // move right 1, up 1
                                  1, 1,       // one red pixel
                                  0, 1});     // end of picture: the top row is never written
    tk::PictureLoad load = tk::decodeBitmap(rle8);
    ASSERT_TRUE(load.ok()) << load.error;
    // Rows are stored bottom up. Two red pixels fill x = 0–1 of the bottom row, the delta moves to
    // x = 3 of the middle row, one red pixel lands there, and the top row is never reached.
    expectPixels(load.picture.image, {{F, F, F, F}, {F, F, F, R}, {R, R, F, F}}, "RLE8");

    // Byte 0x01 alternates indexes 0 and 1 over the three pixels, giving blue, green, blue.
    const QByteArray rle4 = file(4, 4, 2, {B, G},
                                 {3, 0x01, // blue, green, blue
                                  0, 0,    // end of line
                                  0, 1});
    load = tk::decodeBitmap(rle4);
    ASSERT_TRUE(load.ok()) << load.error;
    // The end of line moves to the top row, and the end of picture leaves that whole row
    // unwritten.
    expectPixels(load.picture.image, {{F, F, F, F}, {B, G, B, F}}, "RLE4");

    // With all 256 colours in use no index is free to mark the gaps; they still show the fill.
    std::vector<std::uint32_t> full(256, K);
    // Only index 7 differs, so the two written pixels are yellow and any stray black in the gaps
    // would show.
    full[7] = Y;
    const QByteArray fullTable = file(8, 3, 2, full, {2, 7, 0, 0, 0, 1});
    load = tk::decodeBitmap(fullTable);
    ASSERT_TRUE(load.ok()) << load.error;
    expectPixels(load.picture.image, {{F, F, F}, {Y, Y, F}}, "RLE8, 256 colours");

    // A file that simply stops, with no end marker, keeps what it drew.
    const QByteArray cut = file(8, 3, 2, {K, G}, {3, 1});
    load = tk::decodeBitmap(cut);
    ASSERT_TRUE(load.ok()) << load.error;
    expectPixels(load.picture.image, {{F, F, F}, {G, G, G}}, "RLE8 without an end");
}

// The bitmaps of metafile records carry no file header, and may index the palette in use.
TEST(PictureBitmap, RecordBitmapsDecodeWithAndWithoutPaletteIndexes) {
    // decodeDib takes the DIB alone, starting at the info header, with no 14-byte file header in
    // front.
    const Grid grid = {{R, G}, {B, W}};
    std::string error;
    QImage image = tk::decodeDib(bytes(dibBytes(grid, {Kind::Bits24, 40, false})),
                                 tk::kMaxPicturePixels, &error);
    ASSERT_FALSE(image.isNull()) << error;
    expectPixels(image, grid, "24 bits");

    // Two entries, each a 16-bit index into the palette.
    std::string dib;
    put32(dib, 40);
    put32(dib, 2);
    put32(dib, 1);
    put16(dib, 1);
    put16(dib, 1);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 2);
    put32(dib, 0);
    put16(dib, 2);    // entry 0: palette colour 2
    put16(dib, 0);    // entry 1: palette colour 0
    // Byte 0x40 is 0100 0000: pixel 0 reads bit 0 and gets entry 0, palette colour 2 (blue); pixel
    // 1 reads bit 1 and gets entry 1, palette colour 0 (yellow). That is the {{B, Y}} expected
    // below.
    put32(dib, 0x40); // pixels 0, 1
    const QList<QRgb> palette = {qRgb(255, 255, 0), qRgb(0, 0, 0), qRgb(0, 0, 255)};
    // Only with the palette passed are the entries read as indexes into it.
    image = tk::decodeDib(bytes(dib), tk::kMaxPicturePixels, &error, &palette);
    ASSERT_FALSE(image.isNull()) << error;
    expectPixels(image, {{B, Y}}, "palette indexes");
}

// Encoded and absolute runs, under a Windows and an OS/2 header: runs past a row's end are
// dropped, absolute runs are padded to a 16-bit boundary.
TEST(PictureBitmap, RunLengthRunsDecodeToTheirPixels) {
    // RLE8 trace: absolute run 0,3 of indexes 1,2,3 plus one pad byte gives R G B, and run 1,0
    // adds K to the bottom row. After the end of line, run 6,2 writes green six times into a
    // 4-wide row, so two are dropped.
    const struct {
        const char* name;
        int headerSize, bits, width, height;
        Grid want;
        std::vector<int> data;
    } cases[] = {
        {"RLE8",
         40,
         8,
         4,
         2,
         {{G, G, G, G}, {R, G, B, K}},
         {0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 6, 2, 0, 1}},
        {"RLE8, OS/2 header",
         20,
         8,
         4,
         2,
         {{G, G, G, G}, {R, G, B, K}},
         {0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 6, 2, 0, 1}},
        {"RLE4", 40, 4, 5, 1, {{R, G, B, Y, R}}, {0, 5, 0x12, 0x34, 0x10, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        RawBitmap b;
        b.headerSize = c.headerSize;
        b.width = c.width;
        b.height = c.height;
        b.bits = c.bits;
        // 1 is RLE8 and 2 is RLE4, matching each case's depth.
        b.compression = c.bits == 8 ? 1 : 2;
        // Index 0 is black and indexes 1–4 are R, G, B, Y, which the case grids use.
        b.table = {K, R, G, B, Y};
        for (int v : c.data)
            put8(b.pixels, static_cast<std::uint32_t>(v));
        const tk::PictureLoad load = tk::decodeBitmap(bytes(b.file()));
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        expectPixels(load.picture.image, c.want, c.name);
    }
}

// A JPEG or PNG stream in place of the pixels goes to Qt's reader for that format.
TEST(PictureBitmap, EmbeddedPngAndJpegDecode) {
    // Compression 5 carries a PNG stream and 4 a JPEG stream, per the calls below.
    auto embedding = [](int w, int h, std::uint32_t compression, const std::string& stream) {
        return bytes(embeddedBitmap(w, h, compression, stream).file());
    };
    const Grid grid = {{R, G, B}, {W, K, Y}};
    // Pixels are set opaque, since setPixel takes ARGB.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, 0xFF000000 | grid[size_t(y)][size_t(x)]);
    tk::PictureLoad load = tk::decodeBitmap(embedding(3, 2, 5, encoded(image, "png", 100)));
    ASSERT_TRUE(load.ok()) << load.error;
    expectPixels(load.picture.image, grid, "PNG");
    // A 2 × 1 limit must keep the first two pixels of the top row.
    load = tk::decodeBitmap(embedding(3, 2, 5, encoded(image, "png", 100)), tk::kMaxPicturePixels,
                            QSize(2, 1));
    ASSERT_TRUE(load.ok()) << load.error;
    expectPixels(load.picture.image, {{R, G}}, "PNG, corner");

    // One flat colour, so JPEG loss shows only as small drift; each channel is allowed 3 steps.
    QImage flat(16, 8, QImage::Format_RGB32);
    flat.fill(qRgb(100, 150, 200));
    load = tk::decodeBitmap(embedding(16, 8, 4, encoded(flat, "jpeg", 100)));
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.picture.image.size(), QSize(16, 8));
    const QRgb middle = load.picture.image.pixel(8, 4);
    EXPECT_NEAR(qRed(middle), 100, 3);
    EXPECT_NEAR(qGreen(middle), 150, 3);
    EXPECT_NEAR(qBlue(middle), 200, 3);
    EXPECT_EQ(qAlpha(middle), 255);
}

// Two sentences: a file that breaks the format's rules, and a kind the game does not read.
TEST(PictureBitmap, RefusalsSayDamagedOrUnsupported) {
    const char* const kDamaged = "Ce fichier bitmap est endommagé";
    const char* const kUnsupported = "Ce genre de bitmap n'est pas pris en charge";
    // A 3 × 2 image with 64 zero pixel bytes, more than two padded 24-bit rows (24 bytes) need, so
    // only the header decides each case.
    auto raw = [](int header, int bits, std::uint32_t compression,
                  std::vector<std::uint32_t> masks = {}) {
        RawBitmap b;
        b.headerSize = header;
        b.width = 3;
        b.height = 2;
        b.bits = bits;
        b.compression = compression;
        b.masks = std::move(masks);
        b.pixels = std::string(64, '\0');
        return b;
    };
    auto file = [](RawBitmap b) { return b.file(); };
    // A negative height marks a top-down bitmap.
    auto topDown = [](RawBitmap b) {
        b.height = -b.height;
        return b.file();
    };
    // Byte 10 is the low byte of the file header's pixel-data offset. 54 points at 14 + 40, right
    // after the info header and onto the masks; 0xF0 points at offset 240.
    auto pixelsAt = [](RawBitmap b, std::uint32_t at) {
        std::string s = b.file();
        s[10] = static_cast<char>(at);
        return s;
    };
    // One complete 24-bit file, cut below to make the truncation cases.
    const std::string rows = file(raw(40, 24, 0));
    const struct {
        const char* name;
        std::string file;
        const char* says;
    } cases[] = {
        {"OS/2 Huffman 1D", file(raw(64, 1, 3)), kUnsupported},
        {"OS/2 24-bit run length", file(raw(64, 24, 4)), kUnsupported},
        {"64 bits a pixel", file(raw(40, 64, 0)), kUnsupported},
        {"CMYK", file(raw(40, 32, 11)), kUnsupported},
        {"rows cut short", rows.substr(0, 14 + 40 + 12 + 3), kDamaged},
        {"header cut short", rows.substr(0, 14 + 30), kDamaged},
        {"run length top-down", topDown(raw(40, 8, 1)), kDamaged},
        {"PNG top-down", topDown(raw(40, 0, 5)), kDamaged},
        {"run length at 24 bits", file(raw(40, 24, 1)), kDamaged},
        {"bit fields at 24 bits", file(raw(40, 24, 3, {0xFF, 0xFF00, 0xFF0000})), kDamaged},
        {"mask with a hole", file(raw(40, 16, 3, {0xF0F0, 0x0F00, 0x000F})), kDamaged},
        {"mask wider than the pixel", file(raw(40, 16, 3, {0x1F0000, 0x07E0, 0x001F})), kDamaged},
        {"empty mask", file(raw(52, 32, 3, {0xFF0000, 0, 0xFF})), kDamaged},
        {"masks cut short", file(raw(40, 32, 3, {0xFF0000})), kDamaged},
        {"pixels inside the masks", pixelsAt(raw(40, 32, 3, {0xFF0000, 0xFF00, 0xFF}), 54),
         kDamaged},
        {"pixels past the end", pixelsAt(raw(40, 24, 0), 0xF0), kDamaged},
        {"undefined compression", file(raw(40, 24, 9)), kDamaged},
        {"undefined OS/2 compression", file(raw(64, 24, 5)), kDamaged},
        {"3 bits a pixel", file(raw(40, 3, 0)), kDamaged},
        {"PNG that is not one", file(raw(40, 0, 5)), kDamaged},
        {"PNG of another size",
         [] {
             // A 4 × 4 PNG inside a header that declares 3 × 2.
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             return embeddedBitmap(3, 2, 5, encoded(image, "png")).file();
         }(),
         kDamaged},
    };
    for (const auto& c : cases) {
        const tk::PictureLoad load = tk::decodeBitmap(bytes(c.file));
        EXPECT_FALSE(load.ok()) << c.name;
        // rfind(says, 0) is 0 only when the error text begins with the expected sentence, so
        // details may follow it.
        EXPECT_EQ(load.error.rfind(c.says, 0), 0u) << c.name << ": " << load.error;
    }
}
