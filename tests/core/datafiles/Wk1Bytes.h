// Builds WK1 records byte by byte for the tests, little-endian.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace opt::test {

inline std::string Int16Bytes(int value) {
    // Negative values keep their two's complement bits: -7 becomes 0xFFF9 and is written as F9 FF.
    const auto word = static_cast<std::uint16_t>(value);
    return {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

inline std::string DoubleBytes(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    std::string bytes;
    // Shifting the copied bits puts the lowest byte first whatever the byte order of the host.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return bytes;
}

inline std::string Record(int opcode, const std::string& data) {
    // The length counts the data alone, without the four bytes of opcode and length.
    return Int16Bytes(opcode) + Int16Bytes(static_cast<int>(data.size())) + data;
}

// Five bytes: format, column, row. The column comes first in the file although the row is the
// first parameter.
inline std::string CellHeader(int row, int column, int format = 127) {
    return std::string(1, static_cast<char>(format)) + Int16Bytes(column) + Int16Bytes(row);
}

// Six bytes in all, so the record behind it starts at byte 6.
inline std::string Bof(int version = 1030) { return Record(0, Int16Bytes(version)); }
inline std::string Eof() { return Record(1, ""); }
inline std::string NumberRecord(int row, int column, double value) {
    return Record(14, CellHeader(row, column) + DoubleBytes(value));
}
inline std::string IntegerRecord(int row, int column, int value) {
    return Record(13, CellHeader(row, column) + Int16Bytes(value));
}
inline std::string LabelRecord(int row, int column, const std::string& text, char prefix = '\'') {
    // The closing NUL is part of the record's length.
    return Record(15, CellHeader(row, column) + prefix + text + '\0');
}
inline std::string FormulaRecord(int row, int column, double value, const std::string& formula) {
    // The formula's bytes follow their own two-byte length.
    return Record(16, CellHeader(row, column) + DoubleBytes(value) + Int16Bytes(static_cast<int>(formula.size())) +
                          formula);
}

}  // namespace opt::test
