// One optsolve run: GO's pipeline over a setup form filled from the command
// line, and the exit status that tells how it ended.
#pragma once

#include <iosfwd>

#include "BatchOptions.h"
#include "run/Go.h"

namespace opt::batch {

namespace ExitStatus {
constexpr int Written = 0;
constexpr int Usage = 2;
constexpr int Refused = 3;
constexpr int Infeasible = 4;
constexpr int Unbounded = 5;
constexpr int NotWritten = 6;
constexpr int OtherStop = 7;
}  // namespace ExitStatus

// The exit status of a press of GO that ended in `end`.
int ExitStatusOf(GoEnd end, const Store& store);

// Runs GO (twice with --fit when the sizes were fitted to the files); messages
// go to `messages`, a report shown on screen to `reports`; with
// `progressLine`, `messages` is a terminal that shows the progress line.
int RunBatch(const BatchOptions& options, std::ostream& messages, std::ostream& reports, bool progressLine = false);

}  // namespace opt::batch
