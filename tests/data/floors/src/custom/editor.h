// A floor's folders may include each other one way.
#include "board/engine.h"
