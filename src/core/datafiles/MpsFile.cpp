#include "datafiles/MpsFile.h"

#include <unordered_map>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "io/FileIo.h"

namespace opt {

namespace {

enum class Section { None, Name, ObjSense, Rows, Columns, Rhs, Ranges, Bounds, End };

// The blank-separated fields of a line.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) fields.push_back(line.substr(start, pos - start));
    }
    return fields;
}

class MpsParser {
public:
    MpsParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}
    MpsModel Run();

private:
    bool NextLine(std::string_view& line);
    void StartSection(const std::vector<std::string_view>& fields);
    void ReadRow(const std::vector<std::string_view>& fields);
    void ReadColumn(const std::vector<std::string_view>& fields);
    void ReadRhsOrRange(const std::vector<std::string_view>& fields);
    void ReadBound(const std::vector<std::string_view>& fields);
    void ReadSense(std::string_view word);
    double Number(std::string_view field) const;
    // The row named `name`: its index into Rows, -1 for the objective, -2 for a free row dropped.
    int RowIndex(std::string_view name) const;
    [[noreturn]] void Fail(const std::string& what) const { throw DataFileError(ReadErrorText(what, fileName_, line_)); }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 0;
    Section section_ = Section::None;
    MpsModel model_;
    std::unordered_map<std::string, int> rows_;
    std::unordered_map<std::string, int> columns_;
};

bool MpsParser::NextLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
    return true;
}

MpsModel MpsParser::Run() {
    std::string_view line;
    while (NextLine(line)) {
        if (line.empty() || line[0] == '*') continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty()) continue;
        if (line[0] != ' ' && line[0] != '\t') {
            StartSection(fields);
            if (section_ == Section::End) return std::move(model_);
            continue;
        }
        switch (section_) {
        case Section::ObjSense: ReadSense(fields[0]); break;
        case Section::Rows: ReadRow(fields); break;
        case Section::Columns: ReadColumn(fields); break;
        case Section::Rhs:
        case Section::Ranges: ReadRhsOrRange(fields); break;
        case Section::Bounds: ReadBound(fields); break;
        default: Fail("A data line stands outside the sections ROWS, COLUMNS, RHS, RANGES and BOUNDS.");
        }
    }
    ++line_;
    Fail("The file ends before its ENDATA line.");
}

void MpsParser::StartSection(const std::vector<std::string_view>& fields) {
    const std::string_view name = fields[0];
    if (name == "NAME") {
        section_ = Section::Name;
        if (fields.size() > 1) model_.Name = std::string(fields[1]);
    } else if (name == "OBJSENSE") {
        section_ = Section::ObjSense;
        if (fields.size() > 1) ReadSense(fields[1]);
    } else if (name == "ROWS") {
        section_ = Section::Rows;
    } else if (name == "COLUMNS") {
        if (model_.ObjectiveName.empty()) Fail("The ROWS section names no objective (N) row.");
        section_ = Section::Columns;
    } else if (name == "RHS") {
        section_ = Section::Rhs;
    } else if (name == "RANGES") {
        section_ = Section::Ranges;
    } else if (name == "BOUNDS") {
        section_ = Section::Bounds;
    } else if (name == "ENDATA") {
        section_ = Section::End;
    } else {
        Fail("Unknown section " + std::string(name) + ".");
    }
}

void MpsParser::ReadSense(std::string_view word) {
    model_.HasSense = true;
    if (word == "MAX" || word == "MAXIMIZE" || word == "MAXIMISE")
        model_.Maximise = true;
    else if (word == "MIN" || word == "MINIMIZE" || word == "MINIMISE")
        model_.Maximise = false;
    else
        Fail("OBJSENSE must be MAX or MIN, not " + std::string(word) + ".");
}

void MpsParser::ReadRow(const std::vector<std::string_view>& fields) {
    if (fields.size() != 2 || fields[0].size() != 1) Fail("A ROWS line holds a type (N, L, E or G) and a row name.");
    const char type = fields[0][0];
    const std::string name(fields[1]);
    if (rows_.count(name) || name == model_.ObjectiveName) Fail("Row " + name + " is declared twice.");
    switch (type) {
    case 'N':
        // The first N row is the objective; later ones are free rows, which constrain nothing.
        rows_[name] = model_.ObjectiveName.empty() ? -1 : -2;
        if (model_.ObjectiveName.empty()) model_.ObjectiveName = name;
        break;
    case 'L':
    case 'E':
    case 'G':
        rows_[name] = static_cast<int>(model_.Rows.size());
        model_.Rows.push_back({name, type});
        break;
    default: Fail("Row type " + std::string(fields[0]) + " is not N, L, E or G.");
    }
}

int MpsParser::RowIndex(std::string_view name) const {
    const auto found = rows_.find(std::string(name));
    if (found == rows_.end()) Fail("Row " + std::string(name) + " is not declared in ROWS.");
    return found->second;
}

double MpsParser::Number(std::string_view field) const {
    double value = 0;
    bool read = false;
    try {
        read = ParseDecimal(std::string(field), value);
    } catch (const RunTimeError&) {
        read = false;
    }
    if (!read) Fail(std::string(field) + " is not a number.");
    return value;
}

void MpsParser::ReadColumn(const std::vector<std::string_view>& fields) {
    if (fields.size() >= 3 && fields[1] == "'MARKER'")
        Fail("The file marks integer columns; OPT solves continuous linear programs only.");
    if (fields.size() != 3 && fields.size() != 5)
        Fail("A COLUMNS line holds a column name and one or two pairs of row name and value.");
    const std::string name(fields[0]);
    auto found = columns_.find(name);
    if (found == columns_.end()) {
        found = columns_.emplace(name, static_cast<int>(model_.Columns.size())).first;
        MpsColumn column;
        column.Name = name;
        model_.Columns.push_back(std::move(column));
    }
    MpsColumn& column = model_.Columns[static_cast<std::size_t>(found->second)];
    for (std::size_t f = 1; f + 1 < fields.size(); f += 2) {
        const int row = RowIndex(fields[f]);
        const double value = Number(fields[f + 1]);
        if (row == -1)
            column.Cost = value;
        else if (row >= 0)
            column.Entries.emplace_back(row, value);
    }
}

// RHS and RANGES lines: an optional set name, then one or two pairs.
void MpsParser::ReadRhsOrRange(const std::vector<std::string_view>& fields) {
    const std::size_t first = fields.size() % 2 == 1 ? 1 : 0;
    if (fields.size() < 2 || fields.size() > 5)
        Fail("An RHS or RANGES line holds a set name and one or two pairs of row name and value.");
    for (std::size_t f = first; f + 1 < fields.size(); f += 2) {
        const int row = RowIndex(fields[f]);
        const double value = Number(fields[f + 1]);
        if (section_ == Section::Rhs) {
            if (row == -1) model_.ObjectiveRhs = value;
            else if (row >= 0) model_.Rows[static_cast<std::size_t>(row)].Rhs = value;
        } else {
            if (row == -1) Fail("A range is given for the objective row.");
            if (row >= 0) {
                MpsRow& target = model_.Rows[static_cast<std::size_t>(row)];
                target.HasRange = true;
                target.Range = value;
            }
        }
    }
}

void MpsParser::ReadBound(const std::vector<std::string_view>& fields) {
    if (fields.size() < 2) Fail("A BOUNDS line holds a bound type, a set name, a column name and a value.");
    const std::string type(fields[0]);
    if (type == "BV" || type == "LI" || type == "UI" || type == "SC")
        Fail("Bound type " + type + " makes a column integer or semi-continuous; OPT solves continuous linear "
             "programs only.");
    const bool valued = type == "UP" || type == "LO" || type == "FX";
    if (!valued && type != "FR" && type != "MI" && type != "PL") Fail("Unknown bound type " + type + ".");
    // With a value: type, [set], column, value; without: type, [set], column.
    const std::size_t withSet = valued ? 4 : 3;
    if (fields.size() != withSet && fields.size() != withSet - 1)
        Fail("A " + type + " bound line holds the wrong number of fields.");
    const std::string_view name = fields[fields.size() == withSet ? 2 : 1];
    const auto found = columns_.find(std::string(name));
    if (found == columns_.end()) Fail("Column " + std::string(name) + " is not declared in COLUMNS.");
    MpsColumn& column = model_.Columns[static_cast<std::size_t>(found->second)];
    const double value = valued ? Number(fields.back()) : 0;
    if (type == "UP") {
        // The format's old rule: a negative upper bound on a column without
        // another lower bound makes its lower bound minus infinity.
        if (value < 0 && column.Lower == 0) column.Lower = -MpsInfinity;
        column.Upper = value;
    } else if (type == "LO") {
        column.Lower = value;
    } else if (type == "FX") {
        column.Lower = column.Upper = value;
    } else if (type == "FR") {
        column.Lower = -MpsInfinity;
        column.Upper = MpsInfinity;
    } else if (type == "MI") {
        column.Lower = -MpsInfinity;
    } else {
        column.Upper = MpsInfinity;
    }
}

std::string Line(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += " " + field;
    return line + "\r\n";
}

}  // namespace

MpsModel ParseMps(std::string_view text, const std::string& fileName) { return MpsParser(text, fileName).Run(); }

MpsModel ReadMpsFile(const std::string& path, const std::string& fileName) {
    return ParseMps(ReadWholeFile(path), fileName);
}

std::string FreeMpsText(const MpsModel& model) {
    std::string text = "NAME " + model.Name + "\r\n";
    if (model.Maximise) text += "OBJSENSE\r\n    MAX\r\n";
    text += "ROWS\r\n" + Line({"N", model.ObjectiveName});
    for (const MpsRow& row : model.Rows) text += Line({std::string(1, row.Sense), row.Name});
    text += "COLUMNS\r\n";
    for (const MpsColumn& column : model.Columns) {
        if (column.Cost != 0 || column.Entries.empty())
            text += Line({column.Name, model.ObjectiveName, DecimalText(column.Cost)});
        for (const auto& [row, value] : column.Entries)
            text += Line({column.Name, model.Rows[static_cast<std::size_t>(row)].Name, DecimalText(value)});
    }
    text += "RHS\r\n";
    if (model.ObjectiveRhs != 0) text += Line({"RHS", model.ObjectiveName, DecimalText(model.ObjectiveRhs)});
    for (const MpsRow& row : model.Rows)
        if (row.Rhs != 0) text += Line({"RHS", row.Name, DecimalText(row.Rhs)});
    bool rangesStarted = false;
    for (const MpsRow& row : model.Rows) {
        if (!row.HasRange) continue;
        if (!rangesStarted) text += "RANGES\r\n";
        rangesStarted = true;
        text += Line({"RNG", row.Name, DecimalText(row.Range)});
    }
    bool boundsStarted = false;
    const auto bound = [&](const std::string& type, const std::string& name, const std::string& value) {
        if (!boundsStarted) text += "BOUNDS\r\n";
        boundsStarted = true;
        text += value.empty() ? Line({type, "BND", name}) : Line({type, "BND", name, value});
    };
    for (const MpsColumn& column : model.Columns) {
        if (column.Lower == column.Upper) {
            bound("FX", column.Name, DecimalText(column.Lower));
            continue;
        }
        if (column.Lower == -MpsInfinity && column.Upper == MpsInfinity) {
            bound("FR", column.Name, "");
            continue;
        }
        if (column.Lower == -MpsInfinity) bound("MI", column.Name, "");
        else if (column.Lower != 0) bound("LO", column.Name, DecimalText(column.Lower));
        if (column.Upper != MpsInfinity) bound("UP", column.Name, DecimalText(column.Upper));
    }
    return text + "ENDATA\r\n";
}

}  // namespace opt
