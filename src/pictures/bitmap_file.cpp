// bitmap_file.cpp: bitmaps decoded by the game itself, row by row straight into the picture.
#include "bitmap_file.h"

#include "little_endian.h"
#include "picture_shrink.h"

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

// One uncompressed row of the file into `w` pixels: the same conversion whether the picture
// is decoded whole or averaged down as its rows are read.
class RowDecoder {
  public:
    RowDecoder(const DibLayout& d, const Palette& pal)
        : bits_(d.bitCount), pal_(pal), plain32_(bits_ == 32 && d.masks[0] == 0xFF0000 &&
                                                 d.masks[1] == 0xFF00 && d.masks[2] == 0xFF) {
        if ((bits_ == 16 || bits_ == 32) && !plain32_)
            ch_ = {Channel(d.masks[0]), Channel(d.masks[1]), Channel(d.masks[2])};
    }

    void operator()(const uchar* s, int w, QRgb* o) const {
        switch (bits_) {
        case 1:
        case 2:
        case 4: {
            const unsigned mask = (1u << bits_) - 1, perByte = 8 / bits_;
            for (int x = 0; x < w; ++x) {
                const unsigned shift = 8 - bits_ * (x % perByte + 1);
                o[x] = pal_.at[(s[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 8:
            for (int x = 0; x < w; ++x)
                o[x] = pal_.at[s[x]];
            break;
        case 24:
            row24(s, w, o);
            break;
        case 16:
            for (int x = 0; x < w; ++x, s += 2) {
                const std::uint32_t v = s[0] | s[1] << 8;
                o[x] = opaque(ch_[0](v), ch_[1](v), ch_[2](v));
            }
            break;
        default:
            if (plain32_) {
                for (int x = 0; x < w; ++x, s += 4)
                    o[x] = opaque(s[2], s[1], s[0]);
            } else {
                for (int x = 0; x < w; ++x, s += 4) {
                    const std::uint32_t v = le::u32(reinterpret_cast<const char*>(s));
                    o[x] = opaque(ch_[0](v), ch_[1](v), ch_[2](v));
                }
            }
            break;
        }
    }

  private:
    // Four pixels from three little-endian words: the loop the load's time rides on.
    static void row24(const uchar* s, int w, QRgb* o) {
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
    }

    int bits_;
    const Palette& pal_;
    bool plain32_;
    std::vector<Channel> ch_;
};

// Uncompressed rows, bottom-up or top-down, into `out` (its size is what is kept).
void decodeRows(const DibLayout& d, const uchar* pixels, std::int64_t stride, const Palette& pal,
                QImage& out) {
    const RowDecoder row(d, pal);
    const int w = out.width(), h = out.height();
    for (int y = 0; y < h; ++y) {
        const std::int64_t fileRow = d.topDown ? y : d.height - 1 - y;
        row(pixels + fileRow * stride, w, reinterpret_cast<QRgb*>(out.scanLine(y)));
    }
}

// What follows a zero count in run length data; a larger value starts an absolute run of that
// many pixels.
enum RunEscape : unsigned { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// Run length data (RLE8 or RLE4) drawn into a picture, one pair of bytes at a time: a count and
// the pixels it repeats, or a zero count and an escape. Rows count from the picture's bottom.
class RunLengthDecoder {
  public:
    RunLengthDecoder(const DibLayout& d, const uchar* p, std::int64_t n, const Palette& pal,
                     QImage& out)
        : d_(d), p_(p), n_(n), pal_(pal), out_(out), four_(d.compression == bmp::BI_RLE4),
          w_(out.width()), h_(out.height()) {}

    void decode() {
        while (i_ + 2 <= n_ && row_ < d_.height) {
            const unsigned count = p_[i_], value = p_[i_ + 1];
            i_ += 2;
            if (count > 0)
                repeat(count, value);
            else if (!escape(value))
                return;
        }
    }

  private:
    // `count` pixels of the colour `b` names, or at 4 bits of its two colours in turn.
    void repeat(unsigned count, unsigned b) {
        if (QRgb* o = line(); o && x_ < w_) {
            const std::int64_t end = std::min<std::int64_t>(x_ + count, w_);
            const QRgb c[2] = {pal_.at[four_ ? b >> 4 : b], pal_.at[four_ ? b & 15 : b]};
            for (std::int64_t k = x_; k < end; ++k)
                o[k] = c[(k - x_) & 1];
        }
        x_ += count;
    }

    // False when the data ends here.
    bool escape(unsigned code) {
        switch (code) {
        case kEndOfLine:
            x_ = 0;
            ++row_;
            return true;
        case kEndOfBitmap:
            return false;
        case kDelta:
            return delta();
        default:
            absolute(code);
            return true;
        }
    }

    // A move right and up by the next two bytes, which must be there.
    bool delta() {
        if (i_ + 2 > n_)
            return false;
        x_ += p_[i_];
        row_ += p_[i_ + 1];
        i_ += 2;
        return true;
    }

    // `count` pixels given by their indexes, as many of them as the data holds; their bytes are
    // padded to a 16-bit boundary.
    void absolute(unsigned count) {
        const std::int64_t bytes = four_ ? (count + 1) / 2 : count;
        const std::int64_t have = std::min(bytes, n_ - i_);
        if (QRgb* o = line()) {
            const std::int64_t end =
                std::min({std::int64_t(count), w_ - x_, four_ ? 2 * have : have});
            for (std::int64_t k = 0; k < end; ++k)
                o[x_ + k] = pal_.at[indexAt(p_ + i_, k)];
        }
        x_ += count;
        i_ += bytes + (bytes & 1);
    }

    // The index of the k-th pixel of an absolute run: a byte each, or at 4 bits two a byte, the
    // high half first.
    unsigned indexAt(const uchar* run, std::int64_t k) const {
        if (!four_)
            return run[k];
        const unsigned v = run[k / 2];
        return (k & 1) ? v & 15 : v >> 4;
    }

    // The current row's pixels, or null when the row is not kept.
    QRgb* line() const {
        const std::int64_t y = d_.height - 1 - row_;
        return y < h_ ? reinterpret_cast<QRgb*>(out_.scanLine(static_cast<int>(y))) : nullptr;
    }

    const DibLayout& d_;
    const uchar* p_;
    std::int64_t n_;
    const Palette& pal_;
    QImage& out_;
    bool four_;
    std::int64_t w_, h_;
    std::int64_t i_ = 0, x_ = 0, row_ = 0;
};

// Run length data into `out`, already filled with the fill colour. Pixels past a row's end or
// outside what is kept are dropped; the data may stop anywhere, keeping what it drew.
void decodeRunLength(const DibLayout& d, const uchar* p, std::int64_t n, const Palette& pal,
                     QImage& out) {
    RunLengthDecoder(d, p, n, pal, out).decode();
}

// A JPEG or PNG stream standing for the pixels: Qt's reader for that format, held to the
// header's size, which has already passed the bounds.
QImage decodeEmbedded(const DibLayout& d, const char* data, std::int64_t n, QSize keep,
                      std::string* error) {
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<qsizetype>(n));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, d.compression == bmp::BI_JPEG ? "jpeg" : "png");
    reader.setAutoTransform(false);
    reader.setAllocationLimit(static_cast<int>((kMaxPicturePixels * 8 >> 20) + 1));
    // The size is asked first, so that a stream claiming another size is never decoded.
    QImage image;
    if (reader.size() != QSize(d.width, d.height) ||
        (image = reader.read()).size() != QSize(d.width, d.height)) {
        damaged(error, "l'image JPEG ou PNG qu'il contient est illisible ou d'une autre taille.");
        return {};
    }
    if (keep.isValid() && (keep.width() < d.width || keep.height() < d.height))
        image = image.copy(0, 0, std::clamp(keep.width(), 1, d.width),
                           std::clamp(keep.height(), 1, d.height));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        fail(error, kPictureTooLarge);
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
    const std::int64_t stride = d.stride();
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
        fail(error, kPictureTooLarge);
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

// The three kinds of bitmap header, told apart by their size.
enum class HeaderKind { Core, Windows, Os2 };

bool kindOfHeader(std::uint32_t size, HeaderKind* kind) {
    using namespace bmp;
    if (size == kCoreHeaderSize)
        *kind = HeaderKind::Core;
    else if (size == kInfoHeaderSize || size == kV2HeaderSize || size == kV3HeaderSize ||
             size == kV4HeaderSize || size == kV5HeaderSize)
        *kind = HeaderKind::Windows; // a 40-byte header is always the Windows one
    else if (size >= kOs2MinHeaderSize && size <= kOs2FullHeaderSize)
        *kind = HeaderKind::Os2;
    else
        return false;
    return true;
}

// The fields every kind of header has, once read.
struct HeaderFields {
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = bmp::BI_RGB, clrUsed = 0;
    int bitCount = 0;
    std::uint32_t os2RowOrder = 0; // OS/2 2.x: 0 is bottom-up, the only order defined
};

// How a header stores one field: where, and as what. A field the kind lacks, or that a short
// OS/2 header stops before, reads as zero.
enum class Stored { U16, U32, S32 };
struct Field {
    int at = -1; // -1: the kind has no such field
    Stored as = Stored::U32;
};
constexpr Field kAbsent{};

// Where one kind of header keeps the fields the decoder reads.
struct FieldTable {
    Field width, height, planes, bitCount, compression, clrUsed, rowOrder;
};

// BITMAPCOREHEADER: 16-bit unsigned sizes, never compressed, no colour count.
constexpr FieldTable kCoreFields{
    .width = {bmp::core::bcWidth, Stored::U16},
    .height = {bmp::core::bcHeight, Stored::U16},
    .planes = {bmp::core::bcPlanes, Stored::U16},
    .bitCount = {bmp::core::bcBitCount, Stored::U16},
    .compression = kAbsent,
    .clrUsed = kAbsent,
    .rowOrder = kAbsent,
};

// The Windows headers: signed sizes, a negative height meaning top-down.
constexpr FieldTable kWindowsFields{
    .width = {bmp::info::biWidth, Stored::S32},
    .height = {bmp::info::biHeight, Stored::S32},
    .planes = {bmp::info::biPlanes, Stored::U16},
    .bitCount = {bmp::info::biBitCount, Stored::U16},
    .compression = {bmp::info::biCompression, Stored::U32},
    .clrUsed = {bmp::info::biClrUsed, Stored::U32},
    .rowOrder = kAbsent,
};

// OS/2 2.x: unsigned sizes, and a row order.
constexpr FieldTable kOs2Fields{
    .width = {bmp::os2::cx, Stored::U32},
    .height = {bmp::os2::cy, Stored::U32},
    .planes = {bmp::os2::cPlanes, Stored::U16},
    .bitCount = {bmp::os2::cBitCount, Stored::U16},
    .compression = {bmp::os2::ulCompression, Stored::U32},
    .clrUsed = {bmp::os2::cclrUsed, Stored::U32},
    .rowOrder = {bmp::os2::usRecording, Stored::U16},
};

const FieldTable& fieldTable(HeaderKind kind) {
    switch (kind) {
    case HeaderKind::Core:
        return kCoreFields;
    case HeaderKind::Windows:
        return kWindowsFields;
    case HeaderKind::Os2:
        break;
    }
    return kOs2Fields;
}

// One field of the `size`-byte header at `p`.
std::int64_t readField(const char* p, std::uint32_t size, Field f) {
    const int bytes = f.as == Stored::U16 ? 2 : 4;
    if (f.at < 0 || static_cast<std::uint32_t>(f.at + bytes) > size)
        return 0;
    switch (f.as) {
    case Stored::U16:
        return le::u16(p + f.at);
    case Stored::S32:
        return le::s32(p + f.at);
    case Stored::U32:
        break;
    }
    return le::u32(p + f.at);
}

// The fields of a `size`-byte header of `kind` at `p`, each read where that kind keeps it.
HeaderFields readFields(const char* p, HeaderKind kind, std::uint32_t size) {
    const FieldTable& t = fieldTable(kind);
    auto u32 = [&](Field f) { return static_cast<std::uint32_t>(readField(p, size, f)); };
    HeaderFields f;
    f.width = readField(p, size, t.width);
    f.height = readField(p, size, t.height);
    f.planes = u32(t.planes);
    f.bitCount = static_cast<int>(readField(p, size, t.bitCount));
    f.compression = u32(t.compression);
    f.clrUsed = u32(t.clrUsed);
    f.os2RowOrder = u32(t.rowOrder);
    return f;
}

bool os2Compression(const HeaderFields& f, std::string* error) {
    switch (f.compression) {
    case bmp::BI_RGB:
    case bmp::BI_RLE8:
    case bmp::BI_RLE4:
        break;
    case bmp::BCA_HUFFMAN1D:
        return unsupported(error, "compression Huffman 1D.");
    case bmp::BCA_RLE24:
        return unsupported(error, "compression RLE 24 bits.");
    default:
        return incoherent(error);
    }
    if (f.os2RowOrder != 0)
        return unsupported(error, "ordre des lignes OS/2 inconnu.");
    return true;
}

bool windowsCompression(std::uint32_t compression, std::string* error) {
    switch (compression) {
    case bmp::BI_RGB:
    case bmp::BI_RLE8:
    case bmp::BI_RLE4:
    case bmp::BI_BITFIELDS:
    case bmp::BI_JPEG:
    case bmp::BI_PNG:
    case bmp::BI_ALPHABITFIELDS:
        return true;
    case bmp::BI_CMYK:
    case bmp::BI_CMYKRLE8:
    case bmp::BI_CMYKRLE4:
        return unsupported(error, "couleurs CMJN.");
    default:
        return incoherent(error);
    }
}

// The bits a pixel, which a JPEG or PNG stream leaves to itself.
bool checkDepth(const DibLayout& d, std::string* error) {
    if (d.embedded())
        return true;
    switch (d.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    case 64:
        return unsupported(error, "64 bits par point.");
    default:
        return incoherent(error);
    }
}

// The picture's size, its row order, and the bounds.
bool checkSize(const HeaderFields& f, std::int64_t maxPixels, DibLayout* d, std::string* error) {
    std::int64_t width = f.width, height = f.height;
    if (height < 0) {
        d->topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0)
        return incoherent(error);
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > maxPixels)
        return fail(error, kPictureTooLarge);
    d->width = static_cast<int>(width);
    d->height = static_cast<int>(height);
    return true;
}

// Bit fields: the red, green and blue masks, where the headers from 52 bytes on keep them; a
// 40-byte header is followed by them in the same places (up to the alpha mask for alpha bit
// fields).
bool readBitFields(const char* p, std::int64_t n, std::uint32_t compression, DibLayout* d,
                   std::string* error) {
    using namespace bmp::info;
    if (d->bitCount != 16 && d->bitCount != 32)
        return incoherent(error);
    if (d->headerSize == bmp::kInfoHeaderSize) {
        const int last = compression == bmp::BI_ALPHABITFIELDS ? bV4AlphaMask : bV4BlueMask;
        d->masksAfter = last + kMaskSize - bmp::kInfoHeaderSize;
    }
    if (n < bV4BlueMask + kMaskSize)
        return truncated(error);
    const int at[3] = {bV4RedMask, bV4GreenMask, bV4BlueMask};
    for (int c = 0; c < 3; ++c) {
        d->masks[c] = le::u32(p + at[c]);
        if (!goodMask(d->masks[c], d->bitCount))
            return incoherent(error);
    }
    return true;
}

// The channel masks: bit fields, or fixed 5-5-5 and 8-8-8 without them.
bool readMasks(const char* p, std::int64_t n, std::uint32_t compression, DibLayout* d,
               std::string* error) {
    if (d->compression == bmp::BI_BITFIELDS)
        return readBitFields(p, n, compression, d, error);
    if (d->bitCount == 16)
        d->masks[0] = 0x7C00, d->masks[1] = 0x03E0, d->masks[2] = 0x001F;
    else if (d->bitCount == 32)
        d->masks[0] = 0xFF0000, d->masks[1] = 0xFF00, d->masks[2] = 0xFF;
    return true;
}

// The header's kind and size, from the size field every kind begins with (bcSize, biSize,
// cbFix), and the whole header present.
bool readHeaderKind(QByteArrayView bytes, HeaderKind* kind, std::uint32_t* size,
                    std::string* error) {
    if (bytes.size() < 4)
        return truncated(error);
    *size = le::u32(bytes.data());
    if (!kindOfHeader(*size, kind))
        return incoherent(error);
    if (bytes.size() < std::int64_t(*size))
        return truncated(error);
    return true;
}

// One plane, and a compression the header's kind allows.
bool checkKindFields(HeaderKind kind, const HeaderFields& f, std::string* error) {
    if (f.planes != 1)
        return incoherent(error);
    switch (kind) {
    case HeaderKind::Os2:
        return os2Compression(f, error);
    case HeaderKind::Windows:
        return windowsCompression(f.compression, error);
    case HeaderKind::Core:
        break;
    }
    return true;
}

// Compressed pixels are only defined bottom-up; run length at 8 and 4 bits.
bool checkCompressed(const DibLayout& d, std::string* error) {
    if (!d.rle() && !d.embedded())
        return true;
    if (d.topDown || (d.compression == bmp::BI_RLE8 && d.bitCount != 8) ||
        (d.compression == bmp::BI_RLE4 && d.bitCount != 4))
        return incoherent(error);
    return true;
}

// The entries in the colour table: 2^bits when the header gives no count (always, for the core
// header), else its count; at more bits, or for a JPEG or PNG stream, only the header's count.
std::int64_t colourCount(HeaderKind kind, const HeaderFields& f, const DibLayout& d) {
    if (d.bitCount > 8 || d.embedded())
        return f.clrUsed; // a table for palette devices, never read
    if (kind == HeaderKind::Core || f.clrUsed == 0)
        return std::int64_t(1) << d.bitCount;
    return f.clrUsed;
}

// The colour table of a .bmp file whose header (from `dib`, 14 bytes into the file) is laid
// out as `d`: read as far as the header says and the pixel data leaves room for.
Palette fileTable(const DibLayout& d, const char* dib, std::int64_t pixelsAt) {
    if (d.bitCount > 8)
        return Palette();
    const std::int64_t room = (pixelsAt - bmp::kFileHeaderSize - d.tableStart()) / d.entrySize;
    return readTable(dib + d.tableStart(), std::min(d.colours, room), d.entrySize);
}

} // namespace

bool readDibLayout(QByteArrayView bytes, std::int64_t maxPixels, DibLayout* out,
                   std::string* error) {
    HeaderKind kind = HeaderKind::Core;
    std::uint32_t size = 0;
    if (!readHeaderKind(bytes, &kind, &size, error))
        return false;
    const HeaderFields f = readFields(bytes.data(), kind, size);
    if (!checkKindFields(kind, f, error))
        return false;
    DibLayout d;
    d.headerSize = static_cast<int>(size);
    d.bitCount = f.bitCount;
    d.compression = f.compression == bmp::BI_ALPHABITFIELDS ? bmp::BI_BITFIELDS : f.compression;
    d.entrySize = kind == HeaderKind::Core ? 3 : 4;
    if (!checkDepth(d, error) || !checkSize(f, maxPixels, &d, error) ||
        !checkCompressed(d, error) ||
        !readMasks(bytes.data(), bytes.size(), f.compression, &d, error))
        return false;
    if (bytes.size() < d.tableStart())
        return truncated(error);
    d.colours = colourCount(kind, f, d);
    d.tableEnd = d.tableStart() + d.colours * d.entrySize;
    *out = d;
    return true;
}

namespace {

// The file header and the bitmap header at the start of a .bmp file (`bytes` holds at least its
// start): the layout, and where the pixels start, checked against the headers and `bytes`.
bool readFileLayout(QByteArrayView bytes, std::int64_t maxPixels, DibLayout* d,
                    std::int64_t* pixelsAt, std::string* error) {
    using bmp::kFileHeaderSize;
    const std::int64_t n = bytes.size();
    if (n < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return incoherent(error);
    if (n < kFileHeaderSize + 4)
        return truncated(error);
    // Pixels said to start inside the header contradict it, whatever its fields read.
    *pixelsAt = le::u32(bytes.data() + bmp::kPixelOffsetAt);
    if (*pixelsAt < kFileHeaderSize + std::int64_t(le::u32(bytes.data() + kFileHeaderSize)))
        return incoherent(error);
    if (!readDibLayout(bytes.sliced(kFileHeaderSize), maxPixels, d, error))
        return false;
    if (*pixelsAt < kFileHeaderSize + d->tableStart())
        return incoherent(error);
    if (*pixelsAt > n)
        return truncated(error);
    return true;
}

// The start of an uncompressed bitmap file (BI_RGB or BI_BITFIELDS), read through `read`: its
// first 64 KiB at most, which must hold the headers and colour table, the layout, and where the
// pixels start. False for any other file, and for any that the whole decode would refuse for
// what this start tells; nothing else is read.
struct BitmapHead {
    QByteArray bytes;
    DibLayout layout;
    std::int64_t pixelsAt = 0;
};
bool readHead(const ReadAt& read, std::int64_t fileSize, BitmapHead* out) {
    // The header and colour table must lie in the first 64 KiB; then the same checks as the
    // whole decode, so that a file passing them decodes alike either way.
    constexpr std::int64_t kHead = 64 << 10;
    QByteArray head(static_cast<qsizetype>(std::min(fileSize, kHead)), Qt::Uninitialized);
    if (head.size() < bmp::kFileHeaderSize + bmp::kOs2MinHeaderSize ||
        !read(head.data(), head.size(), 0))
        return false;
    DibLayout d;
    std::int64_t pixelsAt = 0;
    if (!readFileLayout(head, kMaxPicturePixels, &d, &pixelsAt, nullptr) || !d.uncompressed() ||
        pixelsAt + d.stride() * d.height > fileSize)
        return false;
    *out = BitmapHead{std::move(head), d, pixelsAt};
    return true;
}

// The pixels of a .bmp file held in `bytes`, whose headers read as `d` and whose pixels start at
// `pixelsAt`.
PictureLoad decodeFilePixels(const DibLayout& d, QByteArrayView bytes, std::int64_t pixelsAt,
                             QSize keep) {
    using bmp::kFileHeaderSize;
    std::string why;
    const char* dib = bytes.data() + kFileHeaderSize;
    const Palette pal = fileTable(d, dib, pixelsAt);
    QImage image = decodeLaidOut(d, dib, bytes.size() - kFileHeaderSize, pixelsAt - kFileHeaderSize,
                                 pal, keep, &why);
    if (image.isNull())
        return PictureLoad::failure(why);
    return PictureLoad{Picture{std::move(image)}, {}};
}

} // namespace

PictureLoad decodeBitmap(QByteArrayView bytes, std::int64_t maxPixels, QSize keep) {
    std::string why;
    DibLayout d;
    std::int64_t pixelsAt = 0;
    if (!readFileLayout(bytes, maxPixels, &d, &pixelsAt, &why))
        return PictureLoad::failure(why);
    return decodeFilePixels(d, bytes, pixelsAt, keep);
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

bool readBitmapTop(const ReadAt& read, std::int64_t fileSize, QSize keep, PictureLoad* out) {
    if (!keep.isValid() || keep.height() <= 0)
        return false;
    BitmapHead head;
    if (!readHead(read, fileSize, &head) || keep.height() >= head.layout.height)
        return false;
    // The same bitmap, only the kept rows high: its headers and table, then those rows.
    DibLayout kept = head.layout;
    kept.height = keep.height();
    const std::int64_t pixelsAt = head.pixelsAt, stride = kept.stride();
    const std::int64_t skipped = kept.topDown ? 0 : head.layout.height - kept.height;
    QByteArray& part = head.bytes;
    part.resize(static_cast<qsizetype>(pixelsAt + stride * kept.height));
    if (!read(part.data() + pixelsAt, stride * kept.height, pixelsAt + stride * skipped))
        return false;
    *out = decodeFilePixels(kept, part, pixelsAt, keep);
    return true;
}

bool readBitmapShrunk(const ReadAt& read, std::int64_t fileSize, const ShownSize& shownSize,
                      PictureLoad* out) {
    BitmapHead head;
    if (!readHead(read, fileSize, &head))
        return false;
    const DibLayout& d = head.layout;
    const std::int64_t stride = d.stride(), pixelsAt = head.pixelsAt;
    const QSize from(d.width, d.height);
    const QSize to = shownSize(from);
    if (!shrinks(from, to))
        return false;
    RowShrinker shrinker(from, to);
    if (!shrinker.ok())
        return false;

    // A band of about a mebibyte of the file at a time, each row decoded and averaged in.
    const Palette pal = fileTable(d, head.bytes.constData() + bmp::kFileHeaderSize, pixelsAt);
    const RowDecoder decode(d, pal);
    std::vector<QRgb> line(static_cast<size_t>(d.width));
    const int bandRows =
        static_cast<int>(std::clamp<std::int64_t>((1 << 20) / stride, 1, d.height));
    QByteArray band(static_cast<qsizetype>(stride * bandRows), Qt::Uninitialized);
    for (int first = 0; first < d.height; first += bandRows) {
        const int rows = std::min(bandRows, d.height - first);
        if (!read(band.data(), stride * rows, pixelsAt + stride * first))
            return false;
        for (int i = 0; i < rows; ++i) {
            const int fileRow = first + i;
            decode(reinterpret_cast<const uchar*>(band.constData()) + stride * i, d.width,
                   line.data());
            shrinker.addRow(d.topDown ? fileRow : d.height - 1 - fileRow, line.data());
        }
    }
    *out = PictureLoad{Picture{shrinker.take()}, {}};
    return true;
}

} // namespace tk
