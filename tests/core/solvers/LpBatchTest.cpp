// The linear program end to end through the batch tool: a text data file in,
// the print file out, its optimum checked independently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "LpTestProblems.h"
#include "TempDir.h"

namespace opt::test {
namespace {

TEST(LpBatch, OptsolveSolvesATextFileWithEveryRowKind) {
    // max 3x1 + 5x2: x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18, x1 + x2 = 7, x2 >= 1
    LpProblem p;
    p.less = {{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}};
    p.equal = {{{1, 1}, 7}};
    p.greater = {{{0, 1}, 1}};
    p.cost = {3, 5};
    p.sense = -1;
    TempDir dir;
    std::string data = "0,1,x1\r\n0,2,x2\r\n0,3,limit\r\n";
    for (int i = 1; i <= p.Rows(); ++i) {
        data += std::to_string(i) + ",0,c" + std::to_string(i) + "\r\n";
        for (int j = 1; j <= 2; ++j) {
            const double a = p.Row(i).a[static_cast<std::size_t>(j - 1)];
            if (a != 0) data += std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(static_cast<int>(a)) + "\r\n";
        }
        data += std::to_string(i) + ",3," + std::to_string(static_cast<int>(p.Row(i).b)) + "\r\n";
    }
    data += "6,0,profit\r\n6,1,3\r\n6,2,5\r\n";
    dir.Write("problem.txt", data);

    const std::string command = "cd '" + dir.Path().string() + "' && '" + OPT_OPTSOLVE +
                                "' --less 3 --equal 1 --greater 1 --vars 2 --max --print --output run problem.txt"
                                " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const LpReported s = ReadPrintFile(dir.File("run.prn"), p);
    ExpectOptimal(p, s);
    EXPECT_DOUBLE_EQ(s.objective, 33);  // x = (1, 6)
    EXPECT_NE(TempDir::Read(dir.File("run.txt")).find("Maximum value of the objective function: 33.0\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace opt::test
