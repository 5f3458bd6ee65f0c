/*
 * Builds the texts shown for read errors: the run-time error form hands its message to the string
 * form, which adds the file name and, when above 0, the line number.
 */
#include "datafiles/DataFileError.h"

#include "datafiles/DecimalText.h"
#include "store/MessageTexts.h"

namespace opt {

std::string ShownFileName(const std::string& fileName) { return TrimTrailingBlanks(fileName); }

std::string ReadErrorText(const std::string& what, const std::string& fileName, std::int64_t line) {
    std::string text = what + CR + "File: " + ShownFileName(fileName);
    if (line > 0) text += ", line " + std::to_string(line);
    return text;
}

std::string ReadErrorText(const RunTimeError& error, const std::string& fileName, std::int64_t line) {
    return ReadErrorText(error.what(), fileName, line);
}

}  // namespace opt
