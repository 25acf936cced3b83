// fine_edges.h: tells a drawing played at a finer resolution from one whose pixels were only
// repeated.
#pragma once

#include <QImage>

// How many of the image's aligned r x r squares hold more than one colour: none in a picture
// whose pixels were repeated r times, many along a drawing's slanted lines and letters.
inline int mixedSquares(const QImage& image, int r) {
    int mixed = 0;
    for (int y = 0; y + r <= image.height(); y += r)
        for (int x = 0; x + r <= image.width(); x += r) {
            const QRgb first = image.pixel(x, y);
            bool same = true;
            for (int dy = 0; dy < r && same; ++dy)
                for (int dx = 0; dx < r && same; ++dx)
                    same = image.pixel(x + dx, y + dy) == first;
            mixed += same ? 0 : 1;
        }
    return mixed;
}

// The image with each r x r square shrunk to its top left pixel: a picture whose pixels were
// repeated r times comes back exactly.
inline QImage everyNth(const QImage& image, int r) {
    QImage out(image.width() / r, image.height() / r, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, image.pixel(x * r, y * r));
    return out;
}
