#include <gtest/gtest.h>

#include "AddressSanitizer.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "run/SizeEstimate.h"

namespace opt {
namespace {

using test::RecordingUi;

TEST(SizeEstimate, WithoutFailuresTheCeilingDecides) {
    // 32 MB: ceiling 1024, coarse probe up to 1024, fine probe to 1088.
    std::vector<int> sizes;
    const auto cells = ProbeMatrixCells(33554432, [&](int size) {
        sizes.push_back(size);
        return true;
    });
    EXPECT_EQ(cells, 591872);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), 64);
    EXPECT_EQ(sizes.back(), 1088);
    EXPECT_EQ(sizes.size(), 16u + 65u);
}

TEST(SizeEstimate, TheFirstFailedAllocationDecides) {
    // Coarse: 64, 128, 192 fit, 256 fails; fine: 192 .. 199 fit, 200 fails.
    const auto fitsBelow200 = [](int size) { return size < 200; };
    EXPECT_EQ(ProbeMatrixCells(33554432, fitsBelow200), 19801);  // 199 * 199 / 2, rounded
    // Nothing fits beyond a single cell.
    EXPECT_EQ(ProbeMatrixCells(33554432, [](int size) { return size < 1; }), 0);
    // Too little memory for the coarse probe: the fine probe runs from 0 to 64.
    EXPECT_EQ(ProbeMatrixCells(1000, [](int) { return true; }), 2048);
}

TEST(SizeEstimate, TheCommandShowsTheCellsWithThousandsSeparators) {
    Store store;
    RecordingUi ui;
    EstimateProblemSize(store, ui, 33554432, [](int) { return true; });
    EXPECT_EQ(ui.LastMessage().text, "To use RAM only, the data matrix should have less than 591,872 cells.");
    EXPECT_EQ(ui.LastMessage().title, "About OPT");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Information);
    EXPECT_EQ(ui.Captions("SetupForm"), (std::vector<std::string>{"Scanning memory. Wait...", "Linear Programming"}));
    EXPECT_TRUE(ui.PointerRestored());
    EXPECT_EQ(CellCountText(1234567), "1,234,567 cells.");
    EXPECT_EQ(CellCountText(999), "999 cells.");
}

TEST(SizeEstimate, AvailableMemoryComesFromMemAvailable) {
    test::TempDir dir;
    const auto meminfo = dir.Write("meminfo", "MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:   32768 kB\n");
    EXPECT_EQ(AvailablePhysicalMemory(meminfo), 32768u * 1024u);
    EXPECT_EQ(AvailablePhysicalMemory(dir.File("missing")), 0u);
    EXPECT_GT(AvailablePhysicalMemory(), 0u);
}

TEST(SizeEstimate, TheStoreProbeLeavesItsLastArraysAllocated) {
    Store store;
    RecordingUi ui;
    EstimateProblemSize(store, ui, 8 * 1024 * 1024, [&store](int size) { return store.AllocateSquare(size); });
    // Ceiling 512: the last allocation is the fine probe's 576.
    EXPECT_EQ(store.Data.Rows(), 577);
    EXPECT_EQ(store.RowLabels.size(), 577u);
}

TEST(SizeEstimate, OnThisMachineTheArraysMatchTheAnswer) {
    // The probe allocates up to a quarter of the machine's memory hundreds
    // of times; the address sanitizer's calloc writes zeros over every block,
    // touching each page the probe counts on staying untouched.
    if (test::UnderAddressSanitizer) GTEST_SKIP() << "the address sanitizer's calloc touches every probed block";
    Store store;
    RecordingUi ui;
    EstimateProblemSize(store, ui);
    const std::string prefix = "To use RAM only, the data matrix should have less than ";
    ASSERT_EQ(ui.LastMessage().text.rfind(prefix, 0), 0u);
    const auto rows = static_cast<std::size_t>(store.Data.Rows());
    ASSERT_GT(rows, 0u);
    EXPECT_EQ(store.Data.Cols(), store.Data.Rows());
    EXPECT_EQ(store.RowLabels.size(), rows);
    EXPECT_EQ(store.ColumnLabels.size(), rows);
    EXPECT_EQ(store.RowLabels.front(), UnsetLabel());
    EXPECT_EQ(store.ColumnLabels.back(), UnsetLabel());
    EXPECT_EQ(store.Data(static_cast<int>(rows) - 1, static_cast<int>(rows) - 1), 0.0);
}

}  // namespace
}  // namespace opt
