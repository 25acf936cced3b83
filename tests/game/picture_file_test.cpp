// picture_file_test.cpp: picture files are told apart by their content, bad files are refused
// with a reason, and every input the fuzzers ever tripped on still loads or fails cleanly.
#include "picture_files.h"
#include "pictures/bitmap_file.h"
#include "pictures/metafile.h"
#include "pictures/picture_shrink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace picfiles;

namespace {

constexpr std::uint32_t R = 0xFF0000, B = 0x0000FF;

// How far the game's shrinking may stray from Qt's smooth scaling, in levels of a channel.
constexpr int kMostLevelsFromQt = 1;

QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A `w` x `h` picture, each pixel colour(x, y).
template <class Colour> Grid gridOf(size_t w, size_t h, Colour colour) {
    Grid grid(h, std::vector<std::uint32_t>(w));
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            grid[y][x] = colour(x, y);
    return grid;
}

// The picture in two colours, for the indexed layouts: red where a pixel has `bit`, else blue.
Grid redOrBlue(Grid grid, std::uint32_t bit) {
    for (auto& row : grid)
        for (auto& px : row)
            px = px & bit ? R : B;
    return grid;
}

std::string path(const QTemporaryDir& dir, const char* name, const std::string& content) {
    const QString p = dir.filePath(QString::fromUtf8(name));
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes(content));
    return p.toStdString();
}

std::string someMetafile() {
    Wmf w;
    w.rec(fn::SetWindowExt, {300, 300});
    solidBrush(w, R).rec(fn::SelectObject, {0});
    w.rec(fn::Rectangle, {300, 300, 0, 0});
    return w.file();
}

} // namespace

// The content decides, not the name: a player's files are often misnamed.
TEST(PictureFile, ContentChoosesTheLoader) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Grid grid = {{R, B}, {B, R}};
    const struct {
        const char* name;
        std::string content;
        int width;
        std::uint32_t middle;
    } cases[] = {
        {"photo.BMP", bmpFile(grid, {Kind::Bits24, 40, false}), 2, R}, // pixel (1, 1)
        {"drawing.wmf", someMetafile(), 300, R},
        {"misnamed.bmp", someMetafile(), 300, R},
        {"placeable.wmf", Wmf().file(1440, 0, 0, 1440, 720), 96, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        const tk::PictureLoad load = tk::loadPictureFile(path(dir, c.name, c.content));
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        EXPECT_EQ(load.picture.image.width(), c.width) << c.name;
        const QImage& image = load.picture.image;
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF, c.middle)
            << c.name;
    }

    // A name in an old 8-bit encoding, not valid UTF-8, opens as the chooser lists it.
    const std::string latin1 = dir.path().toStdString() + "/caf\xE9.bmp";
    {
        std::ofstream out(latin1, std::ios::binary);
        out << bmpFile(grid, {Kind::Bits24, 40, false});
    }
    const tk::PictureLoad cafe = tk::loadPictureFile(latin1);
    EXPECT_TRUE(cafe.ok()) << cafe.error;

    tk::PictureLoad load = tk::loadPictureFile(dir.filePath("missing.bmp").toStdString());
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("Impossible d'ouvrir"), std::string::npos) << load.error;
    load = tk::loadPictureFile(path(dir, "empty.bmp", ""));
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("vide"), std::string::npos) << load.error;
    load = tk::loadPictureFile(dir.path().toStdString()); // a directory
    EXPECT_FALSE(load.ok());
    EXPECT_FALSE(load.error.empty());
}

// With a part to keep, a big bitmap is read in part; what comes back is the top-left corner of
// the whole picture, and a file the whole read refuses is refused alike.
TEST(PictureFile, KeptCornerIsTheWholePicturesCorner) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Grid grid = gridOf(5, 7, [](size_t x, size_t y) {
        return static_cast<std::uint32_t>(0x102030 * (y + 1) + 0x0F0700 * x) & 0xF8F8F8;
    });
    const Grid few = redOrBlue(grid, 0x800000);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"24 bits", bmpFile(grid, {Kind::Bits24, 40, false})},
        {"24 bits, top-down", bmpFile(grid, {Kind::Bits24, 40, true})},
        {"32 bits, fields", bmpFile(grid, {Kind::Bits32Masks, 124, false})},
        {"16 bits", bmpFile(grid, {Kind::Bits16, 40, false})},
        {"1 bit, core header", bmpFile(few, {Kind::Bits1, 12, false})},
        {"8 bits, run length", bmpFile(few, {Kind::Rle8, 40, false})},
    };
    for (const auto& c : cases) {
        const std::string name = path(dir, "picture.bmp", c.file);
        const tk::PictureLoad whole = tk::loadPictureFile(name);
        ASSERT_TRUE(whole.ok()) << c.name << ": " << whole.error;
        for (QSize keep : {QSize(3, 2), QSize(9, 6), QSize(2, 9)}) {
            const tk::PictureLoad part = tk::loadPictureFile(name, keep);
            ASSERT_TRUE(part.ok()) << c.name << ": " << part.error;
            EXPECT_EQ(part.picture.image, whole.picture.image.copy(0, 0, std::min(keep.width(), 5),
                                                                   std::min(keep.height(), 7)))
                << c.name << ", " << keep.width() << " x " << keep.height();
        }
        const std::string cut = path(dir, "cut.bmp", c.file.substr(0, c.file.size() - 6));
        EXPECT_EQ(tk::loadPictureFile(cut, QSize(3, 2)).error, tk::loadPictureFile(cut).error)
            << c.name;
    }
}

// A shrunk picture is the exact average of the area each of its pixels covers, in whole
// numbers, rounded down: a source pixel cut by a border weighs by its part.
TEST(PictureFile, ShrinkingAveragesTheAreaEachPixelCovers) {
    QImage row(3, 2, QImage::Format_RGB32);
    const int reds[] = {0, 91, 255};
    for (int x = 0; x < 3; ++x) {
        row.setPixel(x, 0, qRgb(reds[x], 0, 0));
        row.setPixel(x, 1, qRgb(reds[x], 1, 0));
    }
    // Three pixels into two: two thirds and one third of the middle one each.
    const QImage two = tk::shrinkImage(row, QSize(2, 1));
    ASSERT_EQ(two.size(), QSize(2, 1));
    EXPECT_EQ(two.pixel(0, 0), qRgb(30, 0, 0));  // (0 x 2 + 91) / 3; green 1 / 2
    EXPECT_EQ(two.pixel(1, 0), qRgb(200, 0, 0)); // (91 + 255 x 2) / 3
    const QImage one = tk::shrinkImage(row, QSize(1, 1));
    EXPECT_EQ(one.pixel(0, 0), qRgb(115, 0, 0)); // 346 / 3
    // Not smaller, or larger on a side: the picture as it is.
    EXPECT_EQ(tk::shrinkImage(row, QSize(3, 2)), row);
    EXPECT_EQ(tk::shrinkImage(row, QSize(2, 3)), row);

    // Against Qt's smooth scaling, which the board used before: a level apart at most on a
    // photograph-like picture at factors from 1.4 up, where Qt's fixed-point weights differ a
    // little from the exact ones (close to a factor of 1 they differ more: up to 16 levels).
    QImage photo(301, 207, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y,
                           qRgb((x * 7 + y * 3) % 256, (x * y / 40) % 256,
                                static_cast<int>(127 + 120 * std::sin(x / 9.0 + y / 13.0))));
    for (QSize to : {QSize(100, 69), QSize(213, 150), QSize(37, 200), QSize(1, 1)}) {
        const QImage ours = tk::shrinkImage(photo, to);
        const QImage qt = photo.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int worst = 0;
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, kMostLevelsFromQt) << to.width() << " x " << to.height();
    }
}

// A bitmap read at a smaller size is the whole picture shrunk, pixel for pixel, whatever its
// layout and row order: an uncompressed one read a band of rows at a time, once through, the
// others decoded whole first. A picture not shrunk is read as it always was, and a file the
// whole read refuses is refused alike.
TEST(PictureFile, ShrunkReadIsTheWholePictureShrunk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Grid grid = gridOf(23, 17, [](size_t x, size_t y) {
        return static_cast<std::uint32_t>(0x0B1D07 * (x + 1) + 0x13002F * y) & 0xFFFFFF;
    });
    const Grid few = redOrBlue(grid, 0x400000);
    const struct {
        const char* name;
        std::string file;
        bool streamed;
    } cases[] = {
        {"24 bits", bmpFile(grid, {Kind::Bits24, 40, false}), true},
        {"24 bits, top-down", bmpFile(grid, {Kind::Bits24, 40, true}), true},
        {"32 bits, fields", bmpFile(grid, {Kind::Bits32Masks, 124, false}), true},
        {"16 bits, 5-6-5", bmpFile(grid, {Kind::Bits16Masks, 40, false}), true},
        {"1 bit, core header", bmpFile(few, {Kind::Bits1, 12, false}), true},
        {"4 bits, top-down", bmpFile(few, {Kind::Bits4, 40, true}), true},
        {"8 bits, run length", bmpFile(few, {Kind::Rle8, 40, false}), false},
        {"a metafile", someMetafile(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = path(dir, "picture.bmp", c.file);
        const tk::PictureLoad whole = tk::loadPictureFile(name);
        ASSERT_TRUE(whole.ok()) << whole.error;
        const QSize natural = whole.picture.image.size();
        for (QSize to : {QSize(7, 5), QSize(natural.width(), 4), QSize(1, 1), natural,
                         natural + QSize(1, 1)}) {
            const tk::PictureLoad shrunk = tk::loadPictureFileShrunk(name, [&](QSize own) {
                EXPECT_EQ(own, natural);
                return to;
            });
            ASSERT_TRUE(shrunk.ok()) << shrunk.error;
            EXPECT_EQ(shrunk.picture.image, tk::shrinkImage(whole.picture.image, to))
                << to.width() << " x " << to.height();
        }
        // Which files are read a band at a time.
        const QByteArray file = bytes(c.file);
        tk::PictureLoad streamed;
        EXPECT_EQ(tk::readBitmapShrunk(
                      [&](char* to, std::int64_t n, std::int64_t at) {
                          if (at + n > file.size())
                              return false;
                          std::memcpy(to, file.constData() + at, static_cast<size_t>(n));
                          return true;
                      },
                      file.size(), [](QSize) { return QSize(7, 5); }, &streamed),
                  c.streamed);
        const std::string cut = path(dir, "cut.bmp", c.file.substr(0, c.file.size() - 6));
        EXPECT_EQ(tk::loadPictureFileShrunk(cut, [](QSize) { return QSize(7, 5); }).error,
                  tk::loadPictureFile(cut).error);
    }
}

// A big bitmap is read once through in bands of about a mebibyte, never whole.
TEST(PictureFile, ShrunkReadHoldsABandOfTheFileAtATime) {
    const Grid grid = gridOf(700, 2000, [](size_t x, size_t y) {
        return static_cast<std::uint32_t>(x * 3 + y * 0x0100) & 0xFFFFFF;
    });
    const std::string file = bmpFile(grid, {Kind::Bits24, 40, false});
    std::int64_t read = 0, largest = 0;
    tk::PictureLoad shrunk;
    ASSERT_TRUE(tk::readBitmapShrunk(
        [&](char* to, std::int64_t n, std::int64_t at) {
            read += n, largest = std::max(largest, n);
            std::memcpy(to, file.data() + at, static_cast<size_t>(n));
            return true;
        },
        static_cast<std::int64_t>(file.size()), [](QSize) { return QSize(70, 200); }, &shrunk));
    EXPECT_LE(largest, std::int64_t(1) << 20);
    EXPECT_LE(read, static_cast<std::int64_t>(file.size()) + (64 << 10));
    const QImage whole =
        tk::decodeBitmap(QByteArrayView(file.data(), qsizetype(file.size()))).picture.image;
    EXPECT_EQ(shrunk.picture.image, tk::shrinkImage(whole, QSize(70, 200)));
}

// Only a regular file is read: a pipe would hold the game in open() until a writer came, a
// device would be read for seconds. Each is refused before a byte is read, like a file that
// cannot be read.
TEST(PictureFile, PipesAndDevicesAreRefusedAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pipe = dir.filePath("tuyau.bmp").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = dir.filePath("zero.bmp").toStdString();
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    for (const std::string& name :
         {pipe, std::string("/dev/zero"), std::string("/dev/urandom"), link}) {
        const tk::PictureLoad load = tk::loadPictureFile(name);
        EXPECT_FALSE(load.ok()) << name;
        EXPECT_EQ(load.error.rfind("Impossible de lire le fichier " + name, 0), 0u) << load.error;
    }
}

TEST(PictureFile, BadFilesAreRefusedWithAReason) {
    const Grid grid = {{R, B, R}, {B, R, B}};
    const std::string good = bmpFile(grid, {Kind::Bits24, 40, false});
    auto patched = [&](size_t at, std::initializer_list<std::uint8_t> with) {
        std::string s = good;
        for (auto b : with)
            s[at++] = static_cast<char>(b);
        return s;
    };
    auto manyRecords = [] {
        std::string body;
        for (int i = 0; i <= tk::kMaxMetafileRecords; ++i) {
            put32(body, 3);
            put16(body, 0x0035); // realize palette: no parameters
        }
        std::string file = Wmf().file();
        return file.substr(0, file.size() - 6) + body + file.substr(file.size() - 6);
    };
    auto metafileWith = [](std::function<void(Wmf&)> draw, int inch = 0, int right = 0,
                           int bottom = 0) {
        Wmf w;
        draw(w);
        return w.file(inch, 0, 0, right, bottom);
    };
    // A bitmap whose header promises far more pixels than the record holds.
    const std::string liar = [&] {
        std::string dib = dibBytes(grid, {Kind::Bits24, 40, false});
        dib[4] = static_cast<char>(0xE8); // 1000 wide
        dib[5] = 0x03;
        return metafileWith([&](Wmf& w) {
            w.withDib(fn::StretchDib, {0x0020, 0x00CC, 0, 2, 3, 0, 0, 100, 100, 0, 0}, dib);
        });
    }();
    const struct {
        const char* name;
        std::string content;
        const char* says;
    } cases[] = {
        {"empty", "", "pas une image"},
        {"text", "Bonjour, ceci n'est pas une image.\n", "pas une image"},
        {"PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "pas une image"},
        {"bitmap header cut short", good.substr(0, 20), "tronqué"},
        {"bitmap pixels cut short", good.substr(0, good.size() - 5), "tronqué"},
        {"bitmap of 100000 x 100000", patched(18, {0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0}),
         "trop grande"},
        {"bitmap of 2^31 rows", patched(22, {0, 0, 0, 0x80}), "trop grande"},
        {"bitmap of 3 x 40000", patched(22, {0x40, 0x9C, 0, 0}), "trop grande"},
        {"run length bitmap of 5000 x 5000 in a few bytes",
         [] {
             std::string dib;
             for (std::uint32_t v : {40u, 5000u, 5000u})
                 put32(dib, v);
             put16(dib, 1);
             put16(dib, 8);
             for (std::uint32_t v : {1u, 4u, 0u, 0u, 1u, 0u, 0u})
                 put32(dib, v);
             const int at = static_cast<int>(dib.size());
             put32(dib, 0x01000000); // end of picture at once
             return bmpFromDib(dib, at);
         }(),
         "trop courtes"},
        {"bitmap zero wide", patched(18, {0, 0, 0, 0}), "endommagé"},
        {"bitmap of 7 bits", patched(28, {7}), "endommagé"},
        {"bitmap with no plane", patched(26, {0}), "endommagé"},
        {"bitmap, unknown compression", patched(30, {9}), "endommagé"},
        {"bitmap RLE8 at 24 bits", patched(30, {1}), "endommagé"},
        {"bitmap pixels past the end", patched(10, {0xFF, 0xFF, 0, 0}), "endommagé"},
        {"bitmap header of 200 bytes", patched(14, {200}), "endommagé"},
        {"bitmap header overlapping its pixels", patched(14, {64}), "endommagé"},
        {"metafile cut short", someMetafile().substr(0, someMetafile().size() - 8), "incomplet"},
        {"metafile without its end", Wmf().file(0, 0, 0, 0, 0, 16, false), "tronqué"},
        {"metafile header only", someMetafile().substr(0, 10), "pas une image"},
        {"record running past the end",
         [] {
             std::string s = someMetafile();
             s[18] = 0x40; // the first record claims 64 words
             return s;
         }(),
         "dépasse la fin"},
        {"record of length zero",
         [] {
             std::string s = someMetafile();
             s[18] = 0;
             return s;
         }(),
         "longueur nulle"},
        {"placeable, frame of zero width", metafileWith([](Wmf&) {}, 1440, 0, 100),
         "sans dimensions"},
        {"placeable, zero units per inch",
         [&] {
             std::string s = metafileWith([](Wmf&) {}, 1440, 100, 100);
             s[14] = s[15] = 0;
             return s;
         }(),
         "endommagé"},
        {"a million records and one", manyRecords(), "trop d'enregistrements"},
        {"embedded bitmap lying about its size", liar, "image qu'il contient"},
    };
    for (const auto& c : cases) {
        // The PNG text holds a nul byte: its length is that of the literal.
        const QByteArray in = std::string(c.name) == "PNG"
                                  ? QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  : bytes(c.content);
        const tk::PictureLoad load = tk::decodePicture(in);
        EXPECT_FALSE(load.ok()) << c.name;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << c.name << ": " << load.error;
    }
}

// Every input a fuzzer found is kept; none may crash, hang or come back without a reason.
TEST(PictureFile, FuzzFindingsAndSeedsStillLoadOrFailCleanly) {
    const QString root = QStringLiteral(TAQUIN_ASSET_DIR "/..");
    int findings = 0, seeds = 0;
    for (const char* kind : {"bmp", "wmf"}) {
        QDir found(root + "/tests/data/fuzz/" + kind);
        for (const QString& name : found.entryList(QDir::Files)) {
            const tk::PictureLoad load = tk::loadPictureFile(found.filePath(name).toStdString());
            EXPECT_TRUE(load.ok() || !load.error.empty()) << name.toStdString();
            ++findings;
        }
        // The seed corpus is made of good files: each must load, and a drawing played for a
        // screen at zoom 2 too, at the same size in twips.
        QDir corpus(root + "/fuzz/corpus/" + kind);
        for (const QString& name : corpus.entryList(QDir::Files)) {
            const std::string file = corpus.filePath(name).toStdString();
            const tk::PictureLoad load = tk::loadPictureFile(file);
            EXPECT_TRUE(load.ok()) << name.toStdString() << ": " << load.error;
            ++seeds;
            if (std::string(kind) != "wmf")
                continue;
            const tk::PictureLoad finer = tk::loadPictureFile(file, {}, 2);
            EXPECT_TRUE(finer.ok()) << name.toStdString() << ": " << finer.error;
            EXPECT_EQ(finer.picture.widthTwips(), load.picture.widthTwips()) << name.toStdString();
            EXPECT_EQ(finer.picture.heightTwips(), load.picture.heightTwips())
                << name.toStdString();
        }
    }
    EXPECT_GT(seeds, 0);
    (void)findings;
}
