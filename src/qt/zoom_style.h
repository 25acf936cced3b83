// zoom_style.h: what Qt's style draws for the game (check marks, scroll bars, the drive list's
// button, message boxes, tooltips), grown with the zoom like everything else on the screen.
#pragma once

#include <QFont>

namespace qtui {

// Makes the application's style, and the font of its tooltips, those of `zoom`: whatever the
// platform's style draws at zoom 1, `zoom` times larger. At zoom 1 the platform's style stays
// as it is. The last call wins for the whole application: the zoom in force is the
// application's style's own, and a call for that zoom changes nothing.
void useZoom(int zoom);

// The font of the game's boxes and tooltips: the game's own default font (8.25 points), its
// pixel size at zoom 1 times the zoom, so a box is its zoom-1 self blown up.
QFont boxFont(int zoom);

} // namespace qtui
