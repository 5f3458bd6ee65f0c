/*
 * Checks a written text file against expected lines: its bytes are cut at CR LF, then compared one
 * line at a time. Bad line ends are reported as non-fatal failures while splitting, so the
 * comparison still runs and shows the rest.
 */
#include "GoldenFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace opt::test {

std::vector<std::string> SplitLines(const std::string& contents) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb\r\n" gives "a" and "b": start reaches the size, 6, after the last pair, so no empty
    // line is added.
    while (start < contents.size()) {
        const auto end = contents.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            lines.push_back(contents.substr(start));
            break;
        }
        const std::string line = contents.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path) { return SplitLines(TempDir::Read(path)); }

void ExpectFileLines(const std::string& path, const std::vector<std::string>& expected) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::vector<std::string> lines = ReadLines(path);
    // Leaves the function on a mismatch, which keeps expected[k] in range below.
    ASSERT_EQ(lines.size(), expected.size()) << name;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string want = expected[k];
        const auto at = want.find("{path}");
        if (at != std::string::npos) want.replace(at, 6, path);
        EXPECT_EQ(lines[k], want) << name << " line " << k + 1;
    }
}

}  // namespace opt::test
