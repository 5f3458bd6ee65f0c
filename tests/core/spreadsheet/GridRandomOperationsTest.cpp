// The grid keeps its texts in pages that exist only where text is; these
// tests drive it with seeded random sequences of every operation that moves,
// writes or drops texts and compare it after each step with a plain
// row-by-column table that does the same things in the simplest way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "spreadsheet/Grid.h"

namespace opt::sheet {
namespace {

// Every cell of every row stored, whether it holds text or not.
class DenseTable {
public:
    // At least two rows and two columns exist, one more than the single fixed row and column a
    // table starts with. cells_ is declared before cols_, so it is initialised first; filling it
    // in the body lets Row(cols_) read a cols_ that is already set.
    DenseTable(int rows, int cols) : cols_(std::max(cols, 2)) {
        cells_.assign(static_cast<std::size_t>(std::max(rows, 2)), Row(cols_));
    }

    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cols_; }
    // Positions outside the table read as empty text. Differences depends on this when it probes
    // row and column -1 and the ones just past the end.
    const std::string& Cell(int row, int col) const {
        static const std::string empty;
        if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return empty;
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    void SetCell(int row, int col, const std::string& text) {
        if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return;
        cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    }
    // One row below the fixed ones must remain, so SetRows(0) with 3 fixed rows leaves 4. Added
    // rows are empty and cols_ wide; rows cut off lose their texts for good.
    void SetRows(int rows) { cells_.resize(static_cast<std::size_t>(std::max(rows, fixedRows_ + 1)), Row(cols_)); }
    void SetCols(int cols) {
        cols_ = std::max(cols, fixedCols_ + 1);
        for (Row& row : cells_) row.resize(static_cast<std::size_t>(cols_));
    }
    // The clamp keeps at least one row that is not fixed, which SetRows and DeleteRows preserve in
    // turn.
    void SetFixedRows(int count) { fixedRows_ = std::clamp(count, 0, Rows() - 1); }
    void SetFixedCols(int count) { fixedCols_ = std::clamp(count, 0, cols_ - 1); }
    // Inserting at Rows() appends. The new rows may land among the fixed ones; the fixed count
    // stays as it was.
    void InsertRows(int at, int count) {
        if (count <= 0 || at < 0 || at > Rows()) return;
        cells_.insert(cells_.begin() + at, static_cast<std::size_t>(count), Row(cols_));
    }
    // The count is cut down before the range is tested, and the order decides the result. With 5
    // rows and 1 fixed, a count of 10 becomes 3: at row 1 this deletes rows 1 to 3, but at row 3
    // it would reach row 6, past the end, so nothing is deleted.
    void DeleteRows(int at, int count) {
        count = std::min(count, Rows() - fixedRows_ - 1);
        if (count <= 0 || at < 0 || at + count > Rows()) return;
        cells_.erase(cells_.begin() + at, cells_.begin() + at + count);
    }
    void InsertCols(int at, int count) {
        if (count <= 0 || at < 0 || at > cols_) return;
        // Each row is widened separately, so cols_ must be raised by the same count afterwards;
        // Cell and SetCell check columns against cols_ alone.
        for (Row& row : cells_) row.insert(row.begin() + at, static_cast<std::size_t>(count), std::string());
        cols_ += count;
    }
    void DeleteCols(int at, int count) {
        count = std::min(count, cols_ - fixedCols_ - 1);
        if (count <= 0 || at < 0 || at + count > cols_) return;
        for (Row& row : cells_) row.erase(row.begin() + at, row.begin() + at + count);
        cols_ -= count;
    }
    void Fill(const CellBlock& block, const std::string& text) {
        for (int r = block.FirstRow; r <= block.LastRow; ++r)
            for (int c = block.FirstCol; c <= block.LastCol; ++c) SetCell(r, c, text);
    }
    // Clipboard text: lines cut at CR, cells at TAB, laid over the block
    // from its first cell; whatever falls outside the block is dropped.
    void Spread(const CellBlock& block, const std::string& text) {
        // Starting with one line holding one empty cell means lines.back().back() exists for the
        // very first character. "a\tb\rc" becomes {a, b} and {c}, and an empty text still writes
        // one empty cell at the block's first position.
        std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
        for (char ch : text) {
            if (ch == '\r')
                lines.emplace_back(1);
            else if (ch == '\t')
                lines.back().emplace_back();
            else
                lines.back().back() += ch;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = 0; j < lines[i].size(); ++j) {
                const int r = block.FirstRow + static_cast<int>(i);
                const int c = block.FirstCol + static_cast<int>(j);
                // Cells of the block that the text does not reach keep what they held, unlike
                // Fill, which overwrites the whole block.
                if (block.Contains(r, c)) SetCell(r, c, lines[i][j]);
            }
    }

private:
    using Row = std::vector<std::string>;
    std::vector<Row> cells_;
    int cols_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
};

class RandomSteps {
public:
    // The same seed gives the same run with a given standard library. Each draw advances the one
    // generator, so adding, removing or reordering a draw changes all steps after it.
    explicit RandomSteps(unsigned seed) : random_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // Mostly short texts, some longer than fit inside a string object, some empty.
    std::string Text() {
        // Of ten kinds, 0 and 1 give empty text, which erases a cell when written, and 9 gives a
        // long one: "t", one to three digits and 20 equal letters, 22 to 24 characters.
        const int kind = Between(0, 9);
        if (kind < 2) return "";
        std::string text = "t" + std::to_string(Between(0, 999));
        if (kind == 9) text += std::string(20, static_cast<char>('a' + Between(0, 25)));
        return text;
    }
    // A count of rows or columns: often a whole number of pages, now and
    // then nothing or less than nothing.
    int Count(int pageRows) {
        if (Chance(20)) return pageRows * Between(1, 3);
        return Between(-1, 2 * pageRows + 3);
    }
    // A position near or just beyond the bounds of 0..size.
    int Position(int size, int pageRows) {
        if (Chance(20)) return std::min(pageRows * Between(0, 4), size);
        return Between(-1, size + 1);
    }
    CellBlock Block(int rows, int cols) {
        // The corners are drawn independently, so a block may be reversed or reach one row or
        // column outside the grid. Braces evaluate their values left to right, which keeps the
        // order of the draws fixed.
        return CellBlock{Between(-1, rows), Between(-1, rows), Between(-1, cols), Between(-1, cols)};
    }
    std::string ClipText() {
        std::string text;
        const int lines = Between(1, 4);
        for (int i = 0; i < lines; ++i) {
            if (i > 0) text += '\r';
            const int cells = Between(1, 4);
            // Text yields neither TAB nor CR, so the separators added here alone decide how Spread
            // cuts the text.
            for (int j = 0; j < cells; ++j) text += (j > 0 ? "\t" : "") + Text();
        }
        return text;
    }

private:
    std::mt19937 random_;
};

// What differs between the grid and the table, in words; empty when they agree.
std::string Differences(const Grid& grid, const DenseTable& table) {
    std::ostringstream out;
    // With different sizes a comparison cell by cell would only bury the cause, so the sizes are
    // reported alone.
    if (grid.Rows() != table.Rows() || grid.Cols() != table.Cols()) {
        out << "size " << grid.Rows() << " x " << grid.Cols() << ", expected " << table.Rows() << " x "
            << table.Cols();
        return out.str();
    }
    // Both loops run one step beyond each edge, checking that the grid also reads as empty there.
    for (int c = -1; c <= table.Cols(); ++c) {
        for (int r = -1; r <= table.Rows(); ++r)
            if (grid.Cell(r, c) != table.Cell(r, c))
                out << "cell (" << r << ", " << c << ") holds \"" << grid.Cell(r, c) << "\", expected \""
                    << table.Cell(r, c) << "\"\n";
        if (c < 0 || c == table.Cols()) continue;
        // The used rows of the column, walked as the writers walk them.
        std::vector<int> used;
        std::vector<int> expected;
        // The walk resumes one row after each hit and ends when the result reaches Rows(). With
        // texts in rows 2 and 5 it should collect exactly 2 and 5; a row whose text was erased
        // must not turn up.
        for (int r = grid.NextUsedRow(c, 0); r < grid.Rows(); r = grid.NextUsedRow(c, r + 1)) used.push_back(r);
        for (int r = 0; r < table.Rows(); ++r)
            if (!table.Cell(r, c).empty()) expected.push_back(r);
        if (used != expected) out << "column " << c << " walks other used rows\n";
    }
    return out.str();
}

class GridRandomOperations : public ::testing::TestWithParam<unsigned> {};

TEST_P(GridRandomOperations, LeaveTheSameTextsAsADenseTable) {
    constexpr int PageRows = GridColumn::PageRows;
    constexpr int Steps = 2500;
    RandomSteps random(GetParam());
    Grid grid(40, 6);
    // Both sides start at the same size, and the table assumes one fixed row and column; the
    // limits on shrinking and deleting agree only if the grid starts that way too.
    DenseTable table(40, 6);
    for (int step = 0; step < Steps; ++step) {
        const int rows = table.Rows();
        const int cols = table.Cols();
        std::ostringstream did;
        // The draw works as a percentage: 35 single cells, 5 fills, 5 clipboard texts, 7 clears,
        // 10 each for inserting or deleting rows, the same for columns, and for SetRows, 8 for
        // SetCols and 5 for each fixed count.
        const int operation = random.Between(0, 99);
        if (operation < 35) {
            const int r = random.Between(-1, rows);
            const int c = random.Between(-1, cols);
            const std::string text = random.Text();
            did << "SetCell(" << r << ", " << c << ", \"" << text << "\")";
            grid.SetCell(r, c, text);
            table.SetCell(r, c, text);
        } else if (operation < 45) {
            // Fill mode or clipboard text over the selection the grid makes of a random block.
            grid.SetSelection(random.Block(rows, cols));
            // The selection is read back because the random block may be reversed or out of
            // bounds; the table then writes to the block the grid settled on.
            const CellBlock selection = grid.Selection();
            const bool fill = operation < 40;
            const std::string text = fill ? random.Text() : random.ClipText();
            did << (fill ? "fill" : "clip text") << " \"" << text << "\" over rows " << selection.FirstRow << ".."
                << selection.LastRow << ", columns " << selection.FirstCol << ".." << selection.LastCol;
            grid.SetFillMode(fill);
            if (fill) {
                grid.SetText(text);
                table.Fill(selection, text);
            } else {
                grid.SetClipText(text);
                table.Spread(selection, text);
            }
        } else if (operation < 52) {
            CellBlock block = random.Block(rows, cols);
            // The first row may still be drawn as rows, which leaves a block with no rows in it.
            if (random.Chance(30)) block.LastRow = rows - 1;  // to the bottom, as a load clears
            did << "ClearBlock(rows " << block.FirstRow << ".." << block.LastRow << ", columns " << block.FirstCol
                << ".." << block.LastCol << ")";
            grid.ClearBlock(block);
            // A reversed block makes these loops empty, so the grid is expected to leave its texts
            // alone as well.
            for (int r = std::max(block.FirstRow, 0); r <= block.LastRow; ++r)
                for (int c = std::max(block.FirstCol, 0); c <= block.LastCol; ++c) table.SetCell(r, c, "");
        } else if (operation < 62) {
            // Grows while the grid is small, shrinks it once it is tall.
            const int at = random.Position(rows, PageRows);
            const int count = random.Count(PageRows);
            // From 150 rows on, this branch only deletes, which keeps the full comparison after
            // each step affordable.
            if (rows < 150 && random.Chance(60)) {
                did << "InsertRows(" << at << ", " << count << ")";
                grid.InsertRows(at, count);
                table.InsertRows(at, count);
            } else {
                did << "DeleteRows(" << at << ", " << count << ")";
                grid.DeleteRows(at, count);
                table.DeleteRows(at, count);
            }
        } else if (operation < 72) {
            const int at = random.Between(-1, cols + 1);
            const int count = random.Between(-1, 3);
            if (cols < 12 && random.Chance(50)) {
                did << "InsertCols(" << at << ", " << count << ")";
                grid.InsertCols(at, count);
                table.InsertCols(at, count);
            } else {
                did << "DeleteCols(" << at << ", " << count << ")";
                grid.DeleteCols(at, count);
                table.DeleteCols(at, count);
            }
        } else if (operation < 82) {
            // Zero is included to exercise the lower limit set by the fixed rows, and large jumps
            // drop or add many rows at once.
            const int count = random.Between(0, 120);
            did << "SetRows(" << count << ")";
            grid.SetRows(count);
            table.SetRows(count);
        } else if (operation < 90) {
            const int count = random.Between(0, 12);
            did << "SetCols(" << count << ")";
            grid.SetCols(count);
            table.SetCols(count);
        } else if (operation < 95) {
            const int count = random.Between(0, 3);
            did << "SetFixedRows(" << count << ")";
            grid.SetFixedRows(count);
            table.SetFixedRows(count);
        } else {
            const int count = random.Between(0, 3);
            did << "SetFixedCols(" << count << ")";
            grid.SetFixedCols(count);
            table.SetFixedCols(count);
        }
        // Comparing after every step and stopping at the first difference names the operation that
        // caused it, before later steps can spread or hide the damage.
        const std::string differences = Differences(grid, table);
        ASSERT_EQ(differences, "") << "after step " << step << ": " << did.str();
    }
}

// Each seed runs as a test of its own with a fresh grid and table. By default the test's name ends
// in the seed's index, so /2 is the run with seed 3.
INSTANTIATE_TEST_SUITE_P(Seeds, GridRandomOperations, ::testing::Values(1u, 2u, 3u, 20261215u));

}  // namespace
}  // namespace opt::sheet
