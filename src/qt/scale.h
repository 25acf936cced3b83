// scale.h: twips to screen pixels at the whole-number zoom picked for the player's screen.
#pragma once

#include "pictures/twips.h"

#include <QRect>
#include <QSize>
#include <QtMath>

#include <algorithm>

namespace qtui {

// The windows are laid out for 640 x 480: blow them up by the largest whole factor that still
// fits the screen, so that every pixel of the pictures stays a sharp square.
inline int zoomFor(QSize screenPx) {
    int z = std::min(screenPx.width() / 640, screenPx.height() / 480);
    return z < 1 ? 1 : z;
}

struct Scale {
    int zoom = 1;

    int px(float twips) const { return qRound(twips / tk::kTwipsPerPixel * float(zoom)); }
    // A size never rounds below nothing.
    int extent(float twips) const {
        int v = px(twips);
        return v < 0 ? 0 : v;
    }
    QRect rect(float left, float top, float width, float height) const {
        return QRect(px(left), px(top), extent(width), extent(height));
    }
};

} // namespace qtui
