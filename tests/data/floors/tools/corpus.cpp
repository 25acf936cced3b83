// A tool reaching up into the tests.
#include "../tests/writers.h"
#include "game/levels.h"
