// The toolkit reaching up to the game.
#include "game/levels.h"
