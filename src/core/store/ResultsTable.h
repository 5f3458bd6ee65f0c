// The table of results windows: slots numbered from 0, each free after its
// window was closed, reused from the lowest free slot. Slots are removed only
// when every window is closed: the next window then starts a new table.
#pragma once

#include <cstdint>
#include <vector>

namespace opt {

class ResultsTable {
public:
    // -1 while no table exists; see MarkClosed for how it is recounted.
    std::int16_t Top() const { return top_; }
    int SlotCount() const { return static_cast<int>(free_.size()); }
    bool IsFree(int slot) const { return free_.at(static_cast<std::size_t>(slot)); }

    // Start-up: no table.
    void Clear() { free_.clear(); top_ = -1; }

    // The slot for a new results window: slot 0 of a new table while no
    // window is in use (Top below 0), else the first free one, else a new one.
    int Acquire();
    // The window of `slot` was activated: its slot is in use.
    void MarkShown(int slot);
    // The window of `slot` was closed: its slot is free and Top is the number
    // of slots in use minus one.
    void MarkClosed(int slot);

private:
    std::vector<bool> free_;
    std::int16_t top_ = -1;
};

}  // namespace opt
