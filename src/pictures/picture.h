// picture.h: pictures as the windows hold them, and the reading of a picture file.
#pragma once

#include "twips.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdint>

#include <functional>
#include <string>

namespace tk {

// A picture is pixels plus its natural size in twips (15 twips a pixel of the picture). A
// drawing played for a screen that shows each pixel of the picture as `ratio` x `ratio` pixels
// holds that many pixels of its image to a pixel of the picture, so its natural size is the
// same at every ratio. QImage shares its pixels on copy, so pictures pass by value.
struct Picture {
    QImage image;
    int ratio = 1; // pixels of the image a side per pixel of the picture

    bool isNull() const { return image.isNull(); }
    float widthTwips() const { return static_cast<float>(image.width()) * kTwipsPerPixel / ratio; }
    float heightTwips() const {
        return static_cast<float>(image.height()) * kTwipsPerPixel / ratio;
    }
};

// Reads a shipped bitmap (with the game's own reader) or PNG icon from disk; an empty picture
// and a reason in `error` when the file cannot be read as one. The file is opened as a player's
// picture file is: a pipe, a device or a folder behind the name is "image illisible" at once.
Picture loadPicture(const std::string& path, std::string* error = nullptr);
// Whether a shipped picture's file is there and can be read, without decoding it: "image
// manquante", "image illisible" (opened as loadPicture opens it, and empty counts), or empty.
std::string checkPictureFile(const std::string& path);

// Bounds on what a picture file picked by the player may cost. A file over these is refused
// before any pixel memory is taken.
inline constexpr std::int64_t kMaxPictureFileBytes = 288ll << 20; // room for 64 MP at 32 bits
inline constexpr std::int64_t kMaxPicturePixels = 64ll << 20;     // 256 MiB as RGB32
inline constexpr std::int64_t kMaxPictureSide = 32'768;           // pixels, either way
// Why a picture past those bounds, or too large to be held, is refused.
inline constexpr const char* kPictureTooLarge =
    "Image trop grande : plus de 64 millions de points, ou plus de 32768 de côté.";
// Run length data: a run of 255 pixels takes two bytes, so a real picture never claims more
// than this many pixels per byte of its data.
inline constexpr std::int64_t kMaxRunLengthRatio = 256;
// What shows where a picture file leaves pixels unwritten, and behind a metafile's drawing.
inline constexpr QRgb kPictureFill = 0xffffffffu;

// A picture file picked by the player: the picture, or why it could not be read, in French
// words the game can show as they stand.
struct PictureLoad {
    Picture picture;
    std::string error;

    bool ok() const { return !picture.isNull(); }
    static PictureLoad failure(std::string why) { return PictureLoad{{}, std::move(why)}; }
};

// Reads a bitmap or a metafile, chosen by its content rather than its name. Reads at most
// kMaxPictureFileBytes, and only from a regular file (a pipe or a device behind the name is
// refused before a byte is read); never throws. With a valid `keep`, the picture is only its
// top-left keep.width() x keep.height() pixels of the picture: a bitmap decodes no more, a
// metafile is drawn whole and then cut. `ratio` is how many pixels of the screen a side show
// a pixel of the picture: a metafile is drawn that much finer where its bounds allow (the
// picture's `ratio` says how much it was), a bitmap keeps its own pixels.
PictureLoad loadPictureFile(const std::string& path, QSize keep = {}, int ratio = 1);
// The same on bytes already in memory.
PictureLoad decodePicture(QByteArrayView bytes, QSize keep = {}, int ratio = 1);

// The size, in pixels, a picture of the given size will be shown at; asked once the picture's
// own size is known, perhaps more than once, so it answers the same each time.
using ShownSize = std::function<QSize(QSize natural)>;

// Reads a picture file as loadPictureFile does, for a window that shows it at the size
// `shownSize` gives for its own. A picture that size shrinks (smaller on a side, larger on none)
// is averaged down to it, each pixel the exact average of the area it covers (shrinkImage in
// picture_shrink.h); an uncompressed bitmap is then read a band of rows at a time and never
// held whole, nor its file. Any other picture is returned exactly as loadPictureFile reads it.
// Sizes are in pixels of the picture: a drawing read finer (`ratio`, as for loadPictureFile)
// is shrunk to the shown size times its ratio.
PictureLoad loadPictureFileShrunk(const std::string& path, const ShownSize& shownSize,
                                  int ratio = 1);

// The pixels a box of this size in twips shows of a picture drawn at its own size.
inline QSize pixelsCovering(float widthTwips, float heightTwips) {
    auto side = [](float twips) {
        const int pixels = static_cast<int>(twips / kTwipsPerPixel);
        return static_cast<float>(pixels) * kTwipsPerPixel < twips ? pixels + 1 : pixels;
    };
    return QSize(side(widthTwips), side(heightTwips));
}

} // namespace tk
