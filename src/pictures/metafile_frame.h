// metafile_frame.h: the size of a metafile's picture and where its drawing lands on it.
#pragma once

#include "metafile_records.h"
#include "metafile_state.h"

#include <QByteArrayView>
#include <QRectF>

namespace tk::wmf {

struct Frame {
    State initial; // the state the records start from, mapping the frame onto the canvas
    int width = 0, height = 0; // pixels
};

// Sizes the picture from the placeable header, else from the map mode and extents the records
// set, else from the bounds of what they draw; on failure returns the French reason.
const char* frameOf(QByteArrayView bytes, const Header& header, const Survey& survey, Frame* frame);

// The largest number of canvas pixels a side, from 1 to `wanted`, that a pixel of the picture
// can be drawn as with the canvas still within the bounds; 1 for a frame already drawn smaller.
int finestRatio(const Frame& frame, int wanted);

// The bounds, in pixels before any shift, of what the records from `first` on draw, as the
// records map it; empty when they draw nothing. One pass over a checked file, no pixels. When
// the records pass a bound the player would refuse them for, the pass stops there and `why`,
// if given, is set to the French reason.
QRectF drawnBounds(QByteArrayView bytes, std::int64_t first, const char** why = nullptr);

} // namespace tk::wmf
