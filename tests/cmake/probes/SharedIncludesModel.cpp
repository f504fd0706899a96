// Code below the models reaching into a model's folder: must not build.
#include "dunlin/DunlinDescriptor.h"
