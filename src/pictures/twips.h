// twips.h: the unit of every length in the game, and of a picture's natural size: 1440 twips to
// the inch, so a pixel at 96 to the inch is 15 of them.
#pragma once

namespace tk {

inline constexpr float kTwipsPerPixel = 15.0f;

} // namespace tk
