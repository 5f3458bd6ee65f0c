// A header that includes the problem store.
#pragma once

#include "store/Store.h"
