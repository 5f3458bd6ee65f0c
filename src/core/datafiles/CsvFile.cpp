#include "datafiles/CsvFile.h"

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "datafiles/TextDataFile.h"
#include "run/FileIo.h"
#include "run/RunErrors.h"

namespace opt {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// Steps over the line end at `pos` (CR LF, LF or CR).
std::size_t PastLineEnd(std::string_view text, std::size_t pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

// True when the text uses semicolons as separators throughout: some record
// holds a semicolon outside quotes, and every record that holds a comma
// outside quotes holds a semicolon as well (the commas are decimal commas).
bool SemicolonSeparated(std::string_view text) {
    bool quoted = false, comma = false, semicolon = false, anySemicolon = false;
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        const bool end = pos == text.size();
        const char ch = end ? '\n' : text[pos];
        if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted && IsLineEnd(ch)) {
            if (comma && !semicolon) return false;
            comma = semicolon = false;
        } else if (!quoted && ch == ',') {
            comma = true;
        } else if (!quoted && ch == ';') {
            semicolon = anySemicolon = true;
        }
    }
    return anySemicolon;
}

// A field's number, when it is one: locale-free decimal text, and with a
// decimal comma in semicolon files.
bool FieldNumber(const std::string& text, bool decimalComma, double& value) {
    if (!decimalComma || text.find('.') != std::string::npos) return ParseDecimal(text, value);
    std::string periods = text;
    for (char& ch : periods)
        if (ch == ',') ch = '.';
    return ParseDecimal(periods, value);
}

class CsvParser {
public:
    CsvParser(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName), separator_(SemicolonSeparated(text) ? ';' : ',') {}

    CellTable Run();

private:
    std::string QuotedField();
    std::string PlainField();
    void Keep(std::string field, std::int64_t line);
    [[noreturn]] void Fail(const std::string& what, std::int64_t line) const {
        throw DataFileError(ReadErrorText(what, fileName_, line));
    }

    std::string_view text_;
    const std::string& fileName_;
    const char separator_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;  // the line at pos_
    int row_ = 0;
    int column_ = 0;
    CellTable table_;
};

CellTable CsvParser::Run() {
    while (pos_ < text_.size()) {
        const std::int64_t line = line_;
        if (column_ > LargestCellIndex) Fail("The line has more than 32768 fields.", line);
        if (row_ > LargestCellIndex) Fail("The file has more than 32768 lines.", line);
        std::string field = text_[pos_] == '"' ? QuotedField() : PlainField();
        Keep(std::move(field), line);
        if (pos_ >= text_.size()) break;
        if (text_[pos_] == separator_) {
            ++pos_;
            ++column_;
            // A separator at the very end leaves one more empty field: nothing to keep.
        } else {
            pos_ = PastLineEnd(text_, pos_);
            ++line_;
            ++row_;
            column_ = 0;
        }
    }
    return std::move(table_);
}

// From the opening quote to the closing one; doubled quotes stand for one,
// line ends inside belong to the field.
std::string CsvParser::QuotedField() {
    const std::int64_t opened = line_;
    std::string field;
    ++pos_;
    for (;;) {
        if (pos_ >= text_.size()) Fail("A quoted field is not closed before the end of the file.", opened);
        const char ch = text_[pos_];
        if (ch == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        if (ch == '\n' || (ch == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
        field += ch;
        ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] != separator_ && !IsLineEnd(text_[pos_]))
        Fail("Text follows the closing quote of a field; a quote inside a quoted field must be doubled.", line_);
    return field;
}

std::string CsvParser::PlainField() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != separator_ && !IsLineEnd(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

void CsvParser::Keep(std::string field, std::int64_t line) {
    if (field.empty()) return;
    TableCell cell;
    cell.Row = row_;
    cell.Column = column_;
    cell.Line = line;
    try {
        cell.IsNumber = FieldNumber(field, separator_ == ';', cell.Value);
    } catch (const RunTimeError& error) {
        Fail(std::string(error.what()) + " (field " + std::to_string(column_ + 1) + ")", line);
    }
    cell.Text = std::move(field);
    table_.Add(std::move(cell));
}

}  // namespace

CellTable ParseCsv(std::string_view bytes, const std::string& fileName) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) bytes.remove_prefix(ByteOrderMark.size());
    return CsvParser(bytes, fileName).Run();
}

CellTable ReadCsvFile(const std::string& path, const std::string& fileName) {
    InputFile file(path);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(file.Length()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return ParseCsv(bytes, fileName);
}

std::string CsvField(const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n;") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string field = "\"";
    for (char ch : text) {
        if (ch == '"') field += '"';
        field += ch;
    }
    return field + '"';
}

std::string CsvNumber(double value) { return DecimalText(value); }

std::string CsvCell(const std::string& text) {
    double value = 0;
    try {
        if (ParseDecimal(text, value)) return CsvNumber(value);
    } catch (const RunTimeError&) {
        // Too large for a number: kept as the text it is.
    }
    return CsvField(text);
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        record += fields[i];
    }
    return record + "\r\n";
}

}  // namespace opt
