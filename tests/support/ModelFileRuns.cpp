/*
 * Runs optsolve and glpsol through the shell and picks the optimum out of the report each one
 * writes into the fixture's temporary folder. A failed run or a report without a number yields
 * NaN, which equals nothing, so it cannot pass for an optimum.
 */
#include "ModelFileRuns.h"

#include <cmath>
#include <cstdlib>
#include <regex>

namespace opt::test {

std::string ExamplesFolder() { return std::string(OPT_SOURCE_DIR) + "/examples/"; }

// Single quotes keep the shell from splitting or expanding the text, which must hold no single
// quote itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool HaveGlpsol() { return std::system("command -v glpsol >/dev/null 2>&1") == 0; }

double NumberAfter(const std::string& text, const std::string& pattern) {
    std::smatch match;
    // The pattern is a regular expression and must bring no capture group, since match[1] has to
    // be the number.
    if (!std::regex_search(text, match, std::regex(pattern + "\\s*(-?[0-9.]+([eE][-+]?[0-9]+)?)"))) return std::nan("");
    return std::stod(match[1]);
}

const char* const BoundedMps =
    "NAME BOUNDED\n"
    "ROWS\n N COST\n L LIM1\n G LIM2\n E MYEQN\n N FREE\n"
    "COLUMNS\n X1 COST 1 LIM1 1\n X1 LIM2 1 FREE 9\n X2 COST 2 LIM1 1\n X2 MYEQN -1\n X3 COST -1 MYEQN 1\n"
    "RHS\n RHS COST -5 LIM1 4\n RHS LIM2 1 MYEQN -2\n"
    "RANGES\n RNG LIM1 2.5\n"
    "BOUNDS\n UP BND X1 4\n MI BND X2\n LO BND X3 -1\n UP BND X3 1\n"
    "ENDATA\n";

int ModelFileRuns::Optsolve(const std::string& arguments) {
    // After the cd, relative names in the arguments refer to the temporary folder.
    const std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) + " --replace " +
                                arguments + " >/dev/null 2>" + Quoted(dir.File("errors"));
    return std::system(command.c_str());
}

double ModelFileRuns::Solve(const std::string& input, const std::vector<std::string>& options) {
    std::string arguments = "--output solved";
    for (const auto& option : options) arguments += " " + option;
    if (Optsolve(arguments + " " + Quoted(input)) != 0) {
        ADD_FAILURE() << input << ": " << TempDir::Read(dir.File("errors"));
        return std::nan("");
    }
    return NumberAfter(TempDir::Read(dir.File("solved.txt")), "value of the objective function:");
}

// Unlike Solve, a failed run adds no test failure, relative inputs refer to the test's own working
// directory, and `more` is appended unquoted.
double ModelFileRuns::Glpk(const std::string& options, const std::string& input, const std::string& more) {
    const std::string command = "glpsol " + options + " " + Quoted(input) + " -o " + Quoted(dir.File("glpk.out")) + more +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nan("");
    return NumberAfter(TempDir::Read(dir.File("glpk.out")), "Objective:\\s*\\S+ =");
}

}  // namespace opt::test
