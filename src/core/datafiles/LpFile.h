// LP files (.lp), the algebraic text form of a linear program that CPLEX
// introduced and that glpsol, HiGHS, CBC and SCIP read and write:
//
//   \ a comment runs to the end of the line
//   Maximize
//    profit: 20 chairs + 30 tables + 25 desks
//   Subject To
//    labour: 2 chairs + 3 tables + desks <= 39
//    items: chairs + tables + desks = 15
//   Bounds
//    desks >= 2
//   End
//
// The reader gives the model as an MpsModel, so that MpsStandardForm brings
// it into the program's constraint groups exactly as it does an MPS file.
// Cost: O(bytes) to read, O(non-zeros) to write.
#pragma once

#include <string>
#include <string_view>

#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"

namespace opt {

// Reads an LP text (messages name `fileName` and the line). Sections, their
// keywords in any case at the start of a line: the objective (Minimize,
// Minimise, Minimum, Min or their Max forms) with an optional name and a
// constant; Subject To (also Such That, st, s.t.) with named or unnamed
// constraints, terms and constants on either side of <=, >=, =, <, >, =<,
// => (and lo <= terms <= hi); Bounds (x >= l, x <= u, x = v, l <= x <= u,
// x free, -inf and +inf, magnitudes of 1e20 or more being no bound); End.
// A variable is non-negative unless its bounds say otherwise; variables
// come in the order they first appear. Refused with DataFileError:
// integer, binary, semi-continuous and SOS sections, quadratic terms, and
// anything that does not parse.
MpsModel ParseLp(std::string_view text, const std::string& fileName);

// Reads the file at `path` with ParseLp; RunTimeError when it cannot be read.
MpsModel ReadLpFile(const std::string& path, const std::string& fileName);

// The standard form as an LP text, every variable non-negative (the
// format's default, so no Bounds section), numbers with up to 15
// significant digits, CR LF line ends, long rows wrapped between terms.
// Names are made valid for the format: characters it does not allow become
// underscores, a name that would read as a number or a keyword gains a
// leading underscore, and a name already taken gains "_2", "_3"...
std::string LpText(const LpStandardForm& form);

}  // namespace opt
