/*
 * Fills the store's start-up values and sizes its three problem arrays. Both allocators release
 * the old problem first, then chain labels and matrix with &&, so the first failure skips the rest
 * and leads to one common clean-up.
 */
#include "store/Store.h"

#include <new>
#include <stdexcept>

namespace opt {

Label MakeLabel(const std::string& text) {
    // The cut comes first, so the resize can only pad: a text of 20 characters keeps 16, one of 4
    // gains 12 blanks.
    Label label = text.substr(0, LabelWidth);
    label.resize(LabelWidth, ' ');
    return label;
}

Label UnsetLabel() { return Label(LabelWidth, '\0'); }

void Store::Initialise(const std::string& appFolder) {
    if (Initialised) return;
    SheetRowCount = 18;
    SheetColCount = 3;
    Wk1ColumnWidth = 12;
    if (FormatCode.empty()) FormatPicture.clear();
    AppFolder = appFolder;
    while (AppFolder.size() > 1 && (AppFolder.back() == '/' || AppFolder.back() == '\\')) AppFolder.pop_back();
    InputDir = AppFolder;
    OutputDir = AppFolder;
    Initialised = true;
}

namespace {
bool AllocateLabels(std::vector<Label>& labels, int count) {
    try {
        labels.assign(static_cast<std::size_t>(count), UnsetLabel());
    } catch (const std::bad_alloc&) {
        // A negative count turns into a huge size_t, which assign rejects with length_error, so it
        // too ends as false.
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}
}  // namespace

bool Store::AllocateProblem() {
    ReleaseProblem();
    // Index 0 and one index past the count need room too: 3 rows give 5, indices 0..4.
    const int rows = Run.RowCount + 2;
    const int cols = Run.VarCount + 2;
    if (AllocateLabels(RowLabels, rows) && AllocateLabels(ColumnLabels, cols) && Data.Allocate(rows, cols))
        return true;
    ReleaseProblem();
    return false;
}

bool Store::AllocateSquare(int size) {
    ReleaseProblem();
    if (AllocateLabels(ColumnLabels, size + 1) && AllocateLabels(RowLabels, size + 1) &&
        Data.Allocate(size + 1, size + 1))
        return true;
    ReleaseProblem();
    return false;
}

void Store::ReleaseProblem() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<Label>().swap(ColumnLabels);
    std::vector<Label>().swap(RowLabels);
    Data.Release();
}

}  // namespace opt
