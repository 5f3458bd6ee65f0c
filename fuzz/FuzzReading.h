// Shared by the reader fuzz targets: the fuzzer's bytes become an input file
// of a small problem, which the problem data reader reads through a user
// interface that shows nothing. Whatever the bytes, the read must end with a
// message and a clean state, never a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "problemfiles/ProblemReader.h"
#include "store/SilentUserInterface.h"
#include "store/Store.h"

namespace opt::fuzz {

// Shows nothing, and stops the fuzzer when a progress value leaves its range.
class SilentUi : public SilentUserInterface {
public:
    void SetProgress(const std::string&, int percent) override {
        if (percent < -1 || percent > 100) std::abort();
    }
};

// A file for this process's inputs, in memory-backed storage when there is some.
inline std::string InputPath(const char* extension) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/opt-fuzz-" + std::to_string(getpid()) + extension;
}

inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Reads the file as the input of a linear program of 3 constraints and 4
// variables, then checks the reader's promises: a failure always comes with
// a message, and the store stays as large as it was allocated.
inline void ReadAsProblem(const std::string& path) {
    Store store;
    store.Run.Kind = Kind::LinearProgram;
    store.Run.LessCount = 3;
    store.Run.VarCount = 4;
    store.Run.RowCount = 4;
    store.Run.ColCount = 5;
    store.Run.InputFiles[0] = path;
    store.Run.LastInput = 0;
    if (!store.AllocateProblem()) std::abort();
    SilentUi ui;
    FoundSize found;
    ReadProblemData(store, ui, found);
    if (store.StatusCode != 0 && store.StatusCode != -1) std::abort();
    if (store.StatusCode == -1 && ui.MessageCount != 1) std::abort();
    if (store.StatusCode == 0 && ui.MessageCount != 0) std::abort();
    if (store.RowLabels.size() != 6 || store.ColumnLabels.size() != 6) std::abort();
    for (const auto& label : store.RowLabels)
        if (label.size() != LabelWidth) std::abort();
    for (const auto& label : store.ColumnLabels)
        if (label.size() != LabelWidth) std::abort();
}

}  // namespace opt::fuzz
