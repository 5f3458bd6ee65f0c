/*
 * Estimates how large a problem fits in memory by trying allocations of growing square size, then
 * tells the user the result as a number of cells. The system's figure for available memory only
 * bounds the search; the allocator passed in decides what fits. The short overload supplies both,
 * probing with the store's own problem arrays, so the matrix they hold does not survive an
 * estimate.
 */
#include "run/SizeEstimate.h"

#include <cmath>
#include <fstream>
#include <new>
#include <stdexcept>
#include <sstream>

namespace opt {

std::uint64_t AvailablePhysicalMemory(const std::string& meminfo) {
    std::ifstream file(meminfo);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kilobytes = 0;
        // The figure is in kilobytes, hence the factor 1024. Lines without a number in second
        // place fail to parse and are skipped.
        if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
    }
    return 0;
}

std::int64_t ProbeMatrixCells(std::uint64_t availableBytes, const SquareAllocator& allocate) {
    // With 8,000,000 bytes the root is 1000 and the ceiling 500, so the coarse probe ends at 448
    // if nothing fails.
    const auto ceiling = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(availableBytes / 8)))) / 2;
    // Coarse probe in steps of 64.
    std::int64_t start = 0;
    for (std::int64_t size = 64; size <= ceiling; size += 64) {
        if (!allocate(static_cast<int>(size))) {
            start = size - 64;
            break;
        }
        start = size;
    }
    // Fine probe in steps of 1.
    std::int64_t failed = start + 65;
    for (std::int64_t size = start; size <= start + 64; ++size) {
        if (!allocate(static_cast<int>(size))) {
            failed = size;
            break;
        }
    }
    return std::llround(static_cast<double>(failed - 1) * static_cast<double>(failed - 1) / 2.0);
}

std::string CellCountText(std::int64_t cells) {
    std::string digits = std::to_string(cells);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits + " cells.";
}

void EstimateProblemSize(Store& store, UserInterface& ui, std::uint64_t availableBytes,
                         const SquareAllocator& allocate) {
    ui.SetBusy(true);
    ui.SetCaption("SetupForm", "Scanning memory. Wait...");
    store.StatusCode = 0;
    const std::int64_t cells = ProbeMatrixCells(availableBytes, allocate);
    ui.SetCaption("SetupForm", store.SetupCaption);
    ui.SetBusy(false);
    ui.Message("To use RAM only, the data matrix should have less than " + CellCountText(cells), "About OPT",
               Icon::Information);
}

namespace {

// The store's square arrays with indices 0..size. The label tables are resized
// rather than built anew, so a probe of growing sizes constructs each label
// once; the matrix is allocated afresh each time.
bool AllocateSquareArrays(Store& store, int size) {
    const auto count = static_cast<std::size_t>(size) + 1;
    try {
        store.ColumnLabels.resize(count, UnsetLabel());
        store.RowLabels.resize(count, UnsetLabel());
    } catch (const std::bad_alloc&) {
        // Releasing everything on failure gives back a half-grown set, so the next probe does not
        // start with that memory taken.
        store.ReleaseProblem();
        return false;
    } catch (const std::length_error&) {
        store.ReleaseProblem();
        return false;
    }
    if (store.Data.Allocate(size + 1, size + 1)) return true;
    store.ReleaseProblem();
    return false;
}

}  // namespace

void EstimateProblemSize(Store& store, UserInterface& ui) {
    EstimateProblemSize(store, ui, AvailablePhysicalMemory(),
                        [&store](int size) { return AllocateSquareArrays(store, size); });
}

}  // namespace opt
