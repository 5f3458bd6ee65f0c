// A header that includes the problem store.
#pragma once

#include "run/Store.h"
