/*
 * Compares row and column counts with inclusive limits and gathers row and column faults into one
 * warning.
 */
#include "problemfiles/ProblemReader.h"

namespace opt {

bool CheckFileSize(UserInterface& ui, int rows, int columns, int minRows, int minColumns, int maxRows,
                   int maxColumns) {
    std::string message;
    if (rows < minRows) message = "The file does not have enough rows." + CR2;
    if (rows > maxRows) message = "The file has too many rows." + CR2;
    // Appended, not assigned, so that a row fault found above stays ahead of the column fault.
    if (columns < minColumns) message += "The file does not have enough columns.";
    if (columns > maxColumns) message += "The file has too many columns.";
    if (message.empty()) return true;
    ui.Message(message, "File Size Error", Icon::Warning);
    return false;
}

}  // namespace opt
