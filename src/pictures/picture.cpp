// picture.cpp: reading pictures from files.
#include "picture.h"

#include "bitmap_file.h"
#include "metafile.h"
#include "picture_shrink.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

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

// The file behind `fd` as the bitmap decoder reads it a part at a time. Reading with pread
// leaves the file's offset where it was, for a whole read after.
ReadAt readerOf(int fd) {
    return
        [fd](char* to, std::int64_t n, std::int64_t offset) { return readAt(fd, to, n, offset); };
}

// A picture file opened for reading, or why it cannot be read: in the player's words in
// `error`, and as what went wrong in `fault`.
struct OpenFile {
    enum class Fault { None, Missing, Unreadable };
    int fd = -1;
    std::int64_t size = 0;
    Fault fault = Fault::None;
    std::string error;
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Every picture file is opened here, the player's and the game's own.
void openPictureFile(const std::string& path, OpenFile* file) {
    // Opened by its bytes, not through a QString: a name that is not valid UTF-8 (an old
    // Latin-1 "caf\xE9.bmp") would not survive the round trip. Without O_NONBLOCK a pipe put
    // behind the name would hold the game in open() until a writer came.
    file->fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file->fd < 0) {
        file->fault = errno == ENOENT || errno == ENOTDIR ? OpenFile::Fault::Missing
                                                          : OpenFile::Fault::Unreadable;
        file->error = "Impossible d'ouvrir le fichier " + path + ".";
        return;
    }
    // Only a regular file is read: a device would pour out bytes for seconds, a pipe wait.
    struct stat st {};
    if (::fstat(file->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        file->fault = OpenFile::Fault::Unreadable;
        file->error =
            "Impossible de lire le fichier " + path + " : ce n'est pas un fichier ordinaire.";
        return;
    }
    // The size the system reports is only a hint (a growing file may lie), so reading stops
    // one chunk past the bound whatever it says.
    if (st.st_size > kMaxPictureFileBytes) {
        file->fault = OpenFile::Fault::Unreadable;
        file->error = "Fichier trop volumineux pour une image : " + path + ".";
    }
    file->size = st.st_size;
}

// The file from where it stands, up to one chunk past kMaxPictureFileBytes; `failed` when a
// read failed on the way.
QByteArray readRest(const OpenFile& file, bool* failed) {
    QByteArray bytes;
    constexpr qsizetype kChunk = 1 << 20;
    bytes.reserve(static_cast<qsizetype>(file.size) + kChunk);
    *failed = false;
    while (bytes.size() <= kMaxPictureFileBytes) {
        const qsizetype had = bytes.size();
        bytes.resize(had + kChunk);
        const ssize_t got = ::read(file.fd, bytes.data() + had, static_cast<size_t>(kChunk));
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        bytes.resize(had + (got > 0 ? got : 0));
        *failed = got < 0;
        if (got <= 0)
            break;
    }
    return bytes;
}

// The whole file from where it stands, decoded.
PictureLoad readWhole(const OpenFile& file, const std::string& path, QSize keep, int ratio) {
    bool failed = false;
    const QByteArray bytes = readRest(file, &failed);
    if (failed && bytes.isEmpty())
        return PictureLoad::failure("Impossible de lire le fichier " + path + ".");
    if (bytes.size() > kMaxPictureFileBytes)
        return PictureLoad::failure("Fichier trop volumineux pour une image : " + path + ".");
    if (bytes.isEmpty())
        return PictureLoad::failure("Fichier vide ou illisible : " + path + ".");
    return decodePicture(bytes, keep, ratio);
}

} // namespace

Picture loadPicture(const std::string& path, std::string* error) {
    // Why a file cannot be shown, in the game's words rather than the reader's English.
    auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return Picture{};
    };
    OpenFile file;
    openPictureFile(path, &file);
    if (file.fault == OpenFile::Fault::Missing)
        return fail("image manquante");
    if (file.fault != OpenFile::Fault::None)
        return fail("image illisible");
    bool failed = false;
    QByteArray bytes = readRest(file, &failed);
    if (failed)
        return fail("image illisible");
    if (bytes.startsWith("BM")) {
        // Our own reader: Qt's shows a bitmap cut short as if whole, its missing rows black.
        PictureLoad load = decodeBitmap(bytes);
        if (!load.ok())
            return fail("image endommagée");
        return std::move(load.picture);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return fail("image endommagée");
    return Picture{std::move(image)};
}

std::string checkPictureFile(const std::string& path) {
    OpenFile file;
    openPictureFile(path, &file);
    if (file.fault == OpenFile::Fault::Missing)
        return "image manquante";
    char first = 0;
    if (file.fault != OpenFile::Fault::None || !readAt(file.fd, &first, 1, 0))
        return "image illisible";
    return {};
}

PictureLoad loadPictureFile(const std::string& path, QSize keep, int ratio) {
    OpenFile file;
    openPictureFile(path, &file);
    if (!file.error.empty())
        return PictureLoad::failure(file.error);
    if (PictureLoad part; readBitmapTop(readerOf(file.fd), file.size, keep, &part))
        return part;
    return readWhole(file, path, keep, ratio);
}

PictureLoad loadPictureFileShrunk(const std::string& path, const ShownSize& shownSize, int ratio) {
    OpenFile file;
    openPictureFile(path, &file);
    if (!file.error.empty())
        return PictureLoad::failure(file.error);
    if (PictureLoad shrunk; readBitmapShrunk(readerOf(file.fd), file.size, shownSize, &shrunk))
        return shrunk;
    PictureLoad load = readWhole(file, path, {}, ratio);
    if (load.ok()) {
        // The shown size is in pixels of the picture; a drawing read finer keeps its ratio.
        const int r = load.picture.ratio;
        const QSize natural = load.picture.image.size() / r;
        const QSize to = shownSize(natural);
        if (shrinks(natural, to)) {
            load.picture.image = shrinkImage(load.picture.image, to * r);
            if (load.picture.isNull())
                return PictureLoad::failure(kPictureTooLarge);
        }
    }
    return load;
}

} // namespace tk
