#include "datafiles/PrintFile.h"

#include <string_view>

#include "datafiles/DecimalText.h"

namespace opt {

namespace {

// Drops an opening double quote, then a closing one when it is the field's
// only remaining quote and its last character.
std::string CleanField(std::string field) {
    if (!field.empty() && field.front() == '"') field.erase(0, 1);
    if (!field.empty() && field.find('"') == field.size() - 1) field.pop_back();
    return field;
}

}  // namespace

std::vector<PrintField> CutPrintFileLine(const std::string& line, int lastColumn) {
    std::vector<PrintField> fields;
    std::string_view rest(line);  // the part of the line not yet consumed
    int k = 0;
    while (!rest.empty() && k <= lastColumn) {
        std::string field;
        std::size_t separator = std::string::npos;  // index in `rest`; npos: the rest was the last field
        const std::size_t comma = rest.find(',');
        const std::size_t closing = rest.front() == '"' ? rest.find('"', 1) : std::string::npos;
        if (comma == std::string::npos) {
            field = TrimBlanks(std::string(rest));
        } else if (closing != std::string::npos) {
            field = TrimBlanks(std::string(rest.substr(1, closing)));
            separator = closing + 1;
        } else {
            field = TrimBlanks(std::string(rest.substr(0, comma)));
            separator = comma;
        }
        const int column = k;
        if (separator != std::string::npos && separator + 1 < rest.size()) {
            rest.remove_prefix(separator + 1);
            ++k;
        } else {
            rest = {};
        }
        field = CleanField(field);
        if (!field.empty()) fields.push_back({column, field});
    }
    return fields;
}

}  // namespace opt
