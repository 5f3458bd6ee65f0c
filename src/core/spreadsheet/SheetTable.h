// SheetTable: the eight spreadsheet slots and their records. A slot is free
// (beyond the table's end), open (its window is loaded) or closed (its
// window was closed; the slot may be taken again).
//
// Slots are taken in this order: the first window after all were closed (or
// the very first) gets slot 0 and the table is cut down to that one slot; then
// new slots are added up to eight; with eight slots the lowest closed one is
// reused; with eight open windows no slot is given.
#pragma once

#include <array>
#include <string>

#include "spreadsheet/SaveKinds.h"

namespace opt::sheet {

struct SheetRecord {
    bool Changed = false;     // edits not saved
    bool Untitled = true;     // no file of its own
    bool RangeAsked = false;  // "What to save" answered within the running save
    bool Closed = false;      // the window was closed; the slot may be reused
    std::string FileName;     // the file last loaded or saved; empty while untitled
    SaveKinds Kinds;          // the kinds FileName was loaded from or last saved as
};

class SheetTable {
public:
    static constexpr int MaxSlots = 8;

    // Start-up: no slot is in use.
    void MarkEmpty();

    // Takes the slot for a new window and gives it a fresh record; it becomes
    // CurrentSheet. Returns -1, changing nothing, when eight windows are open.
    int TakeSlot();

    // The slot's window has closed.
    void MarkClosed(int slot);

    int SlotCount() const { return count_; }
    int OpenCount() const;
    bool IsOpen(int slot) const { return slot >= 0 && slot < count_ && !records_[Index(slot)].Closed; }

    SheetRecord& Record(int slot) { return records_[Index(slot)]; }
    const SheetRecord& Record(int slot) const { return records_[Index(slot)]; }

    // The slot of the spreadsheet window activated last; -1 before any.
    int CurrentSheet = -1;

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot < 0 ? 0 : slot % MaxSlots); }

    std::array<SheetRecord, MaxSlots> records_{};
    int count_ = 0;
};

// The slot number as a window carries it: the number with one leading blank.
std::string SlotText(int slot);

}  // namespace opt::sheet
