// A model including the shared folders and its own: must build.
#include "compact/CompactModelParts.h"
#include "dunlin/DunlinDescriptor.h"
#include "UserPrompts.h"
