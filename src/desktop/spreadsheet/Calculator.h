// The calculator program the spreadsheet windows start: the first of a few
// well-known desktop calculators found on the program search path.
#pragma once

#include <QString>

namespace opt::desktop {

// The calculator's full path; empty when none was found. Looked up once.
QString CalculatorPath();

// Replaces the program looked for (a name on the search path or a full
// path); an empty name means none.
void SetCalculatorProgram(const QString& program);

// Starts the calculator as a separate process, without a shell; false when
// there is none or it could not be started.
bool StartCalculator();

}  // namespace opt::desktop
