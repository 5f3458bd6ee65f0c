#include "spreadsheet/GridColumn.h"

#include <algorithm>

namespace opt::sheet {

std::size_t GridColumn::SlotIndex(int number) const {
    // Page numbers ascend without repeats, so the slot of page n lies at an
    // index of at most n; in a column filled from the top it lies exactly there.
    const auto guess = static_cast<std::size_t>(number);
    if (Holds(guess, number)) return guess;
    const auto end = slots_.begin() + static_cast<std::ptrdiff_t>(std::min(guess + 1, slots_.size()));
    const auto found = std::lower_bound(slots_.begin(), end, number,
                                        [](const Slot& slot, int n) { return slot.number < n; });
    return static_cast<std::size_t>(found - slots_.begin());
}

std::size_t GridColumn::PageBytes() { return sizeof(Page) + sizeof(Slot); }

const std::string& GridColumn::CellOff(int row) const {
    if (row < 0) return EmptyText();
    const int number = row / PageRows;
    const std::size_t index = SlotIndex(number);
    return Holds(index, number) ? slots_[index].page->texts[static_cast<std::size_t>(row % PageRows)] : EmptyText();
}

GridColumn::Page& GridColumn::PageFor(int number, std::size_t* walking) {
    const std::size_t index = SlotIndex(number);
    if (!Holds(index, number)) {
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), Slot{number, std::make_unique<Page>()});
        if (walking && index <= *walking) ++*walking;
    }
    return *slots_[index].page;
}

bool GridColumn::Set(int row, std::string text) {
    if (row < 0) return false;
    const int number = row / PageRows;
    const auto at = static_cast<std::size_t>(row % PageRows);
    if (text.empty()) {
        const std::size_t index = SlotIndex(number);
        if (!Holds(index, number)) return false;
        Page& page = *slots_[index].page;
        if (page.texts[at].empty()) return false;
        page.texts[at] = std::string();
        if (--page.used == 0) slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    Page& page = PageFor(number);
    if (page.texts[at].empty()) ++page.used;
    page.texts[at] = std::move(text);
    return true;
}

void GridColumn::Clear(int first, int last) {
    first = std::max(first, 0);
    if (last < first) return;
    const std::size_t start = SlotIndex(first / PageRows);
    for (std::size_t i = start; i < slots_.size() && slots_[i].number <= last / PageRows; ++i) {
        Page& page = *slots_[i].page;
        const int top = slots_[i].number * PageRows;
        const int from = std::max(first - top, 0);
        const int to = std::min(last - top, PageRows - 1);
        for (int k = from; k <= to; ++k) {
            std::string& text = page.texts[static_cast<std::size_t>(k)];
            if (text.empty()) continue;
            text = std::string();
            --page.used;
        }
    }
    DropEmptyPages(start);
}

void GridColumn::DropEmptyPages(std::size_t from) {
    const auto begin = slots_.begin() + static_cast<std::ptrdiff_t>(std::min(from, slots_.size()));
    slots_.erase(std::remove_if(begin, slots_.end(), [](const Slot& slot) { return slot.page->used == 0; }),
                 slots_.end());
}

void GridColumn::InsertRows(int at, int count) {
    if (count > 0) MoveTextsFrom(at, count);
}

void GridColumn::DeleteRows(int at, int count) {
    if (count <= 0) return;
    Clear(at, at + count - 1);
    MoveTextsFrom(at + count, -count);
}

void GridColumn::MoveTextsFrom(int row, int delta) {
    row = std::max(row, 0);
    const std::size_t start = SlotIndex(row / PageRows);
    // The page the last text went to: texts in a row mostly go to the same page.
    Page* target = nullptr;
    int targetNumber = -1;
    auto move = [&](Page& page, int top, int k, std::size_t& walking) {
        std::string& text = page.texts[static_cast<std::size_t>(k)];
        if (text.empty()) return;
        const int to = top + k + delta;
        if (to / PageRows != targetNumber) {
            targetNumber = to / PageRows;
            target = &PageFor(targetNumber, &walking);
        }
        // The row it lands on holds no text (see the walks below), so a swap empties the row it leaves.
        target->texts[static_cast<std::size_t>(to % PageRows)].swap(text);
        ++target->used;
        --page.used;
    };
    if (delta > 0) {
        // Down: from the last text up, each lands on a row already left.
        for (std::size_t i = slots_.size(); i-- > start;) {
            Page& page = *slots_[i].page;
            const int top = slots_[i].number * PageRows;
            for (int k = PageRows - 1; k >= std::max(row - top, 0); --k) move(page, top, k, i);
        }
    } else {
        // Up: from the first text down, each lands on a row already left or
        // emptied beforehand. New pages go before the walked one and shift it.
        for (std::size_t i = start; i < slots_.size(); ++i) {
            Page& page = *slots_[i].page;
            const int top = slots_[i].number * PageRows;
            for (int k = std::max(row - top, 0); k < PageRows; ++k) move(page, top, k, i);
        }
    }
    DropEmptyPages(start);
}

int GridColumn::NextUsedRow(int row) const {
    row = std::max(row, 0);
    for (std::size_t i = SlotIndex(row / PageRows); i < slots_.size(); ++i) {
        const Page& page = *slots_[i].page;
        const int top = slots_[i].number * PageRows;
        for (int k = std::max(row - top, 0); k < PageRows; ++k)
            if (!page.texts[static_cast<std::size_t>(k)].empty()) return top + k;
    }
    return -1;
}

}  // namespace opt::sheet
