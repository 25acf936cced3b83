// bitmap_file.h: the game's own bitmap (.bmp) decoder for files the player picks, and the
// header reading the metafile player shares for the bitmaps embedded in its records.
#pragma once

#include "picture.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

namespace tk {

// What the header of a device-independent bitmap says, once checked.
struct DibLayout {
    int headerSize = 0; // 12 (core), 16 to 64 (OS/2 2.x), 40, 52, 56, 108 or 124
    int width = 0;
    int height = 0; // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;    // 1, 2, 4, 8, 16, 24 or 32; 0 for an embedded JPEG or PNG stream
    int compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 4 JPEG, 5 PNG
    std::uint32_t masks[3] = {0, 0, 0}; // red, green, blue at 16 and 32 bits
    std::int64_t colours = 0;           // entries in the colour table, as the header says
    int entrySize = 4;                  // bytes per colour table entry (3 for the core header)
    int masksAfter = 0;                 // bytes of masks that follow a 40-byte header
    std::int64_t tableEnd = 0; // offset, from the header's start, just past the colour table
    bool rle() const { return compression == 1 || compression == 2; }
    bool embedded() const { return compression == 4 || compression == 5; }
    std::int64_t tableStart() const { return headerSize + masksAfter; }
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

} // namespace tk
