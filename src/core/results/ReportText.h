// The text a results window shows of a report file: the report's lines, each
// followed by CR LF, up to ReportShowLimit characters. A longer report is cut
// and the window tells the user to read the rest with other software.
//
// The text is assembled in one buffer sized once (the shown length plus a
// little room) and filled in place line by line. Reading is linear in the
// shown length, never in the size of the file.
#pragma once

#include <string>

namespace opt {

// At most this many characters of a report are shown.
constexpr int ReportShowLimit = 31744;

struct ReportText {
    std::string Text;  // lines separated by CR LF
    bool Cut = false;  // the report goes on beyond Text
};

// Reads the report at `path`. Raises RunTimeError (53 file not found, 70
// permission denied, ...) when the file cannot be opened or read.
ReportText LoadReportText(const std::string& path);

}  // namespace opt
