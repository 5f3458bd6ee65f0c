// The command line of optsolve and how it fills the setup form: the same
// controls a user would set on the setup window, settled by the same rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/SetupFormState.h"
#include "store/Store.h"

namespace opt::batch {

struct BatchOptions {
    ProblemKind Kind = Kind::LinearProgram;
    // Number boxes as typed (digits only); unset boxes keep the form's start values.
    std::optional<std::string> Less, Equal, Greater, Vars;
    bool Maximize = false;
    std::optional<std::string> Tolerance;
    // The most iterations a linear program may take (0: no limit).
    long long MaxIterations = 0;
    std::string Output;
    // The SVG picture of a two-variable linear program (empty: none).
    std::string Plot;
    bool Text = true;
    bool Print = false;
    bool Translate = false;
    bool Mps = false;
    bool Lp = false;
    bool Replace = false;
    bool Fit = false;
    bool Screen = false;
    bool Ranges = false;
    bool Stats = false;
    // Linear programs by the written pivoting rules alone.
    bool WrittenPath = false;
    // The threads that share a linear program's iterations (0: every
    // hardware thread).
    int Threads = 0;
    bool Help = false;
    bool Version = false;
    std::vector<std::string> Inputs;
};

// Parses the arguments after the program name. False with `error` set on a
// usage error.
bool ParseOptions(const std::vector<std::string>& args, BatchOptions& options, std::string& error);

// Sets the form (and the kind in the store) from the options, in the order a
// user would: problem type, sizes, objective, tolerance, files, output
// switches, translation mode.
void FillSetupForm(const BatchOptions& options, Store& store, SetupFormState& form);

// The text of optsolve --help.
std::string UsageText();

}  // namespace opt::batch
