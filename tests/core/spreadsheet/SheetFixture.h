// A sheet wired to fakes: the recording user interface, a scripted value
// dialog, a clipboard held in a string, a save command that records its calls.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "spreadsheet/Sheet.h"

namespace opt::sheet::test {

// Tests queue dialog answers first and then run a command on the sheet; the hooks take the answers
// in order and note what the sheet asked for.
class SheetFixture : public ::testing::Test {
protected:
    SheetFixture() : sheet(store, ui, shared, shared.Table.TakeSlot()) {
        store.Initialise("/apps/opt");
        sheet.Hooks.showValueDialog = [this](ValueDialog& dialog) {
            // Noted before the answer runs, so the lists hold what the command proposed rather
            // than what was typed.
            seenRanges.push_back({dialog.Range(ValueDialog::First), dialog.Range(ValueDialog::Second)});
            seenValues.push_back({dialog.Value(ValueDialog::First), dialog.Value(ValueDialog::Second)});
            // A dialog no test prepared for is cancelled, which keeps an unexpected one from
            // changing the sheet.
            if (dialogAnswers.empty()) {
                dialog.Cancel();
                return;
            }
            // Copied out before the pop, which destroys the queued function.
            auto answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            answer(dialog);
        };
        sheet.Hooks.putClipboard = [this](const std::string& text) {
            if (!clipboardWorks) return false;
            clipboard = text;
            return true;
        };
        sheet.Hooks.takeClipboard = [this]() { return clipboard; };
        sheet.Hooks.startCalculator = [this]() { return calculatorStarts; };
        // Only counts and reports a status; it writes no file and leaves the Changed mark alone.
        sheet.Hooks.save = [this](Sheet&) {
            ++saves;
            store.StatusCode = saveStatus;
        };
        // The hooks are in place before the window is loaded and activated; the events this causes
        // are cleared so that tests see only their own.
        sheet.Load();
        sheet.Activate();
        ui.events.clear();
    }

    // The next value dialog is answered OK with these two numbers typed.
    void AnswerDialog(int first, int second) {
        // Goes through the box texts and Accept, so out-of-range numbers are limited as for a
        // user.
        dialogAnswers.push_back([first, second](ValueDialog& d) {
            d.SetBoxText(ValueDialog::First, std::to_string(first));
            d.SetBoxText(ValueDialog::Second, std::to_string(second));
            d.Accept();
        });
    }
    // The next value dialog is answered OK with the values it shows.
    void AcceptDialog() {
        dialogAnswers.push_back([](ValueDialog& d) { d.Accept(); });
    }
    void CancelDialog() {
        dialogAnswers.push_back([](ValueDialog& d) { d.Cancel(); });
    }

    Grid& grid() { return sheet.Grid1(); }
    const std::string& cell(int row, int col) { return sheet.Grid1().Cell(row, col); }
    void Select(int firstRow, int lastRow, int firstCol, int lastCol) {
        // The first corner of the block becomes the current cell.
        sheet.SetCurrentAndSelection(firstRow, firstCol, {firstRow, lastRow, firstCol, lastCol});
    }
    void Type(const std::string& keys) {
        // The cast keeps characters above 127 from arriving as negative codes where char is
        // signed.
        for (char c : keys) sheet.KeyPress(static_cast<unsigned char>(c));
    }
    // Fills a block with texts given row by row.
    void Fill(int firstRow, int firstCol, std::initializer_list<std::initializer_list<const char*>> rows) {
        // Writes to the grid directly, bypassing the sheet, so the Changed mark stays as it was.
        int r = firstRow;
        for (const auto& row : rows) {
            int c = firstCol;
            for (const char* text : row) grid().SetCell(r, c++, text);
            ++r;
        }
    }

    Store store;
    opt::test::RecordingUi ui;
    // Must be declared before sheet: members are built in this order, and sheet takes its slot
    // from the table in here.
    SpreadsheetState shared;
    Sheet sheet;

    std::deque<std::function<void(ValueDialog&)>> dialogAnswers;
    std::vector<std::pair<ValueRange, ValueRange>> seenRanges;
    std::vector<std::pair<int, int>> seenValues;
    // Empty until something has been put on the clipboard.
    std::optional<std::string> clipboard;
    bool clipboardWorks = true;
    bool calculatorStarts = true;
    int saves = 0;
    int saveStatus = 0;
};

}  // namespace opt::sheet::test

namespace opt::sheet {
// These operators sit in the namespace of their types so that GoogleTest finds them by
// argument-dependent lookup when it prints a failed comparison.
inline std::ostream& operator<<(std::ostream& os, const ValueRange& r) { return os << r.Low << ".." << r.High; }
inline std::ostream& operator<<(std::ostream& os, const CellBlock& b) {
    return os << "rows " << b.FirstRow << ".." << b.LastRow << " cols " << b.FirstCol << ".." << b.LastCol;
}
}  // namespace opt::sheet
