// The two-variable program of the store, taken for drawing.
#pragma once

#include <optional>

#include "store/PlaneProgram.h"

namespace opt {

struct Store;

// The linear program held in the store when it has exactly two variables of
// the user's (the negative right-hand-side shift's own variable and row are
// not the user's); nothing otherwise.
std::optional<PlaneProgram> PlaneProgramOf(const Store& store);

}  // namespace opt
