// bitmap_fuzzer.cpp: libFuzzer target for the bitmap loader.
#include "fuzz_support.h"
#include "pictures/bitmap_file.h"
#include "pictures/picture_shrink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startHeadlessApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const tk::PictureLoad whole = tk::decodeBitmap(bytes);
    checkLoad(whole);
    // The top-left corner alone, as the chooser keeps it: refused alike, else the same pixels.
    const tk::PictureLoad corner = tk::decodeBitmap(bytes, tk::kMaxPicturePixels, QSize(7, 5));
    checkLoad(corner);
    if (whole.ok() != corner.ok())
        std::abort();
    if (whole.ok() && corner.picture.image !=
                          whole.picture.image.copy(0, 0, std::min(7, whole.picture.image.width()),
                                                   std::min(5, whole.picture.image.height())))
        std::abort();
    // Read at a smaller size as the picture board reads it, a band of rows at a time: when that
    // way is taken, the whole picture shrunk, pixel for pixel.
    const QSize natural = whole.ok() ? whole.picture.image.size() : QSize(2, 2);
    const QSize to(std::max(1, natural.width() * 2 / 3), std::max(1, (natural.height() + 1) / 2));
    tk::PictureLoad shrunk;
    const bool streamed = tk::readBitmapShrunk(
        [&](char* into, std::int64_t n, std::int64_t at) {
            if (at < 0 || n < 0 || at + n > bytes.size())
                return false;
            std::memcpy(into, bytes.data() + at, static_cast<size_t>(n));
            return true;
        },
        bytes.size(), [&](QSize) { return to; }, &shrunk);
    if (streamed) {
        checkLoad(shrunk);
        if (!whole.ok() || shrunk.picture.image != tk::shrinkImage(whole.picture.image, to))
            std::abort();
    }
    return 0;
}
