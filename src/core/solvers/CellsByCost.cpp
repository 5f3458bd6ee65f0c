#include "solvers/CellsByCost.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "solvers/HugePages.h"

namespace opt {

namespace {

// A finite double as an unsigned integer of the same order; -0 as +0.
std::uint64_t OrderKey(double value) {
    if (value == 0) value = 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

constexpr int DigitBits = 11;
constexpr std::size_t Buckets = std::size_t{1} << DigitBits;

// Sorts by the `span` bits of the keys from bit `low` up, which are the only
// bits in which keys differ; Key is wide enough for them.
template <typename Key>
std::vector<PackedCell> SortBySpan(const std::vector<double>& cost, int rows, int columns, int low, int span) {
    struct Entry {
        Key Order;
        PackedCell Cell;
    };
    // Left uninitialised until filled: zeroing first would cost a pass of its own.
    const std::size_t cells = cost.size();
    std::unique_ptr<Entry[]> entries(new Entry[cells]);
    std::unique_ptr<Entry[]> sorted(new Entry[cells]);
    OfferHugePages(entries.get(), cells * sizeof(Entry));
    OfferHugePages(sorted.get(), cells * sizeof(Entry));
    std::size_t k = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j, ++k)
            entries[k] = {static_cast<Key>(OrderKey(cost[k]) >> low),
                          static_cast<PackedCell>(i) << 16 | static_cast<PackedCell>(j)};
    std::array<std::size_t, Buckets> start{};
    for (int shift = 0; shift < span; shift += DigitBits) {
        start.fill(0);
        for (std::size_t n = 0; n < cells; ++n) ++start[(entries[n].Order >> shift) & (Buckets - 1)];
        bool shared = false;
        for (std::size_t count : start) shared = shared || count == cells;
        if (shared) continue;
        std::size_t sum = 0;
        for (std::size_t& count : start) sum += std::exchange(count, sum);
        for (std::size_t n = 0; n < cells; ++n) {
            const Entry& e = entries[n];
            sorted[start[(e.Order >> shift) & (Buckets - 1)]++] = e;
        }
        entries.swap(sorted);
    }
    std::vector<PackedCell> order;
    ReserveWithHugePages(order, cells);
    order.resize(cells);
    for (std::size_t n = 0; n < cells; ++n) order[n] = entries[n].Cell;
    return order;
}

}  // namespace

std::vector<PackedCell> CellsByCost(const std::vector<double>& cost, int rows, int columns) {
    std::uint64_t differing = 0;
    if (!cost.empty()) {
        const std::uint64_t first = OrderKey(cost.front());
        for (double c : cost) differing |= OrderKey(c) ^ first;
    }
    int low = 0;
    int high = -1;
    for (int bit = 0; bit < 64; ++bit) {
        if (!(differing >> bit & 1)) continue;
        if (high < 0) low = bit;
        high = bit;
    }
    const int span = high < 0 ? 0 : high - low + 1;
    if (span <= 32) return SortBySpan<std::uint32_t>(cost, rows, columns, low, span);
    return SortBySpan<std::uint64_t>(cost, rows, columns, low, span);
}

}  // namespace opt
