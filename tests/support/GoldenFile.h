// Reading a written text file line by line and comparing it with the lines
// it should hold.
#pragma once

#include <string>
#include <vector>

namespace opt::test {

// Splits a file's contents at CR LF (fails the test on a bare LF or on a last
// line without CR LF).
std::vector<std::string> SplitLines(const std::string& contents);

// The lines of the file at `path`, split as SplitLines does.
std::vector<std::string> ReadLines(const std::string& path);

// Expects the file at `path` to hold exactly `expected`, line by line;
// "{path}" in an expected line stands for the file's own path. Failures name
// the file and the line.
void ExpectFileLines(const std::string& path, const std::vector<std::string>& expected);

}  // namespace opt::test
