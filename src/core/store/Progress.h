// The progress rule shared by every reader and writer: the bar moves only when
// the percentage exceeds a threshold, then shows min(percent, 100), and the
// threshold becomes percent + 3, so a whole job redraws it about 25 times.
#pragma once

#include <cmath>
#include <cstdint>

namespace opt {

class ProgressRule {
public:
    // Returns the value to show, or -1 when the bar stays as it is.
    // A zero total never divides: it counts as complete.
    int Update(std::int64_t done, std::int64_t total) {
        const int percent = total > 0
            ? static_cast<int>(std::llround(static_cast<double>(done) * 100.0 / static_cast<double>(total)))
            : 100;
        if (percent <= threshold_) return -1;
        threshold_ = percent + 3;
        return percent < 100 ? percent : 100;
    }
    void Reset() { threshold_ = 0; }

private:
    int threshold_ = 0;
};

}  // namespace opt
