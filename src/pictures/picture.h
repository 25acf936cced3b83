// picture.h: pictures as the windows hold them, and the shipped pictures found beside the game.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdint>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tk {

inline constexpr float kTwipsPerPixel = 15.0f;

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

// Reads a bitmap (or one of the shipped PNG icons) from disk; an empty picture and a reason
// in `error` when the file cannot be read as one.
Picture loadPicture(const std::string& path, std::string* error = nullptr);

// Bounds on what a picture file picked by the player may cost. A file over these is refused
// before any pixel memory is taken.
inline constexpr std::int64_t kMaxPictureFileBytes = 288ll << 20; // room for 64 MP at 32 bits
inline constexpr std::int64_t kMaxPicturePixels = 64ll << 20;     // 256 MiB as RGB32
inline constexpr std::int64_t kMaxPictureSide = 32'768;           // pixels, either way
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

// The pixels a box of this size in twips shows of a picture drawn at its own size.
inline QSize pixelsCovering(float widthTwips, float heightTwips) {
    auto side = [](float twips) {
        const int pixels = static_cast<int>(twips / kTwipsPerPixel);
        return static_cast<float>(pixels) * kTwipsPerPixel < twips ? pixels + 1 : pixels;
    };
    return QSize(side(widthTwips), side(heightTwips));
}

// A shipped picture that is missing or unreadable: the install is broken and the game stops.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game's shipped pictures, decoded the first time a window asks for them.
class AssetStore {
  public:
    explicit AssetStore(std::string directory) : dir_(std::move(directory)) {}

    const std::string& directory() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Throws AssetError naming the file when it cannot be decoded.
    const Picture& get(const std::string& name);

    // Checks that each file exists and can be read, without decoding it; the message of the
    // first failure names the file, empty when all are fine.
    std::string verify(const std::vector<std::string>& names) const;

  private:
    std::string dir_;
    std::map<std::string, Picture> cache_;
};

} // namespace tk
