// GridColumn: the texts of one grid column, kept in pages of PageRows
// consecutive rows. A page exists only while one of its rows holds text, so
// a column costs memory in proportion to the texts it holds, wherever they
// lie: one text in the last of 32768 rows takes one page, not 32768 cells.
// Empty texts are never stored.
//
// Reading a cell is O(1) in a column whose pages run unbroken from the top
// and O(log pages) otherwise. Writing a text into a new page adds the page in
// order (O(pages) at worst). Clearing costs O(pages + texts cleared); moving
// rows costs O(pages + texts moved).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace opt::sheet {

class GridColumn {
public:
    // The text of every cell that holds none.
    static const std::string& EmptyText() {
        static const std::string empty;
        return empty;
    }
    static constexpr int PageRows = 16;

    // The text in `row`; empty where nothing is written.
    const std::string& Cell(int row) const {
        // Unsigned, so that a negative row fails the test and the division is a shift.
        const auto number = static_cast<unsigned>(row) / PageRows;
        if (number < slots_.size() && slots_[number].number == static_cast<int>(number))
            return slots_[number].page->texts[static_cast<unsigned>(row) % PageRows];
        return CellOff(row);
    }
    // Writes a text; an empty one clears the row. False when nothing
    // changed: an empty text written into an empty row.
    bool Set(int row, std::string text);
    // Empties rows first..last (bounds included; any part may lie outside
    // the written rows).
    void Clear(int first, int last);
    // Every text from row `at` on moves `count` rows down; rows at..at+count-1 become empty.
    void InsertRows(int at, int count);
    // Rows at..at+count-1 go; every text below them moves `count` rows up.
    void DeleteRows(int at, int count);
    // The first row from `row` on that holds text, or -1 when there is none.
    int NextUsedRow(int row) const;
    // The pages held, and the memory each takes (beside the heap of texts
    // too long to live inside their string).
    std::size_t Pages() const { return slots_.size(); }
    static std::size_t PageBytes();

private:
    struct Page {
        int used = 0;  // texts that are not empty
        std::array<std::string, PageRows> texts;
    };
    struct Slot {
        int number;  // the page holds rows number * PageRows and the PageRows - 1 after it
        std::unique_ptr<Page> page;
    };

    // Cell() where the page does not lie at the index of its number.
    const std::string& CellOff(int row) const;
    // The index of the slot of page `number`, or where that slot would go.
    std::size_t SlotIndex(int number) const;
    bool Holds(std::size_t index, int number) const {
        return index < slots_.size() && slots_[index].number == number;
    }
    // Drops the slots from `from` on whose pages hold no text.
    void DropEmptyPages(std::size_t from);
    // The page with `number`, made when missing. `walking` is the index of
    // a slot the caller walks through; it follows that slot when the new
    // page goes before it.
    Page& PageFor(int number, std::size_t* walking = nullptr);
    // Every text from `row` on moves `delta` rows, onto rows that hold no
    // text or that it leaves (those between `row` + `delta` and `row` are empty).
    void MoveTextsFrom(int row, int delta);

    std::vector<Slot> slots_;  // in ascending page number
};

}  // namespace opt::sheet
