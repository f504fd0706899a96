// A model reaching into another model's folder: must not build.
#include "beluga/BelugaMessages.h"
