// A solver run in a fresh folder: the store, the recording user interface and
// a fixed report clock, with the report files read back by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenFile.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "solvers/common/ReportLines.h"
#include "store/Store.h"

namespace opt::test {

// The report clock for the life of the object: 03-07-2024 14:05:09, and
// seconds since midnight that start at 50000 and advance by 0.5 per reading.
class ScopedFixedClock final : public Clock {
public:
    ScopedFixedClock() { UseReportClock(this); }
    ~ScopedFixedClock() override { UseReportClock(nullptr); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
    ClockTime Now() const override { return {2024, 3, 7, 14, 5, 9}; }
    double SecondsSinceMidnight() const override {
        const double now = seconds_;
        seconds_ += 0.5;
        return now;
    }

private:
    mutable double seconds_ = 50000;
};

class SolverRun : public ::testing::Test {
protected:
    TempDir dir;
    Store store;
    RecordingUi ui;
    ScopedFixedClock clock;

    // Expects the file `name` in the folder to hold exactly `expected`;
    // "{path}" in an expected line stands for the file's path.
    void ExpectFile(const std::string& name, const std::vector<std::string>& expected) const {
        ExpectFileLines(dir.File(name), expected);
    }
    // The lines of the file `name` in the folder.
    std::vector<std::string> FileLines(const std::string& name) const { return ReadLines(dir.File(name)); }
};

}  // namespace opt::test
