#include "store/ResultsTable.h"

#include <algorithm>

namespace opt {

int ResultsTable::Acquire() {
    // No window in use (none yet, or all closed): the table starts again with
    // slot 0, so that the top counts the windows opened from here on.
    if (top_ < 0) {
        free_.assign(1, false);
        top_ = 0;
        return 0;
    }
    for (std::size_t i = 0; i < free_.size(); ++i) {
        if (free_[i]) {
            free_[i] = false;
            return static_cast<int>(i);
        }
    }
    free_.push_back(false);
    top_ = static_cast<std::int16_t>(free_.size() - 1);
    return top_;
}

void ResultsTable::MarkShown(int slot) {
    if (slot >= 0 && slot < SlotCount()) free_[static_cast<std::size_t>(slot)] = false;
}

void ResultsTable::MarkClosed(int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    free_[static_cast<std::size_t>(slot)] = true;
    const auto inUse = std::count(free_.begin(), free_.end(), false);
    top_ = static_cast<std::int16_t>(inUse - 1);
}

}  // namespace opt
