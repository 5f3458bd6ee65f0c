/*
 * Hands out window slots from a fixed array: closing a slot only sets a flag, and count_ bounds
 * the slots that the open checks look at.
 */
#include "spreadsheet/SheetTable.h"

namespace opt::sheet {

void SheetTable::MarkEmpty() {
    records_ = {};
    count_ = 0;
    CurrentSheet = -1;
}

int SheetTable::OpenCount() const {
    int open = 0;
    for (int slot = 0; slot < count_; ++slot)
        if (!records_[Index(slot)].Closed) ++open;
    return open;
}

int SheetTable::TakeSlot() {
    int slot = -1;
    if (OpenCount() == 0) {
        // Slots 1 to 7 keep their old records, but a count of 1 hides them from IsOpen and
        // OpenCount.
        count_ = 1;
        slot = 0;
    } else if (count_ < MaxSlots) {
        slot = count_++;
    } else {
        for (int s = 0; s < count_ && slot < 0; ++s)
            if (records_[Index(s)].Closed) slot = s;
        if (slot < 0) return -1;
    }
    records_[Index(slot)] = SheetRecord();
    CurrentSheet = slot;
    return slot;
}

void SheetTable::MarkClosed(int slot) {
    if (slot >= 0 && slot < count_) records_[Index(slot)].Closed = true;
}

std::string SlotText(int slot) { return (slot >= 0 ? " " : "") + std::to_string(slot); }

}  // namespace opt::sheet
