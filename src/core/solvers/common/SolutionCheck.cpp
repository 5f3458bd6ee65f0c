/*
 * Formats a finished solution check as closing report lines, as plain text or as print records.
 * Both functions write the same labels in the same order, so a change to one belongs in the other
 * too. Neither computes a figure.
 */
#include "solvers/common/SolutionCheck.h"

namespace opt {

void PutSolutionCheckText(ReportText& text, const SolutionCheck& check) {
    text.Put("Largest constraint violation:").PutPlain(check.ConstraintViolation).EndLine();
    text.Put("Largest dual violation:").PutPlain(check.DualViolation).EndLine();
    text.Put("Duality gap:").PutPlain(check.DualityGap).EndLine();
    // With Verified at Nothing neither test matches, and the blank line directly follows the gap.
    if (check.Verified == VerifiedBy::ExactArithmetic) text.Line("Verified exactly.");
    if (check.Verified == VerifiedBy::ExtendedPrecision) {
        text.Line("Verified in extended precision.");
        text.Put("Largest primal residual:").PutPlain(check.PrimalResidual).EndLine();
        text.Put("Largest dual residual:").PutPlain(check.DualResidual).EndLine();
    }
    text.Line();
}

void PutSolutionCheckRecords(ReportText& lines, const SolutionCheck& check) {
    lines.Line(PrintRecord().Text("Largest constraint violation:").Number(check.ConstraintViolation).Line());
    lines.Line(PrintRecord().Text("Largest dual violation:").Number(check.DualViolation).Line());
    lines.Line(PrintRecord().Text("Duality gap:").Number(check.DualityGap).Line());
    if (check.Verified == VerifiedBy::ExactArithmetic) lines.Line(PrintRecord().Text("Verified exactly.").Line());
    // Residuals are written in this case alone: the block comes to seven lines here, five after
    // exact verification and four with none, counting the blank one.
    if (check.Verified == VerifiedBy::ExtendedPrecision) {
        lines.Line(PrintRecord().Text("Verified in extended precision.").Line());
        lines.Line(PrintRecord().Text("Largest primal residual:").Number(check.PrimalResidual).Line());
        lines.Line(PrintRecord().Text("Largest dual residual:").Number(check.DualResidual).Line());
    }
    lines.Line();
}

}  // namespace opt
