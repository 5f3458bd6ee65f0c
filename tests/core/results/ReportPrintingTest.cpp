/*
 * Prints report files to a device that keeps its lines in memory, then checks where pages break,
 * what is said on failure and how an abort takes effect. PrintReport reads the file, sends lines
 * and page breaks to the device, and lets events through at each break, which is where a test can
 * set the store's abort request. Its result tells whether the whole report was printed.
 */
#include <gtest/gtest.h>

#include "RecordingUi.h"
#include "TempDir.h"
#include "io/FileIo.h"
#include "results/ReportPrinting.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

// Keeps the printed lines page by page.
class PagesDevice : public PrintDevice {
public:
    // Starts with one empty page, so back() is valid before any NewPage and a report that never
    // breaks counts as one page.
    std::vector<std::vector<std::string>> pages{{}};
    bool ended = false;
    // The count of printed lines never equals -1, so the device does not fail unless a test sets
    // this.
    int failAtLine = -1;  // raise a device error when this many lines were printed
    int printed = 0;

    void PrintLine(const std::string& text) override {
        // Tested before the line is counted: with 10, ten lines are kept and the eleventh raises
        // the error.
        if (printed == failAtLine) throw RunTimeError(RunError::DeviceIoError);
        ++printed;
        pages.back().push_back(text);
    }
    void NewPage() override { pages.emplace_back(); }
    void EndDocument() override { ended = true; }
};

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

struct ReportPrintingTest : ::testing::Test {
    test::TempDir dir;
    test::RecordingUi ui;
    Store store;
    PagesDevice device;
};

// The caption and its empty line come on top of the 58 report lines and appear on the first page
// only, so 120 lines split into 58, 58 and 4.
TEST_F(ReportPrintingTest, HundredTwentyLinesFillThreePages) {
    const std::string path = dir.Write("r.txt", NumberedLines(120));
    EXPECT_TRUE(PrintReport(store, ui, device, path, "OPT solution in R.TXT"));
    ASSERT_EQ(device.pages.size(), 3u);
    EXPECT_EQ(device.pages[0].size(), 60u);  // caption, empty line, 58 report lines
    EXPECT_EQ(device.pages[0][0], "OPT solution in R.TXT");
    EXPECT_EQ(device.pages[0][1], "");
    EXPECT_EQ(device.pages[0][2], "line 1");
    EXPECT_EQ(device.pages[1].size(), 58u);
    EXPECT_EQ(device.pages[1][0], "line 59");
    EXPECT_EQ(device.pages[2].size(), 4u);
    EXPECT_EQ(device.pages[2][3], "line 120");
    EXPECT_TRUE(device.ended);
    // Events are let through at the two page breaks only.
    EXPECT_EQ(ui.Count(test::Event::Type::ProcessEvents), 2);
}

// A new page starts only when a line is left for it: 58 lines stay on one page and the 59th opens
// the second. An empty report still gives a page.
TEST_F(ReportPrintingTest, PageCountsAtTheEdges) {
    const struct {
        int lines;
        std::size_t pages;
    } cases[] = {{0, 1}, {58, 1}, {59, 2}, {116, 2}, {117, 3}};
    for (const auto& c : cases) {
        PagesDevice fresh;
        const std::string path = dir.Write("r.txt", NumberedLines(c.lines));
        EXPECT_TRUE(PrintReport(store, ui, fresh, path, "caption"));
        EXPECT_EQ(fresh.pages.size(), c.pages) << c.lines << " lines";
    }
}

TEST_F(ReportPrintingTest, AbortAtAPageBreakStopsAfterOneMoreLine) {
    const std::string path = dir.Write("r.txt", NumberedLines(200));
    ui.onProcessEvents = [this] { store.AbortRequest = true; };
    EXPECT_FALSE(PrintReport(store, ui, device, path, "caption"));
    ASSERT_EQ(device.pages.size(), 2u);
    EXPECT_EQ(device.pages[1], std::vector<std::string>{"line 59"});
    EXPECT_TRUE(device.ended);
    EXPECT_FALSE(store.AbortRequest);
}

// A missing file fails before anything reaches the device, the caption included. Each failure
// shows one message, hence two in the end.
TEST_F(ReportPrintingTest, FailuresShowTheirDescriptionUnderTheNumberedTitle) {
    store.MessageTitle = "OPT - Error";
    EXPECT_FALSE(PrintReport(store, ui, device, dir.File("gone.txt"), "caption"));
    EXPECT_EQ(ui.LastMessage().text, "File not found");
    EXPECT_EQ(ui.LastMessage().title, "OPT - Error 5");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
    EXPECT_TRUE(device.pages[0].empty());

    PagesDevice failing;
    failing.failAtLine = 10;
    EXPECT_FALSE(PrintReport(store, ui, failing, dir.Write("r.txt", NumberedLines(30)), "caption"));
    EXPECT_EQ(ui.LastMessage().text, "Device I/O error");
    EXPECT_EQ(ui.Messages().size(), 2u);
}

}  // namespace
}  // namespace opt
