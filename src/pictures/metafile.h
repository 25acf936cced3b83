// metafile.h: the game's own Windows metafile (.wmf) player: it measures a metafile and replays
// its drawing records onto a QPainter, within fixed bounds of memory and time.
#pragma once

#include "metafile_bounds.h"
#include "picture.h"

#include <QByteArrayView>

namespace tk {

// The file starts with the placeable header's key or with a plausible standard header.
bool isMetafile(QByteArrayView bytes);

// Measures and draws a metafile on white at its natural size (15 twips a pixel). With a
// `ratio` above 1 each pixel of the picture is drawn as ratio x ratio pixels of its image, the
// lines and letters that much finer, as long as the image stays within the picture's bounds
// (else at the largest ratio that does); the picture's natural size is the same. `limits` are
// the bounds it is measured and drawn within.
PictureLoad decodeMetafile(QByteArrayView bytes, int ratio = 1, const MetafileLimits& limits = {});

} // namespace tk
