#include "datafiles/LpStandardForm.h"

#include <cmath>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"

namespace opt {

namespace {

struct RowTarget {
    std::vector<LpRow>* Group;
    std::size_t Index;
};

}  // namespace

LpStandardForm MpsStandardForm(const MpsModel& model, const std::string& fileName) {
    LpStandardForm form;
    form.Name = model.Name;
    form.ObjectiveName = model.ObjectiveName;
    form.HasSense = model.HasSense;
    form.Maximise = model.Maximise;
    std::vector<RowTarget> targets;
    for (const MpsRow& row : model.Rows) {
        std::vector<LpRow>& group = row.Sense == 'L' ? form.Less : row.Sense == 'E' ? form.Equal : form.Greater;
        targets.push_back({&group, group.size()});
        group.push_back({row.Name, {}, row.Rhs});
    }
    double constant = model.ObjectiveRhs;
    const auto addVariable = [&form](const std::string& name, double cost) {
        form.Variables.push_back(name);
        form.Costs.push_back(cost);
        return static_cast<int>(form.Variables.size()) - 1;
    };
    const auto rowOf = [&](int row) -> LpRow& {
        const RowTarget& target = targets[static_cast<std::size_t>(row)];
        return (*target.Group)[target.Index];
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
                rowOf(row).Entries.emplace_back(x, value);
                rowOf(row).Rhs -= value * column.Lower;
            }
            constant += column.Cost * column.Lower;
            if (std::isfinite(column.Upper)) form.Less.push_back({column.Name, {{x, 1.0}}, column.Upper - column.Lower});
        } else {
            const int plus = addVariable(column.Name + "+", column.Cost);
            const int minus = addVariable(column.Name + "-", -column.Cost);
            for (const auto& [row, value] : column.Entries) {
                rowOf(row).Entries.emplace_back(plus, value);
                rowOf(row).Entries.emplace_back(minus, -value);
            }
            if (std::isfinite(column.Upper)) form.Less.push_back({column.Name, {{plus, 1.0}, {minus, -1.0}}, column.Upper});
        }
    }
    for (std::size_t i = 0; i < model.Rows.size(); ++i) {
        const MpsRow& row = model.Rows[i];
        if (!row.HasRange) continue;
        const LpRow& lp = rowOf(static_cast<int>(i));
        const double width = std::fabs(row.Range);
        LpRow other{lp.Name, lp.Entries, 0};
        switch (row.Sense) {
        case 'L':
            other.Rhs = lp.Rhs - width;
            form.Greater.push_back(other);
            break;
        case 'G':
            other.Rhs = lp.Rhs + width;
            form.Less.push_back(other);
            break;
        default: {
            // An E row becomes b .. b + R: kept as the G side, the L side added.
            const double low = row.Range < 0 ? lp.Rhs + row.Range : lp.Rhs;
            const double high = row.Range < 0 ? lp.Rhs : lp.Rhs + row.Range;
            LpRow& equal = rowOf(static_cast<int>(i));
            LpRow lower{equal.Name, equal.Entries, low};
            other.Rhs = high;
            equal.Rhs = std::nan("");  // marks the row moved to the G group
            form.Greater.push_back(lower);
            form.Less.push_back(other);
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
