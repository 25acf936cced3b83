// fonts.h: the game's font names mapped to faces installed on a Linux desktop.
#pragma once

#include "toolkit/control.h"

#include <QFont>

namespace qtui {

// The face drawn for a font the windows name (see docs/architecture.md for the table).
QString familyFor(const std::string& name);
// A font sized in pixels, as the same points look at 96 dpi on the 640 x 480 design.
QFont fontFor(const tk::Font& font, int zoom);

} // namespace qtui
