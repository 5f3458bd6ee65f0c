#include "datafiles/CsvFile.h"

#include <algorithm>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "datafiles/TextDataFile.h"
#include "io/FileIo.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// Finds whether a text uses semicolons as separators throughout: some
// record holds a semicolon outside quotes, and every record that holds a
// comma outside quotes holds a semicolon as well (the commas are decimal
// commas). The text may come in parts.
class SeparatorScan {
public:
    void Scan(std::string_view part) {
        for (char ch : part) {
            if (ch == '"') {
                quoted_ = !quoted_;
            } else if (!quoted_ && IsLineEnd(ch)) {
                EndRecord();
            } else if (!quoted_ && ch == ',') {
                comma_ = true;
            } else if (!quoted_ && ch == ';') {
                semicolon_ = anySemicolon_ = true;
            }
            if (settled_) return;
        }
    }
    // A record of commas alone settles it: more text cannot change the answer.
    bool Settled() const { return settled_; }
    // The answer once the whole text has been scanned.
    bool Semicolons() {
        if (!quoted_) EndRecord();
        return !settled_ && anySemicolon_;
    }

private:
    void EndRecord() {
        if (comma_ && !semicolon_) settled_ = true;
        comma_ = semicolon_ = false;
    }

    bool quoted_ = false, comma_ = false, semicolon_ = false, anySemicolon_ = false, settled_ = false;
};

}  // namespace

CsvReader::CsvReader(std::string_view bytes, const std::string& fileName) : text_(bytes), fileName_(fileName) {
    SeparatorScan scan;
    scan.Scan(text_);
    separator_ = scan.Semicolons() ? ';' : ',';
    SkipByteOrderMark();
}

CsvReader::CsvReader(InputFile& file, const std::string& fileName) : file_(&file), fileName_(fileName) {
    SeparatorScan scan;
    buffer_.resize(CsvBlockSize);
    for (;;) {
        const std::size_t count = file.Read(buffer_.data(), buffer_.size());
        scan.Scan(std::string_view(buffer_.data(), count));
        if (count < buffer_.size() || scan.Settled()) break;
    }
    separator_ = scan.Semicolons() ? ';' : ',';
    file.Rewind();
    buffer_.clear();
    Refill(0);
    SkipByteOrderMark();
}

void CsvReader::SkipByteOrderMark() {
    if (text_.substr(0, ByteOrderMark.size()) == ByteOrderMark) pos_ = ByteOrderMark.size();
}

// Keeps the buffer from `keepFrom` on and reads the next block after it;
// false when the file held no more. A block is at least as large as what
// is kept, so that a record of any length is cut again only a few times.
bool CsvReader::Refill(std::size_t keepFrom) {
    const std::size_t kept = text_.size() - keepFrom;
    const std::size_t block = std::max(CsvBlockSize, kept);
    buffer_.erase(0, keepFrom);
    buffer_.resize(kept + block);
    const std::size_t count = file_->Read(buffer_.data() + kept, block);
    buffer_.resize(kept + count);
    text_ = buffer_;
    pos_ -= keepFrom;
    more_ = count == block;
    return count > 0;
}

// True when `pos` lies past the text read so far; when the file holds more,
// the field being cut is noted as cut short, to be cut again after a refill.
bool CsvReader::Beyond(std::size_t pos) {
    if (pos < text_.size()) return false;
    if (more_) cutShort_ = true;
    return true;
}

void CsvReader::Fail(const std::string& what, std::int64_t line) const {
    throw DataFileError(ReadErrorText(what, fileName_, line));
}

bool CsvReader::Next(TableCell& cell) {
    for (;;) {
        if (pos_ >= text_.size() && !(more_ && Refill(pos_))) return false;
        cutShort_ = false;
        const std::size_t start = pos_;
        const std::int64_t line = line_;
        if (column_ > LargestCellIndex) Fail("The line has more than 32768 fields.", line);
        if (row_ > LargestCellIndex) Fail("The file has more than 32768 lines.", line);
        const int row = row_;
        const int column = column_;
        const std::string_view field = text_[pos_] == '"' ? QuotedField() : PlainField();
        if (!cutShort_) PassTerminator();
        if (cutShort_) {
            // The buffer ended inside the field or its terminator: cut it again with more read.
            pos_ = start;
            line_ = line;
            Refill(start);
            continue;
        }
        if (field.empty()) continue;
        cell.Row = row;
        cell.Column = column;
        cell.Line = line;
        cell.Value = 0;
        try {
            cell.IsNumber = FieldNumber(field, cell.Value);
        } catch (const RunTimeError& error) {
            Fail(std::string(error.what()) + " (field " + std::to_string(column + 1) + ")", line);
        }
        cell.Text.assign(field);
        return true;
    }
}

// Steps over the separator or line end (CR LF, LF or CR) after a field, if any.
void CsvReader::PassTerminator() {
    if (Beyond(pos_)) return;
    if (text_[pos_] == separator_) {
        ++pos_;
        ++column_;
        // A separator at the very end leaves one more empty field: no cell.
        return;
    }
    std::size_t end = pos_ + 1;
    if (text_[pos_] == '\r' && !Beyond(end) && text_[end] == '\n') ++end;
    if (cutShort_) return;
    pos_ = end;
    ++line_;
    ++row_;
    column_ = 0;
}

// From the opening quote to the closing one; doubled quotes stand for one,
// line ends inside belong to the field. The field is a view of the text
// unless it holds doubled quotes.
std::string_view CsvReader::QuotedField() {
    const std::int64_t opened = line_;
    const std::size_t start = ++pos_;
    bool doubled = false;
    for (;;) {
        if (Beyond(pos_)) {
            if (cutShort_) return {};
            Fail("A quoted field is not closed before the end of the file.", opened);
        }
        const char ch = text_[pos_];
        if (ch == '"') {
            if (!Beyond(pos_ + 1) && text_[pos_ + 1] == '"') {
                doubled = true;
                pos_ += 2;
                continue;
            }
            break;
        }
        if (ch == '\n' || (ch == '\r' && (Beyond(pos_ + 1) || text_[pos_ + 1] != '\n'))) ++line_;
        ++pos_;
    }
    const std::string_view field = text_.substr(start, pos_ - start);
    ++pos_;
    if (!Beyond(pos_) && text_[pos_] != separator_ && !IsLineEnd(text_[pos_]))
        Fail("Text follows the closing quote of a field; a quote inside a quoted field must be doubled.", line_);
    if (!doubled) return field;
    unquoted_.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        unquoted_ += field[i];
        if (field[i] == '"') ++i;
    }
    return unquoted_;
}

std::string_view CsvReader::PlainField() {
    const std::size_t start = pos_;
    while (!Beyond(pos_) && text_[pos_] != separator_ && !IsLineEnd(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
}

// A field's number, when it is one: locale-free decimal text, and with a
// decimal comma in semicolon files.
bool CsvReader::FieldNumber(std::string_view field, double& value) {
    if (separator_ != ';' || field.find('.') != std::string_view::npos || field.find(',') == std::string_view::npos)
        return ParseDecimal(field, value);
    periods_.assign(field);
    for (char& ch : periods_)
        if (ch == ',') ch = '.';
    return ParseDecimal(periods_, value);
}

double CsvReader::Walked() const {
    if (file_ == nullptr) return text_.empty() ? 1 : static_cast<double>(pos_) / static_cast<double>(text_.size());
    // The buffer holds the bytes of the file that end where the file has been read to.
    const auto walked = file_->Position() - static_cast<std::int64_t>(text_.size() - std::min(pos_, text_.size()));
    return file_->Length() > 0 ? static_cast<double>(walked) / static_cast<double>(file_->Length()) : 1;
}

CellTable ParseCsv(std::string_view bytes, const std::string& fileName) {
    CsvReader reader(bytes, fileName);
    return CellTableOf(reader);
}

CellTable ReadCsvFile(const std::string& path, const std::string& fileName) {
    InputFile file(path);
    CsvReader reader(file, fileName);
    return CellTableOf(reader);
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
