// A record of the store that leans on a floor above it.
#pragma once

#include "graph/Picture.h"
