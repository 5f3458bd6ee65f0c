// A codec that reaches the problem store through a header of its own.
#include "run/Helper.h"
