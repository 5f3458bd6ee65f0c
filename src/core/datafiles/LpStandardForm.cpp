#include "datafiles/LpStandardForm.h"

#include <cmath>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"

namespace opt {

namespace {

// A right-hand side of this magnitude or more means no bound on its side.
constexpr double NoBound = 1e20;

bool IsBound(double side) { return std::fabs(side) < NoBound; }

// Where a file's row went: its group and index there, or no group when the
// row constrains nothing (its right-hand side is no bound).
struct RowTarget {
    std::vector<LpRow>* Group;
    std::size_t Index;
};

// The two sides, low and high, that a range R gives a row of right-hand
// side b: an L row b - |R| .. b, a G row b .. b + |R|, an E row from b to
// b + R.
std::pair<double, double> RangeSides(char sense, double rhs, double range) {
    const double width = std::fabs(range);
    switch (sense) {
    case 'L': return {rhs - width, rhs};
    case 'G': return {rhs, rhs + width};
    default: return range < 0 ? std::pair{rhs + range, rhs} : std::pair{rhs, rhs + range};
    }
}

}  // namespace

LpStandardForm MpsStandardForm(const MpsModel& model, const std::string& fileName) {
    LpStandardForm form;
    form.Name = model.Name;
    form.ObjectiveName = model.ObjectiveName;
    form.HasSense = model.HasSense;
    form.Maximise = model.Maximise;
    std::vector<RowTarget> targets;
    for (const MpsRow& row : model.Rows) {
        if (!IsBound(row.Rhs)) {
            targets.push_back({nullptr, 0});
            continue;
        }
        std::vector<LpRow>& group = row.Sense == 'L' ? form.Less : row.Sense == 'E' ? form.Equal : form.Greater;
        targets.push_back({&group, group.size()});
        group.push_back({row.Name, {}, row.Rhs});
    }
    double constant = -model.ObjectiveRhs;
    const auto addVariable = [&form](const std::string& name, double cost) {
        form.Variables.push_back(name);
        form.Costs.push_back(cost);
        return static_cast<int>(form.Variables.size()) - 1;
    };
    const auto rowOf = [&](int row) -> LpRow* {
        const RowTarget& target = targets[static_cast<std::size_t>(row)];
        return target.Group ? &(*target.Group)[target.Index] : nullptr;
    };
    for (const MpsColumn& column : model.Columns) {
        if (column.Lower > column.Upper)
            throw DataFileError(ReadErrorText("The bounds of column " + column.Name + " cross: lower " +
                                                  DecimalText(column.Lower) + " above upper " +
                                                  DecimalText(column.Upper) + ".",
                                              fileName));
        if (std::isfinite(column.Lower)) {
            const int x = addVariable(column.Name, column.Cost);
            for (const auto& [row, value] : column.Entries) {
                if (LpRow* target = rowOf(row)) {
                    target->Entries.emplace_back(x, value);
                    target->Rhs -= value * column.Lower;
                }
            }
            constant += column.Cost * column.Lower;
            if (std::isfinite(column.Upper)) form.Less.push_back({column.Name, {{x, 1.0}}, column.Upper - column.Lower});
        } else {
            const int plus = addVariable(column.Name + "+", column.Cost);
            const int minus = addVariable(column.Name + "-", -column.Cost);
            for (const auto& [row, value] : column.Entries) {
                if (LpRow* target = rowOf(row)) {
                    target->Entries.emplace_back(plus, value);
                    target->Entries.emplace_back(minus, -value);
                }
            }
            if (std::isfinite(column.Upper)) form.Less.push_back({column.Name, {{plus, 1.0}, {minus, -1.0}}, column.Upper});
        }
    }
    for (std::size_t i = 0; i < model.Rows.size(); ++i) {
        const MpsRow& row = model.Rows[i];
        LpRow* lp = rowOf(static_cast<int>(i));
        if (!row.HasRange || !lp) continue;
        // The sides as the file states them decide which are bounds; the
        // rows take them from the right-hand side that lower bounds shifted.
        const auto [fileLow, fileHigh] = RangeSides(row.Sense, row.Rhs, row.Range);
        const auto [low, high] = RangeSides(row.Sense, lp->Rhs, row.Range);
        switch (row.Sense) {
        case 'L':
            if (IsBound(fileLow)) form.Greater.push_back({lp->Name, lp->Entries, low});
            break;
        case 'G':
            if (IsBound(fileHigh)) form.Less.push_back({lp->Name, lp->Entries, high});
            break;
        default: {
            // An E row becomes low .. high: its sides join the G and L groups.
            const LpRow equal = *lp;
            lp->Rhs = std::nan("");  // marks the row moved out of the E group
            if (IsBound(fileLow)) form.Greater.push_back({equal.Name, equal.Entries, low});
            if (IsBound(fileHigh)) form.Less.push_back({equal.Name, equal.Entries, high});
            break;
        }
        }
    }
    // E rows that ranges made two-sided have left their group.
    std::vector<LpRow> equal;
    for (LpRow& row : form.Equal)
        if (!std::isnan(row.Rhs)) equal.push_back(std::move(row));
    form.Equal = std::move(equal);
    if (constant != 0) {
        const int one = addVariable(ConstantVariable, constant);
        form.Equal.push_back({ConstantVariable, {{one, 1.0}}, 1.0});
    }
    return form;
}

MpsModel MpsModelOf(const LpStandardForm& form) {
    MpsModel model;
    model.Name = form.Name;
    model.ObjectiveName = form.ObjectiveName;
    model.HasSense = form.HasSense;
    model.Maximise = form.Maximise;
    for (std::size_t j = 0; j < form.Variables.size(); ++j) {
        MpsColumn column;
        column.Name = form.Variables[j];
        column.Cost = form.Costs[j];
        model.Columns.push_back(std::move(column));
    }
    const std::pair<const std::vector<LpRow>*, char> groups[] = {{&form.Less, 'L'}, {&form.Equal, 'E'}, {&form.Greater, 'G'}};
    for (const auto& [group, sense] : groups) {
        for (const LpRow& row : *group) {
            const int index = static_cast<int>(model.Rows.size());
            model.Rows.push_back({row.Name, sense, row.Rhs});
            for (const auto& [variable, value] : row.Entries)
                model.Columns[static_cast<std::size_t>(variable)].Entries.emplace_back(index, value);
        }
    }
    return model;
}

}  // namespace opt
