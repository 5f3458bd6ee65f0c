#include "problemfiles/MpsProblem.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "datafiles/LpFile.h"
#include "io/FileIo.h"

namespace opt {

namespace {

std::string CountsText(int less, int equal, int greater, int variables) {
    return std::to_string(less) + " less-than, " + std::to_string(equal) + " equal-to and " + std::to_string(greater) +
           " greater-than constraints and " + std::to_string(variables) + " variables";
}

// Unique free-MPS names: blanks inside a label become underscores.
class MpsNames {
public:
    std::string Take(const std::string& label, const std::string& fallback) {
        std::string name = label;
        name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());  // a label never set
        name = TrimBlanks(name);
        std::replace_if(name.begin(), name.end(), [](unsigned char ch) { return std::isspace(ch); }, '_');
        if (name.empty() || name[0] == '*' || taken_.count(name)) name = fallback;
        for (int k = 2; taken_.count(name); ++k) name = fallback + "_" + std::to_string(k);
        taken_.insert(name);
        return name;
    }

private:
    std::set<std::string> taken_;
};

// Writes the coefficients of the form's rows (1 .. m in the order less,
// equal, greater) into columns 1 .. n of `data` and returns them by columns.
// The entries are first sorted by column (a counting sort, rows increasing
// within each column), so that each column of the dense matrix is written
// in one pass from top to bottom. A variable a row names twice counts once
// with its sum, added in the row's order; a zero sum is left out.
// O(m + n + entries).
SparseColumns PlaceCoefficients(const LpStandardForm& form, DataMatrix& data, int n) {
    const auto groups = {&form.Less, &form.Equal, &form.Greater};
    std::vector<int> starts(static_cast<std::size_t>(n) + 1, 0);
    for (const std::vector<LpRow>* group : groups)
        for (const LpRow& row : *group)
            for (const auto& entry : row.Entries) ++starts[static_cast<std::size_t>(entry.first) + 1];
    for (std::size_t j = 1; j < starts.size(); ++j) starts[j] += starts[j - 1];
    std::vector<int> rows(static_cast<std::size_t>(starts.back()));
    std::vector<double> values(rows.size());
    std::vector<int> next(starts.begin(), starts.end() - 1);
    int r = 0;
    for (const std::vector<LpRow>* group : groups)
        for (const LpRow& row : *group) {
            for (const auto& [variable, value] : row.Entries) {
                const auto k = static_cast<std::size_t>(next[static_cast<std::size_t>(variable)]++);
                rows[k] = r;
                values[k] = value;
            }
            ++r;
        }
    SparseColumns columns;
    columns.Starts.assign(starts.size(), 0);
    columns.Rows.reserve(rows.size());
    columns.Values.reserve(rows.size());
    for (int j = 1; j <= n; ++j) {
        double* column = data.Column(j);
        const auto first = static_cast<std::size_t>(starts[static_cast<std::size_t>(j) - 1]);
        const auto end = static_cast<std::size_t>(starts[static_cast<std::size_t>(j)]);
        for (std::size_t k = first; k < end; ++k) column[rows[k] + 1] += values[k];
        for (std::size_t k = first; k < end; ++k) {
            if (k > first && rows[k] == rows[k - 1]) continue;
            if (column[rows[k] + 1] == 0) continue;
            columns.Rows.push_back(rows[k]);
            columns.Values.push_back(column[rows[k] + 1]);
        }
        columns.Starts[static_cast<std::size_t>(j)] = static_cast<int>(columns.Rows.size());
    }
    return columns;
}

LpStandardForm ParseModelFile(const std::string& name) {
    const MpsModel model = DataFileKindOf(name) == DataFileKind::Lp ? ReadLpFile(name, name) : ReadMpsFile(name, name);
    return MpsStandardForm(model, name);
}

// GO reads a model file twice in a row: for the counts, then for the data.
// The form the count read is kept with the file's stamp, and the read that
// follows takes it while the file is unchanged, so a large model is parsed
// once. Only the last count is kept, and a read always empties the keep.
struct CountedForm {
    std::string Stamp;
    LpStandardForm Form;
};

CountedForm& LastCounted() {
    static CountedForm counted;
    return counted;
}

}  // namespace

LpStandardForm ReadModelFile(const std::string& name) {
    CountedForm& counted = LastCounted();
    CountedForm kept = std::move(counted);
    counted = CountedForm{};
    if (!kept.Stamp.empty() && kept.Stamp == FileStamp(name)) return std::move(kept.Form);
    return ParseModelFile(name);
}

MpsCounts CountModelFile(const std::string& name) {
    CountedForm& counted = LastCounted();
    counted = CountedForm{};
    const std::string stamp = FileStamp(name);
    LpStandardForm form = ParseModelFile(name);
    const MpsCounts counts{static_cast<int>(form.Less.size()), static_cast<int>(form.Equal.size()),
                           static_cast<int>(form.Greater.size()), static_cast<int>(form.Variables.size()),
                           form.HasSense, form.Maximise};
    if (!stamp.empty() && stamp == FileStamp(name)) counted = CountedForm{stamp, std::move(form)};
    return counts;
}

SparseColumns PlaceStandardForm(const LpStandardForm& form, Store& store, const std::string& fileName) {
    RunSettings& run = store.Run;
    const int variables = static_cast<int>(form.Variables.size());
    if (static_cast<int>(form.Less.size()) != run.LessCount || static_cast<int>(form.Equal.size()) != run.EqualCount ||
        static_cast<int>(form.Greater.size()) != run.GreaterCount || variables != run.VarCount)
        throw DataFileError(ReadErrorText(
            "The linear program of the file has " +
                CountsText(static_cast<int>(form.Less.size()), static_cast<int>(form.Equal.size()),
                           static_cast<int>(form.Greater.size()), variables) +
                "; the run gives " + CountsText(run.LessCount, run.EqualCount, run.GreaterCount, run.VarCount) + ".",
            fileName));
    if (form.HasSense) run.Sense = form.Maximise ? -1 : 1;
    int r = 0;
    for (const std::vector<LpRow>* group : {&form.Less, &form.Equal, &form.Greater}) {
        for (const LpRow& row : *group) {
            ++r;
            store.RowLabels[static_cast<std::size_t>(r)] = MakeLabel(row.Name);
            store.Data(r, run.VarCount + 1) = row.Rhs;
        }
    }
    const int objective = run.RowCount;
    store.RowLabels[static_cast<std::size_t>(objective)] = MakeLabel(form.ObjectiveName);
    for (int j = 0; j < variables; ++j) {
        store.Data(objective, j + 1) = form.Costs[static_cast<std::size_t>(j)];
        store.ColumnLabels[static_cast<std::size_t>(j + 1)] = MakeLabel(form.Variables[static_cast<std::size_t>(j)]);
    }
    store.ColumnLabels[0] = MakeLabel(form.Name);
    store.ColumnLabels[static_cast<std::size_t>(run.VarCount + 1)] = MakeLabel("RHS");
    return PlaceCoefficients(form, store.Data, variables);
}

LpStandardForm StoreStandardForm(const Store& store) {
    const RunSettings& run = store.Run;
    LpStandardForm form;
    MpsNames rowNames, columnNames;
    form.Name = columnNames.Take(store.ColumnLabels[0], "OPT");
    form.HasSense = true;
    form.Maximise = run.Sense < 0;
    for (int j = 1; j <= run.VarCount; ++j) {
        form.Variables.push_back(columnNames.Take(store.ColumnLabels[static_cast<std::size_t>(j)], "C" + std::to_string(j)));
        form.Costs.push_back(store.Data(run.RowCount, j));
    }
    form.ObjectiveName = rowNames.Take(store.RowLabels[static_cast<std::size_t>(run.RowCount)], "OBJ");
    const int firstEqual = run.LessCount + 1;
    const int firstGreater = firstEqual + run.EqualCount;
    for (int r = 1; r < run.RowCount; ++r) {
        std::vector<LpRow>& group = r < firstEqual ? form.Less : r < firstGreater ? form.Equal : form.Greater;
        LpRow row{rowNames.Take(store.RowLabels[static_cast<std::size_t>(r)], "R" + std::to_string(r)), {},
                  store.Data(r, run.VarCount + 1)};
        for (int j = 1; j <= run.VarCount; ++j)
            if (store.Data(r, j) != 0) row.Entries.emplace_back(j - 1, store.Data(r, j));
        group.push_back(std::move(row));
    }
    return form;
}

}  // namespace opt
