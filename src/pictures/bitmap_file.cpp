// bitmap_file.cpp: bitmaps decoded by the game itself, row by row straight into the picture.
#include "bitmap_file.h"

#include "little_endian.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tk {

namespace {

// Two families of refusal: a file that breaks the format's rules, and a valid kind of bitmap
// the game chooses not to read. The player can do something different about each.
const std::string kDamaged = "Ce fichier bitmap est endommagé : ";
const std::string kUnsupported = "Ce genre de bitmap n'est pas pris en charge : ";

const char* const kTooLarge =
    "Image trop grande : plus de 64 millions de points, ou plus de 32768 de côté.";

bool fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}
bool damaged(std::string* error, const char* why) {
    return fail(error, kDamaged + why);
}
bool unsupported(std::string* error, const char* why) {
    return fail(error, kUnsupported + why);
}
bool truncated(std::string* error) {
    return damaged(error, "il est tronqué.");
}
bool incoherent(std::string* error) {
    return damaged(error, "son en-tête est incohérent.");
}

// A channel's mask must be one run of 1 to 32 set bits inside the pixel.
bool goodMask(std::uint32_t mask, int bits) {
    if (mask == 0)
        return false;
    if (bits < 32 && (mask >> bits) != 0)
        return false;
    while ((mask & 1u) == 0)
        mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// One bit-field channel scaled to 8 bits: value x 255 / maximum, rounded half up.
class Channel {
  public:
    explicit Channel(std::uint32_t mask) {
        while (((mask >> shift_) & 1u) == 0)
            ++shift_;
        max_ = mask >> shift_;
        if (max_ <= 0xFFFF) {
            lut_.resize(max_ + 1);
            for (std::uint32_t v = 0; v <= max_; ++v)
                lut_[v] = scale(v);
        }
    }
    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t v = (pixel >> shift_) & max_;
        return lut_.empty() ? scale(v) : lut_[v];
    }

  private:
    std::uint8_t scale(std::uint32_t v) const {
        return static_cast<std::uint8_t>((std::uint64_t(v) * 510 + max_) /
                                         (std::uint64_t(max_) * 2));
    }
    int shift_ = 0;
    std::uint32_t max_ = 0;
    std::vector<std::uint8_t> lut_;
};

constexpr QRgb opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The 256 colours an index can name; entries the table does not hold show the fill colour.
struct Palette {
    QRgb at[256];
    Palette() { std::fill(std::begin(at), std::end(at), kPictureFill); }
};

// `count` entries of `entrySize` bytes (blue, green, red[, unused]) at `p`.
Palette readTable(const char* p, std::int64_t count, int entrySize) {
    Palette pal;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(count, 256); ++i) {
        const char* e = p + i * entrySize;
        pal.at[i] = opaque(le::u8(e + 2), le::u8(e + 1), le::u8(e));
    }
    return pal;
}

// Uncompressed rows, bottom-up or top-down, into `out` (its size is what is kept).
void decodeRows(const DibLayout& d, const uchar* pixels, std::int64_t stride, const Palette& pal,
                QImage& out) {
    const int w = out.width(), h = out.height(), bits = d.bitCount;
    const bool plain32 =
        bits == 32 && d.masks[0] == 0xFF0000 && d.masks[1] == 0xFF00 && d.masks[2] == 0xFF;
    std::vector<Channel> ch;
    if ((bits == 16 || bits == 32) && !plain32)
        ch = {Channel(d.masks[0]), Channel(d.masks[1]), Channel(d.masks[2])};
    for (int y = 0; y < h; ++y) {
        const std::int64_t fileRow = d.topDown ? y : d.height - 1 - y;
        const uchar* s = pixels + fileRow * stride;
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        switch (bits) {
        case 1:
        case 2:
        case 4: {
            const unsigned mask = (1u << bits) - 1, perByte = 8 / bits;
            for (int x = 0; x < w; ++x) {
                const unsigned shift = 8 - bits * (x % perByte + 1);
                o[x] = pal.at[(s[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 8:
            for (int x = 0; x < w; ++x)
                o[x] = pal.at[s[x]];
            break;
        case 24: {
            // Four pixels from three little-endian words: the loop the load's time rides on.
            int x = 0;
            for (; x + 4 <= w; x += 4, s += 12) {
                std::uint32_t a, b, c;
                std::memcpy(&a, s, 4);
                std::memcpy(&b, s + 4, 4);
                std::memcpy(&c, s + 8, 4);
                a = qFromLittleEndian(a), b = qFromLittleEndian(b), c = qFromLittleEndian(c);
                o[x] = 0xFF000000u | (a & 0xFFFFFF);
                o[x + 1] = 0xFF000000u | a >> 24 | (b & 0xFFFF) << 8;
                o[x + 2] = 0xFF000000u | b >> 16 | (c & 0xFF) << 16;
                o[x + 3] = 0xFF000000u | c >> 8;
            }
            for (; x < w; ++x, s += 3)
                o[x] = opaque(s[2], s[1], s[0]);
            break;
        }
        case 16:
            for (int x = 0; x < w; ++x, s += 2) {
                const std::uint32_t v = s[0] | s[1] << 8;
                o[x] = opaque(ch[0](v), ch[1](v), ch[2](v));
            }
            break;
        default:
            if (plain32) {
                for (int x = 0; x < w; ++x, s += 4)
                    o[x] = opaque(s[2], s[1], s[0]);
            } else {
                for (int x = 0; x < w; ++x, s += 4) {
                    const std::uint32_t v = le::u32(reinterpret_cast<const char*>(s));
                    o[x] = opaque(ch[0](v), ch[1](v), ch[2](v));
                }
            }
            break;
        }
    }
}

// Run length data into `out`, already filled with the fill colour. Pixels past a row's end or
// outside what is kept are dropped; the data may stop anywhere, keeping what it drew.
void decodeRunLength(const DibLayout& d, const uchar* p, std::int64_t n, const Palette& pal,
                     QImage& out) {
    const bool four = d.compression == 2;
    const std::int64_t w = out.width(), h = out.height();
    std::int64_t x = 0, row = 0, i = 0; // row counts from the bottom of the picture
    auto line = [&]() -> QRgb* {
        const std::int64_t y = d.height - 1 - row;
        return y < h ? reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(y))) : nullptr;
    };
    while (i + 2 <= n && row < d.height) {
        const unsigned count = p[i], b = p[i + 1];
        i += 2;
        if (count > 0) {
            if (QRgb* o = line(); o && x < w) {
                const std::int64_t end = std::min<std::int64_t>(x + count, w);
                const QRgb c[2] = {pal.at[four ? b >> 4 : b], pal.at[four ? b & 15 : b]};
                for (std::int64_t k = x; k < end; ++k)
                    o[k] = c[(k - x) & 1];
            }
            x += count;
        } else if (b == 0) {
            x = 0;
            ++row;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (i + 2 > n)
                break;
            x += p[i];
            row += p[i + 1];
            i += 2;
        } else {
            // An absolute run of b pixels, its bytes padded to a 16-bit boundary.
            const std::int64_t bytes = four ? (b + 1) / 2 : b;
            const std::int64_t have = std::min(bytes, n - i);
            if (QRgb* o = line()) {
                for (std::int64_t k = 0; k < b && x + k < w; ++k) {
                    const std::int64_t at = four ? k / 2 : k;
                    if (at >= have)
                        break;
                    const unsigned v = p[i + at];
                    o[x + k] = pal.at[!four ? v : (k & 1) ? v & 15 : v >> 4];
                }
            }
            x += b;
            i += bytes + (bytes & 1);
        }
    }
}

// A JPEG or PNG stream standing for the pixels: Qt's reader for that format, held to the
// header's size, which has already passed the bounds.
QImage decodeEmbedded(const DibLayout& d, const char* data, std::int64_t n, QSize keep,
                      std::string* error) {
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<qsizetype>(n));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, d.compression == 4 ? "jpeg" : "png");
    reader.setAutoTransform(false);
    reader.setAllocationLimit(static_cast<int>((kMaxPicturePixels * 8 >> 20) + 1));
    if (reader.size() != QSize(d.width, d.height)) {
        damaged(error, "l'image JPEG ou PNG qu'il contient est illisible ou d'une autre taille.");
        return {};
    }
    QImage image = reader.read();
    if (image.size() != QSize(d.width, d.height)) {
        damaged(error, "l'image JPEG ou PNG qu'il contient est illisible ou d'une autre taille.");
        return {};
    }
    if (keep.isValid() && (keep.width() < d.width || keep.height() < d.height))
        image = image.copy(0, 0, std::clamp(keep.width(), 1, d.width),
                           std::clamp(keep.height(), 1, d.height));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        fail(error, kTooLarge);
    return image;
}

// The pixels of a checked bitmap: `dib` holds `size` bytes from its header's start, the pixel
// data from `pixelsFrom` on.
QImage decodeLaidOut(const DibLayout& d, const char* dib, std::int64_t size,
                     std::int64_t pixelsFrom, const Palette& pal, QSize keep, std::string* error) {
    const char* pixels = dib + pixelsFrom;
    const std::int64_t available = size - pixelsFrom;
    if (d.embedded())
        return decodeEmbedded(d, pixels, available, keep, error);
    const std::int64_t stride = (std::int64_t(d.width) * d.bitCount + 31) / 32 * 4;
    if (!d.rle() && stride * d.height > available) {
        truncated(error);
        return {};
    }
    if (d.rle()) {
        if (available <= 0) {
            truncated(error);
            return {};
        }
        if (std::int64_t(d.width) * d.height > kMaxRunLengthRatio * available) {
            // A few bytes claiming a huge picture of gaps: refused before any pixel memory.
            damaged(error, "ses données compressées sont trop courtes pour sa taille.");
            return {};
        }
    }
    int w = d.width, h = d.height;
    if (keep.isValid()) {
        w = std::clamp(keep.width(), 1, w);
        h = std::clamp(keep.height(), 1, h);
    }
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull()) {
        fail(error, kTooLarge);
        return {};
    }
    const auto* u = reinterpret_cast<const uchar*>(pixels);
    if (d.rle()) {
        out.fill(kPictureFill);
        decodeRunLength(d, u, available, pal, out);
    } else {
        decodeRows(d, u, stride, pal, out);
    }
    return out;
}

} // namespace

bool readDibLayout(QByteArrayView bytes, std::int64_t maxPixels, DibLayout* out,
                   std::string* error) {
    const char* p = bytes.data();
    const std::int64_t n = bytes.size();
    if (n < 4)
        return truncated(error);
    DibLayout d;
    const std::uint32_t size = le::u32(p);
    const bool core = size == 12;
    const bool windows = size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
    const bool os2 = !windows && size >= 16 && size <= 64;
    if (!core && !windows && !os2)
        return incoherent(error);
    d.headerSize = static_cast<int>(size);
    if (n < d.headerSize)
        return truncated(error);
    // Fields past a short OS/2 header are zero.
    auto field32 = [&](int at) { return at + 4 <= d.headerSize ? le::u32(p + at) : 0u; };
    auto field16 = [&](int at) { return at + 2 <= d.headerSize ? le::u16(p + at) : 0u; };
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = 0, clrUsed = 0;
    if (core) {
        width = le::u16(p + 4);
        height = le::u16(p + 6);
        planes = le::u16(p + 8);
        d.bitCount = static_cast<int>(le::u16(p + 10));
        d.entrySize = 3;
    } else {
        // Windows sizes are signed, a negative height meaning top-down; OS/2 ones are not.
        width = windows ? le::s32(p + 4) : std::int64_t(le::u32(p + 4));
        height = windows ? le::s32(p + 8) : std::int64_t(le::u32(p + 8));
        planes = le::u16(p + 12);
        d.bitCount = static_cast<int>(le::u16(p + 14));
        compression = field32(16);
        clrUsed = field32(32);
    }
    if (planes != 1)
        return incoherent(error);

    if (os2) {
        switch (compression) {
        case 0:
        case 1:
        case 2:
            break;
        case 3:
            return unsupported(error, "compression Huffman 1D.");
        case 4:
            return unsupported(error, "compression RLE 24 bits.");
        default:
            return incoherent(error);
        }
        if (field16(44) != 0) // rows recorded other than bottom up
            return unsupported(error, "ordre des lignes OS/2 inconnu.");
    } else if (windows) {
        switch (compression) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            break;
        case 11:
        case 12:
        case 13:
            return unsupported(error, "couleurs CMJN.");
        default:
            return incoherent(error);
        }
    }
    d.compression = static_cast<int>(compression == 6 ? 3 : compression);
    if (!d.embedded()) {
        if (d.bitCount == 64)
            return unsupported(error, "64 bits par point.");
        switch (d.bitCount) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return incoherent(error);
        }
    }
    if (height < 0) {
        d.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0)
        return incoherent(error);
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > maxPixels)
        return fail(error, kTooLarge);
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);

    if (d.rle() || d.embedded()) {
        // Compressed pixels are only defined bottom-up; run length at 8 and 4 bits.
        if (d.topDown || (d.compression == 1 && d.bitCount != 8) ||
            (d.compression == 2 && d.bitCount != 4))
            return incoherent(error);
    }
    if (d.compression == 3) {
        if (d.bitCount != 16 && d.bitCount != 32)
            return incoherent(error);
        if (d.headerSize == 40)
            d.masksAfter = compression == 6 ? 16 : 12;
        if (n < 40 + 12)
            return truncated(error);
        for (int c = 0; c < 3; ++c) {
            d.masks[c] = le::u32(p + 40 + 4 * c);
            if (!goodMask(d.masks[c], d.bitCount))
                return incoherent(error);
        }
    } else if (d.bitCount == 16) {
        d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
    } else if (d.bitCount == 32) {
        d.masks[0] = 0xFF0000, d.masks[1] = 0xFF00, d.masks[2] = 0xFF;
    }
    if (n < d.tableStart())
        return truncated(error);

    if (d.bitCount <= 8 && !d.embedded())
        d.colours = core || clrUsed == 0 ? std::int64_t(1) << d.bitCount : clrUsed;
    else
        d.colours = core ? 0 : clrUsed; // a table for palette devices, never read
    d.tableEnd = d.tableStart() + d.colours * d.entrySize;
    *out = d;
    return true;
}

PictureLoad decodeBitmap(QByteArrayView bytes, std::int64_t maxPixels, QSize keep) {
    const std::int64_t n = bytes.size();
    std::string why;
    if (n < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        incoherent(&why);
        return PictureLoad::failure(why);
    }
    DibLayout d;
    if (n < 14 + 4) {
        truncated(&why);
        return PictureLoad::failure(why);
    }
    // Pixels said to start inside the header contradict it, whatever its fields read.
    const std::int64_t pixelsAt = le::u32(bytes.data() + 10);
    if (pixelsAt < 14 + std::int64_t(le::u32(bytes.data() + 14))) {
        incoherent(&why);
        return PictureLoad::failure(why);
    }
    if (!readDibLayout(bytes.sliced(14), maxPixels, &d, &why))
        return PictureLoad::failure(why);
    if (pixelsAt < 14 + d.tableStart()) {
        incoherent(&why);
        return PictureLoad::failure(why);
    }
    if (pixelsAt > n) {
        truncated(&why);
        return PictureLoad::failure(why);
    }
    // The table is read as far as the header says and the pixel data leaves room for.
    const char* dib = bytes.data() + 14;
    const std::int64_t room = (pixelsAt - 14 - d.tableStart()) / d.entrySize;
    const Palette pal =
        d.bitCount <= 8 ? readTable(dib + d.tableStart(), std::min(d.colours, room), d.entrySize)
                        : Palette();
    QImage image = decodeLaidOut(d, dib, n - 14, pixelsAt - 14, pal, keep, &why);
    if (image.isNull())
        return PictureLoad::failure(why);
    return PictureLoad{Picture{std::move(image)}, {}};
}

QImage decodeDib(QByteArrayView dib, std::int64_t maxPixels, std::string* error,
                 const QList<QRgb>* palette) {
    DibLayout d;
    if (!readDibLayout(dib, maxPixels, &d, error))
        return {};
    // A table of palette indexes holds two bytes an entry.
    const bool indexes = palette != nullptr && d.colours > 0;
    const int entry = indexes ? 2 : d.entrySize;
    const std::int64_t pixelsFrom = d.tableStart() + d.colours * entry;
    if (pixelsFrom > dib.size()) {
        truncated(error);
        return {};
    }
    Palette pal;
    if (d.bitCount <= 8) {
        if (!indexes) {
            pal = readTable(dib.data() + d.tableStart(), d.colours, d.entrySize);
        } else {
            for (std::int64_t i = 0; i < std::min<std::int64_t>(d.colours, 256); ++i) {
                const std::uint32_t at = le::u16(dib.data() + d.tableStart() + 2 * i);
                pal.at[i] = at < static_cast<std::uint32_t>(palette->size())
                                ? (palette->at(at) | 0xFF000000u)
                                : opaque(0, 0, 0);
            }
        }
    }
    return decodeLaidOut(d, dib.data(), dib.size(), pixelsFrom, pal, {}, error);
}

} // namespace tk
