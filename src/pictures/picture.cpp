// picture.cpp: reading pictures from files and the cache of shipped pictures.
#include "pictures/picture.h"

#include "pictures/bitmap_file.h"
#include "pictures/little_endian.h"
#include "pictures/metafile.h"

#include <QImageReader>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

Picture loadPicture(const std::string& path, std::string* error) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString().toStdString();
        return {};
    }
    return Picture{std::move(image)};
}

PictureLoad decodePicture(QByteArrayView bytes, QSize keep, int ratio) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return decodeBitmap(bytes, kMaxPicturePixels, keep);
    if (isMetafile(bytes)) {
        PictureLoad load = decodeMetafile(bytes, ratio);
        if (load.ok() && keep.isValid())
            keep *= load.picture.ratio; // the kept pixels of the picture, as the image holds them
        const QImage& image = load.picture.image;
        if (load.ok() && keep.isValid() &&
            (keep.width() < image.width() || keep.height() < image.height()))
            load.picture.image = image.copy(0, 0, std::min(keep.width(), image.width()),
                                            std::min(keep.height(), image.height()));
        return load;
    }
    return PictureLoad::failure("Ce fichier n'est pas une image (bitmap ou métafichier).");
}

namespace {

// Reads exactly `n` bytes at `offset`; false on an error or a file that came up short.
bool readAt(int fd, char* to, std::int64_t n, std::int64_t offset) {
    while (n > 0) {
        const ssize_t got = ::pread(fd, to, static_cast<size_t>(n), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got, n -= got, offset += got;
    }
    return true;
}

// An uncompressed bitmap of which only the top rows are kept is read in part: its header and
// colour table, and the rows kept (the last ones of a bottom-up file), put together as a
// bitmap of just those rows. Anything else, including every file the full read would refuse,
// is left to the full read (false), so the outcome is the same either way.
bool readTopRows(int fd, std::int64_t fileSize, QSize keep, PictureLoad* out) {
    if (!keep.isValid() || keep.height() <= 0)
        return false;
    constexpr std::int64_t kHead = 64 << 10;
    QByteArray part(static_cast<qsizetype>(std::min(fileSize, kHead)), Qt::Uninitialized);
    if (part.size() < 14 + 16 || !readAt(fd, part.data(), part.size(), 0) || part[0] != 'B' ||
        part[1] != 'M')
        return false;
    DibLayout d;
    if (!readDibLayout(QByteArrayView(part).sliced(14), kMaxPicturePixels, &d, nullptr) ||
        (d.compression != 0 && d.compression != 3) || keep.height() >= d.height)
        return false;
    const std::int64_t pixelsAt = le::u32(part.data() + 10);
    const std::int64_t stride = (std::int64_t(d.width) * d.bitCount + 31) / 32 * 4;
    if (pixelsAt < 14 + d.tableStart() || pixelsAt > part.size() ||
        pixelsAt + stride * d.height > fileSize)
        return false;
    const int rows = keep.height();
    part.resize(static_cast<qsizetype>(pixelsAt + stride * rows));
    const std::int64_t from = pixelsAt + (d.topDown ? 0 : stride * (d.height - rows));
    if (!readAt(fd, part.data() + pixelsAt, stride * rows, from))
        return false;
    // The same bitmap, only `rows` high.
    if (d.headerSize == 12) {
        part[20] = static_cast<char>(rows & 0xFF);
        part[21] = static_cast<char>(rows >> 8);
    } else {
        const std::uint32_t h = static_cast<std::uint32_t>(d.topDown ? -rows : rows);
        for (int i = 0; i < 4; ++i)
            part[22 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    *out = decodeBitmap(part, kMaxPicturePixels, keep);
    return true;
}

} // namespace

PictureLoad loadPictureFile(const std::string& path, QSize keep, int ratio) {
    // Opened by its bytes, not through a QString: a name that is not valid UTF-8 (an old
    // Latin-1 "caf\xE9.bmp") would not survive the round trip. Without O_NONBLOCK a pipe put
    // behind the name would hold the game in open() until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return PictureLoad::failure("Impossible d'ouvrir le fichier " + path + ".");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Only a regular file is read: a device would pour out bytes for seconds, a pipe wait.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return PictureLoad::failure("Impossible de lire le fichier " + path +
                                    " : ce n'est pas un fichier ordinaire.");
    // The size the system reports is only a hint (a growing file may lie), so reading stops
    // one chunk past the bound whatever it says.
    if (st.st_size > kMaxPictureFileBytes)
        return PictureLoad::failure("Fichier trop volumineux pour une image : " + path + ".");
    if (PictureLoad part; readTopRows(fd, st.st_size, keep, &part))
        return part;
    QByteArray bytes;
    constexpr qsizetype kChunk = 1 << 20;
    bytes.reserve(static_cast<qsizetype>(st.st_size) + kChunk);
    bool failed = false;
    while (bytes.size() <= kMaxPictureFileBytes) {
        const qsizetype had = bytes.size();
        bytes.resize(had + kChunk);
        const ssize_t got = ::read(fd, bytes.data() + had, static_cast<size_t>(kChunk));
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        bytes.resize(had + (got > 0 ? got : 0));
        failed = got < 0;
        if (got <= 0)
            break;
    }
    if (failed && bytes.isEmpty())
        return PictureLoad::failure("Impossible de lire le fichier " + path + ".");
    if (bytes.size() > kMaxPictureFileBytes)
        return PictureLoad::failure("Fichier trop volumineux pour une image : " + path + ".");
    if (bytes.isEmpty())
        return PictureLoad::failure("Fichier vide ou illisible : " + path + ".");
    return decodePicture(bytes, keep, ratio);
}

const Picture& AssetStore::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end())
        return it->second;
    std::string why;
    Picture picture = loadPicture(path(name), &why);
    if (picture.isNull())
        throw AssetError("Fichier du jeu illisible : " + path(name) + " (" + why + ")");
    return cache_.emplace(name, std::move(picture)).first->second;
}

std::string AssetStore::verify(const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        // One byte read through the bare system calls: cheap enough for every file at start.
        const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
        char first = 0;
        const bool readable = fd >= 0 && ::read(fd, &first, 1) == 1;
        if (fd >= 0)
            ::close(fd);
        if (!readable)
            return "Fichier du jeu manquant ou illisible : " + path(name);
    }
    return {};
}

} // namespace tk
