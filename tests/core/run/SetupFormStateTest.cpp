/*
 * Checks the rules behind the setup form on plain state objects, without a window. Text boxes and
 * scroll bars are settled together, so that both show the same value afterwards. Choosing a
 * problem kind or the translation mode changes captions, limits and visible frames, and a later
 * choice has to undo what an earlier one set.
 */
#include <gtest/gtest.h>

#include "run/SetupFormState.h"

namespace opt {
namespace {

// Text outside the bar's limits moves to the nearer one: 99999 becomes 10000, and an empty box
// takes the minimum. Leading zeros are dropped because the box is rewritten from the number.
TEST(SizeBoxes, TypedTextSettlesWithinTheBarsLimits) {
    struct Case {
        std::string typed;
        ScrollBarState bar;
        std::string shown;
    };
    const Case cases[] = {
        {"99999", {1, 10000, 2}, "10000"}, {"", {0, 10000, 5}, "0"},  {"", {1, 10000, 2}, "1"},
        {"42", {0, 10000, 0}, "42"},       {"007", {0, 10000, 0}, "7"}, {"40000", {0, 10000, 0}, "10000"},
    };
    for (const auto& c : cases) {
        // Settling changes both the box and the bar in place, so each case works on copies.
        std::string box = c.typed;
        ScrollBarState bar = c.bar;
        SettleSizeBox(box, bar);
        EXPECT_EQ(box, c.shown) << c.typed;
        EXPECT_EQ(std::to_string(bar.Value), c.shown) << c.typed;
    }
}

// Bar position n stands for ten to the power of -n, from 1 to 6. The text 0.00008 belongs to
// decade 4 and stays when the bar is there; 0.00005 with the bar at 6 becomes 0.0001 and moves the
// bar to 4. An empty box gives the smallest tolerance, and 5 is cut to 0.1.
TEST(ToleranceBox, KeepsTypedValuesOfTheBarsDecadeAndSnapsOthers) {
    struct Case {
        std::string typed;
        int bar;
        std::string shown;
        int barAfter;
    };
    const Case cases[] = {
        {"0.00008", 4, "0.00008", 4}, {"0.00005", 6, "0.0001", 4}, {"0.0000001", 6, "0.000001", 6},
        {"5", 6, "0.1", 1},           {"", 3, "0.000001", 6},      {"0.01", 6, "0.01", 2},
    };
    for (const auto& c : cases) {
        SetupFormState form;
        form.hsbTolerance.Value = c.bar;
        form.txtTolerance = c.typed;
        SettleToleranceBox(form);
        EXPECT_EQ(form.txtTolerance, c.shown) << c.typed;
        EXPECT_EQ(form.hsbTolerance.Value, c.barAfter) << c.typed;
        EXPECT_DOUBLE_EQ(NumericValue(form.txtTolerance), std::stod(c.shown));
    }
    SetupFormState form;
    SetToleranceBar(form, 5);
    EXPECT_EQ(form.txtTolerance, "0.00001");
    EXPECT_EQ(PowerOfTenText(1), "0.1");
}

TEST(ProblemKind, TransportRaisesTheSourcesAndForcesMinimisation) {
    Store store;
    SetupFormState form;
    // Set beforehand so that the forced change to minimisation can be seen.
    form.Maximize = true;
    SelectProblemKind(store, form, Kind::Transportation);
    EXPECT_EQ(store.Run.Kind, Kind::Transportation);
    EXPECT_EQ(form.txtLess, "1");
    EXPECT_EQ(form.hsbLess.Min, 1);
    EXPECT_FALSE(form.Maximize);
    EXPECT_FALSE(form.Frame(5));
    EXPECT_FALSE(form.Frame(6));
    EXPECT_EQ(form.Label1Caption, "Sour&ces:");
    EXPECT_EQ(form.Frame4Caption, "&Number of sinks:");
    SelectProblemKind(store, form, Kind::Assignment);
    EXPECT_FALSE(form.LessVisible);
    EXPECT_TRUE(form.Frame(5));
    EXPECT_EQ(form.hsbLess.Min, 0);
}

// The mode is kept as the negated problem kind, 2 becoming -2, so leaving can restore the kind
// from it. Repeating either step must not flip the sign again.
TEST(TranslationMode, EnteringAndLeavingRestoreTheForm) {
    Store store;
    SetupFormState form;
    SelectProblemKind(store, form, Kind::Assignment);
    EnterTranslationMode(store, form);
    EXPECT_EQ(store.Run.Kind, -2);
    EXPECT_EQ(form.Caption, "File Translation");
    EXPECT_EQ(form.Check1Caption, "to ASCII *.txt file");
    EXPECT_EQ(form.Check2Caption, "to Lotus *.WK1 file");
    EXPECT_FALSE(form.Check3Visible);
    EXPECT_TRUE(form.CancelVisible);
    EnterTranslationMode(store, form);
    EXPECT_EQ(store.Run.Kind, -2) << "a second entry changes nothing";
    LeaveTranslationMode(store, form);
    EXPECT_EQ(store.Run.Kind, 2);
    EXPECT_TRUE(form.Frame(5));
    EXPECT_TRUE(form.Frame(6));
    EXPECT_EQ(form.Check2Caption, "Output to &print file");
    EXPECT_EQ(form.Caption, store.SetupCaption);
    LeaveTranslationMode(store, form);
    EXPECT_EQ(store.Run.Kind, 2);
}

}  // namespace
}  // namespace opt
