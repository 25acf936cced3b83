// metafile_bounds.h: what one metafile may cost, shared by the player's passes and its facade.
#pragma once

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
inline constexpr int kMaxPaletteEntries = 1'024; // SetPalEntries sets none past them
// Painting work, counted in pixels touched (areas filled, pen lengths times widths, glyph
// boxes, bitmap pixels decoded and drawn, clip region edits): a second or two of drawing.
inline constexpr double kMaxMetafileWork = 1.5e9;

// The bounds as one value, the shipped ones by default. The checking pass, the frame, the bounds
// pass and the player all take theirs from it, so a test can reach each bound with a small file.
struct MetafileLimits {
    std::int64_t bytes = kMaxMetafileBytes;
    int records = kMaxMetafileRecords;
    int objects = kMaxMetafileObjects;
    int side = kMaxMetafileSide;
    std::int64_t pixels = kMaxMetafilePixels;
    std::int64_t embeddedPixels = kMaxEmbeddedPixels;
    std::int64_t patternPixels = kMaxPatternPixels;
    std::int64_t livePatternPixels = kMaxLivePatternPixels;
    int regionRects = kMaxRegionRects;
    int savedStates = kMaxSavedStates;
    int paletteEntries = kMaxPaletteEntries;
    double work = kMaxMetafileWork;
};

// A metafile without the placeable header that never sets its window extent is drawn in a
// square of this side, in twips (the learning board's picture).
inline constexpr int kDefaultMetafileTwips = 2850;

} // namespace tk
