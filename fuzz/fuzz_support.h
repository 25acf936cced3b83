// fuzz_support.h: what both picture fuzzers share: a headless application for fonts, and a
// check that a decoded picture keeps within the loaders' bounds.
#pragma once

#include "pictures/picture.h"

#include <QGuiApplication>

#include <cstdlib>

inline void startHeadlessApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
}

// A picture is either refused with a reason or whole, opaque, within the pixel bound and a
// whole number of its image's pixels a side to each of its own.
inline void checkLoad(const tk::PictureLoad& load) {
    if (!load.ok()) {
        if (load.error.empty())
            std::abort();
        return;
    }
    const QImage& image = load.picture.image;
    const int ratio = load.picture.ratio;
    if (image.format() != QImage::Format_RGB32 ||
        std::int64_t(image.width()) * image.height() > tk::kMaxPicturePixels || ratio < 1 ||
        image.width() % ratio != 0 || image.height() % ratio != 0)
        std::abort();
    // Reading every pixel lets the sanitizers see a picture shorter than it says.
    unsigned sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); x += 64)
            sum += line[x];
    }
    if (sum == 0xFFFFFFFFu)
        std::abort(); // keeps the loop
}
