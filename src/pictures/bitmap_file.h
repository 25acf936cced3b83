// bitmap_file.h: the game's own bitmap (.bmp) decoder for files the player picks, and the
// header reading the metafile player shares for the bitmaps embedded in its records.
#pragma once

#include "picture.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>

namespace tk {

// The format's own names for what a bitmap header holds.
namespace bmp {

// The file header before the bitmap's own header: "BM", file size, two reserved words and the
// offset of the pixels.
inline constexpr int kFileHeaderSize = 14;
inline constexpr int kPixelOffsetAt = 10; // bfOffBits, from the file's start

// The sizes of the bitmap header, which tell its kind.
inline constexpr int kCoreHeaderSize = 12;    // BITMAPCOREHEADER: 16-bit unsigned sizes
inline constexpr int kInfoHeaderSize = 40;    // BITMAPINFOHEADER
inline constexpr int kV2HeaderSize = 52;      // BITMAPV2INFOHEADER: + red, green, blue masks
inline constexpr int kV3HeaderSize = 56;      // BITMAPV3INFOHEADER: + alpha mask
inline constexpr int kV4HeaderSize = 108;     // BITMAPV4HEADER: + colour space
inline constexpr int kV5HeaderSize = 124;     // BITMAPV5HEADER: + rendering intent, profile
inline constexpr int kOs2MinHeaderSize = 16;  // BITMAPINFOHEADER2 (OS/2 2.x) may stop early,
inline constexpr int kOs2FullHeaderSize = 64; // from 16 bytes to all of its 64

// Where each kind of header keeps its fields: byte offsets from the header's start.

// BITMAPCOREHEADER: sizes, planes and depth in 16 bits, sizes unsigned.
namespace core {
inline constexpr int bcSize = 0;
inline constexpr int bcWidth = 4;
inline constexpr int bcHeight = 6;
inline constexpr int bcPlanes = 8;
inline constexpr int bcBitCount = 10;
} // namespace core

// BITMAPINFOHEADER, which the larger Windows headers begin with: sizes in 32 bits, signed;
// planes and depth in 16 bits.
namespace info {
inline constexpr int biSize = 0;
inline constexpr int biWidth = 4;
inline constexpr int biHeight = 8; // negative: top-down
inline constexpr int biPlanes = 12;
inline constexpr int biBitCount = 14;
inline constexpr int biCompression = 16;
inline constexpr int biSizeImage = 20;
inline constexpr int biXPelsPerMeter = 24;
inline constexpr int biYPelsPerMeter = 28;
inline constexpr int biClrUsed = 32;
inline constexpr int biClrImportant = 36;
// The channel masks, 32 bits each: inside the headers from 52 bytes on, and right after a
// 40-byte one that says bit fields, where they take the same places.
inline constexpr int bV4RedMask = 40;
inline constexpr int bV4GreenMask = 44;
inline constexpr int bV4BlueMask = 48;
inline constexpr int bV4AlphaMask = 52;
inline constexpr int kMaskSize = 4;
} // namespace info

// BITMAPINFOHEADER2 (OS/2 2.x): the first 40 bytes laid out as BITMAPINFOHEADER's but sizes
// unsigned; a short header stops after any field.
namespace os2 {
inline constexpr int cbFix = 0;
inline constexpr int cx = 4;
inline constexpr int cy = 8;
inline constexpr int cPlanes = 12;
inline constexpr int cBitCount = 14;
inline constexpr int ulCompression = 16;
inline constexpr int cbImage = 20;
inline constexpr int cxResolution = 24;
inline constexpr int cyResolution = 28;
inline constexpr int cclrUsed = 32;
inline constexpr int cclrImportant = 36;
inline constexpr int usUnits = 40;
inline constexpr int usReserved = 42;
inline constexpr int usRecording = 44; // row order: 0 is bottom-up, the only one defined
inline constexpr int usRendering = 46;
inline constexpr int cSize1 = 48;
inline constexpr int cSize2 = 52;
inline constexpr int ulColorEncoding = 56;
inline constexpr int ulIdentifier = 60;
} // namespace os2

// How the pixels are stored (biCompression).
inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;
inline constexpr std::uint32_t BI_JPEG = 4;
inline constexpr std::uint32_t BI_PNG = 5;
inline constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
inline constexpr std::uint32_t BI_CMYK = 11;
inline constexpr std::uint32_t BI_CMYKRLE8 = 12;
inline constexpr std::uint32_t BI_CMYKRLE4 = 13;
// Under an OS/2 2.x header, 3 and 4 mean other things.
inline constexpr std::uint32_t BCA_HUFFMAN1D = 3;
inline constexpr std::uint32_t BCA_RLE24 = 4;

} // namespace bmp

// What the header of a device-independent bitmap says, once checked.
struct DibLayout {
    int headerSize = 0; // 12 (core), 16 to 64 (OS/2 2.x), 40, 52, 56, 108 or 124
    int width = 0;
    int height = 0; // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0; // 1, 2, 4, 8, 16, 24 or 32; 0 for an embedded JPEG or PNG stream
    // BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS (alpha bit fields too), BI_JPEG or BI_PNG.
    std::uint32_t compression = bmp::BI_RGB;
    std::uint32_t masks[3] = {0, 0, 0}; // red, green, blue at 16 and 32 bits
    std::int64_t colours = 0;           // entries in the colour table, as the header says
    int entrySize = 4;                  // bytes per colour table entry (3 for the core header)
    int masksAfter = 0;                 // bytes of masks that follow a 40-byte header
    std::int64_t tableEnd = 0; // offset, from the header's start, just past the colour table
    bool rle() const { return compression == bmp::BI_RLE8 || compression == bmp::BI_RLE4; }
    bool embedded() const { return compression == bmp::BI_JPEG || compression == bmp::BI_PNG; }
    bool uncompressed() const {
        return compression == bmp::BI_RGB || compression == bmp::BI_BITFIELDS;
    }
    std::int64_t tableStart() const { return headerSize + masksAfter; }
    // Bytes an uncompressed row takes, padded to 32 bits.
    std::int64_t stride() const { return (std::int64_t(width) * bitCount + 31) / 32 * 4; }
};

// Reads and checks a bitmap info header at `dib` (the bytes that follow the 14-byte file header
// in a .bmp file, or the bitmap stored in a metafile record). Refuses, with a French reason,
// damaged headers, kinds the game does not read, and pictures over `maxPixels`. Only the
// header and its masks need be present; no pixel memory is touched.
bool readDibLayout(QByteArrayView dib, std::int64_t maxPixels, DibLayout* out, std::string* error);

// Decodes a whole .bmp file held in memory. Pixels the file leaves unwritten (gaps in run
// length data) and indexes past the colour table show kPictureFill. The result is always
// opaque RGB32. With a valid `keep`, only the top-left keep.width() x keep.height() pixels
// are decoded and returned; the whole file is checked all the same.
PictureLoad decodeBitmap(QByteArrayView bytes, std::int64_t maxPixels = kMaxPicturePixels,
                         QSize keep = {});

// Decodes a bitmap as stored in a metafile record (no file header: the pixels follow the
// colour table); `palette` replaces the colour table when the record says its entries are
// indexes into the current palette (out of range: black).
QImage decodeDib(QByteArrayView dib, std::int64_t maxPixels, std::string* error,
                 const QList<QRgb>* palette = nullptr);

// Where a file's bytes come from when it is read a part at a time: fills `to` with the `n`
// bytes at `offset`; false when the file cannot give them all.
using ReadAt = std::function<bool(char* to, std::int64_t n, std::int64_t offset)>;

// An uncompressed bitmap file of `fileSize` bytes of which only the top-left `keep` pixels are
// wanted, read through `read` in part: its header and colour table, and the rows kept (the last
// ones of a bottom-up file), decoded as a bitmap of just those rows. The result is
// decodeBitmap(file, kMaxPicturePixels, keep) exactly. False, with `out` untouched, for any
// other file (or `keep`), and for any that the whole decode would refuse for what its start
// tells or that fails to read: the caller then reads it whole.
bool readBitmapTop(const ReadAt& read, std::int64_t fileSize, QSize keep, PictureLoad* out);

// An uncompressed bitmap file of `fileSize` bytes that `shownSize` shrinks (see
// loadPictureFileShrunk), read through `read` a band of rows at a time and averaged down as
// they come: neither the file nor the whole picture is held, and the result is
// shrinkImage(decodeBitmap(file), size) exactly. False, with `out` untouched, for any other
// file, and for any that the whole decode would refuse or that fails to read: the caller then
// reads it whole, so the outcome is the same either way.
bool readBitmapShrunk(const ReadAt& read, std::int64_t fileSize, const ShownSize& shownSize,
                      PictureLoad* out);

} // namespace tk
