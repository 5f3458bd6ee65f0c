// optsolve's progress line: drawn on standard error when that is a terminal
// (here a pseudo-terminal that script(1) provides), with the solver's
// standing, cleared at the end, and absent when standard error is a file or
// a pipe.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BuildConfig.h"
#include "TempDir.h"

namespace opt {
namespace {

using test::TempDir;

const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(ProgressLine, IsDrawnOnATerminalAndClearedAndAbsentInAPipe) {
    TempDir dir;
    const std::string run = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) +
                            " --replace --max --less 2 --equal 1 --greater 1 --vars 3 --output shop " +
                            Quoted(Examples + "lp.txt");
    // In a pipe: the messages alone.
    ASSERT_EQ(std::system((run + " 2>&1 | cat >" + Quoted(dir.File("piped"))).c_str()), 0);
    const std::string piped = TempDir::Read(dir.File("piped"));
    EXPECT_EQ(piped.find('\x1b'), std::string::npos) << piped;
    EXPECT_EQ(piped.rfind("OPT - Solution: OPT has arrived at a solution.", 0), 0u) << piped;
    if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script(1) is not installed";
    // On a terminal: the reading phase and the iterations, each line
    // started again and erased to its end, the line cleared before the
    // closing message.
    const std::string command = "script -qec " + Quoted(run + " 2>&1 >/dev/null") + " /dev/null >" + Quoted(dir.File("tty"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string tty = TempDir::Read(dir.File("tty"));
    EXPECT_NE(tty.find("\rReading " + Examples + "lp.txt..."), std::string::npos) << tty;
    EXPECT_NE(tty.find("\rRevised Simplex Method    iteration 1  "), std::string::npos) << tty;
    EXPECT_NE(tty.find(" s\x1b[K"), std::string::npos) << tty;
    EXPECT_NE(tty.find("\r\x1b[KOPT - Solution: OPT has arrived at a solution."), std::string::npos) << tty;
    // The solver's standing with the iteration: the workshop starts in phase
    // one with its artificials summing to 17 (and the fast path's small
    // perturbation). An 80-column terminal has room for the short form only.
    EXPECT_NE(tty.find("\rRevised Simplex Method    iteration 1  infeasibility 17.0000"), std::string::npos) << tty;
    const std::string wide = "script -qec " + Quoted("stty cols 120 && " + run + " 2>&1 >/dev/null") + " /dev/null >" +
                             Quoted(dir.File("wide"));
    ASSERT_EQ(std::system(wide.c_str()), 0);
    const std::string wideTty = TempDir::Read(dir.File("wide"));
    EXPECT_NE(wideTty.find("\rRevised Simplex Method    iteration 1  phase 1  infeasibility 17.0000"), std::string::npos)
        << wideTty;
    // No standing after the iterations.
    EXPECT_NE(wideTty.find("\rWriting results...  0"), std::string::npos) << wideTty;
}

}  // namespace
}  // namespace opt
