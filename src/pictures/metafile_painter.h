// metafile_painter.h: plays a checked metafile's records onto a canvas.
#pragma once

#include "metafile_state.h"

#include <QByteArrayView>
#include <QImage>

#include <cstdint>
#include <string>

namespace tk::wmf {

// Plays the records from `first` to the end record onto the canvas, starting from `initial`;
// returns the French reason when the file must be refused, else an empty string.
std::string playRecords(QImage* canvas, const State& initial, QByteArrayView bytes,
                        std::int64_t first);

} // namespace tk::wmf
