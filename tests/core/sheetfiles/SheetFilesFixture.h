// A spreadsheet window's sheet with its file commands, wired to fakes: the
// recording user interface, dialogs answered by scripts, and a temporary
// folder that is the application folder.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "TempDir.h"
#include "spreadsheet/SheetFiles.h"

namespace opt::sheet::test {

class SheetFilesFixture : public ::testing::Test {
protected:
    SheetFilesFixture() : sheet(store, ui, shared, shared.Table.TakeSlot()), files(store, ui, shared) {
        store.Initialise(dir.Path().string());
        files.Attach(sheet);
        files.Hooks.showFileIn = [this](InputFilesDialog& dialog) {
            dialog.Activate(store, shared);
            ++fileInShown;
            if (fileInAnswers.empty()) return dialog.Cancel(ui, shared);
            auto answer = fileInAnswers.front();
            fileInAnswers.pop_front();
            answer(dialog);
        };
        files.Hooks.showFileOut = [this](FileOutDialog& dialog) {
            dialog.Activate(store, shared);
            ++fileOutShown;
            if (fileOutAnswers.empty()) return dialog.Cancel(ui, shared);
            auto answer = fileOutAnswers.front();
            fileOutAnswers.pop_front();
            answer(dialog);
        };
        files.Hooks.askWholeSheet = [this] {
            ++rangeAsked;
            return wholeSheetAnswer;
        };
        files.Hooks.enableSave = [this](Sheet&, bool enabled) { saveEnabled.push_back(enabled); };
        sheet.Load();
        sheet.Activate();
        ui.events.clear();
    }

    // The next Input Files dialog gets these names and presses "&Open"
    // (pressing again, as a user would, while it stays open is not scripted:
    // a refused Open ends with Cancel).
    void OpenWith(std::vector<std::string> names) {
        fileInAnswers.push_back([this, names](InputFilesDialog& dialog) {
            for (std::size_t i = 0; i < 4; ++i) dialog.NameBoxes[i] = i < names.size() ? names[i] : "";
            if (!dialog.Accept(store, ui, shared)) dialog.Cancel(ui, shared);
        });
    }
    // The next File Out dialog gets these kinds and name and presses "&Save".
    void SaveAsWith(const std::string& name, bool text, bool dif, bool wk1, bool csv = false, bool xlsx = false,
                    bool ods = false) {
        fileOutAnswers.push_back([this, name, text, dif, wk1, csv, xlsx, ods](FileOutDialog& dialog) {
            dialog.Check1 = text;
            dialog.Check2 = dif;
            dialog.Check3 = wk1;
            dialog.Check4 = csv;
            dialog.Check5 = xlsx;
            dialog.Check6 = ods;
            dialog.txtOutput = name;
            if (!dialog.Accept(store, ui, shared)) dialog.Cancel(ui, shared);
        });
    }

    Grid& grid() { return sheet.Grid1(); }
    // Sheet cell (row, column), as the files address it.
    const std::string& cell(int row, int col) { return sheet.Grid1().Cell(row + 1, col + 1); }
    // Makes the sheet m x n and fills it from sheet cell (0, 0), row by row.
    void MakeSheet(int m, int n, std::initializer_list<std::initializer_list<const char*>> rows) {
        grid().SetRows(m + 2);
        grid().SetCols(n + 2);
        int r = 1;
        for (const auto& row : rows) {
            int c = 1;
            for (const char* text : row) grid().SetCell(r, c++, text);
            ++r;
        }
        store.SheetRowCount = static_cast<std::int16_t>(m);
        store.SheetColCount = static_cast<std::int16_t>(n);
    }
    void Select(int firstRow, int lastRow, int firstCol, int lastCol) {
        sheet.SetCurrentAndSelection(firstRow, firstCol, {firstRow, lastRow, firstCol, lastCol});
    }
    // Sets the input list as the Input Files dialog leaves it.
    void Inputs(std::vector<std::string> names) {
        for (std::size_t i = 0; i < 4; ++i) store.Run.InputFiles[i] = i < names.size() ? names[i] : "";
        store.Run.LastInput = static_cast<std::int16_t>(names.size()) - 1;
    }
    std::string Write(const std::string& name, const std::string& bytes) { return dir.Write(name, bytes); }

    opt::test::TempDir dir;
    Store store;
    opt::test::RecordingUi ui;
    SpreadsheetState shared;
    Sheet sheet;
    SheetFiles files;

    std::deque<std::function<void(InputFilesDialog&)>> fileInAnswers;
    std::deque<std::function<void(FileOutDialog&)>> fileOutAnswers;
    bool wholeSheetAnswer = true;
    int fileInShown = 0;
    int fileOutShown = 0;
    int rangeAsked = 0;
    std::vector<bool> saveEnabled;
};

}  // namespace opt::sheet::test
