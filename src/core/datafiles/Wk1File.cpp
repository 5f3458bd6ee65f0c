/*
 * Writes WK1 records to a file and reads them back one at a time. Each writer builds a frame of
 * opcode and length, adds the data and hands the whole record over in one Write; the cell writers
 * then see to the column's width record, with the flags table making it appear once per file.
 * Wk1Reader::Next takes the same steps backwards: frame, length checks, data, and decoding by
 * opcode. A file must open with a BOF record, and reading stops at the EOF record.
 */
#include "datafiles/Wk1File.h"

#include <algorithm>
#include <cstring>

#include "datafiles/DataFileError.h"

namespace opt {

bool Wk1VersionAccepted(int version) { return version >= 1028 && version <= 1030; }

bool Wk1CarriesCell(std::uint16_t opcode) {
    return opcode == Wk1Opcode::Integer || opcode == Wk1Opcode::Number || opcode == Wk1Opcode::Label ||
           opcode == Wk1Opcode::Formula;
}

Wk1WidthFlags NewWidthWritten(int lastColumn) {
    // A last column of -1 gives an empty table; PutWk1ColumnWidth enlarges it when a column lies
    // beyond.
    return Wk1WidthFlags(static_cast<std::size_t>(std::max(lastColumn + 1, 0)), false);
}

std::uint8_t Wk1FormatByte(const std::string& formatCode) {
    // "F2" gives 2, while "F10" has three characters and so gives 127.
    if (formatCode.size() == 2 && formatCode[0] == 'F' && formatCode[1] >= '0' && formatCode[1] <= '9')
        return static_cast<std::uint8_t>(formatCode[1] - '0');
    return 127;
}

namespace {

// Record bytes, least significant byte first whatever the host's order.
void AddInt16(std::string& bytes, int value) {
    // Going through an unsigned word makes the shift well defined for negative values: -1 becomes
    // 0xFFFF, and 1030 (0x0406) is written as 06 04.
    const auto word = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
}

void AddDouble(std::string& bytes, double value) {
    std::uint64_t bits = 0;
    // Copies the bit pattern, not the number; the shifts below then fix the byte order.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::string RecordFrame(std::uint16_t opcode, std::size_t length) {
    std::string bytes;
    AddInt16(bytes, opcode);
    AddInt16(bytes, static_cast<int>(length));
    return bytes;
}

std::int16_t Int16At(const unsigned char* data) {
    // The unsigned 16-bit step brings the sign back: bytes FF FF give -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
}

double DoubleAt(const unsigned char* data) {
    std::uint64_t bits = 0;
    // Starts at the most significant byte, which AddDouble wrote last.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | data[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The least data length of each cell record the readers decode. A COLW1
// record is decoded only when it holds its 3 bytes: no reader uses the
// width, so a short one is skipped like any record of no meaning.
std::size_t LeastLength(std::uint16_t opcode) {
    // Beyond the 5-byte cell header an INTEGER needs 2 bytes, a NUMBER 8, and a LABEL its prefix
    // and closing zero byte. The 0 for other opcodes means that no length is too short for them.
    switch (opcode) {
    case Wk1Opcode::Blank: return 5;
    case Wk1Opcode::Integer: return 7;
    case Wk1Opcode::Number: return 13;
    case Wk1Opcode::Label: return 7;
    case Wk1Opcode::Formula: return 15;
    default: return 0;
    }
}

const char* RecordName(std::uint16_t opcode) {
    switch (opcode) {
    case Wk1Opcode::Blank: return "BLANK";
    case Wk1Opcode::Integer: return "INTEGER";
    case Wk1Opcode::Number: return "NUMBER";
    case Wk1Opcode::Label: return "LABEL";
    // Callers pass only the five opcodes that have a least length, so what is left here is
    // FORMULA.
    default: return "FORMULA";
    }
}

}  // namespace

void PutWk1Bof(OutputFile& file, std::int16_t version) {
    std::string bytes = RecordFrame(Wk1Opcode::Bof, 2);
    AddInt16(bytes, version);
    file.Write(bytes);
}

void PutWk1Eof(OutputFile& file) { file.Write(RecordFrame(Wk1Opcode::Eof, 0)); }

void PutWk1Label(OutputFile& file, std::int16_t row, std::int16_t column, int width, const std::string& text,
                 Wk1WidthFlags& widthWritten) {
    const std::string cut = text.substr(0, Wk1LabelLimit);
    // The 7 bytes are the cell header, the prefix and the closing zero: "abc" makes a length of
    // 10. The cut above keeps the length at 247 or less.
    std::string bytes = RecordFrame(Wk1Opcode::Label, cut.size() + 7);
    bytes.push_back(static_cast<char>(127));
    AddInt16(bytes, column);
    AddInt16(bytes, row);
    bytes.push_back(column == 0 ? '\'' : '^');
    bytes += cut;
    bytes.push_back('\0');
    file.Write(bytes);
    PutWk1ColumnWidth(file, column, width, widthWritten);
}

void PutWk1Number(OutputFile& file, std::int16_t row, std::int16_t column, int width, Wk1WidthFlags& widthWritten,
                  double value, const std::string& formatCode) {
    std::string bytes = RecordFrame(Wk1Opcode::Number, 13);
    bytes.push_back(static_cast<char>(Wk1FormatByte(formatCode)));
    AddInt16(bytes, column);
    AddInt16(bytes, row);
    AddDouble(bytes, value);
    file.Write(bytes);
    PutWk1ColumnWidth(file, column, width, widthWritten);
}

void PutWk1ColumnWidth(OutputFile& file, std::int16_t column, int width, Wk1WidthFlags& widthWritten) {
    if (column < 0) return;  // no worksheet column is negative; nothing to record
    const auto index = static_cast<std::size_t>(column);
    if (index >= widthWritten.size()) widthWritten.resize(index + 1, false);
    if (widthWritten[index]) return;
    std::string bytes = RecordFrame(Wk1Opcode::ColumnWidth, 3);
    AddInt16(bytes, column);
    // The width is stored in a single byte, so 300 must become 255 rather than wrap to 44.
    bytes.push_back(static_cast<char>(std::clamp(width, 0, 255)));
    file.Write(bytes);
    widthWritten[index] = true;
}

Wk1CellHeader ReadWk1CellHeader(const unsigned char* data) {
    Wk1CellHeader header;
    header.Format = data[0];
    // The record holds the column before the row, in the order the writers add them.
    header.Column = Int16At(data + 1);
    header.Row = Int16At(data + 3);
    return header;
}

void Wk1Reader::Damaged(const std::string& what) const {
    throw DataFileError(ReadErrorText("The file is truncated or damaged: " + what, fileName_));
}

bool Wk1Reader::Next(Wk1Record& record) {
    const auto refuse = [this] {
        throw RefusedFileError("File: " + ShownFileName(fileName_) + " is not a Lotus v. 1.0 or 2.2 file.");
    };
    // Clears what the last record left, since only the fields of the current opcode are filled
    // below.
    record = Wk1Record{};
    record.Offset = file_.Position();
    const auto at = [&record] { return " at byte " + std::to_string(record.Offset); };
    unsigned char frame[4];
    if (file_.Read(reinterpret_cast<char*>(frame), 4) < 4) {
        // A file too short for its first frame is refused as the wrong kind of file, not reported
        // as damaged.
        if (first_) refuse();
        Damaged("it ends before its EOF record.");
    }
    record.Opcode = static_cast<std::uint16_t>(Int16At(frame));
    // Read as unsigned, so lengths from 32768 to 65535 do not turn negative.
    const std::size_t length = static_cast<std::uint16_t>(Int16At(frame + 2));
    if (first_ && record.Opcode != Wk1Opcode::Bof) refuse();
    first_ = false;

    // The BOF version is read as 16 bits whatever the length field says.
    const std::size_t size = record.Opcode == Wk1Opcode::Bof ? std::max<std::size_t>(length, 2) : length;
    // Checked before the buffer is sized. The 4 is the frame just read: in a file of 100 bytes, a
    // record at byte 90 can hold at most 6 bytes of data.
    if (static_cast<std::int64_t>(size) > file_.Length() - record.Offset - 4)
        Damaged("the record" + at() + " runs past the end of the file.");
    data_.resize(size);
    if (size > 0 && file_.Read(reinterpret_cast<char*>(data_.data()), size) < size)
        Damaged("the record" + at() + " runs past the end of the file.");
    if (size < LeastLength(record.Opcode))
        Damaged(std::string("the ") + RecordName(record.Opcode) + " record" + at() + " is shorter than " +
                std::to_string(LeastLength(record.Opcode)) + " bytes.");

    const unsigned char* data = data_.data();
    switch (record.Opcode) {
    case Wk1Opcode::Bof:
        record.Version = Int16At(data);
        if (!Wk1VersionAccepted(record.Version)) refuse();
        return true;
    case Wk1Opcode::Eof:
        return false;
    case Wk1Opcode::ColumnWidth:
        if (size >= 3) {
            record.Cell.Column = Int16At(data);
            record.Width = data[2];
        }
        return true;
    case Wk1Opcode::Blank:
    case Wk1Opcode::Integer:
    case Wk1Opcode::Number:
    case Wk1Opcode::Label:
    case Wk1Opcode::Formula:
        break;
    default:
        // Other opcodes are handed on with just their opcode and offset. Their data has been read
        // already, so the next call starts at the next frame.
        return true;
    }
    record.Cell = ReadWk1CellHeader(data);
    if (record.Cell.Row < 0 || record.Cell.Column < 0)
        Damaged("the " + std::string(RecordName(record.Opcode)) + " record" + at() + " names a negative row or column.");
    switch (record.Opcode) {
    case Wk1Opcode::Integer: record.Value = Int16At(data + 5); break;
    case Wk1Opcode::Number:
    case Wk1Opcode::Formula: record.Value = DoubleAt(data + 5); break;
    case Wk1Opcode::Label: {
        // Prefix at byte 5, text up to the terminating zero byte (the last one).
        const char* text = reinterpret_cast<const char*>(data + 6);
        // Cannot wrap below zero, as LeastLength has refused a LABEL under 7 bytes. A 10-byte
        // record leaves 3 for the text, cut short at an earlier zero byte if there is one.
        const std::size_t count = size - 7;
        record.Text.assign(text, std::find(text, text + count, '\0'));
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace opt
