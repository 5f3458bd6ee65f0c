// Short lists of ints, one per index, kept side by side in fixed slots of a
// single array, so that reading a list costs one cache line and no pointer
// chase; a list that outgrows its slots lives in a vector of its own until
// it fits them again. A list grows at its end and loses an element to its
// last one, as a vector used that way would, so the order is the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace opt {

class InlineLists {
public:
    explicit InlineLists(int lists) : records_(static_cast<std::size_t>(lists)), spilled_(static_cast<std::size_t>(lists)) {}

    struct View {
        const int* First;
        const int* Last;
        const int* begin() const { return First; }
        const int* end() const { return Last; }
        std::size_t size() const { return static_cast<std::size_t>(Last - First); }
    };

    View operator[](int list) const {
        const Record& r = records_[static_cast<std::size_t>(list)];
        const int* first = r.Count <= Slots ? r.Slot : spilled_[static_cast<std::size_t>(list)].data();
        return {first, first + r.Count};
    }

    void Push(int list, int value) {
        Record& r = records_[static_cast<std::size_t>(list)];
        if (r.Count < Slots) {
            r.Slot[r.Count++] = value;
            return;
        }
        std::vector<int>& spilled = spilled_[static_cast<std::size_t>(list)];
        if (r.Count == Slots) spilled.assign(r.Slot, r.Slot + Slots);
        spilled.push_back(value);
        ++r.Count;
    }

    // Removes `value` if the list holds it; the last element takes its place.
    void Erase(int list, int value) {
        Record& r = records_[static_cast<std::size_t>(list)];
        std::vector<int>& spilled = spilled_[static_cast<std::size_t>(list)];
        int* first = r.Count <= Slots ? r.Slot : spilled.data();
        int at = 0;
        while (at < r.Count && first[at] != value) ++at;
        if (at == r.Count) return;
        first[at] = first[r.Count - 1];
        --r.Count;
        if (r.Count > Slots) {
            spilled.pop_back();
        } else if (r.Count == Slots) {
            std::copy(spilled.begin(), spilled.begin() + Slots, r.Slot);
            spilled.clear();
        }
    }

private:
    static constexpr int Slots = 7;
    struct Record {
        int Count = 0;
        int Slot[Slots];
    };
    std::vector<Record> records_;
    std::vector<std::vector<int>> spilled_;
};

}  // namespace opt
