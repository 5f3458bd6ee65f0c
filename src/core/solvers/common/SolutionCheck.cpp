#include "solvers/common/SolutionCheck.h"

namespace opt {

void PutSolutionCheckText(ReportText& text, const SolutionCheck& check) {
    text.Put("Largest constraint violation:").PutPlain(check.ConstraintViolation).EndLine();
    text.Put("Largest dual violation:").PutPlain(check.DualViolation).EndLine();
    text.Put("Duality gap:").PutPlain(check.DualityGap).EndLine();
    text.Line();
}

void PutSolutionCheckRecords(ReportText& lines, const SolutionCheck& check) {
    lines.Line(PrintRecord().Text("Largest constraint violation:").Number(check.ConstraintViolation).Line());
    lines.Line(PrintRecord().Text("Largest dual violation:").Number(check.DualViolation).Line());
    lines.Line(PrintRecord().Text("Duality gap:").Number(check.DualityGap).Line());
    lines.Line();
}

}  // namespace opt
