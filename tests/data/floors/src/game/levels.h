// A floor may include the one below it.
#include "toolkit/unit.h"
