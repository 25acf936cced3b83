// metafile.h: the game's own Windows metafile (.wmf) player: it measures a metafile and replays
// its drawing records onto a QPainter, within fixed bounds of memory and time.
#pragma once

#include "pictures/picture.h"

#include <QByteArrayView>

#include <cstdint>

namespace tk {

// Bounds of one metafile: past any of them the file is refused, never half drawn.
inline constexpr std::int64_t kMaxMetafileBytes = 32ll << 20;
inline constexpr int kMaxMetafileRecords = 1'000'000;
inline constexpr int kMaxMetafileObjects = 65'535; // the whole range of an object index
inline constexpr int kMaxMetafileSide = 16'384;    // pixels
inline constexpr std::int64_t kMaxMetafilePixels = 16ll << 20;
inline constexpr std::int64_t kMaxEmbeddedPixels = 16ll << 20; // one embedded bitmap
inline constexpr std::int64_t kMaxPatternPixels = 1ll << 20;   // one pattern brush
inline constexpr std::int64_t kMaxLivePatternPixels = 16ll << 20;
inline constexpr int kMaxRegionRects = 4'096;
inline constexpr int kMaxSavedStates = 1'024;
// Painting work, counted in pixels touched (areas filled, pen lengths times widths, glyph
// boxes, bitmap pixels decoded and drawn, clip region edits): a second or two of drawing.
inline constexpr double kMaxMetafileWork = 1.5e9;
// A metafile without the placeable header that never sets its window extent is drawn in a
// square of this side, in twips (the learning board's picture).
inline constexpr int kDefaultMetafileTwips = 2850;

// The file starts with the placeable header's key or with a plausible standard header.
bool isMetafile(QByteArrayView bytes);

// Measures and draws a metafile on white at its natural size (15 twips a pixel). With a
// `ratio` above 1 each pixel of the picture is drawn as ratio x ratio pixels of its image, the
// lines and letters that much finer, as long as the image stays within the picture's bounds
// (else at the largest ratio that does); the picture's natural size is the same.
PictureLoad decodeMetafile(QByteArrayView bytes, int ratio = 1);

} // namespace tk
