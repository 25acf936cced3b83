// The menu reaching back to the boards closes the loop.
#include "board/engine.h"
#include "game/levels.h"
