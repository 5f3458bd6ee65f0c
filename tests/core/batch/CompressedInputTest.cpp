// Input files compressed with gzip, read through optsolve as if they were
// plain: the same report, and a cut or foreign stream a read error naming the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "BuildConfig.h"
#include "TempDir.h"
#include "io/FileIo.h"

namespace opt {
namespace {

using test::TempDir;

const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class CompressedInput : public ::testing::Test {
protected:
    // optsolve's exit status for `input`; its messages in `errors`.
    int Solve(const std::string& input, const std::string& output, const std::string& options) {
        // The command changes into the test's folder first, so the relative output name lands
        // there and a relative input name is looked up there. Each run overwrites the errors file.
        const std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) +
                                    " --replace --output " + output + " " + options + " " + Quoted(input) + " >/dev/null 2>" +
                                    Quoted(dir.File("errors"));
        // This is the raw status of std::system, where on POSIX an exit code of 1 appears as 256;
        // the tests therefore only compare it with 0.
        const int status = std::system(command.c_str());
        errors = TempDir::Read(dir.File("errors"));
        return status;
    }
    // The report without the lines that name its files or time the run.
    std::string Report(const std::string& output) {
        // Each match runs from the label through the line's newline. These parts differ between
        // two runs even when the solutions agree.
        return std::regex_replace(TempDir::Read(dir.File(output + ".txt")),
                                  std::regex("(Elapsed time|Input file|Output file)[^\n]*\n"), "");
    }
    // With -c gzip leaves the plain file alone and the packed copy goes into the test's folder, so
    // the examples stay untouched. The inner ending is kept: lp.mps becomes lp.mps.gz.
    std::string Gzip(const std::string& name, const std::string& plain) {
        const std::string packed = dir.File(name + ".gz");
        // An ASSERT would not compile here, since it returns without a value.
        EXPECT_EQ(std::system(("gzip -c " + Quoted(plain) + " >" + Quoted(packed)).c_str()), 0);
        return packed;
    }

    TempDir dir;
    std::string errors;
};

TEST_F(CompressedInput, GzipFilesSolveWithTheReportOfTheirPlainFiles) {
    const struct {
        const char* file;
        const char* options;
    } cases[] = {
        {"lp.mps", ""},
        {"lp.txt", "--max --less 2 --equal 1 --greater 1 --vars 3"},
        {"lp.wk1", "--max --less 2 --equal 1 --greater 1 --vars 3"},
        {"transport.csv", "--kind transport --sources 3 --sinks 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string plain = Examples + c.file;
        // Both runs must succeed before the reports are compared; two missing reports could
        // otherwise look equal.
        ASSERT_EQ(Solve(plain, "plain", c.options), 0) << errors;
        ASSERT_EQ(Solve(Gzip(c.file, plain), "packed", c.options), 0) << errors;
        EXPECT_EQ(Report("packed"), Report("plain"));
    }
}

TEST_F(CompressedInput, ACutOrForeignStreamIsAReadErrorNamingTheFile) {
    const std::string packed = Gzip("lp.txt", Examples + "lp.txt");
    const std::string bytes = TempDir::Read(packed);
    // A gzip member ends with an 8-byte trailer, the checksum and the length, so cutting 10 bytes
    // also takes the last 2 bytes of the compressed data.
    const std::string cut = dir.Write("cut.txt.gz", bytes.substr(0, bytes.size() - 10));
    const std::string counts = "--max --less 2 --equal 1 --greater 1 --vars 3";
    EXPECT_NE(Solve(cut, "cut", counts), 0);
    EXPECT_NE(errors.find("Input past end of file\nFile: " + cut), std::string::npos) << errors;
    // Plain text under a .gz name lacks the gzip signature, so the error expected is the format
    // one, not the end of file.
    const std::string foreign = dir.Write("plain.txt.gz", TempDir::Read(Examples + "lp.txt"));
    EXPECT_NE(Solve(foreign, "foreign", counts), 0);
    EXPECT_NE(errors.find("Invalid file format\nFile: " + foreign), std::string::npos) << errors;
    // A model file is read for its counts first: the same error, named as given.
    const std::string mps = Gzip("lp.mps", Examples + "lp.mps");
    const std::string mpsBytes = TempDir::Read(mps);
    dir.Write("cut.mps.gz", mpsBytes.substr(0, mpsBytes.size() / 2));
    // The bare name is found because Solve changes into the folder, and the message must show it
    // without a path.
    EXPECT_NE(Solve("cut.mps.gz", "cutmps", ""), 0);
    EXPECT_NE(errors.find("OPT - Error: Input past end of file\nFile: cut.mps.gz"), std::string::npos) << errors;
}

TEST_F(CompressedInput, MembersJoinedWithCatReadAsOneFileAndTheTrailerGivesTheLength) {
    const std::string first = dir.Write("first", "one\ntwo\n");
    const std::string second = dir.Write("second", "three\n");
    const std::string joined = dir.File("joined.txt.gz");
    // The second gzip appends with >>, which leaves two complete members in one file.
    ASSERT_EQ(std::system(("gzip -c " + Quoted(first) + " >" + Quoted(joined) + " && gzip -c " + Quoted(second) +
                           " >>" + Quoted(joined))
                              .c_str()),
              0);
    EXPECT_EQ(ReadWholeFile(joined), "one\ntwo\nthree\n");
    InputFile file(joined);
    // "three\n" has 6 bytes, while the whole content read above has 14, so Length is not the total
    // for joined members.
    EXPECT_EQ(file.Length(), 6);  // the last member's length, as its trailer states
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "one");
    // Without the rewind the next line read would be "two".
    file.Rewind();
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "one");
    // With a single member the trailer gives the full unpacked length: "one\ntwo\n" is 8 bytes.
    EXPECT_EQ(FileLength(Gzip("x.txt", first)), 8);
}

}  // namespace
}  // namespace opt
