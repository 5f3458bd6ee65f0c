#include "datafiles/MpsFile.h"

#include <cmath>
#include <unordered_map>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "io/FileIo.h"

namespace opt {

namespace {

enum class Section { None, Name, ObjSense, Rows, Columns, Rhs, Ranges, Bounds, End };

// A bound or right-hand side of this magnitude or more means "no bound"
// (writers put 1e30 there).
constexpr double MpsNoBound = 1e20;

bool IsDataLine(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The blank-separated fields of a free-form line.
std::vector<std::string_view> FreeFields(std::string_view line) {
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

// The fixed form's fields, by column (counted from 1): 2-3, 5-12, 15-22,
// 25-36, 40-47 and 50-61, as (offset, width).
constexpr std::pair<std::size_t, std::size_t> FixedSpans[] = {{1, 2}, {4, 8}, {14, 8}, {24, 12}, {39, 8}, {49, 12}};
constexpr std::size_t FixedWidth = 61;

std::string_view TrimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The non-empty fields of a fixed-form line, without their outer blanks:
// names may hold blanks inside.
std::vector<std::string_view> FixedFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (const auto& [offset, width] : FixedSpans) {
        if (offset >= line.size()) break;
        const std::string_view field = TrimmedBlanks(line.substr(offset, width));
        if (!field.empty()) fields.push_back(field);
    }
    return fields;
}

// True when the line keeps to the fixed form's columns: blanks between the
// fields and after column 61, no tabs.
bool KeepsFixedColumns(std::string_view line) {
    if (line.find('\t') != std::string_view::npos) return false;
    std::size_t fieldEnd = 0;
    for (const auto& [offset, width] : FixedSpans) {
        for (std::size_t c = fieldEnd; c < offset && c < line.size(); ++c)
            if (line[c] != ' ') return false;
        fieldEnd = offset + width;
    }
    return line.size() <= FixedWidth || line.find_first_not_of(' ', FixedWidth) == std::string_view::npos;
}

class MpsParser {
public:
    MpsParser(std::string_view text, const std::string& fileName, bool fixed)
        : text_(text), fileName_(fileName), fixed_(fixed) {}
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
    // A column's entry for `row` (as RowIndex gives it) must be its first.
    void CheckFirstEntry(int column, int row, std::string_view rowName);
    // The RHS, RANGES or BOUNDS vector a line names must be the section's first.
    void CheckVector(std::string& first, std::string_view name, const char* section) const;
    [[noreturn]] void Fail(const std::string& what) const { throw DataFileError(ReadErrorText(what, fileName_, line_)); }

    std::string_view text_;
    const std::string& fileName_;
    const bool fixed_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 0;
    Section section_ = Section::None;
    MpsModel model_;
    std::unordered_map<std::string, int> rows_;
    std::unordered_map<std::string, int> columns_;
    // Duplicate entries: per row, the last column that gave it a value (its
    // index + 1); a column that comes back after other columns is searched
    // instead. The objective row has its own flags.
    std::vector<int> rowMark_;
    int lastColumn_ = -1;
    bool columnReopened_ = false;
    std::vector<unsigned char> costStated_;
    // Per column, the bound types stated so far (BoundBit).
    std::vector<unsigned> boundsStated_;
    std::string rhsVector_, rangesVector_, boundsVector_;
};

enum BoundBit : unsigned { Up = 1, Lo = 2, Fx = 4, Fr = 8, Mi = 16, Pl = 32 };
constexpr unsigned LowerStated = Lo | Fx | Fr | Mi;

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
        const bool data = IsDataLine(line);
        const std::vector<std::string_view> fields = data && fixed_ ? FixedFields(line) : FreeFields(line);
        if (fields.empty()) continue;
        if (!data) {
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

void MpsParser::CheckFirstEntry(int column, int row, std::string_view rowName) {
    if (row == -2) return;  // free rows are dropped
    bool repeated = false;
    if (row == -1) {
        repeated = costStated_[static_cast<std::size_t>(column)] != 0;
        costStated_[static_cast<std::size_t>(column)] = 1;
    } else if (columnReopened_) {
        for (const auto& entry : model_.Columns[static_cast<std::size_t>(column)].Entries)
            repeated = repeated || entry.first == row;
    } else {
        if (rowMark_.size() < model_.Rows.size()) rowMark_.resize(model_.Rows.size(), 0);
        int& mark = rowMark_[static_cast<std::size_t>(row)];
        repeated = mark == column + 1;
        mark = column + 1;
    }
    if (repeated)
        Fail("Column " + model_.Columns[static_cast<std::size_t>(column)].Name + " gives row " + std::string(rowName) +
             " a second value.");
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
        costStated_.push_back(0);
        columnReopened_ = false;
    } else if (found->second != lastColumn_) {
        columnReopened_ = true;
    }
    lastColumn_ = found->second;
    MpsColumn& column = model_.Columns[static_cast<std::size_t>(found->second)];
    for (std::size_t f = 1; f + 1 < fields.size(); f += 2) {
        const int row = RowIndex(fields[f]);
        const double value = Number(fields[f + 1]);
        CheckFirstEntry(found->second, row, fields[f]);
        if (row == -1)
            column.Cost = value;
        else if (row >= 0)
            column.Entries.emplace_back(row, value);
    }
}

void MpsParser::CheckVector(std::string& first, std::string_view name, const char* section) const {
    if (first.empty()) first = std::string(name);
    else if (name != first)
        Fail("A second " + std::string(section) + " vector, " + std::string(name) + ", follows " + first +
             "; OPT reads one.");
}

// RHS and RANGES lines: an optional vector name, then one or two pairs.
void MpsParser::ReadRhsOrRange(const std::vector<std::string_view>& fields) {
    const std::size_t first = fields.size() % 2 == 1 ? 1 : 0;
    if (fields.size() < 2 || fields.size() > 5)
        Fail("An RHS or RANGES line holds a set name and one or two pairs of row name and value.");
    const bool rhs = section_ == Section::Rhs;
    if (first == 1) CheckVector(rhs ? rhsVector_ : rangesVector_, fields[0], rhs ? "RHS" : "RANGES");
    for (std::size_t f = first; f + 1 < fields.size(); f += 2) {
        const int row = RowIndex(fields[f]);
        const double value = Number(fields[f + 1]);
        if (rhs) {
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
    static const std::pair<const char*, unsigned> types[] = {{"UP", Up}, {"LO", Lo}, {"FX", Fx},
                                                              {"FR", Fr}, {"MI", Mi}, {"PL", Pl}};
    unsigned bit = 0;
    for (const auto& [word, typeBit] : types)
        if (type == word) bit = typeBit;
    if (bit == 0) Fail("Unknown bound type " + type + ".");
    const bool valued = (bit & (Up | Lo | Fx)) != 0;
    // With a value: type, [set], column, value; without: type, [set], column.
    const std::size_t withSet = valued ? 4 : 3;
    if (fields.size() != withSet && fields.size() != withSet - 1)
        Fail("A " + type + " bound line holds the wrong number of fields.");
    if (fields.size() == withSet) CheckVector(boundsVector_, fields[1], "BOUNDS");
    const std::string_view name = fields[fields.size() == withSet ? 2 : 1];
    const auto found = columns_.find(std::string(name));
    if (found == columns_.end()) Fail("Column " + std::string(name) + " is not declared in COLUMNS.");
    MpsColumn& column = model_.Columns[static_cast<std::size_t>(found->second)];
    if (boundsStated_.size() < model_.Columns.size()) boundsStated_.resize(model_.Columns.size(), 0);
    unsigned& stated = boundsStated_[static_cast<std::size_t>(found->second)];
    if (stated & bit) Fail("Column " + column.Name + " has a second " + type + " bound.");
    const bool lowerStated = (stated & LowerStated) != 0;
    stated |= bit;
    const double value = valued ? Number(fields.back()) : 0;
    // Beyond MpsNoBound a value means no bound on its side.
    const bool none = std::fabs(value) >= MpsNoBound;
    if (bit == Up) {
        // The format's old rule: a negative upper bound on a column without a
        // stated lower bound makes its lower bound minus infinity (a later
        // lower bound still sets it).
        if (none) {
            column.Upper = MpsInfinity;
        } else {
            if (value < 0 && !lowerStated) column.Lower = -MpsInfinity;
            column.Upper = value;
        }
    } else if (bit == Lo) {
        column.Lower = none ? -MpsInfinity : value;
    } else if (bit == Fx) {
        column.Lower = none ? -MpsInfinity : value;
        column.Upper = none ? MpsInfinity : value;
    } else if (bit == Fr) {
        column.Lower = -MpsInfinity;
        column.Upper = MpsInfinity;
    } else if (bit == Mi) {
        column.Lower = -MpsInfinity;
    } else {
        column.Upper = MpsInfinity;
    }
}

// True when every data line of the text keeps to the fixed form's columns.
bool KeepsFixedForm(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        if (IsDataLine(line) && !KeepsFixedColumns(line)) return false;
        pos = end + 1;
    }
    return true;
}

std::string Line(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += " " + field;
    return line + "\r\n";
}

}  // namespace

MpsModel ParseMps(std::string_view text, const std::string& fileName) {
    if (!KeepsFixedForm(text)) return MpsParser(text, fileName, false).Run();
    // Read by its columns, a file whose names hold no blanks reads the same
    // as in free form; a free file that happens to keep the columns but
    // fails there is read in free form before it is refused.
    try {
        return MpsParser(text, fileName, true).Run();
    } catch (const DataFileError&) {
        try {
            return MpsParser(text, fileName, false).Run();
        } catch (const DataFileError&) {
        }
        throw;
    }
}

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
