// The hourglass pointer for the length of a scope: shown on entry, the
// normal pointer back on every way out.
#pragma once

#include "store/UserInterface.h"

namespace opt::sheet {

class BusyPointer {
public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.SetBusy(true); }
    ~BusyPointer() { ui_.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UserInterface& ui_;
};

}  // namespace opt::sheet
