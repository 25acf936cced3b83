// metafile_frame.h: the size of a metafile's picture and where its drawing lands on it.
#pragma once

#include "metafile_records.h"
#include "metafile_state.h"

#include <QByteArrayView>

namespace tk::wmf {

struct Frame {
    State initial; // the state the records start from, mapping the frame onto the canvas
    int width = 0, height = 0; // pixels
};

// Sizes the picture from the placeable header, else from the map mode and extents the records
// set, else from the bounds of what they draw; on failure returns the French reason.
// Within the limits' canvas.
const char* frameOf(QByteArrayView bytes, const Header& header, const Survey& survey,
                    const MetafileLimits& limits, Frame* frame);

// The largest number of canvas pixels a side, from 1 to `wanted`, that a pixel of the picture
// can be drawn as with the canvas still within the bounds; 1 for a frame already drawn smaller.
int finestRatio(const Frame& frame, int wanted, const MetafileLimits& limits);

} // namespace tk::wmf
