// ... but not round in a loop.
#include "shell/menu.h"
